/*
 * Lists the police stages, unfolds the details of a tapped one, and lets the player race or sweep
 * it. The slide manager ties row and panel together: a tap asks it to show a stage, and it calls
 * back to fill the panel and learn its height. The panel's buttons carry no id; they ask
 * `OpenStage` which stage is unfolded at that moment. Racing leads through a possible download to
 * `PageSelectCarPolice`, and sweeping through a question to a request. Both are refused during the
 * cool-down, which the page also counts down above the list.
 */
#include "modes/PageSupportPolice.h"

#include "account/AccountDataIdentity.h"
#include "account/AccountDataModes.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictNpc.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltDictCar.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "modes/PageSelectCarPolice.h"
#include "modes/UIEltTrack.h"
#include "net/RaceRequests.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UIButton.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageSupportPolice, Page);
REGISTER_COMPONENT(UIEltSupportPolice, UIEltSlide);

namespace {

using Timer = RemainTime::Type;

constexpr int StarCount = VPoliceInfo::MOST_STARS;
constexpr float TrackBackShown = 0.5f;

bool IsCooling() { return RemainTime::Get(Timer::SupportPoliceCooltime) > 0; }

}  // namespace

void PageSupportPolice::Describe(::Type<PageSupportPolice>& type) {
    type.Operation("OnSelectCar", &PageSupportPolice::OnSelectCar)
        .Operation("OnSweepRace", &PageSupportPolice::OnSweepRace);
}

void PageSupportPolice::OnCreate() {
    Page::OnCreate();
    slideMgr = Any::Child<UIListSlideManager>(this, "Board/ScrollRect");
    levelList = Any::Child<UIList>(this, "Board/ScrollRect/Content");
    talkBalloon = Any::Child<UIEltTalkBalloon>(this, "Board/TalkBalloon");
    block = Any::Child(this, "Board/Block");
    remainTime = Any::Child<Text>(this, "Board/Block/RemainTime/Text");
    rtDetail = Any::Child<RectTransform>(this, "Board/ScrollRect/PoliceDetail");
    trackMap = Any::Child<UIEltTrackMap>(rtDetail, "Inner/TrackInfo/Track");
    escapeCarIcon = Any::Child<UIEltDictCar>(rtDetail, "Inner/EscapeCarInfo/CarInfo");
    escapeCarName = Any::Child<Text>(rtDetail, "Inner/EscapeCarInfo/Name");
    escapeCarNpc = Any::Child<RawImage>(rtDetail, "Inner/EscapeCarInfo/Npc");
    rewardList = Any::Child<UIList>(rtDetail, "Inner/DescPart/RewardText/Reward");
    btnSweep = Any::Child<UIButton>(rtDetail, "Inner/BtnSweep");
    desc = Any::Child<Text>(rtDetail, "Inner/DescPart/Text");
    // The first callback returns the panel's height, the second runs when the panel folds. They
    // are in place before `OnBegin` makes rows that can be tapped.
    slideMgr->RegistCallback([this](int64_t id) { return ShowPanelFucn(id); },
                             [this](int64_t id) { HidePanelFucn(id); });
    // Hidden until `RefreshRemainTime` finds a cool-down running.
    block->SetActive(false);
}

void PageSupportPolice::OnBegin() {
    Page::OnBegin();
    // The rows get pointers into the stage table, in the table's own order.
    // `UIEltSupportPolice::SetObj` expects exactly this pointer type.
    std::vector<const VDictSupportPoliceInfo*> stages;
    for (const auto& [id, stage] : Data::SupportPolice().m_dicSupportPolice) stages.push_back(&stage);
    levelList->Set(stages, [this](int64_t id) { slideMgr->ShowDetail(id); });
    talkBalloon->Show(STR::Get("UI_0464", STR::Literal(AccountData::Nick())));
    Start(RefreshRemainTime());
}

void PageSupportPolice::OnDispose() {
    // The countdown writes to the page's widgets and must end before the page does.
    StopAllRoutines();
    Page::OnDispose();
}

// A cool-down that a sweep starts while the page is open shows when it is opened again.
Routine PageSupportPolice::RefreshRemainTime() {
    // Without a cool-down the routine ends here and the list keeps its full size.
    if (RemainTime::Get(Timer::SupportPoliceCooltime) <= 0) co_return;
    block->SetActive(true);
    const Ref<RectTransform> list = slideMgr->GetRect();
    // Remembered before the change, so the end of the cool-down restores the layout exactly
    // instead of adding the height back.
    const Vector2 position = list->AnchoredPosition();
    const Vector2 size = list->SizeDelta();
    // Makes room for the block above the list. With a height of 60 and the pivot in the middle,
    // the list shrinks by 60 and moves down by 30: its top edge drops by 60 and its bottom edge
    // stays.
    list->SetAnchoredPosition(position - Vector2(0, BLOCK_TEXT_HEIGHT / 2));
    list->SetSizeDelta(size - Vector2(0, BLOCK_TEXT_HEIGHT));
    // The time left is read again on each pass, so a changed cool-down is followed and delays do
    // not add up.
    for (int left = RemainTime::Get(Timer::SupportPoliceCooltime); left >= 1;
         left = RemainTime::Get(Timer::SupportPoliceCooltime)) {
        remainTime->SetText(STR::TIME_HHMMSS(left));
        co_await RealSeconds(1);
    }
    list->SetAnchoredPosition(position);
    list->SetSizeDelta(size);
    block->SetActive(false);
}

const VDictSupportPoliceInfo* PageSupportPolice::OpenStage() const {
    // Null if the slide manager's target is no stage, for instance when nothing is unfolded. Each
    // caller allows for that.
    return Data::SupportPolice().GetPoliceInfo(static_cast<int16_t>(slideMgr->GetDetailTargetID()));
}

float PageSupportPolice::ShowPanelFucn(int64_t id) {
    const VDictSupportPoliceInfo* stage = Data::SupportPolice().GetPoliceInfo(static_cast<int16_t>(id));
    // The slide manager needs a height even for an unknown id, so the present one is returned and
    // the contents stay.
    if (!stage) return rtDetail->SizeDelta().y;
    const VDictCarInfo* car = Data::Car().GetCarInfo(stage->m_sCarID);
    escapeCarIcon->Bind(car);
    escapeCarIcon->SetCarIcon(car, stage->m_sCarColorID, /*tiny*/ false);
    const VDictNpcInfo* driver = Data::Npcs().GetNpc(stage->m_sNpcID);
    // A stage whose driver is not in the tables shows an empty name.
    escapeCarName->SetText(driver ? driver->m_strFullName.Text() : "");
    UIEltBase::SetProfile(escapeCarNpc, stage->m_sNpcID);
    trackMap->Set(Data::Track().GetTrackInfo(stage->m_sTrackID));
    // Folding a panel removes its rewards without haste, so some may still be there when the next
    // stage unfolds. They have to go at once before new ones come in.
    rewardList->RemoveAllElt(/*immediately*/ true);
    rewardList->Set(stage->m_listRewardInfo);
    // This only sets the button's look and state; `OnSweepRace` tests the same condition again and
    // answers with a message.
    UIEnabler::Set(btnSweep, AccountData::CheckSweep_SupportPolice(stage->m_sID), /*exceptButton*/ true);
    desc->SetText(STR::Get("UI_0467", fmt::format("{0}{1}", stage->m_nLimitTime, STR::Get("SECOND")),
                           int{stage->m_byAbaloneCount}));
    // Read once more after the contents are in place.
    return rtDetail->SizeDelta().y;
}

void PageSupportPolice::HidePanelFucn(int64_t) { rewardList->RemoveAllElt(/*immediately*/ false); }

void PageSupportPolice::OnSelectCar() {
    // `PageSelectCarPolice` checks the cool-down again at the start, since time passes in between.
    if (IsCooling()) return SystemMsg::Add("UI_0443");
    const VDictSupportPoliceInfo* stage = OpenStage();
    const VDictTrackInfo* track = stage ? Data::Track().GetTrackInfo(stage->m_sTrackID) : nullptr;
    if (!track) return;
    // The page can close while the scenery downloads or the car choice loads, so neither holds on to it.
    const auto open = [tapped = stage->m_sID] {
        PageMgr::AddAsync<PageSelectCarPolice>(/*itsPage*/ true, [tapped] { AddedSelectCar(tapped); });
    };
    // True means that nothing has to be fetched and the page can open now. Otherwise `open` waits
    // with the downloader.
    if (TrackDownloader::ContinueOrDownloadWithNight(track->m_strIcon, open)) open();
}

void PageSupportPolice::AddedSelectCar(int16_t tapped) {
    const auto police = Page::Obj<PageSupportPolice>();
    // The stage unfolded now wins over the one tapped earlier. If stage 3 was tapped and 5 is
    // unfolded by the time the page is ready, 5 is set; if this page has closed or nothing is
    // unfolded, it is 3.
    const VDictSupportPoliceInfo* stage = police ? police->OpenStage() : nullptr;
    if (const auto page = Page::Obj<PageSelectCarPolice>()) page->Set(stage ? stage->m_sID : tapped);
}

void PageSupportPolice::OnSweepRace() {
    const VDictSupportPoliceInfo* stage = OpenStage();
    if (!stage) return;
    // A stage that may not be swept is reported before the cool-down, since waiting would not help
    // there.
    if (!AccountData::CheckSweep_SupportPolice(stage->m_sID)) return SystemMsg::Add("UI_0466");
    if (IsCooling()) return SystemMsg::Add("UI_0443");
    const VItemInfo price = stage->GetSweepPrice();
    // Nothing is sent yet: the request goes out from `SweepRace` after a yes.
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0446", "UI_0465", &price, /*gain*/ false, [this] { SweepRace(); }, {},
        /*important*/ false);
}

void PageSupportPolice::SweepRace() {
    // Asks for the stage again when the answer comes, and sends nothing if none is unfolded by
    // then.
    if (const VDictSupportPoliceInfo* stage = OpenStage()) RaceRequests::SupportPoliceSweep_REQ(stage->m_sID);
}

void UIEltSupportPolice::OnCreate() {
    UIEltSlide::OnCreate();
    trackInfo = Any::Child<UIEltDictTrack>(eltRoot, "TrackInfo");
    gridStar = Any::Child(eltRoot, "Star");
    lockIcon = Any::Child(eltRoot, "Lock");
    // Star1 lands at index 0, which the comparison with the star count in `Set` relies on.
    for (int i = 1; i <= StarCount; ++i) starList.push_back(Any::Child<Graphic>(gridStar, fmt::format("Star{}", i)));
}

// A row that has not been given a stage yet answers -1.
int64_t UIEltSupportPolice::GetID() const { return dict ? dict->m_sID : -1; }

void UIEltSupportPolice::SetObj(const ListItem& obj) { dict = obj.As<const VDictSupportPoliceInfo*>(); }

// A row without a stage counts as locked.
bool UIEltSupportPolice::IsOpen() const { return dict && AccountData::CheckOpen_SupportPolice(dict->m_sID); }

void UIEltSupportPolice::Set() {
    // Needs the stage from `SetObj`. A stage without a result gives null here, which counts as 0
    // stars below.
    info = AccountData::GetPoliceInfo(dict->m_sID);
    trackInfo->Bind(Data::Track().GetTrackInfo(dict->m_sTrackID));
    const bool open = IsOpen();
    // A locked stage hides its stars and shows the lock instead, so the two are not seen together.
    gridStar->SetActive(open);
    const int stars = info ? info->m_byStar : 0;
    for (int i = 0; i < StarCount; ++i) starList[i]->SetColor(i < stars ? Color::White : Color::Black);
    UIEnabler::Set(trackInfo->Owner(), open, /*exceptButton*/ true);
    lockIcon->SetActive(!open);
}

// A locked stage only says so, and unfolds nothing. The stage list keeps no selection, so there is no mark to clear.
bool UIEltSupportPolice::SetSelect(bool isSelected) {
    if (IsOpen()) return UIEltSlide::SetSelect(isSelected);
    // The message appears only for the player's own tap, so a selection made by code stays silent.
    if (isSelected && CheckSelectFromUser()) SystemMsg::AddOver(Owner(), "UI_0452");
    return true;
}

void UIEltSupportPolice::SetTransparent(bool transparent) {
    UIEltSlide::SetTransparent(transparent);
    // The track's background has an alpha of its own and is set apart from the rest: 0 when
    // transparent, otherwise back to half.
    trackInfo->SetTrackBackAlpha(transparent ? 0 : TrackBackShown);
}
