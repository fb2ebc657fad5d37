/*
 * Shows the matched room, where the player sees the opponents and the track, and changes car and
 * driving mode until the count-down ends. OnBegin fills the page and sets up a normal or a tag
 * room, each with its own list callbacks. A car choice goes to the server, and the ACK methods
 * store the car that comes back. In a tag room tagUIDs holds the car of each slot, with -1 for an
 * emptied one, while dictPrevUID remembers the car a slot had until another replaces it.
 */
#include "modes/PagePVPReady.h"

#include "account/AccountDataIdentity.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataProfile.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "modes/PagePVPOffice.h"
#include "modes/UIEltTrack.h"
#include "net/VP2PClient.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/SystemMsg.h"
#include "wire/AccountRecords.h"

REGISTER_COMPONENT(UIEltPvpUserInfo, UIElt);
REGISTER_COMPONENT(PagePVPReady, Page);

using Tolvenmark::ERaceType;
using Tolvenmark::VP2PClient;

namespace {

constexpr float MatchReadyDelay = 0.5f;
/// The normal PvP car is kept without a slot.
constexpr int NormalSlot = -1;

// Uses the same setting and slots as the lobby page, which is how the room finds the cars that the
// start chose.
int64_t StoredCar(ERaceType type, int slot) {
    return LocalSetting::GetLong(LSType::SelectedCar, -1, ToInt(type), slot);
}

void StoreCar(ERaceType type, int slot, int64_t uid) {
    LocalSetting::SetLong(LSType::SelectedCar, uid, ToInt(type), slot);
}

}  // namespace

// A member

void UIEltPvpUserInfo::Describe(Type<UIEltPvpUserInfo>& type) {
    type.Field("level", &UIEltPvpUserInfo::level)
        .Field("nickname", &UIEltPvpUserInfo::nickname)
        .Field("profile", &UIEltPvpUserInfo::profile)
        .Field("nation", &UIEltPvpUserInfo::nation);
}

void UIEltPvpUserInfo::Set() {
    // With no user bound yet, the row is left as it is.
    if (!baseInfo) return;
    // The callback captures the picture itself and not the row, since it may run after this method
    // has returned.
    SetProfile(profile, baseInfo->m_strProfile, [picture = profile] { Profile2Enable(picture); });
    SetNationIcon(nation, baseInfo->m_strNationCode);
    SetText(nickname, STR::Literal(baseInfo->m_strNick));
    SetText(level, std::to_string(baseInfo->m_sAccountLv()));
}

// Opening

void PagePVPReady::Describe(::Type<PagePVPReady>& type) {
    type.Field("selTrack", &PagePVPReady::selTrack)
        .Field("mapDesc", &PagePVPReady::mapDesc)
        .Field("userList", &PagePVPReady::userList)
        .Field("txtLevel", &PagePVPReady::txtLevel)
        .Field("txtNick", &PagePVPReady::txtNick)
        .Field("selCarInfo", &PagePVPReady::selCarInfo)
        .Field("profile", &PagePVPReady::profile)
        .Field("nationFlag", &PagePVPReady::nationFlag)
        .Field("carList", &PagePVPReady::carList)
        .Field("controlType", &PagePVPReady::controlType)
        .Field("txtRemainSec", &PagePVPReady::txtRemainSec)
        .Field("imgNumSTs", &PagePVPReady::imgNumSTs);
}

void PagePVPReady::OnCreate() {
    Page::OnCreate();
    // SetTransformChangeNumST looks badges up by slot number, so a wrong count is caught here
    // rather than in the middle of a choice.
    if (imgNumSTs.size() != TagSlots) throw std::logic_error("the room needs a badge for each tag slot");
    // The count-down runs from the page's creation, not from its first Tick.
    timeReady.Reset();
}

void PagePVPReady::OnBegin() {
    Page::OnBegin();
    Audio::PlayMusic("sportsfreak", /*loop*/ true);
    Audio::PlayDelayed(MatchReadyDelay, "matchready", 1);

    // The list is filled before its height is read, because the board grows by that height.
    userList->Set(AccountData::PVPUsers().GetOtherUserList());
    board->SetHeight(board->Size().y + userList->GetRect()->Size().y);
    ShowProfile();
    ShowTrack();
    AccountData::NormalPVP() ? SetUpNormal() : SetUpTag();
}

void PagePVPReady::ShowProfile() {
    txtLevel->SetText(std::to_string(AccountData::Level()));
    txtNick->SetText(STR::Literal(AccountData::Nick()));
    UIEltBase::SetProfile(profile, AccountData::ProfileURL(),
                          [picture = profile] { UIEltBase::Profile2Enable(picture); });
    UIEltBase::SetNationIcon(nationFlag, AccountData::CountryCode());
    nationFlag->SetEnabled(true);
}

void PagePVPReady::ShowTrack() {
    const Tolvenmark::VDictTrackInfo* track = Data::Track().GetTrackInfo(AccountData::PVPTrackID());
    // An unknown track leaves the track card and its description untouched.
    if (!track) return;
    selTrack->Bind(track);
    selTrack->SetDiffIcon(ToInt(AccountData::PVPTrackDiff()));
    mapDesc->SetText(track->m_strName.Text());
}

ERaceType PagePVPReady::RoomRaceType() const { return AccountData::NormalPVP() ? ERaceType::PvP : ERaceType::PvPTag; }

void PagePVPReady::SetUpNormal() {
    // Unlike the lobby's start, no best car is put in: an unusable car becomes -1 and the player
    // has to choose. carUID must be settled before the list is set, since OnChangeNormalCar reads
    // it to tell an automatic pick from a real one.
    carUID = StoredCar(ERaceType::PvP, NormalSlot);
    if (!AccountData::CheckUsableCar(carUID)) {
        carUID = -1;
        StoreCar(ERaceType::PvP, NormalSlot, -1);
    }
    ShowCar(carUID);
    carList->Set(AccountData::GetSortedCarList({}), [this](int64_t id) { OnChangeNormalCar(id); }, carUID);
    controlType->SetBuiltIn([this](int64_t id) { OnChangeAuto(id); },
                            LocalSetting::GetInt(LSType::ControlType, 0, ToInt(ERaceType::PvP)));
}

void PagePVPReady::SetUpTag() {
    // The lobby's start chose and kept these the same way, so the room opens on the cars that went out.
    tagUIDs = PagePVPOffice::TagStartCars();

    // Set before the list is filled, so that rows built by Set can already report to it; tagUIDs
    // is filled earlier still, as the callback searches it.
    carList->callbackBuildCompleteID = [this](int64_t id) { OnCallBackBuildEltID(id); };
    carList->MultiSelectMode(
        [this](const std::vector<int64_t>& selected, bool initial) { OnChangeTagCar(selected, initial); },
        /*selectSelf*/ true, {}, TagSlots);
    carList->Set(AccountData::GetSortedCarList({}));
    std::vector<int64_t> slotCars;
    // Empty slots are left out, since -1 is no row to select.
    for (const int64_t uid : tagUIDs)
        if (uid != -1) slotCars.push_back(uid);
    carList->SelectElts(slotCars);
    controlType->SetBuiltIn([this](int64_t id) { OnChangeAuto(id); },
                            LocalSetting::GetInt(LSType::ControlType, 0, ToInt(ERaceType::PvPTag)));
}

// With no car the card would show an empty car's gauges: it hides, and the hint behind it shows.
void PagePVPReady::ShowCar(int64_t uid) {
    selCarInfo->Owner()->SetActive(uid != -1);
    if (uid != -1) selCarInfo->Set(uid);
}

// A normal room

void PagePVPReady::OnChangeNormalCar(int64_t id) {
    // With no usable car kept, a selectable list picks its first row by itself; that is no choice of the player's.
    const Ref<UIElt> row = carList->GetElt(id);
    if (carUID == -1 && !(row && row->CheckSelectFromUser())) {
        if (row) row->SetSelectedAlpha(0);
        return;
    }
    if (row) row->SetSelectedAlpha(1);
    // While connected, nothing is changed here: the card, carUID and the stored choice wait for
    // OnChangeCarACK. Without a connection the choice is applied directly.
    if (VP2PClient::IsConnected()) return VP2PClient::Obj().NormalChangeCar(id);
    OnChangeCarACK(id);
}

void PagePVPReady::OnChangeCarACK(int64_t id) {
    ShowCar(id);
    carUID = id;
    StoreCar(ERaceType::PvP, NormalSlot, id);
}

// A tag room

void PagePVPReady::OnCallBackBuildEltID(int64_t id) {
    const auto slot = std::ranges::find(tagUIDs, id);
    // The id -1 is ruled out on its own, because an empty slot in tagUIDs would match it.
    if (id == -1 || slot == tagUIDs.end()) return;
    SetTransformChangeNumST(carList->GetElt(id), static_cast<int>(slot - tagUIDs.begin()), /*confirm*/ true);
    ShowCar(id);
}

void PagePVPReady::OnChangeTagCar(const std::vector<int64_t>& selected, bool initial) {
    // The initial selection needs no work, as the slots are already filled and the badges are
    // placed when the rows are built.
    if (!VP2PClient::IsConnected() || initial) return;
    // Takes the cars that no slot has yet. With slots 5, 8, 2 and a selection of 5, 2, slot 1
    // becomes -1 and nothing is sent. When 9 is then selected too, it is the one unplaced car,
    // goes into slot 1, and 5, 9, 2 is sent.
    std::vector<int64_t> unplaced = selected;
    std::erase_if(unplaced, [this](int64_t id) { return std::ranges::count(tagUIDs, id) > 0; });
    for (int slot = 0; slot < TagSlots; ++slot) {
        if (tagUIDs[slot] == -1) {
            if (unplaced.empty()) continue;
            tagUIDs[slot] = unplaced.front();
            unplaced.erase(unplaced.begin());
            SetTransformChangeNumST(carList->GetElt(tagUIDs[slot]), slot, /*confirm*/ true);
            ShowCar(tagUIDs[slot]);
        } else if (std::ranges::count(selected, tagUIDs[slot]) == 0) {
            ShowCar(tagUIDs[slot]);
            // Has to run before the slot is cleared, as it finds the row through the car's id.
            SetTransformChangeNumST(carList->GetElt(tagUIDs[slot]), slot, /*confirm*/ false);
            tagUIDs[slot] = -1;
        }
    }
    // The server is told only when all the slots are filled; a half-made change stays on this
    // page.
    if (std::ranges::count(tagUIDs, -1) == 0)
        VP2PClient::Obj().TagChangeCar(std::vector<int64_t>(tagUIDs.begin(), tagUIDs.end()));
}

void PagePVPReady::OnChangeTagCarACK(const Tolvenmark::RecordList<Tolvenmark::VCarInfo>& listCarInfo) {
    // Stored only on the server's reply; the smaller of the two counts keeps a shorter or longer
    // list within bounds.
    for (int slot = 0; slot < std::min<int>(TagSlots, std::ssize(listCarInfo)); ++slot)
        StoreCar(ERaceType::PvPTag, slot, listCarInfo[slot]->m_nUID);
}

// A slot's badge lies on its car. An emptied slot half-marks the car it had until another takes its place, and the
// new car's choice then takes the old one's mark away.
void PagePVPReady::SetTransformChangeNumST(Ref<UIElt> row, int slot, bool confirm) {
    const Ref<Image> badge = imgNumSTs.at(slot);
    const int64_t id = row ? row->GetID() : -1;
    if (!confirm) {
        // Keeps the first car noted for the slot, so clearing it twice does not lose the car whose
        // mark must be removed later.
        dictPrevUID.try_emplace(slot, id);
        if (row) {
            row->SetSelect(true);
            row->SetSelectedAlpha(HalfMarked);
        }
        UIEltBase::SetAlpha(badge, HalfMarked);
        return;
    }

    if (!badge->Owner()->ActiveSelf()) badge->Owner()->SetActive(true);
    if (const auto previous = dictPrevUID.find(slot); previous != dictPrevUID.end() && previous->second != id) {
        const int64_t old = previous->second;
        std::optional<int> other;
        for (const auto& [otherSlot, uid] : dictPrevUID)
            if (otherSlot != slot && uid == id) other = otherSlot;
        // The new car may be the one another emptied slot still remembers. If slots 0 and 1 lost 5
        // and 8, and 8 goes into slot 0, slot 1's entry is dropped; otherwise filling slot 1 would
        // unmark 8. The erase waits until the loop is over, since it would invalidate the
        // iterator.
        if (other) dictPrevUID.erase(*other);
        if (const Ref<UIElt> oldRow = carList->GetElt(old)) {
            oldRow->SetSelect(false);
            oldRow->SetSelectedAlpha(1);
        }
    }
    dictPrevUID.erase(slot);
    if (!row) return;
    row->SetSelectedAlpha(1);
    UIEltBase::SetAlpha(badge, 1);
    // The parent comes first, because the anchored position is relative to it.
    badge->Owner()->SetParent(row->Owner());
    badge->GetRect()->SetAnchoredPosition({0, 0});
}

// The driving mode

void PagePVPReady::OnChangeAuto(int64_t id) {
    const bool automatic = id != 0;
    // The message appears only when the mode differs from the last one, so a repeated report of
    // the same mode is silent.
    if (automatic != isAutoPlayForPVP)
        SystemMsg::AddOver(controlType->Owner(), "UI_0115", STR::Get(automatic ? "UI_0117" : "UI_0116"));
    const int option = ToInt(RoomRaceType());
    // The mode is kept separately for normal and tag races, as 0 or 1, and written only when it
    // changes.
    if (LocalSetting::GetInt(LSType::ControlType, 0, option) != automatic)
        LocalSetting::SetInt(LSType::ControlType, automatic, option);
    isAutoPlayForPVP = automatic;
}

// The count-down, and the end

void PagePVPReady::Tick() {
    // Rounded to the nearest second and held at 0: with remainSec at 10, 3.6 seconds elapsed shows
    // 6. The text is rewritten only when this number changes.
    const int seconds = static_cast<int>(std::max(0.f, std::round(remainSec - timeReady.Elapsed())));
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    txtRemainSec->SetText(std::to_string(seconds));
}

void PagePVPReady::OnDispose() {
    Page::OnDispose();
    // If race start info exists, the race is about to use the connection, so it is shut down only
    // when the room closes without one.
    if (Race::IsNullRaceStartInfo()) VP2PClient::Obj().Shutdown();
}
