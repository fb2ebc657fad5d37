/*
 * Gives the selectable buttons of lists their looks and the alarm dot its state. The tab, icon and
 * option rows each override SetSelect to recolour themselves and also hand the selection to UIElt.
 * The alarm row is not selectable and follows a broadcast instead.
 */
#include "lists/ButtonRows.h"

#include "account/AccountDataAlarms.h"
#include "data/Data.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/UITag.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"
#include "wire/CarRecords.h"

REGISTER_COMPONENT(UIEltTabButton, UIElt);
REGISTER_COMPONENT(UIEltIconButton, UIElt);
REGISTER_COMPONENT(UIEltOptionButton, UIElt);
REGISTER_COMPONENT(UIEltAlarm, UIEltBase);

namespace {

constexpr float TabPopSeconds = 0.1f, TabPopScale = 1.1f;
constexpr Vector3 TabPopOffset{2, 5, 0};
constexpr float TintSeconds = 0.05f;

void Tint(Ref<SceneObject> object, bool isSelected, Color otherwise) {
    // A hidden object is skipped and keeps its old colour, which is why ShowAlarmIcon tints again
    // after showing one.
    if (object->ActiveSelf())
        UITweenColor::Start(object, isSelected ? Color::White : otherwise, TWParam::New(TintSeconds));
}

}  // namespace

void UIEltTabButton::Describe(Type<UIEltTabButton>& type) {
    type.Operation("ChangeSortType", &UIEltTabButton::ChangeSortType);
}

// An item that is no EInvenType gets an empty name instead of failing.
std::string UIEltTabButton::GetButtonName(const ListItem& obj) {
    const auto* inventory = obj.TryAs<EInvenType>();
    return inventory ? Data::GetInvenTypeName(*inventory) : "";
}

void UIEltTabButton::SetObj(const ListItem& obj) {
    enumIdx = ToInt(obj.As<EInvenType>());
    buttonName = GetButtonName(obj);
    UITagStatic::AddTag(Owner(), UITag::CONTENT_CAR_TAB + EnumName(obj.As<EInvenType>()));
}

void UIEltTabButton::Set() {
    uiButton->SetText(buttonName);
    // The tab's width follows from its name, so the list has to lay itself out again.
    if (ownerList) ownerList->MarkLayoutDirty();
}

float UIEltTabButton::GetEltWidth() const {
    if (!text) return GetRect()->Width();
    // What the template's rect has beyond its text is kept as margin: a rect of 120 with a text of
    // 90 and a name 70 wide gives 100. A tab without a text keeps the rect's width.
    return text->WidthOf(buttonName) + GetRect()->Width() - text->GetRect()->Width();
}

float UIEltTabButton::GetEltHeight() const { return GetRect()->Height(); }

bool UIEltTabButton::SetSelect(bool isSelected) {
    SetFontColor(isSelected ? Color::White : Color::Black);
    UITweenPosition::Start(text->Owner(), isSelected ? TabPopOffset : Vector3::Zero, TWParam::New(TabPopSeconds));
    UITweenScale::Start(text->Owner(), isSelected ? TabPopScale : 1, TWParam::New(TabPopSeconds));
    return UIElt::SetSelect(isSelected);
}

// Does something only on the selected tab, and only for parts and racer chips, which have a sort
// flag.
void UIEltTabButton::ChangeSortType() {
    const auto inventory = static_cast<EInvenType>(enumIdx);
    if (!selected || !selected->ActiveSelf() || (inventory != EInvenType::Part && inventory != EInvenType::RacerChip))
        return;
    // A reference, so the flip below changes the record type's own static flag, shared by
    // everything that sorts by it.
    bool& sortByType =
        inventory == EInvenType::Part ? Tolvenmark::VPartInfo::sortByType : Tolvenmark::VRacerChipInfo::sortByType;
    sortByType = !sortByType;
    // The clearing is raised before the change, so listeners drop the old rows before they hear of
    // the newly sorted list.
    BroadCaster::OnInvenListClear.Raise(enumIdx);
    (inventory == EInvenType::Part ? BroadCaster::OnChangePartList : BroadCaster::OnChangeRacerChipList).Raise();
}

void UIEltIconButton::OnCreate() {
    // Set ahead of the base's OnCreate. The lookups after it fill only what is still empty, so
    // references already assigned win over the child paths.
    eltRoot = Any::Child(this, "Back", false);
    UIElt::OnCreate();
    if (!selected) selected = Any::Child(this, "Selected", false);
    if (!icon) icon = Any::Child<RawImage>(this, "Mask/Button/Icon", false);
    if (!text) text = Any::Child<Text>(this, "Mask/Button/Text", false);
    if (!button) button = Any::Child<Button>(this, "Mask/Button", false);
    if (!uiButton && button) uiButton = button->GetComponent<UIButton>();
    // The icon's own colour is remembered, to be given back when the button is not selected.
    if (alarmIcon) alarmIconColor = alarmIcon->GetComponent<Graphic>()->GetColor();
}

bool UIEltIconButton::SetSelect(bool isSelected) {
    if (icon) Tint(icon->Owner(), isSelected, iconTextColor);
    if (text) Tint(text->Owner(), isSelected, iconTextColor);
    if (alarmIcon) Tint(alarmIcon, isSelected, alarmIconColor);
    return UIElt::SetSelect(isSelected);
}

void UIEltIconButton::ShowAlarmIcon(bool show) {
    UIElt::ShowAlarmIcon(show);
    // The selection may have changed while the icon was hidden, so its colour is worked out again
    // from the list's selected id.
    if (alarmIcon && ownerList) Tint(alarmIcon, ownerList->GetSelectedID() == GetID(), alarmIconColor);
}

void UIEltOptionButton::Describe(Type<UIEltOptionButton>& type) {
    type.Field("Value", &UIEltOptionButton::Value).Field("multipleSelect", &UIEltOptionButton::multipleSelect);
}

bool UIEltOptionButton::SetSelect(bool isSelected) {
    // When the base answers false, the colours stay as they are.
    if (!UIElt::SetSelect(isSelected)) return false;
    // Choices that can be combined colour their own graphic, orange or grey. The others colour the
    // RawImage and the caption in nearly the same green, or white.
    if (multipleSelect) {
        SetColor(selfGraphic, Color::Rgb(isSelected ? 0xe9490b : 0xd2d2d2));
        SetFontColor(isSelected ? Color::White : Color::Rgb(0x606060));
    } else {
        SetFontColor(isSelected ? Color::Rgb(0xaadd00) : Color::White);
        SetColor(GetComponent<RawImage>(), isSelected ? Color{0.66f, 0.866f, 0, 1} : Color::White);
    }
    return true;
}

void UIEltAlarm::Describe(Type<UIEltAlarm>& type) { type.Field("type", &UIEltAlarm::type); }

void UIEltAlarm::OnBegin() {
    UIEltBase::OnBegin();
    BroadCaster::OnChangeAlarm.Add(this, &UIEltAlarm::SetAlarmIcon);
    // The broadcast reports only later changes, so the present state is fetched once here.
    SetAlarmIcon(ToInt(type));
}

void UIEltAlarm::SetAlarmIcon(int64_t alarmType) {
    // The broadcast carries just the kind of alarm. Other kinds are ignored, and whether it is on
    // is asked of the account.
    if (alarmType == ToInt(type)) ShowAlarmIcon(AccountData::GetAlarm(type));
}
