/*
 * Checks that popup kinds are built from the right templates and that the holders of those
 * templates behave as singletons. One part works on the holders created by the fixture: creation
 * by kind, refusal of unsuitable templates, missing or duplicate holders, and reading a template
 * record from a table. The last test instead loads the popup object of the shipped boot scene, cut
 * out into a temporary scene, and builds popups from the names stored there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "PopupFixture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/UIRegistration.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupComponents.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupEnum.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupMultiChoices.h"
#include "ui/popups/PopupOpponentFound.h"
#include "ui/popups/VornhalPopupTemplate.h"

namespace {

using popuptest::PopupFixture;

// Each kind's Create(): the template it builds and the name of the new object.
struct CreateCase {
    // The kind doubles as the test's name and so has to be unique and made of letters, digits or
    // underscores. The object name need not be unique: PopupAlert and PopupAlertInputText both
    // give "Popup Confirm".
    const char* kind;
    std::function<Popup*()> create;
    const char* objectName;
};

class PopupCreateTable : public PopupFixture, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(PopupCreateTable, BuildsTheKindFromItsTemplateUnderItsName) {
    Popup* p = GetParam().create();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), GetParam().objectName);
    // These references must already be linked when Create returns, as no frame has run and the
    // popup has not been shown.
    EXPECT_TRUE(p->titleText) << "title label linked";
    EXPECT_TRUE(p->titleBar) << "title bar linked";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupCreateTable,
    ::testing::Values(
        CreateCase{"PopupAlert", [] { return PopupAlert::Create(); }, "Popup Confirm"},
        CreateCase{"PopupAlertInputText", [] { return PopupAlertInputText::Create(); },
                   "Popup Confirm"},
        CreateCase{"PopupAlertMultiText", [] { return PopupAlertMultiText::Create(); },
                   "Popup PopupAlertMultiText"},
        CreateCase{"PopupBlockAlert", [] { return PopupBlockAlert::Create(); },
                   "Popup Block Alert"},
        CreateCase{"PopupConfirm", [] { return PopupConfirm::Create(); },
                   "Popup Positive Negative"},
        CreateCase{"PopupEnum", [] { return PopupEnum::Create(); }, "Popup Enum"},
        CreateCase{"PopupMultiChoices", [] { return PopupMultiChoices::Create(); },
                   "Popup Multi Choices"},
        CreateCase{"PopupOpponentFound", [] { return PopupOpponentFound::Create(); },
                   "Popup Block Alert"}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return info.param.kind; });

using PopupTemplatesTest = PopupFixture;

// Two alerts and two confirmations are shown unforced and none is closed, so the first is on
// screen, three wait behind it and the stack holds four.
TEST_F(PopupTemplatesTest, TheVariantTemplatesHoldTheirKinds) {
    const BasicPopupTemplate& basic = BasicPopupTemplateBehaviour::Templates();
    for (const PopupTemplate* t : {&basic.defaultAlertConfirm, &basic.defaultPopupAlertLittle}) {
        EXPECT_NE(PopupAlert::Show("T", "M", {}, *t), nullptr) << t->name;
    }
    EXPECT_NE(
        PopupConfirm::Show(basic.defaultPositiveNegativeLittle, "T", "M", "Y", "N", {}, {}, false),
        nullptr);
    EXPECT_NE(PopupConfirm::Show(VornhalPopupTemplateBehaviour::Templates().defaultPopupTutorial,
                                 "T", "M", "Y", "N", {}, {}, false),
              nullptr);
    EXPECT_EQ(PopupManager::popupStack().size(), 4u);
}

TEST_F(PopupTemplatesTest, ATemplateOfAnotherKindOrNoneIsRefusedAndLeavesNothingBehind) {
    // The wrong kind is discovered only with a real template at hand, so the root count guards
    // against a half-built object being left in the scene. The second refusal uses a template
    // without a name, and neither attempt may reach the stack.
    const int32_t roots = scene().rootCount();
    EXPECT_THROW(
        PopupConfirm::Show(PopupTemplate("popups/PopupAlert"), "T", "M", "Y", "N", {}, {}, false),
        PopupTemplateError);
    EXPECT_EQ(scene().rootCount(), roots);
    EXPECT_THROW(PopupAlert::Show("T", "M", {}, PopupTemplate()), PopupTemplateError);
    EXPECT_TRUE(PopupManager::popupStack().empty());
}

TEST_F(PopupTemplatesTest, WithoutTheTemplateSingletonCreateFailsClearly) {
    // All three template holders sit on this one object, so a single call removes them together,
    // and at once. Create must then report a PopupTemplateError, not work with a null holder.
    engine::DestroyImmediate(popupSystem);
    EXPECT_THROW(PopupAlert::Create(), PopupTemplateError);
    EXPECT_THROW(PopupMultiChoices::Create(), PopupTemplateError);
    EXPECT_THROW(PopupOpponentFound::Create(), PopupTemplateError);
}

TEST_F(PopupTemplatesTest, ALaterGameTemplateHolderDestroysItselfAndTheFirstStays) {
    engine::Ref<VornhalPopupTemplateBehaviour> first = VornhalPopupTemplateBehaviour::instance();
    engine::GameObject* copy = engine::GameObject::Create("Copy");
    copy->AddComponent<VornhalPopupTemplateBehaviour>();
    // The duplicate's removal takes effect with the frame. The whole object must be gone, not just
    // the component on it.
    ui.Frame(1);
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(VornhalPopupTemplateBehaviour::instance(), first);

    // The basic holder is replaced by a later copy instead.
    auto* basic = engine::GameObject::Create("Basic")->AddComponent<BasicPopupTemplateBehaviour>();
    // Checked without a frame, so the newer holder must take over as soon as it is added.
    EXPECT_EQ(BasicPopupTemplateBehaviour::instance().get(), basic);
}

TEST_F(PopupTemplatesTest, ATemplateAssetWithAnUnknownKeyIsRefused) {
    auto table = core::Table::Make();
    // The doubled "t" is deliberate: a misspelt key must raise an error, since ignoring it would
    // quietly leave the default template in use.
    table->Set(core::Value("defaultAlertt"), core::Value("popups/PopupAlert"));
    EXPECT_THROW(core::ReflectTraits<BasicPopupTemplate>::FromValue(core::Value(table)),
                 core::ReflectError);
    auto partial = core::Table::Make();
    partial->Set(core::Value("defaultAlert"), core::Value("popups/PopupAlertLittle"));
    // Keys absent from the table keep their defaults. Here defaultAlert takes the new name while
    // defaultEnum equals that of a freshly made record.
    const BasicPopupTemplate read =
        core::ReflectTraits<BasicPopupTemplate>::FromValue(core::Value(partial));
    EXPECT_EQ(read.defaultAlert.name, "popups/PopupAlertLittle");
    EXPECT_EQ(read.defaultEnum, BasicPopupTemplate().defaultEnum);
}

// The boot scene's pop-up object (the manager, the back-key handler and the three template
// holders), loaded on its own from a copy of the shipped files.
class BootPopupObjectTest : public testsupport::EngineFixture {
protected:
    // The asset root still points at the test's local temporary files, which are out of scope by
    // now, so it is reset before another test reads assets. The scene is taken down first.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
    }
};

TEST_F(BootPopupObjectTest, TheBootScenesPopupObjectHoldsTheStackAndTheTemplates) {
    // This class does not derive from the popup fixture, so the component types must be registered
    // here, before the scene that names them is loaded.
    engine::RegisterUIComponents();
    RegisterPopupComponents();
    const auto doc = nlohmann::json::parse(engine::Assets::ReadText("scenes/Boot.json"));
    // Keeps the file's top-level shape but copies just the popup object, so the rest of the boot
    // scene is not loaded along with it.
    nlohmann::json only = {{"objects", nlohmann::json::array()}};
    for (const auto& object : doc.at("objects")) {
        if (object.value("name", "") == "PopupSystem") {
            only["objects"].push_back(object);
        }
    }
    // Stops the test if the object was renamed, removed or duplicated, as the later checks would
    // mean little then.
    ASSERT_EQ(only["objects"].size(), 1u);

    scenetest::TempAssets assets;
    // The scene has to be listed in the build file as well as written, because it is loaded by
    // name.
    assets.Write("scenes/build.json", R"(["BootPopups"])");
    assets.Write("scenes/BootPopups.json", only.dump());
    // Taken while the root is still the shipped one, and used again below, so the existence checks
    // look at the shipped files and not at the copies.
    const auto shipped = engine::Assets::Root() / "templates" / "popups";
    for (const auto& file : std::filesystem::recursive_directory_iterator(shipped)) {
        if (file.is_regular_file()) {
            // The name is relative to the asset root, so the same string serves to read the
            // original and to write the copy, subfolders included.
            const std::string name =
                "templates/popups/" + std::filesystem::relative(file.path(), shipped).string();
            assets.Write(name, engine::Assets::ReadText(name));
        }
    }
    // Switched only after the copying is done, since ReadText above has to find the shipped files.
    engine::Assets::SetRoot(assets.root());
    ASSERT_NE(engine::SceneManager::LoadScene("BootPopups"), nullptr);

    // Every template the object names is shipped.
    const core::Value records[] = {
        core::ReflectTraits<BasicPopupTemplate>::ToValue(BasicPopupTemplateBehaviour::Templates()),
        core::ReflectTraits<OtherPopupTemplate>::ToValue(OtherPopupTemplateBehaviour::Templates()),
        core::ReflectTraits<VornhalPopupTemplate>::ToValue(
            VornhalPopupTemplateBehaviour::Templates())};
    for (const core::Value& record : records) {
        // A record turns into a table from field to template name, and fields with an empty name
        // are skipped. The name already holds the "popups" folder, so it is joined to the parent
        // directory: "popups/PopupAlert" becomes "templates/popups/PopupAlert.json".
        for (const auto& [field, name] : *record.AsTable()) {
            if (!name.AsText().empty()) {
                EXPECT_TRUE(
                    std::filesystem::exists(shipped.parent_path() / (name.AsText() + ".json")))
                    << field.AsText() << ": " << name.AsText();
            }
        }
    }

    // These singletons can come from nowhere but the loaded scene, as this test adds no components
    // itself.
    ASSERT_TRUE(PopupManager::instance());
    ASSERT_TRUE(BackButtonHandler::instance());
    ASSERT_TRUE(VornhalPopupTemplateBehaviour::instance());
    const BasicPopupTemplate& basic = BasicPopupTemplateBehaviour::Templates();
    EXPECT_EQ(basic.defaultAlert.name, "popups/PopupAlert");
    EXPECT_EQ(OtherPopupTemplateBehaviour::Templates().defaultMultiChoices.name,
              "popups/PopupMultiChoices");
    // Every generic template the boot object names builds its kind.
    EXPECT_NE(
        PopupConfirm::Show(basic.defaultPositiveNegativeLittle, "T", "M", "Y", "N", {}, {}, false),
        nullptr);
    EXPECT_NE(PopupAlert::Show("T", "M", {}, basic.defaultAlertConfirm), nullptr);
    EXPECT_NE(PopupAlert::Show("T", "M", {}, basic.defaultPopupAlertLittle), nullptr);
    // The Create calls take their templates from the loaded holders, so they fail if the boot
    // object lacks one or names a template of another kind.
    EXPECT_NE(PopupEnum::Create(), nullptr);
    EXPECT_NE(PopupBlockAlert::Create(), nullptr);
    EXPECT_NE(PopupAlertInputText::Create(), nullptr);
    EXPECT_NE(PopupAlertMultiText::Create(), nullptr);
    EXPECT_NE(PopupMultiChoices::Create(), nullptr);
    EXPECT_NE(PopupOpponentFound::Create(), nullptr);
    EXPECT_NE(PopupConfirm::Show(VornhalPopupTemplateBehaviour::Templates().defaultPopupTutorial,
                                 "T", "M", "Y", "N", {}, {}, false),
              nullptr);
}

}  // namespace
