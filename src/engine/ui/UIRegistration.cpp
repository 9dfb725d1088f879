/*
 * Describes the UI components to the reflection and component registries, so that their fields can
 * be reached by name, and converts color blocks and sprite states to and from tables.
 * RegisterUIComponents runs one function per family of components; within each, a base class is
 * registered ahead of the classes that name it with Base. Plain fields are bound directly and
 * values that have a setter go through it, while UI events expose only their persistent calls. The
 * table conversions at the end serve the colors and spriteState members of Selectable.
 */
#include "engine/ui/UIRegistration.h"

#include "core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// A UI event field: its persistent calls.
template <class T, class E>
auto EventGet(E T::*event) {
    // Captures the member pointer, so one helper serves the events of every control. The getter
    // returns a copy of the persistent calls, the part of an event that has reflection traits;
    // listeners added by code are not in it.
    return [event](const T& t) { return (t.*event).persistent; };
}
template <class T, class E>
auto EventSet(E T::*event) {
    // Replaces the whole persistent list: calls wired earlier are dropped, not merged with the new
    // ones. Listeners added by code are kept apart in the event and stay as they were.
    return [event](T& t, const PersistentCalls& calls) { (t.*event).persistent = calls; };
}

void RegisterCanvases() {
    // Member binds the field itself, so no Canvas code runs when one of these is written. UISystem
    // reads renderMode and sortingOrder afresh each time it collects the root canvases, so a new
    // value affects their order from the next collection on.
    ComponentRegistry::Register<Canvas>("Canvas")
        .Member("renderMode", &Canvas::renderMode)
        .Member("sortingOrder", &Canvas::sortingOrder)
        .Member("overrideSorting", &Canvas::overrideSorting)
        .Member("pixelPerfect", &Canvas::pixelPerfect)
        .Member("planeDistance", &Canvas::planeDistance)
        .Member("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Member("worldCamera", &Canvas::worldCamera);
    // The scaler has a referencePixelsPerUnit of its own, separate from the Canvas field of the
    // same name above. While the scaler is enabled, UISystem::UpdateCanvases calls its Handle in
    // place of Canvas::UpdateRootPlacement.
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Member("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Member("scaleFactor", &CanvasScaler::scaleFactor)
        .Member("referenceResolution", &CanvasScaler::referenceResolution)
        .Member("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Member("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Member("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    // These four go through their setters and not straight into fields, so whatever a setter does
    // on a change also happens when the value comes from scene data.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                  &CanvasGroup::SetIgnoreParentGroups);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
        .Member("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    ComponentRegistry::Register<EventSystem>("EventSystem")
        .Member("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Member("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

void RegisterGraphics() {
    // Graphic serves only as a base here: it has no factory and is entered with Reflect, not with
    // the ComponentRegistry. Image, RawImage and Text take color, raycastTarget and material from
    // it through Base, so a member added here reaches all three.
    core::Reflect::Register<Graphic>("Graphic")
        .NoFactory()
        .Member("color", &Graphic::color)
        .Member("raycastTarget", &Graphic::raycastTarget)
        .Member("material", &Graphic::material);
    // fillAmount is the one Image value written through a setter. The others are stored as given,
    // so a field that comes to need a check or a side effect must change from Member to Property.
    ComponentRegistry::Register<Image>("Image")
        .Base<Graphic>()
        .Member("sprite", &Image::sprite)
        .Member("type", &Image::type)
        .Member("preserveAspect", &Image::preserveAspect)
        .Member("fillCenter", &Image::fillCenter)
        .Member("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Member("fillOrigin", &Image::fillOrigin)
        .Member("fillClockwise", &Image::fillClockwise)
        .Member("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Member("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    ComponentRegistry::Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Member("texture", &RawImage::texture)
        .Member("uvRect", &RawImage::uvRect);
    // The string goes through SetText, while the font and layout settings are plain fields that
    // are written without running any code of Text.
    ComponentRegistry::Register<Text>("Text")
        .Base<Graphic>()
        .Property("text", &Text::text, &Text::SetText)
        .Member("font", &Text::font)
        .Member("fontSize", &Text::fontSize)
        .Member("fontStyle", &Text::fontStyle)
        .Member("lineSpacing", &Text::lineSpacing)
        .Member("supportRichText", &Text::supportRichText)
        .Member("alignment", &Text::alignment)
        .Member("alignByGeometry", &Text::alignByGeometry)
        .Member("horizontalOverflow", &Text::horizontalOverflow)
        .Member("verticalOverflow", &Text::verticalOverflow)
        .Member("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Member("resizeTextMinSize", &Text::resizeTextMinSize)
        .Member("resizeTextMaxSize", &Text::resizeTextMaxSize);
    ComponentRegistry::Register<Mask>("Mask").Member("showMaskGraphic", &Mask::showMaskGraphic);
}

void RegisterControls() {
    // Base of the five controls below, likewise without a factory. colors and spriteState are
    // converted by the ColorBlock and SpriteState traits at the end of this file, which refuse
    // unknown keys.
    core::Reflect::Register<Selectable>("Selectable")
        .NoFactory()
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Member("transition", &Selectable::transition)
        .Member("colors", &Selectable::colors)
        .Member("spriteState", &Selectable::spriteState)
        .Member("targetGraphic", &Selectable::targetGraphic);
    ComponentRegistry::Register<Button>("Button").Base<Selectable>().Property(
        "onClick", EventGet(&Button::onClick), EventSet(&Button::onClick));
    // SetGroup takes a raw pointer and group() is wrapped in a Ref for reading, so the scene side
    // deals in references only; a reference to nothing passes null to SetGroup. isOn uses the
    // setter without notification, so that restoring a saved state does not run the calls wired to
    // onValueChanged as if the user had clicked.
    ComponentRegistry::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Member("toggleTransition", &Toggle::toggleTransition)
        .Member("graphic", &Toggle::graphic)
        .Property(
            "group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
            [](Toggle& t, const Ref<ToggleGroup>& g) { t.SetGroup(g.get()); })
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Property("onValueChanged", EventGet(&Toggle::onValueChanged),
                  EventSet(&Toggle::onValueChanged));
    // The group's toggles are not a field here: membership is set from the other side, through the
    // "group" property of each Toggle.
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup")
        .Member("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // value is listed after the limits and wholeNumbers, and is set without notification, as isOn
    // is on a Toggle. The limits have setters too, so they are not written behind the slider's
    // back.
    ComponentRegistry::Register<Slider>("Slider")
        .Base<Selectable>()
        .Member("fillRect", &Slider::fillRect)
        .Member("handleRect", &Slider::handleRect)
        .Member("direction", &Slider::direction)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Property("onValueChanged", EventGet(&Slider::onValueChanged),
                  EventSet(&Slider::onValueChanged));
    // Follows the Slider's pattern: size and numberOfSteps come before value, and value is set
    // without notification.
    ComponentRegistry::Register<Scrollbar>("Scrollbar")
        .Base<Selectable>()
        .Member("handleRect", &Scrollbar::handleRect)
        .Member("direction", &Scrollbar::direction)
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
        .Property("onValueChanged", EventGet(&Scrollbar::onValueChanged),
                  EventSet(&Scrollbar::onValueChanged));
    // text is set without notification, so loading it does not run the onValueChanged calls. That
    // event and onEndEdit have separate lists of persistent calls, and setting one leaves the
    // other alone.
    ComponentRegistry::Register<InputField>("InputField")
        .Base<Selectable>()
        .Member("textComponent", &InputField::textComponent)
        .Member("placeholder", &InputField::placeholder)
        .Property("contentType", &InputField::contentType, &InputField::SetContentType)
        .Member("lineType", &InputField::lineType)
        .Member("inputType", &InputField::inputType)
        .Member("characterValidation", &InputField::characterValidation)
        .Member("keyboardType", &InputField::keyboardType)
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Member("readOnly", &InputField::readOnly)
        .Property(
            "asteriskChar",
            [](const InputField& f) { return static_cast<int32_t>(f.asteriskChar); },
            [](InputField& f, int32_t c) {
                // The scene holds a signed number, the field an unsigned code point. Values from 1
                // to 0x10FFFF, the highest Unicode code point, are kept; zero, negative and larger
                // ones become '*'. So 9679 stays 9679, while -1 and 0x110000 both give 42, the
                // code of '*'.
                f.asteriskChar = c > 0 && c <= 0x10FFFF ? static_cast<uint32_t>(c) : '*';
            })
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Property("onValueChanged", EventGet(&InputField::onValueChanged),
                  EventSet(&InputField::onValueChanged))
        .Property("onEndEdit", EventGet(&InputField::onEndEdit), EventSet(&InputField::onEndEdit));
    // No Selectable base is named, so unlike the controls above a ScrollRect offers no
    // interactable, colors or transition by name. Its own settings are plain fields; only the
    // event needs the getter and setter pair.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Member("content", &ScrollRect::content)
        .Member("viewport", &ScrollRect::viewport)
        .Member("horizontal", &ScrollRect::horizontal)
        .Member("vertical", &ScrollRect::vertical)
        .Member("movementType", &ScrollRect::movementType)
        .Member("elasticity", &ScrollRect::elasticity)
        .Member("inertia", &ScrollRect::inertia)
        .Member("decelerationRate", &ScrollRect::decelerationRate)
        .Member("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Member("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Member("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Property("onValueChanged", EventGet(&ScrollRect::onValueChanged),
                  EventSet(&ScrollRect::onValueChanged));
}

void RegisterLayout() {
    // Root of the layout group chain: the grid takes padding and childAlignment from here
    // directly, the horizontal and vertical groups through the class registered next.
    core::Reflect::Register<LayoutGroup>("LayoutGroup")
        .Member("padding", &LayoutGroup::padding)
        .Member("childAlignment", &LayoutGroup::childAlignment);
    // Middle step of the chain: a HorizontalLayoutGroup finds spacing here and padding one level
    // up, in LayoutGroup.
    core::Reflect::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Member("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Member("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Member("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Member("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Member("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Member("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Member("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Member("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    // This class and VerticalLayoutGroup add no members of their own, so a field added to their
    // shared base is available on both.
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>();
    // spacing is the grid's own member, not the one of the horizontal and vertical groups. As the
    // grid builds on LayoutGroup directly, it has none of their child control, expand or scale
    // settings.
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Member("startCorner", &GridLayoutGroup::startCorner)
        .Member("startAxis", &GridLayoutGroup::startAxis)
        .Member("cellSize", &GridLayoutGroup::cellSize)
        .Member("spacing", &GridLayoutGroup::spacing)
        .Member("constraint", &GridLayoutGroup::constraint)
        .Member("constraintCount", &GridLayoutGroup::constraintCount);
    // Every value here has a setter, so scene data takes the same path as code that changes a size
    // at run time. A new value should follow suit if changing it has to do more than store it.
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth,
                  &LayoutElement::SetPreferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight,
                  &LayoutElement::SetPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight,
                  &LayoutElement::SetFlexibleHeight)
        .Property("layoutPriority", &LayoutElement::layoutPriority,
                  &LayoutElement::SetLayoutPriority);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Member("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Member("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace

void RegisterUIComponents() {
    // The four functions can stand in any order as far as base classes go, because Graphic,
    // Selectable and LayoutGroup are each registered in the function that uses them. A new derived
    // component belongs in the same function as its base, after it.
    RegisterCanvases();
    RegisterGraphics();
    RegisterControls();
    RegisterLayout();
}

}  // namespace engine

namespace core {

// The keys written here must be the ones FromValue knows, since it throws on any other. A new
// field therefore has to be added in both places, or a written block can no longer be read back.
Value ReflectTraits<engine::ColorBlock>::ToValue(const engine::ColorBlock& c) {
    auto t = Table::Make();
    t->Set(Value("normalColor"), Value(c.normalColor));
    t->Set(Value("highlightedColor"), Value(c.highlightedColor));
    t->Set(Value("pressedColor"), Value(c.pressedColor));
    t->Set(Value("selectedColor"), Value(c.selectedColor));
    t->Set(Value("disabledColor"), Value(c.disabledColor));
    t->Set(Value("colorMultiplier"), Value(c.colorMultiplier));
    t->Set(Value("fadeDuration"), Value(c.fadeDuration));
    return Value(t);
}

engine::ColorBlock ReflectTraits<engine::ColorBlock>::FromValue(const Value& v) {
    // Null is refused as well, unlike for PersistentCalls, where it reads as an empty list.
    if (!v.IsTable())
        detail::ThrowReflectValue(TypeName(), v);
    // Starts from a default block, so absent keys keep their default values: a table with only
    // fadeDuration 0.2 gives 0.2 and the default colors. The result is a complete block and takes
    // nothing over from the colors a component had before.
    engine::ColorBlock c;
    for (const auto& [key, value] : *v.AsTable()) {
        // A key that is not text becomes "?", matches no field and so ends in the unknown key
        // error instead of being skipped.
        const std::string k = key.IsText() ? key.AsText() : "?";
        if (k == "normalColor")
            c.normalColor = ReflectTraits<Color>::FromValue(value);
        else if (k == "highlightedColor")
            c.highlightedColor = ReflectTraits<Color>::FromValue(value);
        else if (k == "pressedColor")
            c.pressedColor = ReflectTraits<Color>::FromValue(value);
        else if (k == "selectedColor")
            c.selectedColor = ReflectTraits<Color>::FromValue(value);
        else if (k == "disabledColor")
            c.disabledColor = ReflectTraits<Color>::FromValue(value);
        else if (k == "colorMultiplier")
            c.colorMultiplier = ReflectTraits<float>::FromValue(value);
        else if (k == "fadeDuration")
            c.fadeDuration = ReflectTraits<float>::FromValue(value);
        else
            throw ReflectError("ColorBlock: unknown key '" + k + "'");
    }
    return c;
}

// FromValue passes this name on for the error it raises when the value is not a table.
std::string ReflectTraits<engine::ColorBlock>::TypeName() {
    return "ColorBlock";
}

// All four keys are written, also for a state that has no sprite set. How a single sprite, or the
// lack of one, is represented is left to the traits of the shared pointer.
Value ReflectTraits<engine::SpriteState>::ToValue(const engine::SpriteState& s) {
    using SpriteTraits = ReflectTraits<std::shared_ptr<engine::Sprite>>;
    auto t = Table::Make();
    t->Set(Value("highlightedSprite"), SpriteTraits::ToValue(s.highlightedSprite));
    t->Set(Value("pressedSprite"), SpriteTraits::ToValue(s.pressedSprite));
    t->Set(Value("selectedSprite"), SpriteTraits::ToValue(s.selectedSprite));
    t->Set(Value("disabledSprite"), SpriteTraits::ToValue(s.disabledSprite));
    return Value(t);
}

engine::SpriteState ReflectTraits<engine::SpriteState>::FromValue(const Value& v) {
    using SpriteTraits = ReflectTraits<std::shared_ptr<engine::Sprite>>;
    if (!v.IsTable())
        detail::ThrowReflectValue(TypeName(), v);
    // As with ColorBlock, absent keys keep the defaults of a new SpriteState, so a table naming
    // only pressedSprite leaves the other three as a fresh state has them.
    engine::SpriteState s;
    for (const auto& [key, value] : *v.AsTable()) {
        // The same strictness as for colors: a misspelt or non-text key throws, so that a sprite
        // cannot go missing without notice. An error from converting one sprite also ends the
        // whole read, and no partly filled state is returned.
        const std::string k = key.IsText() ? key.AsText() : "?";
        if (k == "highlightedSprite")
            s.highlightedSprite = SpriteTraits::FromValue(value);
        else if (k == "pressedSprite")
            s.pressedSprite = SpriteTraits::FromValue(value);
        else if (k == "selectedSprite")
            s.selectedSprite = SpriteTraits::FromValue(value);
        else if (k == "disabledSprite")
            s.disabledSprite = SpriteTraits::FromValue(value);
        else
            throw ReflectError("SpriteState: unknown key '" + k + "'");
    }
    return s;
}

std::string ReflectTraits<engine::SpriteState>::TypeName() {
    return "SpriteState";
}

}  // namespace core
