/*
 * Greys out an object and everything below it for as long as an enabler component sits on it. The
 * static Set functions only add or remove the component. The work is done by SetDisable when it
 * begins and undone by Rollback when it is disposed of, using the looks and button states stored
 * in between. The two subclasses add a mark on top.
 */
#include "lists/UIEnabler.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "lists/UIElt.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/widgets/UIButton.h"

REGISTER_COMPONENT(UIEnabler, Component);
REGISTER_COMPONENT(UIEnablerText, UIEnabler);
REGISTER_COMPONENT(UIEnablerIcon, UIEnabler);

namespace {

constexpr float MarkInset = 0.2f;

Color Darkened(Color color, bool isText) {
    // Text turns to a neutral grey at half its brightest channel, other graphics keep their hue at
    // half strength. From (0.8, 0.4, 0.2), text becomes 0.4 throughout and an image (0.4, 0.2,
    // 0.1).
    const float grey = std::max({color.r, color.g, color.b}) / 2;
    return isText ? Color{grey, grey, grey, color.a} : (color * 0.5f).WithAlpha(color.a);
}

}  // namespace

void UIEnabler::Set(Ref<SceneObject> object, bool enable, bool exceptButton) {
    const auto present = object->GetComponent<UIEnabler>();
    // The lookup can also find a subclass, and the type name keeps a plain enable from removing a
    // caption or icon enabler.
    if (enable && present && present->TypeName() == "UIEnabler") DestroyImmediate(present);
    if (!enable && !present) object->AddComponent<UIEnabler>()->exceptButton = exceptButton;
}

template <class Kind>
Ref<Kind> UIEnabler::SetKind(Ref<SceneObject> object, bool enable, bool exceptButton) {
    if (enable) DestroyImmediate(object->GetComponent<Kind>());
    // Nothing is returned when the kind is already there, so a repeated call keeps the first
    // caption or icon.
    if (enable || object->GetComponent<Kind>()) return {};
    // The other enabler must have restored the looks before the new one records them, or the grey
    // would be stored as the original.
    DestroyImmediate(object->GetComponent<UIEnabler>());
    const auto added = object->AddComponent<Kind>();
    // Setting this after adding works because SetDisable, which reads it, waits for OnBegin.
    added->exceptButton = exceptButton;
    return added;
}

void UIEnabler::SetGray(Ref<SceneObject> object, bool gray) {
    if (const auto graphic = object->GetComponent<Graphic>())
        graphic->SetMaterial(gray ? Material::Create("UI/Grey") : nullptr);
}

void UIEnabler::SetDisable() {
    const MaterialPtr grey = Material::Create("UI/Grey");
    // Inactive graphics are included, so one that is switched on later is grey as well.
    for (const Ref<Graphic> graphic : Owner()->GetComponentsInChildren<Graphic>(/*includeInactive*/ true)) {
        oriLooks.push_back({graphic, graphic->GetColor(), graphic->GetMaterial()});
        const bool isText = graphic->TypeName() == "Text";
        graphic->SetColor(Darkened(graphic->GetColor(), isText));
        // A colour tag in a text wins over the text's colour, so only the shader greys the tagged runs.
        if (isText || graphic.As<Plate>()) graphic->SetMaterial(grey);
    }
    if (!exceptButton) SwitchButtonsOff();
}

void UIEnabler::SwitchButtonsOff() {
    for (const Ref<Component> control : Owner()->GetComponentsInChildren<Component>(/*includeInactive*/ true)) {
        if (!control.As<Button>() && !control.As<UIButton>()) continue;
        listButton.push_back(control);
        control->SetEnabled(false);
    }
    for (const Ref<UIElt> elt : Owner()->GetComponentsInChildren<UIElt>()) {
        // A row's button may have been off already, so its state is stored and Rollback does not
        // simply turn it on.
        dicEltButtonEnable.emplace_back(elt, elt->GetButtonEnable());
        elt->SetButtonEnable(false);
    }
}

void UIEnabler::Rollback() {
    // Taking the list out leaves it empty, so a second Rollback has nothing to undo. Graphics
    // destroyed in the meantime are skipped.
    for (const auto& [graphic, color, material] : std::exchange(oriLooks, {})) {
        if (!graphic) continue;
        graphic->SetColor(color);
        graphic->SetMaterial(material);
    }
    for (const Ref<Component> control : std::exchange(listButton, {}))
        if (control) control->SetEnabled(true);
    for (const auto& [elt, wasEnabled] : std::exchange(dicEltButtonEnable, {}))
        if (elt) elt->SetButtonEnable(wasEnabled);
    Destroy(objMark);
}

Ref<SceneObject> UIEnabler::NewMark(std::string name) {
    objMark = Any::NewUISceneObject(this, std::move(name));
    // Anchors at 0.2 and 0.8 with no extra size make the mark cover the middle 60 per cent of each
    // side, whatever the object's size.
    objMark->GetRect()->SetAnchors(Vector2::One * MarkInset, Vector2::One * (1 - MarkInset));
    objMark->GetRect()->SetSizeDelta(Vector2::Zero);
    return objMark;
}

void UIEnablerText::Set(Ref<SceneObject> object, bool enable, const std::string& desc, bool exceptButton) {
    if (const auto added = SetKind<UIEnablerText>(object, enable, exceptButton)) added->txtDesc = desc;
}

void UIEnablerText::SetDisable() {
    // The base goes first, so the caption made afterwards is not darkened with the rest.
    UIEnabler::SetDisable();
    const auto caption = NewMark("UIEnablerText")->AddComponent<Text>();
    if (Font* font = Art::FontOf("ethnocentric")) caption->SetFont(*font);
    caption->SetAlignment(Alignment::MiddleCenter);
    caption->SetBestFit(true);
    caption->SetText(txtDesc);
}

void UIEnablerIcon::Set(Ref<SceneObject> object, bool enable, const std::string& iconName, bool exceptButton) {
    if (const auto added = SetKind<UIEnablerIcon>(object, enable, exceptButton)) added->iconName = iconName;
}

void UIEnablerIcon::SetDisable() {
    UIEnabler::SetDisable();
    // The name is only the ending of the texture's name: "Lock" asks for "IconLock".
    NewMark("UIEnablerIcon")->AddComponent<RawImage>()->SetTexture(Art::Texture("Icon" + iconName));
}
