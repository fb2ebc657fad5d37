/*
 * Drives the car entry page by taps and checks its five slots against the stored settings. A test
 * stores car UIDs by race type and slot, then SetRaceType makes the entry read them and drop cars
 * that are not owned. Tapping a slot opens the selector, tapping a car there moves the selection,
 * and the select button puts that car into the slot and into the settings. Stores must therefore
 * come before SetRaceType, and a slot must be tapped before the selector's list is read.
 */
#include "account/AccountDataDaily.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataOwned.h"
#include "data/LocalSetting.h"
#include "data/ShippedData.h"
#include "engine/canvas/Image.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/balloons/Tooltip.h"
#include "lobby/garage/CarEntry.h"
#include "lobby/garage/CarSelector.h"
#include "ui/AccountPageTest.h"
#include "ui/SystemMsg.h"
#include "wire/AccountRecords.h"

namespace {

constexpr int16_t GradeF = 1, GradeB = 4;  // rows of the car table
constexpr auto GrandPrix = Tolvenmark::ERaceType::GrandPrix;

class CarEntries : public AccountPageTest {
protected:
    // Six cars for five slots, so at least one is always left to choose. The selector is looked up
    // with inactive objects included because it need not be showing before a slot is tapped.
    CarEntries() {
        for (const int64_t uid : {11, 12, 13, 14, 15, 16}) AddCar(uid, GradeB);
        page = PageMgr::Add("CarEntryGallery");
        entry = page->GetComponentInChildren<CarEntry>();
        selector = page->GetComponentInChildren<CarSelector>(/*includeInactive*/ true)->Owner();
        StepSeconds(0.7f);
    }

    static void AddCar(int64_t uid, int16_t id) {
        const auto car = AccountData::CarList().emplace_back(std::make_shared<Tolvenmark::VCarInfo>());
        car->m_nUID = uid;
        car->m_sID = id;
    }

    // Writes the setting alone; the entry shows it after the next SetRaceType.
    static void Store(int slot, int64_t uid) {
        LocalSetting::SetLong(LSType::SelectedCar, uid, ToInt(GrandPrix), slot);
    }
    // The default of -99 differs from the -1 of an emptied slot, so a slot that was cleared can be
    // told from one never written.
    static int64_t Stored(int slot) { return LocalSetting::GetLong(LSType::SelectedCar, -99, ToInt(GrandPrix), slot); }

    std::vector<int64_t> Slots() const {
        std::vector<int64_t> uids;
        for (int k = 0; k < entry->GetMaxCount(); ++k) uids.push_back(entry->GetUID(k));
        return uids;
    }
    // Slots count from 0 but their scene objects from 1: slot 4 is Car5.
    Ref<SceneObject> Slot(int k) const { return entry->Owner()->Find(fmt::format("CarList/Car{}", k + 1)); }
    bool ShowsPlus(int k) const { return Slot(k)->Find("Cover/Plus")->ActiveSelf(); }
    std::string Head(int k) const { return Slot(k)->Find("Cover/Back/Text")->GetComponent<Text>()->GetText(); }

    Ref<UIList> CarList() const { return selector->Find("CarList/ScrollRect/Content")->GetComponent<UIList>(); }
    // The button is off while it carries a UIEnabler, so a missing component means on. The car
    // rows are read the same way: a UIEnabler on a row means it is grey.
    bool SelectIsOn() const { return !selector->Find("BtnSelect")->GetComponent<UIEnabler>(); }
    // Waits until the list has built a row for each car, since the tests go on to fetch rows by
    // UID and use them unchecked.
    void TapSlot(int k) {
        Tap(CentreOf(Slot(k)));
        StepUntil([&] { return CarList()->GetBuildIndex() >= CarList()->GetDataCount(); });
        StepSeconds(0.3f);
    }
    void TapCar(int64_t uid) { Tap(CentreOf(CarList()->GetElt(uid)->Owner())); }
    void TapSelect() {
        Tap(CentreOf(selector->Find("BtnSelect")));
        StepSeconds(0.3f);
    }

    Ref<SceneObject> page;
    Ref<CarEntry> entry;
    Ref<SceneObject> selector;
};

TEST_F(CarEntries, RestoresTheStoredCarsAndForgetsThoseNoLongerOwned) {
    // The last two parts of the key are the race type, 3, and the slot, 4.
    EXPECT_EQ(LocalSetting::GetKey(LSType::SelectedCar, ToInt(GrandPrix), 4), "77_LS_SelectedCar_3_4");
    // No car has UID 99, so slot 2 must come back as -1, in the entry and in the settings alike.
    for (const auto [slot, uid] : {std::pair{0, 11}, {1, 12}, {2, 99}, {3, 14}, {4, 15}}) Store(slot, uid);

    entry->SetRaceType(GrandPrix);
    EXPECT_THAT(Slots(), ElementsAre(11, 12, -1, 14, 15));
    EXPECT_EQ(Stored(2), -1);
    EXPECT_TRUE(ShowsPlus(2));
    EXPECT_FALSE(ShowsPlus(1));
    EXPECT_EQ(Head(0), "<size=27>1</size>st");
    EXPECT_EQ(Head(1), "<size=27>2</size>nd");
    EXPECT_EQ(Head(4), "Main");

    // Removing the car is followed by a second SetRaceType, which empties slot 3 and leaves 11, 12
    // and 15: three filled out of five.
    AccountData::RemoveCar({14});
    entry->SetRaceType(GrandPrix);
    EXPECT_THAT(Slots(), ElementsAre(11, 12, -1, -1, 15));
    EXPECT_EQ(entry->GetSelectedCount(), 3);
    EXPECT_EQ(entry->GetMaxCount(), 5);
}

TEST_F(CarEntries, NamesItsSlotsInTheGamesLanguage) {
    LoadShippedTexts(NatCode::Korean);
    Store(4, 15);
    entry->SetRaceType(GrandPrix);
    EXPECT_EQ(Head(0), "<size=27>1</size>번째");
    EXPECT_EQ(Head(4), "메인");
    TapSlot(1);
    EXPECT_EQ(selector->Find("Cover/Back/Text")->GetComponent<Text>()->GetText(), "<size=27>2</size>번째");
    EXPECT_EQ(Read(selector->GetComponent<CarSelector>(), "BtnSelect"), "2번째 차량으로 출전");
    const auto tag = CarList()->GetElt(15)->Owner()->Find("EntryTag");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Find("Text")->GetComponent<Text>()->GetText(), "메인");
    EXPECT_TRUE(CarList()->GetElt(15)->Owner()->GetComponent<UIEnabler>());  // still the main car's own
    // The other tests expect English texts such as "Main" and "nd", so the language is put back.
    LoadShippedTexts(NatCode::English);
}

TEST_F(CarEntries, ATapOnAFilledSlotOpensTheSelectorAlone) {
    Store(4, 15);
    entry->SetRaceType(GrandPrix);
    TapSlot(4);
    EXPECT_TRUE(selector->ActiveSelf());
    EXPECT_FALSE(Tooltip::IsShow());
    TapSelect();
    EXPECT_FALSE(Tooltip::IsShow());
}

TEST_F(CarEntries, GreysTheCarsThatNoRaceTakes) {
    AddCar(20, GradeF);
    Store(4, 15);
    entry->SetRaceType(GrandPrix);
    TapSlot(0);
    // Slot 0 is empty and 15 is already entered, so 11 is preselected. Tapping the grey car must
    // leave that choice alone and only bring up the message.
    const Ref<SceneObject> gradeF = CarList()->GetElt(20)->Owner();
    EXPECT_TRUE(gradeF->GetComponent<UIEnabler>());
    EXPECT_FALSE(CarList()->GetElt(11)->Owner()->GetComponent<UIEnabler>());
    TapCar(20);  // the tap still says why
    Step();
    EXPECT_EQ(CarList()->GetSelectedID(), 11);  // the preselected car
    const Ref<SceneObject> toasts = SceneObject::FindInScenes("SystemMsg");
    ASSERT_TRUE(toasts);
    EXPECT_THAT(Read(toasts->GetComponent<SystemMsg>()), testing::HasSubstr("A grade F car cannot be chosen."));

    entry->SetRaceType(GrandPrix);
    TapSlot(0);  // the rows stay from one opening to the next, and only the F-grade one is grey
    EXPECT_TRUE(CarList()->GetElt(20)->Owner()->GetComponent<UIEnabler>());
    EXPECT_FALSE(CarList()->GetElt(12)->Owner()->GetComponent<UIEnabler>());
}

TEST_F(CarEntries, PuttingACarIntoAnotherSlotEmptiesItsOldOne) {
    Store(0, 11);
    entry->SetRaceType(GrandPrix);
    // A car holds one slot at a time: moving 11 from slot 0 to slot 2 writes -1 to the old slot's
    // setting as well as the new slot's UID.
    entry->AddToEntry(2, 11);
    EXPECT_THAT(Slots(), ElementsAre(-1, -1, 11, -1, -1));
    EXPECT_EQ(Stored(0), -1);
    EXPECT_EQ(Stored(2), 11);
    EXPECT_TRUE(ShowsPlus(0));
}

TEST_F(CarEntries, TheSelectorOffersOnlyAChangeOfCar) {
    Store(1, 12);
    entry->SetRaceType(GrandPrix);
    TapSlot(1);
    EXPECT_EQ(CarList()->GetSelectedID(), 12);
    EXPECT_TRUE(SelectIsOn());
    TapCar(13);
    EXPECT_TRUE(SelectIsOn());
    // 12 is already in this slot, so choosing it again would change nothing and the button goes
    // off.
    TapCar(12);
    EXPECT_FALSE(SelectIsOn());
    TapCar(16);
    TapSelect();
    EXPECT_EQ(entry->GetUID(1), 16);
    EXPECT_EQ(Stored(1), 16);
}

// Entered cars carry a tag, but only the main car is grey as well. Car 11 could thus still be
// moved here from slot 0, while 15 stays in slot 4 and a tap on it keeps 12 selected.
TEST_F(CarEntries, MarksEnteredCarsAndKeepsTheMainCarInItsSlot) {
    Store(0, 11);
    Store(4, 15);
    entry->SetRaceType(GrandPrix);
    TapSlot(2);
    const auto tagOf = [&](int64_t uid) { return CarList()->GetElt(uid)->Owner()->Find("EntryTag"); };
    ASSERT_TRUE(tagOf(11) && tagOf(15));
    EXPECT_EQ(tagOf(15)->Find("Text")->GetComponent<Text>()->GetText(), "Main");
    EXPECT_TRUE(CarList()->GetElt(15)->Owner()->GetComponent<UIEnabler>());
    EXPECT_FALSE(CarList()->GetElt(11)->Owner()->GetComponent<UIEnabler>());
    EXPECT_FALSE(tagOf(12));

    EXPECT_EQ(CarList()->GetSelectedID(), 12);  // the best car not entered
    TapCar(15);
    EXPECT_EQ(CarList()->GetSelectedID(), 12);
    TapSelect();
    EXPECT_THAT(Slots(), ElementsAre(11, -1, 12, -1, 15));
}

TEST_F(CarEntries, PreselectsNoCarThatTheListWouldRefuse) {
    // Leaves just an F-grade car and the main car, neither of which the list lets the player pick.
    // The preselection is then -1, the button stays off and a tap on it alters no slot.
    AccountData::CarList().clear();
    AddCar(20, GradeF);
    AddCar(15, GradeB);
    Store(4, 15);
    entry->SetRaceType(GrandPrix);
    EXPECT_EQ(CarSelector::GetPreselection({-1, -1, -1, -1, 15}), -1);
    EXPECT_EQ(AccountData::GetBestCarUID({15}), 20);  // what the account alone would offer

    TapSlot(0);
    EXPECT_FALSE(SelectIsOn());
    TapSelect();
    EXPECT_THAT(Slots(), ElementsAre(-1, -1, -1, -1, 15));

    // With one eligible car added, the preselection becomes 12 and still passes over 20.
    AddCar(12, GradeB);
    EXPECT_EQ(CarSelector::GetPreselection({-1, -1, -1, -1, 15}), 12);
}

TEST_F(CarEntries, AWorldGrandPrixRacedInTurnsHasNoMainCarAndTintsEverySlot) {
    constexpr auto World = Tolvenmark::ERaceType::WorldGrandPrix;
    const Color control = Color::Red;
    // The daily info goes in before SetRaceType, because the row it names decides whether the
    // entry is of the tag type.
    const auto raceWorldGrandPrix = [&](int16_t wgp) {  // rows 1 and 2 of the table: in turns, and all cars at once
        Tolvenmark::VDailyInitInfo daily;
        daily.m_vWGPInfo.m_bWGPOpen = true;
        daily.m_vWGPInfo.m_sWGPID = wgp;
        AccountData::SetDailyInfo(daily);
        entry->SetRaceType(World);
        // Covers are reset to white first; otherwise slot 4, tinted under row 2, would still look
        // tinted under row 1 even if the second call had missed it.
        for (int k = 0; k < entry->GetMaxCount(); ++k)
            Slot(k)->Find("Cover")->GetComponent<Graphic>()->SetColor(Color::White);
        entry->SetSlotCoverColor(control);
    };
    const auto tinted = [&](int k) { return Slot(k)->Find("Cover")->GetComponent<Graphic>()->GetColor() == control; };
    // Store writes only under GrandPrix, so the setting for this race type is written directly.
    LocalSetting::SetLong(LSType::SelectedCar, 15, ToInt(World), 4);

    raceWorldGrandPrix(2);
    EXPECT_FALSE(entry->IsTagType());
    EXPECT_EQ(Head(4), "Main");
    // With all cars at once, the main slot takes the tint and slot 0 does not.
    EXPECT_TRUE(tinted(4));
    EXPECT_FALSE(tinted(0));

    raceWorldGrandPrix(1);
    EXPECT_TRUE(entry->IsTagType());
    EXPECT_EQ(Head(4), "<size=27>5</size>th");
    for (int k = 0; k < entry->GetMaxCount(); ++k) EXPECT_TRUE(tinted(k)) << k;
    TapSlot(0);
    // Without a main car, 15 is not held to slot 4, so its row is not grey even though it is
    // entered.
    EXPECT_FALSE(CarList()->GetElt(15)->Owner()->GetComponent<UIEnabler>());
    EXPECT_TRUE(SelectIsOn());
}

}  // namespace
