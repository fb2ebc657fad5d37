/*
 * Finds the pieces of a tab button in its scene tree, shapes them into a slanted cell and animates
 * them between chosen and not chosen. OnCreate must run before Set and SetState, which write
 * through the references it looks up. OnSelect passes the tab on to the owner, and both come from
 * Set, so Set must have run by then.
 */
#include "lobby/MainMenuElt.h"

#include "engine/canvas/Image.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lobby/UIAlarm.h"
#include "ui/Any.h"
#include "ui/UITag.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(MainMenuElt, UIEltAlarm);

namespace {

// Of the slant, 32 degrees.
constexpr float Cosine = 0.8480481f;
constexpr float Sine = 0.52991927f;
constexpr float Tangent = 0.62486935f;

constexpr float SelectedIconScale = 1.15f;
constexpr float GrowSeconds = 0.4f;
constexpr float TintSeconds = 0.3f;

}  // namespace

void MainMenuElt::Describe(Type<MainMenuElt>& type) { type.Operation("OnSelect", &MainMenuElt::OnSelect); }

void MainMenuElt::OnCreate() {
    eltRoot = Any::Child(this, "Back");
    UIEltAlarm::OnCreate();
    selected = Any::Child(this, "Back/Selected");
    mask = Any::Child(this, "Back/Mask")->GetRect();
    touchArea = Any::Child(mask, "Button")->GetRect();
    icon = Any::Child<RawImage>(touchArea, "Icon");
    Owner()->AddComponent<UIAlarm>()->SetType(type);
}

void MainMenuElt::Set(MainMenu::Type tab, Ref<MainMenu> mainMenu, Vector2 eltSize, TexturePtr iconImage) {
    menutype = tab;
    owner = mainMenu;
    // For a cell of 100 by 100 the mask becomes about 84.8 wide and 53.0 + 117.9 = 170.9 high, and
    // the touch area 100 + 62.5 = 162.5 wide.
    mask->SetWidth(eltSize.x * Cosine);
    mask->SetHeight(eltSize.x * Sine + eltSize.y / Cosine);
    touchArea->SetWidth(eltSize.x + eltSize.y * Tangent);
    icon->SetTexture(std::move(iconImage));
}

void MainMenuElt::AddCurtainTag(const std::string& tag) { UITagStatic::AddTag(touchArea->Owner(), tag); }

void MainMenuElt::SetState(bool isSelect) {
    selected->SetActive(isSelect);
    // Only selection fades the highlight in; deselection has already hidden it at once.
    if (isSelect) UITweenAlpha::Start(selected, 0, 1, TWParam::New(GrowSeconds)->Curve(TWCurve::CurveLevel2));
    UITweenColor::Start(icon->Owner(), isSelect ? Color::White : Color::Black,
                        TWParam::New(TintSeconds)->Curve(TWCurve::CurveLevel1));
    UITweenScale::Start(icon->Owner(), isSelect ? SelectedIconScale : 1,
                        TWParam::New(GrowSeconds)->Curve(TWCurve::CurveLevel1));
}
