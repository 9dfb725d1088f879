/*
 * Checks the popup that offers a list of values as entries to tap. Both tests show it through
 * PopupEnum::Show, run a frame, and read the entries back from the container through one helper.
 * The first follows a value from the argument list to the label and then into the pick callback.
 * The second swaps the list while the popup is open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupEnum.h"
#include "ui/popups/PopupEnumValue.h"
#include "ui/popups/PopupManager.h"

namespace {

using popuptest::PopupFixture;
using PopupEnumTest = PopupFixture;

// Leaves out children whose destruction is pending, since they stay under the container until the
// engine removes them and would otherwise be counted beside their replacements.
std::vector<PopupEnumValue*> Entries(const PopupEnum* p) {
    std::vector<PopupEnumValue*> entries;
    engine::Transform* container = p->enumValuesContainer.get();
    for (int32_t i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        if (!child->IsDestroyPending()) {
            entries.push_back(child->GetComponent<PopupEnumValue>());
        }
    }
    return entries;
}

TEST_F(PopupEnumTest, AnEntryWithoutTitleShowsTheValueAndThePickPassesThatSameValue) {
    auto region = core::Table::Make();
    region->Set(core::Value("code"), core::Value("EU"));
    const core::Value europe(region);
    core::Value picked;
    int picks = 0;
    PopupEnum* p =
        PopupEnum::Show("Region", {core::Value(42), europe}, {std::nullopt, std::string("Europe")},
                        [&](core::Value v) {
                            picked = v;
                            ++picks;
                        },
                        {});
    // The container holds exactly two entries here, so the inactive template object is not counted
    // among them.
    ui.Frame(1);
    const auto entries = Entries(p);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->enumValueButtonTitleText->text(), "42");
    EXPECT_EQ(entries[1]->enumValueButtonTitleText->text(), "Europe");
    EXPECT_EQ(entries[0]->popupEnum.get(), p);
    EXPECT_FALSE(p->enumValueTemplate->gameObject()->activeSelf());

    ui.TapAt(CenterOf(entries[1]->gameObject()));
    EXPECT_EQ(picks, 1);
    ASSERT_TRUE(picked.IsTable());
    EXPECT_EQ(picked.AsTable(), europe.AsTable());  // the same table, not a copy
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

TEST_F(PopupEnumTest, SettingValuesAgainReplacesTheEntries) {
    PopupEnum* p =
        PopupEnum::Show("Pick", {core::Value(1), core::Value(2), core::Value(3)}, {}, {}, {});
    ui.Frame(1);
    p->SetEnumValues({core::Value("x")});
    // No frame has run since the swap, so this count of one relies on the helper's filter. After
    // the next frame the raw child count must be one as well.
    EXPECT_EQ(Entries(p).size(), 1u);
    ui.Frame(1);
    ASSERT_EQ(p->enumValuesContainer->transform()->childCount(), 1);
    EXPECT_EQ(Entries(p)[0]->GetData().AsText(), "x");
}

}  // namespace
