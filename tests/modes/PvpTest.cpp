/*
 * Tests the way into a PvP race: the lobby, the small waiting display, the ready room and
 * automatic repetition. What a page starts from lies outside it, in the account data, the local
 * settings and the preferences, so tests set those first and then open the page. Most tests run
 * without a PvP server and expect its errors; where a reply matters, the test listens on a local
 * socket and plays the server itself. Time passes only through Step and its relatives, which makes
 * the countdowns exact.
 */
#include "account/AccountDataInventory.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataPvp.h"
#include "account/AccountDataStory.h"
#include "account/AccountFixture.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/Defines.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/core/Preferences.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "modes/AutoRepeater.h"
#include "modes/PagePVPOffice.h"
#include "modes/PagePVPReady.h"
#include "modes/PageRaceResult.h"
#include "modes/UIJoinUser.h"
#include "modes/UIPvpWaitMini.h"
#include "net/ScriptedPeer.h"
#include "net/VP2PClient.h"
#include "race/RaceInfo.h"
#include "service/PageFacebookLinkage.h"
#include "startup/SceneChanger.h"
#include "story/PageTalkPlayer.h"
#include "ui/AccountPageTest.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UIButton.h"
#include "wire/Packets.h"
#include "wire/PvpRecords.h"

using namespace Tolvenmark;

using testing::HasSubstr;
using testing::Not;

namespace {

// With fewer than two members the seconds do not matter. 9.46 is rounded to 9.5, 10 itself already
// shows as a whole number, and a time below zero stays at 0.0.
TEST(UIJoinUser, ShowsWaitAloneAndTheSecondsInCompanyWithATenthBelowTen) {
    const struct {
        int members;
        float seconds;
        const char* shown;
    } cases[] = {{1, 50, "WAIT"}, {0, 3, "WAIT"},    {2, 9.46f, "9.5"}, {2, 12.3f, "12"},
                 {5, 10, "10"},   {3, 0.04f, "0.0"}, {2, -2, "0.0"}};
    LoadShippedTexts();
    for (const auto& [members, seconds, shown] : cases)
        EXPECT_EQ(UIJoinUser::Format(members, seconds), shown) << members << " members, " << seconds << " s";
    LoadShippedTexts(NatCode::Korean);
    EXPECT_EQ(UIJoinUser::Format(1, 50), "대기");
}

/// Four cars that may race; the sorted list decides which comes first.
class TagStart : public AccountTest {
protected:
    // The order is asked of the account and not written down, so the tests speak of sorted[0] to
    // sorted[3] whatever the sort prefers. Cars 12 and 14 share the id 2 and differ only in their
    // UID.
    TagStart() {
        for (const auto& [uid, id] : {std::pair{11, 4}, {12, 2}, {13, 3}, {14, 2}}) AddCar(uid, id);
        for (const auto& car : AccountData::GetSortedCarList({})) sorted.push_back(car->m_nUID);
    }

    // Writes one choice for each slot under the tag race's own type. -1 is an empty slot.
    static void Keep(std::array<int64_t, 3> cars) {
        for (int slot = 0; slot < 3; ++slot)
            LocalSetting::SetLong(LSType::SelectedCar, cars[slot], ToInt(ERaceType::PvPTag), slot);
    }
    // The fallback is -2, so that a slot never written cannot be mistaken for one stored as empty.
    static int64_t Kept(int slot) {
        return LocalSetting::GetLong(LSType::SelectedCar, -2, ToInt(ERaceType::PvPTag), slot);
    }

    std::vector<int64_t> sorted;
};

// Kept (-1, A, B) once sent A, A, B: the empty slot took A, which the next slot still held.
TEST_F(TagStart, SendsThreeDifferentCarsWhenAnEmptySlotTakesOneThatALaterSlotHolds) {
    // Slot 0 is empty and takes sorted[0]. Slot 1 held that car and moves on to sorted[1], which
    // in turn pushes slot 2 to sorted[2].
    Keep({-1, sorted[0], sorted[1]});
    EXPECT_THAT(PagePVPOffice::TagStartCars(), ElementsAre(sorted[0], sorted[1], sorted[2]));
    // The slots that had to move are also written back, so the ready room later reads the same
    // three cars that were sent.
    EXPECT_EQ(Kept(1), sorted[1]);
    EXPECT_EQ(Kept(2), sorted[2]);

    // The room opens on the same choice: kept A, A, B, the second A takes B, and B's own slot the next car.
    Keep({sorted[0], sorted[0], sorted[1]});
    EXPECT_THAT(PagePVPOffice::TagStartCars(), ElementsAre(sorted[0], sorted[1], sorted[2]));
}

TEST_F(TagStart, KeepsUsableChoicesAndFillsSoldOnesFromTheSortedCarsThatNoSlotHas) {
    // No car has the UIDs 990 and 991, as if they had been sold. The fourth car keeps slot 0, and
    // the other two are filled from the front of the sorted list.
    Keep({sorted[3], 990, 991});
    EXPECT_THAT(PagePVPOffice::TagStartCars(), ElementsAre(sorted[3], sorted[0], sorted[1]));

    // A car on a part-time job cannot race. That leaves three cars for three empty slots, in their
    // sorted order.
    VCarPartTimeInfo job;
    job.m_nCarUID = sorted[0];
    AccountData::SetPartTimeInfo(job);
    Keep({-1, -1, -1});
    EXPECT_THAT(PagePVPOffice::TagStartCars(), ElementsAre(sorted[1], sorted[2], sorted[3]));
}

/// The lobby tries to reach a PvP server, which is not there.
class PvpPages : public AccountPageTest {
protected:
    // The failed attempts to connect are expected, so their errors are taken, once the client is
    // gone.
    ~PvpPages() override {
        VP2PClient::Clear();
        errors.Take("VP2PClient");
    }

    /// The toasts shown by the next frame.
    static std::string Toasts() {
        Step();
        // The toast object may not exist yet. An empty text then lets the caller's check fail with
        // a message.
        const Ref<SceneObject> toasts = SceneObject::FindInScenes("SystemMsg");
        return toasts ? Read(toasts->GetComponent<SystemMsg>()) : "";
    }

    /// A room of that many, one of them the player.
    static void Wait(int members, int16_t seconds) {
        VPVPRoom room;
        for (int i = 0; i < members; ++i)
            room.m_listUser.push_back(Make<VNPVPUserInfo>(&VNPVPUserInfo::m_nHostID, 100 + i));
        room.m_sRemainTime = seconds;
        AccountData::PVPUsers().SetRoomInfo(room);
    }
};

// The two Grand Prix kinds must be over after one frame. A PvP run goes on waiting, and the
// waiting page is put up by hand beforehand, so that it is Stop which has to close it.
TEST_F(PvpPages, AutoRepeatOfAGrandPrixEndsAtOnceAndStopClosesTheWaitingPage) {
    for (const auto kind : {AutoRepeater::Type::Race_GP, AutoRepeater::Type::Race_WGP}) {
        AutoRepeater::Start(kind, nullptr);
        Step();
        EXPECT_FALSE(AutoRepeater::IsRunning()) << EnumName(kind);
    }
    PageMgr::Add<PageWaiting>()->ShowAutoRepeatSet("UI_0709");
    AutoRepeater::Start(AutoRepeater::Type::Race_PvP, nullptr);
    Step();
    ASSERT_TRUE(AutoRepeater::IsRunning()) << "it waits for the world map";
    AutoRepeater::Stop();
    StepSeconds(0.5f);
    EXPECT_FALSE(AutoRepeater::IsRunning());
    EXPECT_FALSE(Page::Obj<PageWaiting>());
}

TEST_F(PvpPages, TheAccountLinkPageAndTheTalkPlayerStopAutoRepeatWithinAFrame) {
    for (const bool talk : {false, true}) {
        AutoRepeater::Start(AutoRepeater::Type::Race_PvP, nullptr);
        Step();
        ASSERT_TRUE(AutoRepeater::IsRunning());
        // The cast gives both branches one common type; the two page references have none of their
        // own.
        const Ref<Page> page = talk ? Ref<Page>(PageMgr::Add<PageTalkPlayer>()) : PageMgr::Add<PageFacebookLinkage>();
        ASSERT_TRUE(page);
        Step();
        EXPECT_FALSE(AutoRepeater::IsRunning()) << (talk ? "talk player" : "account link");
        PageMgr::Remove(page);
        // Gives the removed page time to go before the next round starts a run that it would stop.
        StepSeconds(1);
    }
}

TEST_F(PvpPages, ALockedAutoRepeatButtonStaysShutThroughTheLobbysRepaints) {
    // The test means something only for an account without the right to auto repeat, so that is
    // made sure of first.
    ASSERT_FALSE(AccountData::CanUseRaceAutoRepeat());
    const Ref<PagePVPOffice> page = PageMgr::Add<PagePVPOffice>();
    StepSeconds(1);
    // Repaints the lobby, which sets the state of its controls anew and must not open the locked
    // button.
    page->ChangeUIState();
    EXPECT_FALSE(page->Owner()->Find("Board/Office/AutoRepeat")->GetComponent<UIButton>()->Enabled());
}

// A retry within the six seconds opens a new result page: the old wait must not send that race's away.
TEST_F(PvpPages, AutoRepeatLeavesOnlyTheResultPageThatItSawAndOnlyIfItIsStillOpen) {
    // A Grand Prix run ends at once but leaves its object behind. The object is then switched on
    // by hand, so that the wait for the result page can be run alone.
    AutoRepeater::Start(AutoRepeater::Type::Race_GP, nullptr);
    Step();
    AutoRepeater::obj->Owner()->SetActive(true);
    const Ref<PageRaceResult> first = PageMgr::Add<PageRaceResult>();
    // The qualified name is needed: AutoRepeater has a Start of its own, which hides the one of
    // Component that runs a coroutine.
    AutoRepeater::obj->Component::Start(AutoRepeater::obj->CheckFinishRace());
    // The wait begins with the first page open, which goes after 3 seconds. The second opens a
    // second later and stays for the whole of ResultSeconds, so the old wait runs out while it is
    // open.
    StepSeconds(3);
    PageMgr::Remove(first);
    StepSeconds(1);
    const Ref<PageRaceResult> second = PageMgr::Add<PageRaceResult>();
    StepSeconds(AutoRepeater::ResultSeconds);
    EXPECT_TRUE(Page::Obj<PageRaceResult>() == second);
    EXPECT_FALSE(SceneChanger::single) << "no scene change was asked for";
    AutoRepeater::Stop();
}

TEST_F(PvpPages, TheLobbyRefusesATagRaceBelowItsLevelOrWhenClosedAndAnyChangeWhileWaiting) {
    const auto tagShown = [](Ref<PagePVPOffice> page) {
        return page->Owner()->Find("Board/Office/Tabs/Tab1/Selected")->ActiveSelf();
    };
    // The stored choice is the tag race, which is then closed by the define. The lobby must open
    // on the normal race and also correct the stored choice to 0.
    LocalSetting::SetInt(LSType::SelectedPVPType, 1);
    Defines::Add("DisablePvPTag");
    Ref<PagePVPOffice> page = PageMgr::Add<PagePVPOffice>();
    StepSeconds(1);
    EXPECT_FALSE(tagShown(page));
    EXPECT_EQ(LocalSetting::GetInt(LSType::SelectedPVPType, -1), 0);
    page->OnSelectPVPType(1);
    EXPECT_THAT(Toasts(), HasSubstr(STR::Get("UI_0885")));

    // From here one obstacle is removed at a time, so each refusal can have only one reason: first
    // the define goes and the level is still too low, then the level is reached but the player
    // waits in a room.
    Defines::Clear();
    page->OnSelectPVPType(1);
    EXPECT_THAT(Toasts(), HasSubstr(STR::Get("UI_0882")));
    EXPECT_FALSE(tagShown(page));

    account.m_sAccountLv = Data::Static().m_sReqLevel_PvPTag;
    LogIn();
    Wait(1, 120);
    page->OnSelectPVPType(1);
    EXPECT_THAT(Toasts(), HasSubstr(STR::Get("UI_0884")));
    EXPECT_FALSE(tagShown(page));
    // Empties the room, which was the last obstacle. The change now goes through and is stored.
    AccountData::PVPUsers().Init();
    page->OnSelectPVPType(1);
    EXPECT_TRUE(tagShown(page));
    EXPECT_EQ(LocalSetting::GetInt(LSType::SelectedPVPType, -1), 1);
}

TEST_F(PvpPages, TheWaitIsPutAsideOnlyWithMoreThanSixSecondsLeftAndComesBackBelowSix) {
    Ref<PagePVPOffice> page = PageMgr::Add<PagePVPOffice>();
    StepSeconds(1);
    // 7 seconds less the 1.5 played leave 5.5, too few to put the wait aside, so the lobby must
    // stay open.
    Wait(2, 7);
    StepSeconds(1.5f);
    page->ClosePage();
    StepSeconds(0.5f);
    EXPECT_TRUE(Page::Obj<PagePVPOffice>()) << "5.5 s left";
    EXPECT_FALSE(UIPvpWaitMini::single);
    // Five members fill the room. Even with 60 seconds left the lobby must not close.
    Wait(5, 60);
    page->ClosePage();
    StepSeconds(0.5f);
    EXPECT_TRUE(Page::Obj<PagePVPOffice>()) << "a full room";

    // Where the small display was last left; it must open there and not at its place in the
    // layout.
    AccountData::PVPMiniUIPos = {200, 300, 0};
    AccountData::PVPUsers().Init();
    // After the half second that follows the close, 7.5 of the 8 seconds are left. The checks
    // below count down from there: 6 keeps the small display, and 5 brings the lobby back.
    Wait(2, 8);
    page->ClosePage();
    StepSeconds(0.5f);
    EXPECT_FALSE(Page::Obj<PagePVPOffice>());
    ASSERT_TRUE(UIPvpWaitMini::single);
    const Vector2 at = UIPvpWaitMini::single->Owner()->Find("Board")->GetRect()->AnchoredPosition();
    EXPECT_EQ(at, Vector2(200, 300));

    const auto seat = [](int index) {
        return UIPvpWaitMini::single->Owner()
            ->Find(fmt::format("Board/JoinUserList/user{}", index))
            ->GetComponent<Graphic>();
    };
    // The two members colour the first two seats red; the rest stay white.
    for (int index = 0; index < UIJoinUser::Seats; ++index)
        EXPECT_EQ(seat(index)->GetColor(), index < 2 ? Color::Rgb(0xd60000) : Color::White) << "seat " << index;

    StepSeconds(1.5f);
    EXPECT_TRUE(UIPvpWaitMini::single) << "6 s left";
    StepSeconds(1);
    EXPECT_TRUE(Page::Obj<PagePVPOffice>()) << "5 s left";
    // The small display goes a little after the lobby has come back, so it gets half a second
    // more.
    StepSeconds(0.5f);
    EXPECT_FALSE(UIPvpWaitMini::single);
}

/// The lobby after that many launches that showed the friendly race's box; a test is a launch of its own.
class FriendlyRaceBox : public PvpPages {
protected:
    Ref<PagePVPOffice> Open(int shownBefore) {
        // The count is written before the lobby opens, so that the page finds the number of
        // earlier launches there.
        Preferences::SetInt(countKey, shownBefore);
        const Ref<PagePVPOffice> page = PageMgr::Add<PagePVPOffice>();
        StepSeconds(1);
        return page;
    }
    // Asks the page for the box and closes it again if it came, so that a second call is a fresh
    // question and not a look at the same box.
    static bool Shows(Ref<PagePVPOffice> page) {
        page->CheckShowFriendlyRacingDesc();
        StepSeconds(0.5f);
        const Ref<PageMsgBox> box = Page::Obj<PageMsgBox>();
        if (!box) return false;
        EXPECT_THAT(Read(box), HasSubstr(STR::Get("UI_0761")));
        PageMgr::Remove(box);
        StepSeconds(0.5f);
        return true;
    }
    static constexpr const char* countKey = "show_friendly_racing_desc_cnt";
};

// Two earlier launches are on record, so this is the third and the box comes. The second question
// in the same launch neither shows it nor counts again: the count ends at 3, not 4.
TEST_F(FriendlyRaceBox, ShowsInTheThirdLaunchOnlyOnce) {
    const Ref<PagePVPOffice> page = Open(2);
    EXPECT_TRUE(Shows(page));
    EXPECT_FALSE(Shows(page));
    EXPECT_EQ(Preferences::GetInt(countKey, 0), 3);
}

// Past the third launch the box stays away, yet the launch is still counted.
TEST_F(FriendlyRaceBox, NeverShowsInALaterLaunch) {
    EXPECT_FALSE(Shows(Open(3)));
    EXPECT_EQ(Preferences::GetInt(countKey, 0), 4);
}

// The fade once stopped while the login's reply was awaited, and a slow reply left the group half seen.
TEST_F(PvpPages, TheConnectingGroupFadesInWhileTheLoginsReplyIsAwaited) {
    UseTestKeys();
    // The test accepts the connection but never answers the login. The page is thus connected and
    // not logged in for as long as the fade is watched.
    PeerSocket listener = PeerSocket::Listen();
    VP2PClient::Obj().SetServerIPPort("127.0.0.1", listener.Port());
    const Ref<PagePVPOffice> page = PageMgr::Add<PagePVPOffice>();
    Step();
    PeerSocket server = listener.Accept();
    // Each poll steps a frame before it asks, since the client gets on with connecting only as
    // frames pass.
    ASSERT_TRUE(Eventually([] { return Step(), VP2PClient::IsConnected(); }));
    StepSeconds(0.5f);
    EXPECT_FALSE(page->P2PLoggedIn);
    const Ref<SceneObject> connecting = page->Owner()->Find("Board/Connect");
    EXPECT_TRUE(connecting->ActiveSelf());
    EXPECT_FLOAT_EQ(connecting->GetComponent<CanvasGroup>()->Alpha(), 1);
}

// Offline, as the page is here, a car change would apply at once: so nothing must be chosen for the player.
TEST_F(PvpPages, TheRoomCountsDownToZeroAndChoosesNoCarForASoldOne) {
    for (const int64_t uid : {11, 12}) {
        const auto car = std::make_shared<VCarInfo>();
        car->m_nUID = uid;
        car->m_sID = 5;
        AccountData::CarList().push_back(car);
    }
    // 99 is the UID of no car, as if the chosen one had been sold. The account has 11 and 12,
    // which the page might wrongly put in its place.
    LocalSetting::SetLong(LSType::SelectedCar, 99, ToInt(ERaceType::PvP), -1);
    Wait(2, 60);
    AccountData::SetPVPType(true);
    AccountData::SetPVPTrackDiff(2, ETrackDifficulty::Day);
    const Ref<PagePVPReady> page = PageMgr::Add<PagePVPReady>();
    // Shortens the countdown to 5 seconds. Seven are then played, so the last two show that it
    // stops at 0.
    page->remainSec = 5;
    std::vector<std::string> shown;
    for (int second = 0; second < 7; ++second) {
        StepSeconds(1);
        shown.push_back(Read(page, "Board/MsgBoxBaseSet/Title/RemainSec"));
    }
    EXPECT_THAT(shown, ElementsAre("4", "3", "2", "1", "0", "0", "0"));
    EXPECT_FALSE(page->Owner()->Find("Board/Car")->ActiveSelf()) << "no car's card";
    EXPECT_EQ(page->CarUID(), -1);
    // The fallback is 0, so -1 can only have come from the store: the lost car's choice was
    // cleared there and not replaced by 11 or 12.
    EXPECT_EQ(LocalSetting::GetLong(LSType::SelectedCar, 0, ToInt(ERaceType::PvP), -1), -1);
}

/// A tag room whose PvP server is the test: four cars, the first three kept for the slots.
class PvpTagRoom : public AccountPageTest {
protected:
    static constexpr int32_t OwnHost = 5, OtherHost = 6;

    // The order matters: the client connects, is told its own host number by the login's reply,
    // and only then gets the room. A page opened by a test can thus tell which of the two hosts is
    // the player.
    PvpTagRoom() {
        UseTestKeys();
        for (int i = 0; i < 4; ++i) {
            const auto car = std::make_shared<VCarInfo>();
            car->m_nUID = 11 + i;
            car->m_sID = static_cast<int16_t>(4 + i);
            AccountData::CarList().push_back(car);
            // Cars 11, 12 and 13 are kept for slots 0 to 2, and 14 is left over as the one to
            // change to.
            if (i < 3) LocalSetting::SetLong(LSType::SelectedCar, car->m_nUID, ToInt(ERaceType::PvPTag), i);
        }
        VP2PClient& client = VP2PClient::Obj();
        client.SetServerIPPort("127.0.0.1", listener.Port());
        client.Connect();
        server = listener.Accept();
        EXPECT_TRUE(Eventually([] { return Step(), VP2PClient::IsConnected(); }));
        Send(VEvent::Of(EEventID::ePVP_Login_ACK, OwnHost));
        EXPECT_TRUE(Eventually([] { return Step(), VP2PClient::hostID() == OwnHost; }));

        VPVPRoom room;
        for (const int32_t host : {OwnHost, OtherHost})
            room.m_listUser.push_back(Make<VTPVPUserInfo>(&VTPVPUserInfo::m_nHostID, host, &VTPVPUserInfo::m_strNick,
                                                          fmt::format("host {}", host)));
        AccountData::PVPUsers().SetRoomInfo(room);
        AccountData::SetPVPType(false);
        AccountData::SetPVPTrackDiff(2, ETrackDifficulty::Day);
    }
    ~PvpTagRoom() override { VP2PClient::Clear(); }

    void Send(VEvent event) {
        server.Write(RealTimePacket::Of(event, RealTimePacket::Sender::Server, -1, neverCompress).ToFrame());
    }

    /// The cars of the next tag change that the page sends.
    std::vector<int64_t> NextChange() {
        // Other events are read and dropped, but no tag change is passed over. So if the page had
        // sent one in between, the next call would return that one.
        for (;;) {
            const VEvent event = RealTimePacket::FromFrame(server.ReadPacket()).Event(RealTimePacket::Sender::Client);
            if (event.m_eEventID == EEventID::ePVP_Tag_ChangeCar_REQ)
                return VEventBuff(*event.m_vBuff.GetBuff()).Take<std::vector<int64_t>>();
        }
    }

    static constexpr int neverCompress = std::numeric_limits<int>::max();
    PeerSocket listener = PeerSocket::Listen(), server;
};

TEST_F(PvpTagRoom, AnEmptiedSlotHalfMarksItsCarUntilAnotherTakesItAndOnlyThreeCarsAreSent) {
    const Ref<PagePVPReady> page = PageMgr::Add<PagePVPReady>();
    ASSERT_TRUE(page);
    StepSeconds(1);
    EXPECT_THAT(NextChange(), ElementsAre(11, 12, 13)) << "the kept cars are announced at once";
    const auto list = page->Owner()->Find("Board/Cars/Content")->GetComponent<UIList>();
    // A badge hangs on the row of the car that holds its slot and moves with the choice, so it is
    // looked for by name in the whole page. Slot 2 has the badge Slot3.
    const auto badge = [&](int slot) {
        for (const Ref<Graphic> graphic : page->Owner()->GetComponentsInChildren<Graphic>())
            if (graphic->Owner()->Name() == fmt::format("Slot{}", slot + 1)) return graphic->Owner();
        throw std::logic_error("no badge");
    };
    const auto mark = [](Ref<UIElt> row) { return row->Owner()->Find("Selected"); };
    ASSERT_TRUE(list->GetElt(13) && list->GetElt(14));
    ASSERT_EQ(badge(2)->Parent(), list->GetElt(13)->Owner());

    // Choosing a car that already has a slot empties the slot. TagUIDs says -1 at once, but the
    // mark and the badge stay on the row at half strength until another car takes the place.
    list->GetElt(13)->OnSelect();
    Step();
    EXPECT_EQ(page->TagUIDs()[2], -1);
    EXPECT_TRUE(mark(list->GetElt(13))->ActiveSelf()) << "still marked, at half";
    EXPECT_FLOAT_EQ(mark(list->GetElt(13))->GetComponent<Graphic>()->GetColor().a, PagePVPReady::HalfMarked);
    EXPECT_FLOAT_EQ(badge(2)->GetComponent<Graphic>()->GetColor().a, PagePVPReady::HalfMarked);

    list->GetElt(14)->OnSelect();
    Step();
    // The change read next already holds 14. One sent when the slot was emptied would have been
    // read here first.
    EXPECT_THAT(NextChange(), ElementsAre(11, 12, 14)) << "no change went out for two cars";
    EXPECT_EQ(badge(2)->Parent(), list->GetElt(14)->Owner());
    EXPECT_FLOAT_EQ(badge(2)->GetComponent<Graphic>()->GetColor().a, 1);
    EXPECT_FALSE(mark(list->GetElt(13))->ActiveSelf()) << "the old car's mark went with its slot";
}

// Protection keeps a car from being sold or spent on an evolution; it must not keep the player's best cars from a tag
// race.
TEST_F(PvpTagRoom, ProtectedCarsMayBeChosenForTheSlots) {
    // Protects one car that is already kept and one that is to be chosen by hand, so that both
    // ways into a slot are tried.
    for (const auto& car : AccountData::CarList()) car->m_bProtect = car->m_nUID == 11 || car->m_nUID == 14;
    const Ref<PagePVPReady> page = PageMgr::Add<PagePVPReady>();
    ASSERT_TRUE(page);
    StepSeconds(1);
    EXPECT_THAT(NextChange(), ElementsAre(11, 12, 13));
    const auto list = page->Owner()->Find("Board/Cars/Content")->GetComponent<UIList>();
    ASSERT_TRUE(list->GetElt(11) && list->GetElt(14));
    // A UIEnabler on a row is what greys it out.
    EXPECT_FALSE(list->GetElt(11)->GetComponent<UIEnabler>()) << "a kept protected car is greyed out";

    // Slot 2 is emptied first, as car 14 needs a free place.
    list->GetElt(13)->OnSelect();
    Step();
    list->GetElt(14)->OnSelect();
    Step();
    EXPECT_THAT(page->TagUIDs(), ElementsAre(11, 12, 14));
    EXPECT_THAT(NextChange(), ElementsAre(11, 12, 14));
    const Ref<SceneObject> toasts = SceneObject::FindInScenes("SystemMsg");
    // No toast at all is as good as a toast with another text, so a missing toast object reads as
    // empty.
    EXPECT_THAT(toasts ? Read(toasts->GetComponent<SystemMsg>()) : "",
                Not(HasSubstr(STR::Get("eFRET_PROTECT_CAR_NOT"))));
}

// The race reads the mode of its own type: a tag room's choice must not become the normal room's.
TEST_F(PvpTagRoom, TheDrivingModeIsKeptForTagRoomsApartAndToldWhenItChanges) {
    // The type is part of the key. The fallback of -1 differs from both modes that the test
    // stores, 0 and 1.
    const auto mode = [](ERaceType type) { return LocalSetting::GetInt(LSType::ControlType, -1, ToInt(type)); };
    // The normal race's mode is set to 0 beforehand, so a choice written under the wrong type
    // would turn it into 1.
    LocalSetting::SetInt(LSType::ControlType, 0, ToInt(ERaceType::PvP));
    const Ref<PagePVPReady> page = PageMgr::Add<PagePVPReady>();
    ASSERT_TRUE(page);
    StepSeconds(1);
    Tap(CentreOf(page->Owner()->Find("Board/DriveMode/Auto")));
    Step();
    const Ref<SceneObject> toasts = SceneObject::FindInScenes("SystemMsg");
    ASSERT_TRUE(toasts);
    EXPECT_THAT(Read(toasts->GetComponent<SystemMsg>()), HasSubstr(STR::Get("UI_0117")));
    // On the choice it tells of, not over the cars above it.
    StepSeconds(0.3f);
    Inspect(page, "pvp-driving-mode-toast");
    const Ref<SceneObject> modes = page->Owner()->Find("Board/DriveMode");
    for (const Ref<SceneObject> bubble : toasts->Children()) {
        // Only the bubbles now shown count; hidden ones may lie elsewhere.
        if (!bubble->ActiveSelf()) continue;
        // The bubble and the mode buttons have different parents, so both are taken to screen
        // coordinates. Only the height is compared: the bubble's middle must lie between the lower
        // and the upper edge of the buttons.
        const Vector2 middle = Canvas::LocalToScreen(bubble, bubble->GetRect()->LocalRect().Center());
        const Rect shape = modes->GetRect()->LocalRect();
        const float foot = Canvas::LocalToScreen(modes, shape.Min()).y,
                    top = Canvas::LocalToScreen(modes, shape.Max()).y;
        EXPECT_TRUE(middle.y >= foot && middle.y <= top) << middle.y << " outside " << foot << " to " << top;
    }
    EXPECT_EQ(mode(ERaceType::PvPTag), 1);
    EXPECT_EQ(mode(ERaceType::PvP), 0);
    // The race's own question must follow the tag room's choice here, as the account was set to a
    // tag room.
    EXPECT_TRUE(PagePVPReady::autoPlayForPVP());
}

}  // namespace
