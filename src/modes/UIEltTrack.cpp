/*
 * Draws track badges, difficulty buttons and the map card from dictionary rows, and dims what the
 * account's level or progress does not yet allow. A badge takes its row in SetObj before Set draws
 * it, while a difficulty button looks its own row up in Set from its place in the list. Both
 * lockable kinds refuse a selection by showing a system message and returning false, but let a
 * deselection through to the base class. Broadcasts redraw the alarm dots, and the difficulty
 * locks when the chosen track changes, without the list's help.
 */
#include "modes/UIEltTrack.h"

#include "account/AccountDataDaily.h"
#include "account/AccountDataLevel.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "startup/AssetMgr.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/LobbyHooks.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(UIEltDictTrack, UIElt);
REGISTER_COMPONENT(UIEltTrack, UIEltDictTrack);
REGISTER_COMPONENT(UIEltTrackDiff, UIEltIconButton);
REGISTER_COMPONENT(UIEltTrackMap, UIEltBase);

namespace {

constexpr float LockedAlpha = 0.1f;
constexpr float NameSink = 2;
constexpr float BackFadeSeconds = 0.2f;
constexpr float IconTintSeconds = 0.05f;
constexpr Vector2 IconAboveAlarm{0, 4};
constexpr float FootSpacing = 8;  // canvas units between the laps and the length

/// A difficulty of 0 stands for any.
bool IsRankEvent(int64_t trackID, int32_t diff) {
    return trackID == AccountData::RankEventTrackID() &&
           (diff == 0 || diff == static_cast<int32_t>(AccountData::RankEventTrackDiff()));
}

// Layouts nest the same image under different parents, so both paths are tried without an error
// log. A null result means that the layout has no such image, and callers must check for it.
Ref<RawImage> ImageAtEither(Ref<SceneObject> root, std::string_view path, std::string_view otherPath) {
    const auto image = Any::Child<RawImage>(root, path, /*showErrorLog*/ false);
    return image ? image : Any::Child<RawImage>(root, otherPath, /*showErrorLog*/ false);
}

}  // namespace

void UIEltDictTrack::OnCreate() {
    UIElt::OnCreate();
    reverse = Any::Child(eltRoot, "Reverse");
    reverseIcon = Any::Child<RawImage>(eltRoot, "ReverseIcon");
    trackBack = ImageAtEither(eltRoot, "Mask/TrackBack", "TrackBack");
    iconDifficult = ImageAtEither(eltRoot, "Difficulty", "Text/Difficulty");
    // Without a selected image the colour stays white, and selecting the badge then tints nothing.
    if (selectedImage) selectedColor = selectedImage->GetColor();
    // Both heights are read here, before Set first moves the name; reading them later would start
    // from a name that has already sunk. With the name at 10 and the marker at -10, the middle is
    // 0 and the name sinks to -2.
    textOriPosY = text->GetRect()->AnchoredPosition().y;
    textAvgPosY = (textOriPosY + reverse->GetRect()->AnchoredPosition().y) * 0.5f - NameSink;
}

void UIEltDictTrack::OnBegin() {
    UIElt::OnBegin();
    // The handler reuses the stored difficulty, so a change of the daily info does not widen the
    // dot to any difficulty again.
    BroadCaster::OnChangeDailyInfo.Add(this, &UIEltDictTrack::SetAlarmIconWithDiff);
}

int64_t UIEltDictTrack::GetID() const { return info ? info->m_sID : -1; }

void UIEltDictTrack::SetObj(const ListItem& obj) { info = obj.As<const Tolvenmark::VDictTrackInfo*>(); }

void UIEltDictTrack::Set() {
    // A track that the tables lack, as a server's record may name, leaves the badge empty.
    const bool reversed = info && info->m_bReverse;
    reverse->SetActive(reversed);
    reverseIcon->Owner()->SetActive(reversed);
    if (!info) return SetText("");
    SetIcon(info->m_strIcon);
    SetText(info->m_strName.Text());
    const Ref<RectTransform> name = text->GetRect();
    name->SetAnchoredPosition({name->AnchoredPosition().x, reversed ? textOriPosY : textAvgPosY});
    if (trackBack) trackBack->SetTexture(AssetMgr::obj->GetTexture("TrackBack" + info->m_strIcon));
    // Zero asks about the track alone. A badge that is to follow one difficulty therefore needs
    // its SetDiffIcon call after Set, not before it.
    SetAlarmIcon(0);
}

void UIEltDictTrack::SetAlarmIcon(int32_t diff) { ShowAlarmIcon(info && IsRankEvent(info->m_sID, diff)); }

void UIEltDictTrack::SetDiffIcon(int32_t diff) {
    const Tolvenmark::VDictTrackDiffInfo* row = Data::Track().GetTrackDiffInfo(static_cast<uint8_t>(diff));
    // Without the image or the row nothing changes, the stored difficulty included, so the dot
    // goes on following the earlier one.
    if (!iconDifficult || !row) return;
    SetIcon(iconDifficult, row->m_strIcon);
    trackDiff = diff;
    SetAlarmIcon(diff);
}

void UIEltDictTrack::SetSelectedColor(bool selected) {
    const Color color = selected ? selectedColor : Color::White;
    SetIconColor(color);
    reverseIcon->SetColor(color);
    SetFontColor(color);
}

bool UIEltDictTrack::SetSelect(bool selected) {
    SetSelectedColor(selected);
    return UIElt::SetSelect(selected);
}

void UIEltDictTrack::SetTrackBackAlpha(float to) {
    if (trackBack)
        UITweenAlpha::Start(trackBack->Owner(), to, TWParam::New(BackFadeSeconds)->Curve(TWCurve::CurveLevel1));
}

// The row must be bound first, as info is read without a check. The required level itself is
// enough: level 5 opens a track that asks for 5.
bool UIEltTrack::IsOpen() const { return AccountData::Level() >= info->m_byReqLevel; }

void UIEltTrack::Set() {
    UIEltDictTrack::Set();
    // The base class has just put the track's own outline here, so the lock must come after it.
    if (!IsOpen()) SetIcon("Lock");
    // The button is left out of the disabling so that a tap on a locked row still reaches
    // SetSelect, which tells the player the level needed.
    UIEnabler::Set(Owner(), IsOpen(), /*exceptButton*/ true);
    // Darkened, a slate row would stand out on paper more than an open one.
    SetAlpha(IsOpen() ? 1 : LockedAlpha);
}

bool UIEltTrack::SetSelect(bool selected) {
    // A refused selection returns before the base class runs, so a locked row keeps its colours.
    if (IsOpen() || !selected) return UIEltDictTrack::SetSelect(selected);
    SystemMsg::Add("UI_0109", info->m_byReqLevel);
    return false;
}

void UIEltTrackDiff::OnBegin() {
    UIEltIconButton::OnBegin();
    // SetTrack ignores the ID that it is given, and Set asks the lobby instead. The lobby must
    // hold the new track before this is raised.
    BroadCaster::OnChangeSelectedTrack.Add(this, &UIEltTrackDiff::SetTrack);
    BroadCaster::OnChangeDailyInfo.Add(this, &UIEltTrackDiff::SetAlarmIcon);
}

int64_t UIEltTrackDiff::GetID() const { return info ? info->m_byDiff : 0; }

void UIEltTrackDiff::Set() {
    // Until its list has bound it, the button does not know its place.
    if (!ownerList) return;
    // Places count from 0 and difficulties from 1, so the first button gets difficulty 1.
    info = Data::Track().GetTrackDiffInfo(static_cast<uint8_t>(GetIdx() + 1));
    // One step past the account's progress is open: with 2 reached on this track, difficulties 1
    // to 3 open, and with 0 just the first.
    checkDiff = info->m_byDiff <= AccountData::GetTrackDiff(Lobby::RaceTrack()) + 1;
    UIEnabler::Set(Owner(), checkDiff, /*exceptButton*/ true);
    // GetID reads info, so this comparison has to wait until the row is set.
    RefreshIconColor(ownerList->GetSelectedID() == GetID());
    SetAlarmIcon();
}

// White needs both the selection and an open difficulty. A tap on a locked button thus leaves its
// icon black, although SetSelect tints before it checks the lock.
void UIEltTrackDiff::RefreshIconColor(bool selected) {
    if (icon)
        UITweenColor::Start(icon->Owner(), selected && checkDiff ? Color::White : Color::Black,
                            TWParam::New(IconTintSeconds));
}

bool UIEltTrackDiff::SetSelect(bool selected) {
    RefreshIconColor(selected);
    if (checkDiff || !selected) return UIEltIconButton::SetSelect(selected);
    // The message names the difficulty to win first. Difficulty 1 is open even at a progress of 0,
    // so a refused one is at least 2 and has a row below it.
    SystemMsg::Add("UI_0110",
                   Data::Track().GetTrackDiffInfo(static_cast<uint8_t>(info->m_byDiff - 1))->m_strName.Text());
    return false;
}

void UIEltTrackDiff::SetAlarmIcon() { ShowAlarmIcon(info && IsRankEvent(Lobby::RaceTrack(), info->m_byDiff)); }

void UIEltTrackDiff::ShowAlarmIcon(bool show) {
    UIEltIconButton::ShowAlarmIcon(show);
    // The position is set on hiding too; otherwise the icon would stay 4 units up once the dot is
    // gone.
    SetIconPos(show ? IconAboveAlarm : Vector2{});
}

void UIEltTrackMap::OnCreate() {
    UIEltBase::OnCreate();
    minimap = Any::Child<RawImage>(eltRoot, "Minimap");
    lap = Any::Child<Text>(eltRoot, "Lap", /*showErrorLog*/ false);
    distance = Any::Child<Text>(eltRoot, "Distance", /*showErrorLog*/ false);
}

void UIEltTrackMap::Set(const Tolvenmark::VDictTrackInfo* info) {
    minimap->SetTexture(AssetMgr::obj->GetMinimap(info->m_strIcon));
    SetText(lap, STR::Get("UI_TRACK_LAPS", static_cast<int>(info->m_byLap)));
    SetText(distance, STR::Get("UI_TRACK_DISTANCE", STR::Decimal(info->m_fDistance)));
    // This measures the words just written, so it must follow both texts.
    ShareFoot();
}

void UIEltTrackMap::ShareFoot() {
    if (!lap || !distance) return;
    // The length's x counts back from the right edge and is negative when inset, hence it is
    // added. On a card 200 wide with insets of 10 and -10, the room is 200 - 10 - 10 - 8 = 172.
    RectTransform &lapRect = *lap->GetRect(), &distanceRect = *distance->GetRect();
    // The laps stand at the card's left edge and the length at its right one, each pinned on its own side.
    const float room =
        GetRect()->Width() - lapRect.AnchoredPosition().x + distanceRect.AnchoredPosition().x - FootSpacing;
    const float lapWords = lap->PreferredWidth(), distanceWords = distance->PreferredWidth();
    if (lapWords + distanceWords <= room) {
        lapRect.SetWidth(lapWords);
        // The length takes all the spare room: with words of 60 and 80 in 172, the laps get 60 and
        // the length 112.
        distanceRect.SetWidth(room - lapWords);
        return;
    }
    // Words of 100 and 115 in a room of 172 give a share of 0.8, so the widths become 80 and 92
    // and fill the room exactly.
    const float share = room / (lapWords + distanceWords);
    lapRect.SetWidth(lapWords * share);
    distanceRect.SetWidth(distanceWords * share);
}
