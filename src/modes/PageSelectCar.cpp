/*
 * Lets the player choose a car and starts a normal race, a clan battle or a story race. The lobby
 * tab fixes the race type in `OnCreate`, and a setter supplies the track or mission before
 * `OnBegin` builds the list and the fuel display. The chosen car has no field of its own:
 * `SelectCar` saves it in the local settings, and the start request reads it back from there.
 * `StartRace` picks the request by mission and race type, while `AutoRepeat` hands the run over to
 * `AutoRepeater`. The ghost's owner is static, so `SendStartReq` also works without a page.
 */
#include "modes/PageSelectCar.h"

#include "account/AccountDataClanRaces.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataStory.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "modes/AutoRepeater.h"
#include "modes/RaceControlType.h"
#include "modes/UIEltTrack.h"
#include "modes/UIPvpWaitMini.h"
#include "net/ClanRaceRequests.h"
#include "net/RaceRequests.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/UITag.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageSelectCar, Page);

namespace {

/// A run of repeated races gains levels, and must find the tracks that those open.
constexpr int AutoRepeatLevelsAhead = 4;

// The choice is stored per race type, so a car picked for clan battles does not replace the one
// for normal races. -1 stands for no car.
int64_t SavedCar(ERaceType type) { return LocalSetting::GetLong(LSType::SelectedCar, -1, static_cast<int>(type), 0); }

void SaveCar(ERaceType type, int64_t uid) {
    LocalSetting::SetLong(LSType::SelectedCar, uid, static_cast<int>(type), 0);
}

/// True, and says so, while a PvP match is being awaited.
bool RefuseForPvp() {
    if (!UIPvpWaitMini::single) return false;
    PageMgr::Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", "UI_0612");
    return true;
}

}  // namespace

void PageSelectCar::Describe(::Type<PageSelectCar>& type) {
    type.Field("autoRepeatButton", &PageSelectCar::autoRepeatButton);
    type.Field("autoRepeat1", &PageSelectCar::autoRepeat1).Field("autoRepeat2", &PageSelectCar::autoRepeat2);
    type.Operation("StartRace", &PageSelectCar::StartRace).Operation("AutoRepeat", &PageSelectCar::AutoRepeat);
}

void PageSelectCar::OnCreate() {
    Page::OnCreate();
    selCarInfo = Any::Child<CarInfo>(this, "Board/Car");
    trackBadge = Any::Child<UIEltDictTrack>(this, "Board/Track");
    controlType = Any::Child<RaceControlType>(this, "Board/ControlType");
    moneyInfo = Any::Child<UIEltMoneyInfo>(this, "Board/Fuel/MoneyInfo");
    carList = Any::Child<UIList>(this, "Board/Cars/Content");
    // The tab decides the type, not the setter: `SetClanBattel` sets only the track and the
    // buttons. `OnBegin` needs the type for the saved car and the fuel.
    eRaceType = Lobby::CurrentTab() == LobbyTab::Clan ? ERaceType::ClanBattle : ERaceType::Normal;
    UIEnabler::Set(autoRepeatButton, AccountData::CanUseRaceAutoRepeat(), /*exceptButton*/ false);
}

void PageSelectCar::Set(int16_t track, int32_t difficulty, int32_t targetAccountUID, bool targetMajorLeague) {
    // Passing -1 here also clears the target of an earlier race, which would otherwise go out with
    // the next request.
    replayTargetAccountUID = targetAccountUID;
    replayTargetMajorLeague = targetMajorLeague;
    // Comes before `ShowAutoRepeat`, which compares the track and difficulty stored here.
    SetTrack(track, difficulty);
    ShowAutoRepeat();
}

void PageSelectCar::SetClanBattel(int16_t track, int32_t difficulty) {
    SetTrack(track, difficulty);
    autoRepeat1->SetActive(false);
    autoRepeat2->SetActive(false);
}

void PageSelectCar::SetStoryRace(const VDictAffinityMissionInfo& mission) {
    // Any id but -1 makes `StartRace` take the story path and `OnBegin` hide the fuel and the
    // repeat buttons, so it must be set before the page begins.
    storyMissionID = mission.m_sID;
    autoRepeat1->SetActive(false);
    autoRepeat2->SetActive(false);
    // The mission's weather takes the place of the difficulty and selects the badge's icon. The
    // story race itself is started by mission id alone.
    SetTrack(mission.m_sTrackID, mission.m_byWeather);
}

void PageSelectCar::SetTrack(int16_t id, int32_t difficulty) {
    trackID = id;
    diff = difficulty;
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(trackID);
    trackBadge->Bind(track);
    trackBadge->SetDiffIcon(diff);
    if (track->m_bOffRoad) UITagStatic::AddTagWaitPage(trackBadge->Owner(), UITag::OFFROAD_FIRST_MEET);
}

void PageSelectCar::ShowAutoRepeat() {
    const bool unlocked = AccountData::CanUseRaceAutoRepeat();
    const VDictTrackInfo* newest = Data::Track().GetTrackInfoByLevel(AccountData::Level());
    // Moving on is offered only from the newest track of the player's level, at the difficulty
    // reached or above. If that track is 12 and `GetTrackDiff` gives 2, track 12 at difficulty 2
    // or 3 shows `autoRepeat2`; difficulty 1 or another track shows `autoRepeat1`.
    const bool mayMoveOn = unlocked && newest && trackID == newest->m_sID && diff >= AccountData::GetTrackDiff(trackID);
    autoRepeat2->SetActive(mayMoveOn);
    autoRepeat1->SetActive(!mayMoveOn);
    // Follows the two `SetActive` calls, because the tag must sit on a button that is visible now.
    if (unlocked)
        UITagStatic::AddTagWaitPage(autoRepeat2->ActiveInHierarchy() ? autoRepeat2 : autoRepeatButton,
                                    UITag::AUTO_REPEAT);
}

void PageSelectCar::OnBegin() {
    Page::OnBegin();
    // A saved car may no longer be usable. It is reset before the list below reads the choice
    // again for its preselection.
    if (!AccountData::CheckUsableCar(SavedCar(eRaceType))) SaveCar(eRaceType, -1);
    carList->Set(AccountData::GetSortedCarList({}), [this](int64_t uid) { SelectCar(uid); }, SavedCar(eRaceType));
    controlType->SetRaceType(eRaceType);

    // Each kind of race fills the display once and then follows its own fuel broadcast. Clan
    // battles leave early, as the story switches below do not concern them.
    if (eRaceType == ERaceType::ClanBattle) {
        SetClanBattleFuel();
        BroadCaster::OnChangeClanBattleFuel.Add(this, &PageSelectCar::SetClanBattleFuel);
        return;
    }
    SetFuel();
    BroadCaster::OnChangeFuel.Add(this, &PageSelectCar::SetFuel);
    // The parents are switched, so whatever stands around the button and the amount disappears
    // with them.
    autoRepeatButton->Parent()->SetActive(storyMissionID == -1);
    moneyInfo->Owner()->Parent()->SetActive(storyMissionID == -1);
}

void PageSelectCar::SelectCar(int64_t uid) {
    SaveCar(eRaceType, uid);
    selCarInfo->Set(uid);
}

void PageSelectCar::SetFuel() {
    moneyInfo->Set(EItemType::Fuel, AccountData::FuelInfo().m_sFuel, Data::Static().m_vRaceFuel.m_sMaxFuel, false,
                   false);
}

void PageSelectCar::SetClanBattleFuel() {
    moneyInfo->Set(EItemType::ClanBattleFuel, AccountData::ClanBattleFuelCnt(), Data::Static().m_byClanMatchFuelMax,
                   false, false);
}

void PageSelectCar::StartRace() {
    // Tested first, because a story race also carries a race type from the lobby tab and would
    // otherwise be sent as a normal race.
    if (storyMissionID != -1) {
        Race::StartStoryRace(storyMissionID);
    } else if (eRaceType == ERaceType::Normal) {
        SendStartReq(trackID, diff);
    } else {
        _SendClanBattleStartReq();
    }
}

void PageSelectCar::SendStartReq(int16_t trackID, int32_t diff) {
    // The checks sit here and not in `StartRace`, so a rerun from outside the page passes them
    // too. A waiting PvP match is reported before missing fuel, and only one message appears.
    if (RefuseForPvp() || !AccountData::CheckEnoughMoney(EItemType::Fuel, 1, /*showMsg*/ true)) return;
    const auto difficulty = static_cast<ETrackDifficulty>(diff);
    const auto ghost = static_cast<EGhostType>(LocalSetting::GetInt(LSType::GhostType, 0));
    // The car is looked up under Normal by name, since a static method has no page whose
    // `eRaceType` it could ask.
    RaceRequests::RaceStart_REQ(trackID, difficulty, SavedCar(ERaceType::Normal), ghost,
                                Race::GetReplayUID(trackID, difficulty), replayTargetAccountUID,
                                replayTargetMajorLeague);
}

void PageSelectCar::_SendClanBattleStartReq() {
    // Spends from the clan battle's own fuel, and the request takes neither track nor car from
    // here.
    if (!RefuseForPvp() && AccountData::CheckEnoughMoney(EItemType::ClanBattleFuel, 1, /*showMsg*/ true))
        ClanRaceRequests::OnClanBattleRaceStart_REQ();
}

void PageSelectCar::AutoRepeat(bool selectNewTrack) {
    if (RefuseForPvp()) return;
    AutoRepeater::autoSelectNewTrack = selectNewTrack;
    // Holds the control and not the page, and tests it before use, because it may run only after a
    // download has ended.
    const auto begin = [toggle = controlType] {
        if (toggle) AutoRepeater::Start(AutoRepeater::Type::Race_Normal, toggle);
    };
    // True means that the race can begin at once. Otherwise `begin` is left with the downloader.
    if (TrackDownloader::ContinueOrDownloadLevel(AutoRepeatLevelsAhead, begin)) begin();
}
