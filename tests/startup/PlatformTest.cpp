/*
 * Drives the platform facade and account linking with desktop services whose answers the tests
 * choose beforehand. The first group calls the facade, steps the world until the answer has been
 * handled, and looks at pages, logs and recorded calls. The second group logs a client in to
 * servers started by the fixture, walks through the message boxes as a player would, and then asks
 * the server over a separate connection which account an id belongs to.
 */
#include <gmock/gmock.h>

#include "account/AccountDataFriends.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataProfile.h"
#include "account/FriendInfo.h"
#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/assets/Content.h"
#include "engine/canvas/Text.h"
#include "net/LoginRequests.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "standin/Guest.h"
#include "standin/Servers.h"
#include "startup/AccountConnect.h"
#include "startup/DesktopServices.h"
#include "startup/PageLauncher.h"
#include "startup/TKPlugin.h"
#include "startup/TKPluginAndroid.h"
#include "support/TempFolder.h"
#include "ui/PageMsgBox.h"
#include "ui/PageTest.h"
#include "ui/PageWaiting.h"
#include "ui/widgets/UIButton.h"

using Platform::Desktop;

namespace {

using PlatformFacade = PageTest;

TEST_F(PlatformFacade, BecomesReadyLaterAndOnlyOnce) {
    const Ref<TKPlugin> facade = TKPlugin::Create();
    // The guest id reads "-" until the facade is ready, which takes a few frames.
    EXPECT_EQ(TKPlugin::GetGuestID(), "-");
    const Ref<TKPlugin> second = SceneObject::Create("Copy")->AddComponent<TKPlugin>();
    Step(2);
    EXPECT_TRUE(facade->finishIAP && facade->finishFB);
    EXPECT_GT(TKPlugin::GetGuestID().size(), 16u);
    // The copy has removed itself within two frames, leaving the first facade as the shared one.
    EXPECT_FALSE(second);
    EXPECT_EQ(TKPlugin::Obj(), facade);
}

TEST_F(PlatformFacade, ClosesTheWaitingPageWhenThereIsNothingToFinish) {
    // The shop has to sell, or the purchase would not get as far as the product names tried here.
    Desktop().billing.sells = true;
    for (const char* product : {"NoSuchProduct", "FixPack_1"}) {  // the second names no package the shop began
        PageMgr::Add<PageWaiting>();
        TKPlugin::IAP_Purchase(product, "5");
        Step(30);
        // A waiting page left open would block the player, so it must go even when the purchase
        // leads nowhere.
        EXPECT_FALSE(Page::Obj<PageWaiting>()) << product;
    }
    EXPECT_EQ(errors.Take("Invalid package uid : -1"), 1);
}

TEST_F(PlatformFacade, AddsToTheLeaderboardOnlyWhenSignedIn) {
    // Sent before the login and dropped: the final score is 1000 + 150 = 1150, without the 999.
    TKPlugin::SubmitLeaderBoardScore(999);
    Desktop().gameServices.accountToChoose = "g-1";
    TKPlugin::GS_Login();
    Step(2);
    EXPECT_EQ(AccountData::LoginUID, "g-1");
    for (const int spent : {1000, 150}) {
        TKPlugin::SubmitLeaderBoardScore(spent);
        Step(2);
    }
    EXPECT_THAT(Desktop().gameServices.scores, testing::ElementsAre(testing::Pair(testing::_, 1150)));
}

TEST_F(PlatformFacade, ADesktopWithNobodyToSignInIsNoFault) {
    std::vector<std::string> red;
    const Log::Tap tap([&](LogLevel, std::string_view line) {
        // Faults are written to the log in this colour, so an empty list means that none was
        // reported.
        if (line.find("#ff0000") != line.npos) red.emplace_back(line);
    });
    Desktop().gameServices.accountToChoose = std::nullopt;
    TKPlugin::GS_Login();
    Step(2);
    EXPECT_EQ(PageLauncher::externLoginError, PageLauncher::nobodySignedIn) << "the launcher still offers the chooser";
    EXPECT_THAT(red, testing::IsEmpty());
}

TEST_F(PlatformFacade, PagesThroughFriendsAndStoresNothingOfAMalformedAnswer) {
    Platform::DesktopFacebook& facebook = Desktop().facebook;
    facebook.userToChoose = "fb-1";
    TKPlugin::FB_Login();
    Step(2);
    // A sound answer with no friends but a next page, which gives the malformed answers below a
    // stored address they could damage.
    facebook.result = {.json = R"({"data": [], "paging": {"next": "page2"}})"};
    TKPlugin::FB_Friend();
    Step(2);
    EXPECT_EQ(facebook.lastGraphPath, "me/friends?limit=20&fields=id,name,picture.width(64).height(64)");

    // In turn: broken JSON, no data, data that is no list, an id that is a number, and paging that
    // is no object. The next address must survive them all, which the following request to page2
    // confirms.
    for (const char* malformed :
         {"[", "{}", R"({"data": 3})", R"({"data": [{"id": 7}]})", R"({"data": [], "paging": 1})"}) {
        facebook.result = {.json = malformed};
        TKPlugin::FB_NextFriend();
        Step(2);
        EXPECT_EQ(facebook.lastGraphPath, "page2");
        EXPECT_EQ(AccountData::FBNextFriendURL(), "page2") << malformed;
    }
}

TEST_F(PlatformFacade, HandsAPackageToTheInstallerOfItsSystemVersion) {
    Platform::DesktopActivity& activity = Desktop().activity;
    EXPECT_FALSE(TKPluginAndroid::Obj()->InstallApk("/data/temp.apk"));
    EXPECT_EQ(errors.Take("Install Error\n"), 1);

    activity.hasInstaller = true;
    // Android 7, API level 24, stopped apps from handing file addresses to one another. Level 23
    // thus gets the plain path, and level 24 an address from the file provider along with the
    // right to read it.
    for (const int level : {23, 24}) {
        activity.apiLevel = level;
        EXPECT_TRUE(TKPluginAndroid::Obj()->InstallApk("/data/temp.apk"));
    }
    EXPECT_EQ(activity.started.at(0).address, "file:///data/temp.apk");
    EXPECT_EQ(activity.started.at(0).package, "com.android.packageinstaller");
    EXPECT_THAT(activity.started.at(1).address, testing::HasSubstr(".fileprovider/"));
    EXPECT_TRUE(activity.started.at(1).grantReadPermission);
}

class NetAccountLinking : public PageTest {
protected:
    // The servers are a member and so already listen when this body runs, which makes their port
    // known.
    NetAccountLinking() { VNetClient::Obj().SetServerIPPort(StandIn::loopback, servers.ListeningOn().game); }
    // Runs before the members are destroyed, so the client lets go of its connection while the
    // servers still stand.
    ~NetAccountLinking() override { VNetClient::Clear(); }

    static bool Await(const std::function<bool()>& condition) {
        // The comma steps the world one frame before each check; without it no answer would be
        // handled.
        return Eventually([&] { return Step(), condition(); });
    }

    static void LogIn(ELoginType type, const std::string& id) {
        AccountData::SetLoginType(type);
        AccountData::LoginUID = id;
        LoginRequests::AccountLogin_REQ(id, type, "", "-", 0, "-");
        // Being logged in is not enough: a waiting page still open would lie over the boxes that
        // follow.
        ASSERT_TRUE(Await([] { return AccountData::LoggedIn() && !Page::Obj<PageWaiting>(); }));
    }

    /// Waits for a box with that text to stand still.
    static Ref<PageMsgBox> Box(const std::string& content) {
        const auto isShown = [&] {
            const Ref<PageMsgBox> box = Page::Obj<PageMsgBox>();
            return box && box->textContent->GetText() == content && !Page::Obj<PageWaiting>();
        };
        // Throwing ends the test here, since callers use the returned box without checking it.
        if (!Await(isShown)) throw std::runtime_error("No box says: " + content);
        StepSeconds(1);
        return Page::Obj<PageMsgBox>();
    }

    static void Press(Ref<UIButton> button) { Tap(CentreOf(button->Owner())); }

    void AgreeToLink(ELoginType type) {
        connect->Set(type, "that");
        Press(Box(STR::Get("UI_0699", "that"))->btnYes);
    }

    /// Logs in there, which makes an account when there is none.
    int32_t AccountOf(ELoginType type, const std::string& id) const {
        // Asks over a connection of its own, leaving the client's login alone. As an unknown id
        // gets a new account, a result equal to the client's account proves that the id was linked
        // to it.
        const auto ask = Guest::OverTcp(servers.ListeningOn().game);
        return ask({VEvent::Of(eAccountLogin_REQ, id, type)}).event.Read().Take<VAccountInfo>().m_nAccountUID;
    }

    // The folder comes before the servers that use it, so it is also destroyed after them.
    const TempFolder profile;
    const StandIn::Servers servers{profile.Path(), Content::Folder()};
    const Ref<AccountConnect> connect = SceneObject::Create("Starter")->AddComponent<AccountConnect>();
};

TEST_F(NetAccountLinking, MovesAGuestToGoogleAfterHeFirstBackedOut) {
    LogIn(ELoginType::Guest, "guest");
    Desktop().gameServices.accountToChoose = "g-1";
    connect->Set(ELoginType::Google, "that");
    Box(STR::Get("UI_0699", "that"));
    PressBack();
    StepSeconds(1);
    // Backing out of the box must leave the game services signed out, so that the second attempt
    // starts afresh.
    EXPECT_FALSE(TKPlugin::GS_IsConnected());

    AgreeToLink(ELoginType::Google);
    Box(STR::Get("UI_0700"));
    EXPECT_EQ(LocalSetting::GetInt(LSType::LogInType, 0), static_cast<int>(ELoginType::Google));
    EXPECT_EQ(AccountOf(ELoginType::Google, "g-1"), AccountData::AccountUID());
}

TEST_F(NetAccountLinking, LeavesAGuestAsHeWasWhenHeDeclinesToSwitch) {
    // Creates an account for this id beforehand, so that linking finds it in use and asks whether
    // to switch.
    AccountOf(ELoginType::Google, "taken");
    LogIn(ELoginType::Guest, "guest");
    Desktop().gameServices.accountToChoose = "taken";
    AgreeToLink(ELoginType::Google);
    Press(Box(STR::Get("UI_0701"))->btnNo);
    StepSeconds(1);

    // The chosen id must not stay behind as the login id, or the guest would next log in as
    // somebody else.
    EXPECT_EQ(AccountData::LoginUID, "guest");
    EXPECT_FALSE(TKPlugin::GS_IsConnected());
    EXPECT_EQ(AccountOf(ELoginType::Guest, "guest"), AccountData::AccountUID());
}

TEST_F(NetAccountLinking, LinksNoStaleIdWhenTheServicesNeedAnUpdate) {
    LogIn(ELoginType::Guest, "guest");
    Desktop().gameServices.availability = Platform::GameServices::Availability::NeedsUpdate;
    AgreeToLink(ELoginType::Google);
    StepSeconds(1);

    EXPECT_EQ(Desktop().gameServices.storePagesOpened, 1);
    EXPECT_FALSE(connect->IsConnectingAccount());
    // The login id is still the guest's when the sign-in fails. Had it been sent as a Google id,
    // this lookup would lead to the guest's account instead of a new one.
    EXPECT_NE(AccountOf(ELoginType::Google, "guest"), AccountData::AccountUID());
}

TEST_F(NetAccountLinking, AddsFacebookToAGooglePlayerAndTakesItsPicture) {
    LogIn(ELoginType::Google, "g-1");
    Desktop().facebook.userToChoose = "fb-1";
    // Set before linking, because the picture is requested as part of it.
    Desktop().facebook.result = {.json = R"({"picture": {"data": {"url": "http://127.0.0.1/me.png"}}})"};
    AgreeToLink(ELoginType::Facebook);
    Press(Box(STR::Get("UI_0745", STR::Get("UI_0528")))->btnConfirm);
    Press(Box(STR::Get("UI_0528") + " " + STR::Get("UI_0596"))->btnConfirm);

    EXPECT_TRUE(Await([] { return AccountData::ProfileURL() == "http://127.0.0.1/me.png"; }));
    // Facebook becomes a second way into the same account, while the player stays logged in
    // through Google.
    EXPECT_EQ(AccountData::LoginType(), ELoginType::Google);
    EXPECT_EQ(AccountOf(ELoginType::Facebook, "fb-1"), AccountData::AccountUID());
}

TEST_F(NetAccountLinking, AFacebookThatTheDeviceLacksSaysSoAndIsNoFault) {
    std::vector<std::string> red;
    const Log::Tap tap([&](LogLevel, std::string_view line) {
        if (line.find("#ff0000") != line.npos) red.emplace_back(line);
    });
    LogIn(ELoginType::Guest, "guest");
    Desktop().facebook.userToChoose = std::nullopt;
    AgreeToLink(ELoginType::Facebook);
    StepSeconds(1);

    std::string toasts;
    // With no message on screen the text stays empty and the first check below fails.
    if (const Ref<SceneObject> shown = SceneObject::FindInScenes("SystemMsg"))
        for (const Ref<Text> text : shown->GetComponentsInChildren<Text>()) toasts += text->PlainText() + "|";
    EXPECT_THAT(toasts, testing::HasSubstr("Facebook is offered on phones only."));
    // The specific reason must be shown in place of this other message about Facebook, not along
    // with it.
    EXPECT_THAT(toasts, testing::Not(testing::HasSubstr(STR::Get("UI_0526", STR::Get("UI_0528")))));
    EXPECT_THAT(red, testing::IsEmpty());
    EXPECT_FALSE(connect->IsConnectingAccount());
    EXPECT_EQ(AccountData::LoginType(), ELoginType::Guest);
}

}  // namespace
