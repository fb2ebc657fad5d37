/*
 * Lets the player choose a car for a police chase and starts it. A stage comes in through `Set`
 * and a story mission through `SetStoryRace`; both draw the page with `Fill`. The chosen car is
 * kept in the local settings, from which a stage's request reads it back. `storyMissionID` decides
 * in `StartRace` which way the race is started.
 */
#include "modes/PageSelectCarPolice.h"

#include "account/AccountDataInventory.h"
#include "account/AccountDataModes.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltDictCar.h"
#include "lists/UIList.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "modes/UIEltTrack.h"
#include "modes/UIPvpWaitMini.h"
#include "net/RaceRequests.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "wire/ModeRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageSelectCarPolice, Page);

namespace {

constexpr int StarCount = VPoliceInfo::MOST_STARS;
// Gives the chase a saved car of its own, apart from the other race types.
constexpr int RaceTypeOption = static_cast<int>(ERaceType::SupportPolice);

int64_t SavedCar() { return LocalSetting::GetLong(LSType::SelectedCar, -1, RaceTypeOption, 0); }
void SaveCar(int64_t uid) { LocalSetting::SetLong(LSType::SelectedCar, uid, RaceTypeOption, 0); }

}  // namespace

void PageSelectCarPolice::Describe(::Type<PageSelectCarPolice>& type) {
    type.Operation("StartRace", &PageSelectCarPolice::StartRace);
}

void PageSelectCarPolice::OnCreate() {
    Page::OnCreate();
    selCarInfo = Any::Child<CarInfo>(this, "Board/Car");
    track = Any::Child<UIEltDictTrack>(this, "Board/Track");
    carList = Any::Child<UIList>(this, "Board/Cars/Content");
    escapeCar = Any::Child<UIEltDictCar>(this, "Board/EscapeCar");
    escapeNpc = Any::Child<RawImage>(this, "Board/EscapeNpc");
    objStar = Any::Child(this, "Board/Star");
    // The objects are named from 1 but stored from 0, so `starList[0]` is Star1.
    for (int i = 1; i <= StarCount; ++i)
        starList.push_back(Any::Child<Graphic>(this, fmt::format("Board/Star/Star{0}", i)));
}

void PageSelectCarPolice::OnBegin() {
    Page::OnBegin();
    int64_t saved = SavedCar();
    // Resets the stored choice and the local copy together, so the list does not preselect a car
    // that can't be used.
    if (!AccountData::CheckUsableCar(saved)) SaveCar(saved = -1);
    carList->Set(AccountData::GetSortedCarList({}), [this](int64_t uid) { SelectCar(uid); }, saved);
}

void PageSelectCarPolice::Set(int16_t id) {
    policeID = id;
    // An unknown id leaves the display alone, though `policeID` already holds it.
    if (const VDictSupportPoliceInfo* stage = Data::SupportPolice().GetPoliceInfo(id)) Fill(*stage);
}

void PageSelectCarPolice::SetStoryRace(const VDictAffinityMissionInfo& mission) {
    storyMissionID = mission.m_sID;
    objStar->SetActive(false);
    // The stage built from the mission is kept as a member because `StartRace` needs it again
    // later.
    dictPoliceMissionStory = RaceInfo::MakePoliceInfo(mission);
    Fill(dictPoliceMissionStory);
}

void PageSelectCarPolice::Fill(const VDictSupportPoliceInfo& stage) {
    track->Bind(Data::Track().GetTrackInfo(stage.m_sTrackID));
    // A stage without a result has only black stars. With a result of 2, Star1 and Star2 are white
    // and the others black.
    const auto result = AccountData::GetPoliceInfo(stage.m_sID);
    for (int i = 0; i < StarCount; ++i)
        starList[i]->SetColor(result && i < result->m_byStar ? Color::White : Color::Black);
    escapeCar->SetCarIcon(stage.m_sCarID, stage.m_sCarColorID);
    UIEltBase::SetProfile(escapeNpc, stage.m_sNpcID);
}

void PageSelectCarPolice::SelectCar(int64_t uid) {
    SaveCar(uid);
    selCarInfo->Set(uid);
}

void PageSelectCarPolice::StartRace() {
    if (UIPvpWaitMini::single) return void(PageMgr::Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", "UI_0612"));
    if (storyMissionID != -1) {
        // `Race` must have the chase's data before the story race starts.
        Race::SetSupportPoliceInfo(dictPoliceMissionStory);
        return Race::StartStoryRace(storyMissionID);
    }
    // Stands after the story branch, so the cool-down holds back stages but not missions.
    if (RemainTime::Get(RemainTime::Type::SupportPoliceCooltime) >= 1) return SystemMsg::Add("UI_0443");
    RaceRequests::SupportPoliceStart_REQ(policeID, SavedCar());
}
