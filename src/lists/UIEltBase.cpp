/*
 * Finds the common widgets of a row and fills them with text, icons, portraits, flags and car
 * grades. OnCreate looks the widgets up once, and OnBegin connects the button to OnSelect. The
 * member operations pass these widgets to static fillers, which take any widget. The car fillers
 * go from an id to a table line to a texture name, and like the portrait filler they end in the
 * one SetIcon that sets texture, material and colour.
 */
#include "lists/UIEltBase.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictNation.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/core/Device.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/Art.h"
#include "ui/LobbyHooks.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UITextureFromURL.h"

REGISTER_COMPONENT(UIEltBase, Component);

using namespace Tolvenmark;

namespace {

constexpr float TooltipHoldSeconds = 0.4f;
// The grade at which the colour scale reaches full red.
constexpr int GradeCount = 8;
// The middle of the grade scale, between green and red.
constexpr Color GradeYellow{1, 0.92156863f, 0.015686275f, 1};

TexturePtr IconTexture(const std::string& name) {
    // Letter case is ignored, so "Fuel" and "FUEL" both match. Taking each letter as unsigned char
    // keeps tolower defined for characters outside ASCII.
    const bool isFuel = std::ranges::equal(name, std::string_view("fuel"), {},
                                           [](unsigned char letter) { return std::tolower(letter); });
    // When the lobby has no fuel icon to give, the name is loaded like any other.
    if (const TexturePtr icon = isFuel ? Lobby::FuelIcon() : nullptr) {
        Log::Info("Fuel Icon Texture Loaded From PageMain");
        return icon;
    }
    return Art::Texture("Icon" + name);
}

}  // namespace

void UIEltBase::Describe(Type<UIEltBase>& type) { type.Operation("OnSelect", &UIEltBase::OnSelect); }

void UIEltBase::OnCreate() {
    // A subclass may choose another root before it calls this; otherwise the row's own object is
    // searched.
    if (!eltRoot) eltRoot = Owner();
    text = Any::Child<Text>(eltRoot, "Text", false);
    icon = Any::Child<RawImage>(eltRoot, "Icon", false);
    iconColor = Any::Child<RawImage>(eltRoot, "Icon/IconColor", false);
    button = eltRoot->GetComponent<Button>();
    uiButton = eltRoot->GetComponent<UIButton>();
    selfGraphic = eltRoot->GetComponent<Graphic>();
    alarmIcon = Any::Child(eltRoot, "AlarmIcon", false);
    if (text) textFit = text->GetComponent<TextFit>();
    if (alarmIcon) StartTwinkle();
    // SetTransparent returns to this alpha, so it is read before anything changes it.
    if (selfGraphic) oriSelfGraphicAlpha = selfGraphic->GetColor().a;
}

void UIEltBase::StartTwinkle() {
    const bool wasShown = alarmIcon->ActiveSelf();
    // The alarm icon must not catch the taps meant for the row beneath it.
    if (const auto own = alarmIcon->GetComponent<Graphic>()) own->SetRaycastTarget(false);
    // With a Mask the search goes down into the children; without one, only graphics on the icon
    // itself pulse. Texts are left out and stay steady.
    for (const Ref<Graphic> graphic : alarmIcon->GetComponent<Mask>() ? alarmIcon->GetComponentsInChildren<Graphic>()
                                                                      : alarmIcon->GetComponents<Graphic>())
        if (!graphic.As<Text>())
            UITweenAlpha::Start(graphic->Owner(), 0, 1,
                                TWParam::New(alarmTwinkleTime)->Loop(TWLoop::PingPong)->Curve(alarmTwinkle));
    alarmIcon->SetActive(wasShown);  // starting a tween shows its object
}

void UIEltBase::OnBegin() {
    // OnSelect is virtual, so the tap reaches the subclass's version.
    if (button) button->onClick.Add(this, &UIEltBase::OnSelect);
}

// A TextFit on the text's object takes precedence, so that the string goes through its fitting.
void UIEltBase::SetText(std::string_view str) { textFit ? SetText(textFit, str) : SetText(text, str); }

void UIEltBase::SetIconPos(Vector2 pos) {
    if (icon) icon->GetRect()->SetAnchoredPosition(pos);
}

// The wish is stored as well as applied, because UIElt reads it again when it turns the buttons on
// after a pop-in.
void UIEltBase::SetButtonEnable(bool enable) { EnableButtons(buttonEnable = enable); }

void UIEltBase::EnableButtons(bool enable) {
    if (button) button->SetEnabled(enable);
    if (uiButton) uiButton->SetEnabled(enable);
}

void UIEltBase::SetIconColor(Color col) {
    SetColor(icon, col);
    SetColor(iconColor, col);
}

void UIEltBase::ShowAlarmIcon(bool show) {
    if (alarmIcon) alarmIcon->SetActive(show);
}

void UIEltBase::SetTooltip(bool showTooltip) {
    if (!showTooltip) return UIDelayAction::Dettach(Owner());
    // The info is fetched here only to see whether there is any. ShowTooltip fetches it again
    // after the hold, so the tooltip shows the item as it is by then.
    if (GetTooltipInfo()) UIDelayAction::Attach(Owner(), [this] { ShowTooltip(); }, TooltipHoldSeconds);
}

void UIEltBase::ShowTooltip() {
    if (const auto info = GetTooltipInfo()) Tooltip::Show(Owner(), *info);
}

void UIEltBase::SetText(Ref<Text> target, std::string_view str) {
    if (target) target->SetText(str);
}

void UIEltBase::SetText(Ref<TextFit> target, std::string_view str) {
    if (target) target->SetText(str);
}

void UIEltBase::SetFontColor(Ref<Text> target, Color col) { SetColor(target, col); }

void UIEltBase::SetAlpha(Ref<Graphic> target, float alpha) {
    if (target) target->SetAlpha(alpha);
}

void UIEltBase::SetColor(Ref<Graphic> target, Color col, bool maintainAlpha) {
    // With maintainAlpha, opaque red on a target whose alpha is 0.5 gives red at 0.5.
    if (target) target->SetColor(maintainAlpha ? col.WithAlpha(target->GetColor().a) : col);
}

void UIEltBase::ShowUI(bool show, std::initializer_list<Ref<Component>> ui) {
    for (const Ref<Component> widget : ui)
        if (widget) widget->Owner()->SetActive(show);
}

void UIEltBase::SetIcon(Ref<RawImage> target, const std::string& iconName, const std::string& shaderName, Color col) {
    if (!target) return;
    // An empty name takes the texture away instead of keeping the old one.
    target->SetTexture(iconName.empty() ? nullptr : IconTexture(iconName));
    if (!shaderName.empty()) target->SetMaterial(Material::Create(shaderName));
    if (col != Color::Clear) target->SetColor(col);
}

void UIEltBase::SetIcon(Ref<RawImage> target, const VDictSlot* info, const std::string& addName,
                        const std::string& shaderName, Color col) {
    // A null line becomes an empty name and so clears the icon, even when addName is given.
    SetIcon(target, info ? info->m_strIcon + addName : "", shaderName, col);
}

void UIEltBase::SetCarIcon(Ref<RawImage> image, Ref<RawImage> imageColor, int16_t id, int16_t colorID, bool tiny) {
    SetCarIcon(image, imageColor, Data::Car().GetCarInfo(id), colorID, tiny);
}

void UIEltBase::SetCarIcon(Ref<RawImage> image, Ref<RawImage> imageColor, const VDictCarInfo* info, int16_t colorID,
                           bool tiny) {
    if (info) return SetCarIcon(image, imageColor, info->m_strIcon, colorID, tiny);
    // Without a car both layers are emptied. SetIcon keeps the material when it gets no shader
    // name, so "UI/Car" from an earlier car has to be removed separately.
    for (const Ref<RawImage> layer : {image, imageColor}) {
        SetIcon(layer, "");
        if (layer) layer->SetMaterial(nullptr);
    }
}

void UIEltBase::SetCarIcon(Ref<RawImage> carBase, Ref<RawImage> carColoring, const std::string& carResName,
                           int16_t colorID, bool tiny) {
    const auto* paint = Data::Car().GetCarColor(colorID);
    // For a car named "A", tiny asks for "ATiny" and "ATiny_Color"; IconTexture then puts "Icon"
    // in front of each.
    const std::string name = carResName + (tiny ? "Tiny" : "");
    SetIcon(carBase, name);
    // Only this layer takes the paint; a colour id without an entry paints it white.
    SetIcon(carColoring, name + "_Color", "UI/Car", paint ? paint->GetColor() : Color::White);
}

void UIEltBase::SetProfile(Ref<RawImage> target, int16_t npcID) {
    // A picture still on its way from an address could otherwise arrive later and replace this
    // portrait.
    if (target) UITextureFromURL::Cancel(target);
    // Ids below 1, the default -1 among them, give "ProfileNone"; 12 gives "Profile12".
    SetIcon(target, npcID < 1 ? "ProfileNone" : fmt::format("Profile{}", npcID));
}

void UIEltBase::SetProfile(Ref<RawImage> target, const std::string& url_or_Id, std::function<void()> callback) {
    if (Device::IsWebAddress(url_or_Id)) return UITextureFromURL::Set(target, url_or_Id, std::move(callback));
    // Whatever else another player's record holds shows the empty portrait.
    SetProfile(target, url_or_Id.starts_with(">>") ? TextTools::ToNumber<int16_t>(url_or_Id.substr(2)).value_or(0)
                                                   : int16_t{0});
    // The portrait is already set here, so the callback runs before the return; for a web address
    // it is handed on instead.
    if (callback) callback();
}

void UIEltBase::Profile2Enable(Ref<RawImage> target) {
    if (target) target->SetEnabled(true);
}

void UIEltBase::SetNationIcon(Ref<RawImage> target, const std::string& nationCode) {
    // All flags share one texture, and the rectangle picks out the nation's. The target must not
    // be null here.
    target->SetTexture(Art::Texture("NationalFlag"));
    target->SetUvRect(Data::Nation().GetUVRect(nationCode));
}

void UIEltBase::SetCarGrade(Ref<RawImage> target, int grade, bool white) {
    SetIcon(target, fmt::format("CarGrade{}{}", white ? "White" : "", grade));
    // The white variant keeps the colour its widget already has.
    if (!white) SetCarGradeColor(target, grade);
}

void UIEltBase::SetCarGradeColor(Ref<RawImage> target, int grade) {
    // Grades 0 to 8 map to 0 to 2. Grade 3 gives 0.75, three quarters of the way from green to
    // yellow; 4 gives 1, pure yellow; 6 gives 1.5, halfway from yellow to red. Grades below 2 are
    // grey whatever their value here.
    const float rise = 2.f * grade / GradeCount;
    SetColor(target, grade < 2  ? Color::Gray
                     : rise < 1 ? Color::Lerp(Color::Green, GradeYellow, rise)
                                : Color::Lerp(GradeYellow, Color::Red, rise - 1));
}

void UIEltBase::SetLastConnect(Ref<Text> target, int32_t nTime, bool show_sec) {
    SetText(target, nTime < THRESHOLD_LAST_CONNECTED_TIME ? STR::GREEN(STR::Get("UI_0237"))
                                                          : STR::Get("UI_0583", STR::TIME(nTime, 1, show_sec)));
}

void UIEltBase::SlotSpecluar(Ref<SceneObject> slot, float edgeAdditional) {
    // Each call creates a new instance, so a second call for the same slot adds a second shine.
    const auto shine = Art::InstantiateUI("Specular")->GetComponent<UISpecular>();
    shine->slot = slot;
    shine->edgeAdditional = edgeAdditional;
}
