#include <gmock/gmock.h>

#include <thread>

#include "account/AccountDataChat.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataProfile.h"
#include "account/AccountDataStory.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictTalkBox.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/Device.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "lists/UIList.h"
#include "lists/balloons/AlarmBalloon.h"
#include "lobby/ContentOffice.h"
#include "lobby/ContentRace.h"
#include "modes/AutoRepeater.h"
#include "modes/PageSelectCar.h"
#include "net/LoginRequests.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "playtest/Inspection.h"
#include "race/MissionAlarm.h"
#include "service/CouponBoard.h"
#include "service/MissionAlarmChecker.h"
#include "service/PageChangeProfileImg.h"
#include "service/PageCreateNick.h"
#include "service/PageFacebookLinkage.h"
#include "service/PageOption.h"
#include "social/ChatBoard.h"
#include "standin/SeedOrders.h"
#include "standin/Servers.h"
#include "startup/AssetMgr.h"
#include "startup/TrackDownloader.h"
#include "story/PageTalkPlayer.h"
#include "support/CanvasTest.h"
#include "support/TempFolder.h"
#include "support/TextLines.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"
#include "wire/VUtil.h"

using namespace Tolvenmark;

namespace {

using Tab = MainMenu::Type;
using testing::ElementsAre;
using testing::IsEmpty;

// Track ids as the settings and the account use them. The tiles of the race tab are numbered one
// lower: tapping Track2 makes CurTrackID 3.
constexpr int16_t ClipField = 2, Speedway = 3;

/// A new guest, logged in to the stand-in, its account first seeded there with the orders given.
class NetLobby : public CanvasTest {
protected:
    // The servers must be running before anything else here can work: they take the seed orders,
    // and their ports are read from them. Each order is awaited before the next is given and
    // before the login, so the session starts on the seeded account.
    explicit NetLobby(std::initializer_list<const char*> seeds = {}) {
        Graphics::SetPainting(false);
        AssetMgr::LoadLocal();
        servers.emplace(profile.Path(), Content::Folder());
        const SeedOrders orders(profile.Path());
        for (const char* seed : seeds) orders.Await(orders.Give(SeedOrders::Account(ELoginType::Guest, "ada"), seed));
        Settings::Current() = Settings::Load(profile.Path() / "settings.json");
        VUtil::LoadKeys();
        RemainTime::InitRepeatTpye();
        VNetClient& client = VNetClient::Obj();
        client.SetServerIPPort(StandIn::loopback, servers->ListeningOn().game);
        VChatClient::Obj().SetServerIPPort(StandIn::loopback, servers->ListeningOn().chat);
        LoginRequests::AccountLogin_REQ("ada", ELoginType::Guest, "", "-", 0, "-");
        // The constructor steps no frames, so it calls Dispatch itself after each wait to have the
        // client handle what came in.
        AwaitAnswer(EEventID::eAccountLogin_REQ);
        client.Dispatch();
        AwaitAnswer(EEventID::eAlarmInfoUpdate_REQ);
        client.Dispatch();
    }

    /// The clients go first, while the stand-ins still answer and the tables that they read are still loaded: the chat
    /// client may be connecting or logging in by now.
    ~NetLobby() override {
        VChatClient::Clear();
        VP2PClient::Clear();
        VNetClient::Clear();
    }

    // Blocks without stepping a frame, and returns at once if the request is not in the sent
    // state, so the request must be under way before the call. A failed request ends the wait as
    // an answered one does; callers then step or settle to let the game act on the outcome.
    static void AwaitAnswer(EEventID request) {
        while (VNetClient::Obj().GetEvtState(request) == VNetClient::EEvtState::eSendReq) std::this_thread::yield();
    }

    /// Until no waiting page is open and no request is under way for some frames: a reply that needs no waiting
    /// page, such as the notices', can still open a page of its own, later on a busy machine.
    static void Settle() {
        // The quiet frames must come in a row. If a waiting page shows up after 89 of them, the
        // count falls back to 0 and 90 more are needed.
        constexpr int QuietFrames = 90;
        for (int quiet = 0; quiet < QuietFrames;
             quiet = Page::Obj<PageWaiting>() || Application::IsBusy() ? 0 : quiet + 1)
            Step();
    }

    // Nickname and attendance are set before the scene loads, so that it meets a named player who
    // has attended today. Pages that open on arrival are removed before the tab is chosen, which
    // lets tests count pages from zero.
    static void Enter(Tab tab) {
        AccountData::SetNick("Comet");
        AccountData::AttendToday(/*onError*/ false);
        Scenes::LoadNow("Main");
        Settle();
        while (PageMgr::GetPageCount() > 0) PageMgr::Remove(PageMgr::focused());
        MainMenu::Select(tab);
        Settle();
    }

    /// Points the client at a port on which nothing listens, or back at the stand-in.
    void SetReachable(bool reachable) {
        constexpr uint16_t ClosedPort = 1;
        VNetClient::Obj().SetServerIPPort(StandIn::loopback, reachable ? servers->ListeningOn().game : ClosedPort);
    }

    static Ref<SceneObject> Find(const std::string& path) { return SceneObject::FindInScenes(path); }
    static std::string TextAt(const std::string& path) { return ShownText(Find(path)).value_or(""); }

    // Goes through the screen position of the object, as a player's finger would, and gives the
    // tap 0.2 seconds to act. It does not wait for replies; a caller that needs them calls Settle.
    static void TapOn(const std::string& path) {
        Tap(PointToTap(Find(path)));
        StepSeconds(0.2f);
    }

    // Compares the whole text of each active object, so a part of a longer text does not count as
    // shown.
    static bool IsShown(const std::string& words) {
        return std::ranges::any_of(ActiveObjects(Scenes::ActiveRoots()),
                                   [&](auto object) { return ShownText(object) == words; });
    }

    // Goes by the active flag and not by position: a tab that has slid out of view but was left
    // active is still listed.
    static std::vector<std::string> ShownTabs() {
        std::vector<std::string> names;
        for (const auto tab : Find("PageMain/Tabs/Strip")->Children())
            if (tab->ActiveSelf()) names.push_back(tab->Name());
        return names;
    }

    // The shot is saved before the check, so a picture exists for a failing case too.
    static void ExpectWellDrawn(const std::string& shot) {
        SaveShot(shot);
        EXPECT_THAT(VisibleFaults(), IsEmpty()) << shot;
    }

    // Members are destroyed in reverse order, so the servers stop before the folder they were
    // given goes away. Both outlive the destructor's body, in which the clients are cleared.
    TempFolder profile;
    std::optional<StandIn::Servers> servers;
};

// The round starts away from the Office tab that Enter chose and ends on it, so each tap is a real
// change of tab.
TEST_F(NetLobby, SlidesToEachTabAndLeavesOnlyThatOneShown) {
    Enter(Tab::Office);
    for (const Tab tab : {Tab::Shop, Tab::Race, Tab::Car, Tab::WorldMap, Tab::Clan, Tab::Office}) {
        // Buttons count from 1 and the enum from 0: the tab with value 0 is behind Button1.
        TapOn(fmt::format("MainMenu/Buttons/Button{}/Back/Mask/Button", ToInt(tab) + 1));
        // Read before Settle, only 0.2 seconds after the tap, because the change is expected to be
        // still in progress at that point.
        EXPECT_TRUE(MainMenu::onChangeType());
        Settle();
        EXPECT_THAT(ShownTabs(), ElementsAre(fmt::format("Content{}", EnumName(tab))));
        ExpectWellDrawn(fmt::format("Lobby{}", EnumName(tab)));
    }

    // One frame between choices means that each new one arrives while the slide before it is
    // unfinished. The last choice, Car, must win, with no tab of an interrupted slide left active.
    for (const Tab tab : {Tab::Shop, Tab::Clan, Tab::Office, Tab::Car}) {
        MainMenu::Select(tab);
        Step();
    }
    Settle();
    EXPECT_THAT(ShownTabs(), ElementsAre("ContentCar")) << "after a choice in every frame";
}

// Both settings are written before Enter, so the tab has to cope with them as it opens: track 999
// gives way to ClipField.
TEST_F(NetLobby, FallsBackFromAnUnknownTrackAndRefusesWhatIsLocked) {
    LocalSetting::SetInt(LSType::SelectedTrack, 999);
    LocalSetting::SetInt(LSType::TrackDiff, 5, ClipField);
    Enter(Tab::Race);
    EXPECT_EQ(ContentRace::CurTrackID, ClipField);

    TapOn("ContentRace/ScrollRect/Content/Track2");
    EXPECT_TRUE(IsShown("Opens at level 2."));
    TapOn("ContentRace/Buttons/Difficulty/Night/Back");
    // The fallback argument of -1 differs from the expected values, so these checks also show that
    // a setting is really stored. The taps on the locked track and the locked difficulty must have
    // changed neither, and the 5 written above has become 1.
    EXPECT_EQ(LocalSetting::GetInt(LSType::SelectedTrack, -1), ClipField);
    EXPECT_EQ(LocalSetting::GetInt(LSType::TrackDiff, -1, ClipField), 1);
}

// Level 2 opens the track that the plain guest is refused with "Opens at level 2."
class NetLobbyAtLevel2 : public NetLobby {
protected:
    NetLobbyAtLevel2() : NetLobby({"level 2"}) {}
};

// Rain is chosen on ClipField, must not appear selected on Speedway, and must be selected again on
// the return to ClipField. A single difficulty shared by the tracks would fail the middle check.
TEST_F(NetLobbyAtLevel2, KeepsTheDifficultyOfEachTrack) {
    AccountData::SetTrackDiff(ClipField, 3);
    Enter(Tab::Race);

    TapOn("ContentRace/ScrollRect/Content/Track1");
    TapOn("ContentRace/Buttons/Difficulty/Rain/Back");
    EXPECT_TRUE(IsShown(STR::Get("UI_0411")));
    TapOn("ContentRace/ScrollRect/Content/Track2");
    EXPECT_EQ(ContentRace::CurTrackID, Speedway);
    EXPECT_FALSE(Find("ContentRace/Buttons/Difficulty/Rain/Back")->Find("Selected")->ActiveSelf());
    TapOn("ContentRace/ScrollRect/Content/Track1");
    EXPECT_TRUE(Find("ContentRace/Buttons/Difficulty/Rain/Back")->Find("Selected")->ActiveSelf());
    Settle();
    ExpectWellDrawn("LobbyRaceRain");
}

TEST_F(NetLobby, ChoosesACarAndOffersFuelWhenTheTankIsEmpty) {
    Enter(Tab::Race);
    TapOn("ContentRace/Buttons/Race");
    Settle();
    ASSERT_TRUE(Page::Obj<PageSelectCar>());
    ExpectWellDrawn("LobbySelectCar");
    // Opening the page is enough to store a choice: the first car of the account, with no car
    // tapped.
    EXPECT_EQ(LocalSetting::GetLong(LSType::SelectedCar, -1, 2, 0), AccountData::CarList().at(0)->m_nUID);

    // The tank is emptied in the client's own data, and a recovery loop of 300 seconds keeps fuel
    // from coming back before the tap on Start.
    AccountData::FuelInfo().m_sFuel = 0;
    RemainTime::SetLoop(RemainTime::Type::Loop_RecFuel, 300, 300);
    TapOn("PageSelectCar/Board/Start");
    // The second page lies over the car choice. With no waiting page open, the tap has led to an
    // offer and not to a race request that awaits its answer.
    EXPECT_EQ(PageMgr::GetPageCount(), 2);
    EXPECT_FALSE(Page::Obj<PageWaiting>());
}

// A repetition goes only to a track that is on the machine: it opens the car choice for one, and ends on the first
// pass, with no download offered, for one that is not.
TEST_F(NetLobby, RepeatedRacesEndAtOnceOnATrackThatIsNotDownloaded) {
    Enter(Tab::Race);
    AutoRepeater::Start(AutoRepeater::Type::Race_Normal, nullptr);
    // Twice the repeater's delay leaves room for one full pass. The repeater is then stopped and
    // its page removed, so the second half starts from no pages.
    ASSERT_TRUE(StepUntil([] { return Page::Obj<PageSelectCar>() != nullptr; }, 2 * AutoRepeater::DELAY));
    AutoRepeater::Stop();
    PageMgr::Remove(Page::Obj<PageSelectCar>());
    Settle();

    AssetMgr::useBundle = true;
    const VPackInfo asleep("", "scene.trackclipfield.pack", "0", 1);
    ASSERT_FALSE(TrackDownloader::IsEnableLauncherDownload(asleep));
    AutoRepeater::Start(AutoRepeater::Type::Race_Normal, nullptr);
    StepSeconds(AutoRepeater::DELAY + 0.5f);
    // Taken while the track still counts as not downloaded. The bundle switch is static, so it is
    // put back before the results are judged.
    const bool running = AutoRepeater::IsRunning();
    AssetMgr::useBundle = false;
    TrackDownloader::OnCompleteDownload(asleep);
    EXPECT_FALSE(running);
    EXPECT_EQ(PageMgr::GetPageCount(), 0) << "neither the car choice, a download prompt nor the waiting page";
}

TEST_F(NetLobby, RecoversFuelUpToItsMaximum) {
    Enter(Tab::Office);
    // Fills the tank and keeps the maximum in one statement; the next line then takes two units
    // away.
    const int full = AccountData::FuelInfo().m_sFuel = Data::Static().m_vRaceFuel.m_sMaxFuel;
    AccountData::FuelInfo().m_sFuel -= 2;
    // One unit comes back each second. With a maximum of 10, the fuel starts at 8, shows 9 after
    // 1.5 seconds, and must stand at 10 after 4.5, although four loops have passed by then.
    RemainTime::SetLoop(RemainTime::Type::Loop_RecFuel, 1, 1);
    StepSeconds(1.5f);
    EXPECT_THAT(TextAt("Topbar/Fuel/Text"), testing::StartsWith(std::to_string(full - 1)));
    StepSeconds(3);
    EXPECT_EQ(AccountData::FuelInfo().m_sFuel, full);
}

class NetLobbyAtLevel40 : public NetLobby {
protected:
    NetLobbyAtLevel40() : NetLobby({"level 40"}) {}
};

// Each child of the two holders is tapped in turn, and whatever it opens must be gone after a
// single GoBack. A control that opens no page passes as well; one that leaves a second page behind
// fails under its own name.
TEST_F(NetLobbyAtLevel40, NoControlOfTheOfficeOrTheWorldMapLeavesThePlayerStuck) {
    Enter(Tab::Office);
    for (const auto& [tab, holder] :
         {std::pair{Tab::Office, "ContentOffice/Desk"}, {Tab::WorldMap, "ContentWorldMap/Root"}}) {
        MainMenu::Select(tab);
        Settle();
        for (const auto control : Find(holder)->Children()) {
            Tap(PointToTap(control));
            Settle();
            // A character met on the crew page tells a story first; it is no way out, so it is ended here.
            while (const Ref<PageTalkPlayer> talk = Page::Obj<PageTalkPlayer>()) {
                PageMgr::Remove(talk);
                // Settling before the loop looks again catches a further talk that opens once this
                // one is gone.
                Settle();
            }
            if (PageMgr::GetPageCount() > 0) PageMgr::GoBack();
            Settle();
            EXPECT_EQ(PageMgr::GetPageCount(), 0) << control->Name();
        }
    }
    errors.Take("VP2PClient");  // the PvP lobby looks for a server that these stand-ins do not point it at
    ExpectWellDrawn("LobbyWorldMapOpen");
}

TEST_F(NetLobby, PreviewsOneChatLineAtATime) {
    Enter(Tab::Office);
    // Both messages arrive in the same frame, so the second comes while the first is being
    // previewed, and must not replace it.
    for (const char* words : {"123456789 123456789 1234567", "too soon"})
        AccountData::AddChatMsg(AccountData::CLAN_CHAT_UID, VChatMsg::Type::eClan, "Ash", words);
    StepSeconds(4);
    // The message has 27 characters; the preview keeps 26 of them after the sender's name and puts
    // dots for the rest.
    EXPECT_EQ(TextAt("Topbar/RecentChat/Text"), "Ash : 123456789 123456789 123456...");
    EXPECT_EQ(Find("Topbar")->Find("RecentChat/Text")->GetComponent<Text>()->GetColor(),
              VChatMsgExtension::CLAN_CHAT_COL)
        << "a clan message is green, on a light plate";
    ExpectWellDrawn("LobbyRecentChat");
    StepSeconds(1.5f);
    // By 5.5 seconds the plate itself is inactive, so the second message has not been queued to
    // follow the first.
    EXPECT_FALSE(Find("Topbar")->Find("RecentChat")->ActiveSelf());
}

TEST_F(NetLobby, ChecksANicknameBeforeItIsSent) {
    Device::Current().country = "";  // a desktop whose locale names no country
    Enter(Tab::Office);
    const auto page = PageMgr::Add<PageCreateNick>();
    Settle();
    // Returns whether the waiting page opened, which tells a name that was sent from one that the
    // page refused by itself.
    const auto offer = [&](const std::string& name) {
        page->Owner()->GetComponentInChildren<InputField>()->SetText(name);
        Step();
        page->OnClickOK();
        Step();
        return static_cast<bool>(Page::Obj<PageWaiting>());
    };
    // None of these may reach the server: an empty name, one that is too short, and two that are
    // too long, one of them in wide Latin letters and one in Korean.
    for (const char* name : {"", "Al", "WWWWWWWWWWWWWW", "가나다라마바사아"}) EXPECT_FALSE(offer(name)) << name;
    StepSeconds(8);
    page->Owner()->GetComponentInChildren<InputField>()->SetText("Marlow");
    Step();
    ExpectWellDrawn("LobbyNickname");
    EXPECT_TRUE(offer("Marlow"));
    AwaitAnswer(EEventID::eNickCreate_REQ);
    Settle();
    // The request stands a default in for no country; the player's own flags show it, as the rankings do.
    EXPECT_EQ(AccountData::CountryCode(), "US");
}

// Adds nothing to NetLobby; its tests get the same setup but form a suite of their own, which can
// be selected by name.
class LobbyOffice : public NetLobby {};

TEST_F(LobbyOffice, TheFacebookPictureOffersAGuestToLinkTheAccount) {
    Enter(Tab::Office);
    const auto options = PageMgr::Add<PageOption>();
    Settle();
    options->ShowProfileList();
    Settle();
    const auto choices = options->Owner()->GetComponentInChildren<PageChangeProfileImg>()->Owner();
    // The list finds the picture by its id, wherever it stands, and the tap then goes through the
    // screen like a player's.
    Tap(PointToTap(choices->GetComponentInChildren<UIList>()->GetElt(UIEltProfileImg::FACEBOOK_ID)->Owner()));
    Settle();
    EXPECT_TRUE(Page::Obj<PageFacebookLinkage>());
    ExpectWellDrawn("LobbyFacebookPicture");
}

TEST_F(NetLobby, SendsACouponAgainUnlessTheServerRefusedIt) {
    Enter(Tab::Office);
    const auto board = Spawn("Coupon: { use: service/_CouponBoard }", Find("PageMain"))->GetComponent<CouponBoard>();
    board->Show();
    const auto offer = [&](const std::string& code) {
        board->Owner()->GetComponentInChildren<InputField>()->SetText(code);
        board->AcceptCouponNumber();
        // Must be read before the wait below, since Settle returns only once the waiting page has
        // closed.
        const bool sent = static_cast<bool>(PageWaiting::Live());
        AwaitAnswer(EEventID::eCouponEnter_REQ);
        Settle();
        return sent;
    };
    // An empty code is never sent. The unknown one is sent once and refused, and the same code is
    // then held back without a request.
    EXPECT_FALSE(offer(""));
    EXPECT_TRUE(offer("NOSUCH"));
    EXPECT_FALSE(offer("NOSUCH"));
    ExpectWellDrawn("LobbyCoupon");

    // A code whose request failed has not been refused, so it must go out again once the server
    // can be reached.
    SetReachable(false);
    EXPECT_TRUE(offer("UNSENT"));
    EXPECT_EQ(errors.Take("eCouponEnter_REQ"), 1);
    errors.Take("OnConnectResult");
    SetReachable(true);
    EXPECT_TRUE(offer("UNSENT"));
}

TEST_F(LobbyOffice, TheAffinityRepairEndsWhenItsRequestFails) {
    Enter(Tab::Office);
    // The office's own help talk has played by now; only the group of this test is to be repaired.
    AccountData::Tutorial::DeleteMemory(static_cast<int16_t>(DictTalkBox::idHelp_Affinity - 1));
    constexpr int16_t talk = 5;
    // Writes into the loaded table itself, past its const accessor, so that the office's own code
    // finds the added step. The step is unlocked by tutorial 5, which is completed next, while the
    // server still answers.
    auto& step = const_cast<DictAffinity&>(Data::Affinity()).m_dicAffinityRewardInfo[99].m_listEltInfo.emplace_back();
    step.m_byUnlockType = VDictAffinityRewardEltInfo::unlockedByTutorial;
    step.m_sUnlockID = talk;
    AccountData::Tutorial::SetComplete(talk);
    AwaitAnswer(EEventID::eTutorial_REQ);
    Settle();

    SetReachable(false);
    const auto office = Find("ContentOffice")->GetComponent<ContentOffice>();
    // Started only after the connection is cut, so the repair's request is bound to fail. The
    // handle shows whether the routine ended; the 0.2 seconds below give it frames in which to
    // notice the failure.
    const RoutineHandle repair = office->Start(ContentOffice::CheckUpdatableAffinity());
    AwaitAnswer(EEventID::eTutorial_REQ);
    StepSeconds(0.2f);
    EXPECT_FALSE(repair.IsRunning());
    // Its end asks for the crew's list, which cannot reach the server either.
    AwaitAnswer(EEventID::eAffinityList_REQ);
    // Exactly one error for each request also shows that neither was sent again and again after
    // failing.
    EXPECT_EQ(errors.Take("eTutorial_REQ"), 1);
    EXPECT_EQ(errors.Take("eAffinityList_REQ"), 1);
    errors.Take("OnConnectResult");
}

}  // namespace

namespace {

TEST_F(NetLobby, AHintBesideTheOfficesOpeningsKeepsOffTheTopBar) {
    Screen::SetDisplay(720, 1600, 80, 60);
    Enter(Tab::Office);
    const Ref<SceneObject> globe = Find("ContentOffice/Openings/WorldGrandPrix");
    globe->SetActive(true);
    AlarmBalloon::Show(globe, {STR::Get("UI_0823"), 2.5f});
    StepSeconds(0.5f);
    // Turns a height within the object into a screen height: share 0 is the lower edge and 1 the
    // upper. For a rect with y -50 and height 100, these are -50 and 50 before conversion.
    const auto screenY = [](Ref<SceneObject> object, float share) {
        const Rect rect = object->GetRect()->LocalRect();
        return Canvas::LocalToScreen(object, {rect.Center().x, rect.y + rect.height * share}).y;
    };
    const Ref<SceneObject> board = AlarmBalloon::GetAlaramBalloon()->Owner()->Find("Board/Content");
    // Screen y grows upwards, so the balloon's upper edge must not pass the bar's lower edge; half
    // a pixel is allowed for rounding.
    EXPECT_LE(screenY(board, 1), screenY(Find("Topbar"), 0) + 0.5f);
}

}  // namespace

namespace {

TEST_F(NetLobby, AMissionBannerAndItsTitleStandBelowTheRankedRacesCard) {
    Enter(Tab::Race);
    const Ref<SceneObject> card = Find("ContentRace/TalkBalloon");
    card->SetActive(true);
    // The alarm is raised directly, so no mission has to be achieved. The card was made active
    // just before, so that both are present together.
    Find("PageMain")->GetComponent<MissionAlarmChecker>()->Alarm(MissionAlarm::Style::Achieve, "Regular (1 / 3)");
    const Ref<SceneObject> title = Find("MissionAlarm/Band/Board/Achieve");
    const auto screenY = [](Ref<SceneObject> object, float share) {
        const Rect rect = object->GetRect()->LocalRect();
        return Canvas::LocalToScreen(object, {rect.Center().x, rect.y + rect.height * share}).y;
    };
    // From the moment the title shows, as it zooms in, until the banner has faded.
    for (int frame = 0; frame < 240 && title; ++frame, Step())
        if (title->GetComponent<Graphic>()->GetColor().a > 0)
            EXPECT_LT(screenY(title, 1), screenY(card, 0)) << "frame " << frame;
}

// The race tab tells of the chosen track in two lines under its name.
TEST_F(NetLobby, TheRaceTabsLineOnATrackLeavesNoWordAloneOnItsLastLine) {
    Enter(Tab::Race);
    // The tab's own text component is used, so each description is wrapped with the size and font
    // that players see.
    const Ref<Text> desc = Find("ContentRace/Board/Desc")->GetComponent<Text>();
    for (const NatCode language : {NatCode::English, NatCode::Korean, NatCode::Germany}) {
        // Must come before the descriptions are read, since Text() gives the words of the language
        // loaded at that moment.
        LoadShippedTexts(language);
        for (const auto& [id, track] : Data::Track().m_dicTrack) {
            desc->SetText(track.m_strDesc.Text());
            EXPECT_FALSE(LeavesItsLastWordAlone(*desc)) << EnumName(language) << " " << desc->GetText();
            EXPECT_FALSE(desc->Overflows()) << EnumName(language) << " " << desc->GetText();
        }
    }
    // The loaded texts are shared, so the default ones are put back once the last language is
    // done.
    LoadShippedTexts();
}

}  // namespace
