/*
 * Implements the Facebook side of TKPlugin: login, the player's picture, pages of friends, and
 * invitations. A request goes out only through the platform's Facebook object, and its Result
 * comes back to an answer function, which reads the JSON through ReadAnswer so that malformed data
 * becomes an error text instead of an exception. What was read is then passed to AccountData, to a
 * game server request or to the launcher. Whether the launcher page exists decides where several
 * of the failures are reported.
 */
#include <nlohmann/json.hpp>

#include "account/AccountDataFriends.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataProfile.h"
#include "account/FriendInfo.h"
#include "data/LocalSetting.h"
#include "net/FriendRequests.h"
#include "net/LoginRequests.h"
#include "startup/AccountConnect.h"
#include "startup/PageLauncher.h"
#include "startup/PlatformServices.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"

namespace {

using Json = nlohmann::json;
using Result = Platform::Facebook::Result;
using Tolvenmark::ELoginType;

// Marks a profile address that a Facebook picture must not replace unless the change is forced.
constexpr std::string_view chosenPortraitPrefix = ">>";

Platform::Facebook& Facebook() { return Platform::Current().facebook; }
bool IsLaunching() { return static_cast<bool>(Page::Obj<PageLauncher>()); }

/// Gives the answer's error, or why `read` could not make sense of it; empty when all is well.
std::string ReadAnswer(const Result& result, const std::function<void(const Json&)>& read) {
    // The platform's own error takes precedence, and the JSON is then not looked at.
    if (!result.error.empty()) return result.error;
    // With exceptions off, unreadable text gives a discarded value, which is not an object and so
    // fails the next test.
    const Json answer = Json::parse(result.json, nullptr, /*allow_exceptions*/ false);
    if (!answer.is_object()) return "The answer is not a JSON object";
    try {
        // The readers may use `at` and typed conversions freely: a missing key or a wrong type
        // throws a Json exception, which is caught here and returned as text. Other exceptions
        // pass through.
        read(answer);
        return {};
    } catch (const Json::exception& failure) {
        return failure.what();
    }
}

void FB_OnLoginSuccess() {
    Log::Info("Facebook Login Success");
    // `value` throws if there is no token, so callers have to test FB_IsLoggedIn first.
    const auto [userID, token] = Facebook().CurrentToken().value();
    // The same login serves two purposes. With nobody logged in, the token becomes the game's
    // credentials, stored before the launcher is told; with an account that is being connected, it
    // goes to AccountConnect. In the remaining case the account is left as it is.
    if (!AccountData::LoggedIn()) {
        LocalSetting::SetInt(LSType::LogInType, static_cast<int>(ELoginType::Facebook));
        AccountData::LoginUID = userID;
        AccountData::LoginAccessToken = token;
        AccountData::SetLoginType(ELoginType::Facebook);
    } else if (AccountConnect::obj && AccountConnect::obj->IsConnectingAccount()) {
        AccountConnect::obj->SetFBLoginResult(userID, token);
    }
    PageLauncher::EndExternLogin("");
}

void OnLoginAnswer(const Result& result) {
    PageMgr::Remove<PageMsgBox>();
    const bool failed = !result.error.empty();
    // An answer without an error is not yet a login, because a player who cancels may cause none;
    // the token decides. That leaves three endings below: not offered, failed, and cancelled.
    if (!failed && TKPlugin::FB_IsLoggedIn()) return FB_OnLoginSuccess();
    // The player has been told why, and nothing went wrong.
    if (result.unoffered) return PageLauncher::EndExternLogin(std::string(PageLauncher::unofferedHere));
    // While the launcher is up it gets the reason through EndExternLogin alone; elsewhere the
    // player is shown a message as well.
    if (!IsLaunching()) SystemMsg::Add(failed ? "UI_0526" : "UI_0566", STR::Get(failed ? "UI_0528" : "UI_0584"));
    PageLauncher::EndExternLogin(failed ? result.error : "Cancel login by user");
}

// Both sizes come from the one argument: me?fields=picture.height(64).width(64).
std::string PictureQuery() { return fmt::format("me?fields=picture.height({0}).width({0})", TKPlugin::PICTURE_SIZE); }

/// Gives the error, if there is one.
std::string ReadPicture(const Result& result, std::optional<std::string>& address) {
    return ReadAnswer(result, [&](const Json& answer) {
        // The address stays unset if the answer has no picture, and is an empty string if the
        // picture has no url. A picture without data is an error.
        if (answer.contains("picture")) address = answer.at("picture").at("data").value("url", "");
    });
}

void OnPictureAnswer(bool forceChange, const Result& result) {
    std::optional<std::string> address;
    const std::string error = ReadPicture(result, address);
    // The order matters: after an error the address is unset too, and would otherwise be reported
    // as a missing picture. An empty address is passed over, and so is a profile with the chosen
    // prefix unless forceChange is set.
    if (!error.empty()) {
        if (IsLaunching()) PageLauncher::EndExternLogin("My Picture Error: " + error);
        Log::Warning("FB_MyPicture Error: {}", error);
    } else if (!address) {
        if (IsLaunching()) PageLauncher::EndExternLogin("Does Not Include Facebook PictureURL");
    } else if (!address->empty() && (forceChange || !AccountData::ProfileURL().starts_with(chosenPortraitPrefix))) {
        Tolvenmark::LoginRequests::FacebookProfileURLChange_REQ(*address);
    }
}

FBFriendDataInfo ReadFriendsPage(const Json& answer) {
    FBFriendDataInfo page;
    // Taking the array by reference throws if `data` is not a list. A friend without an id, name
    // or picture address throws as well, which rejects the whole page rather than dropping one
    // entry.
    for (const Json& entry : answer.at("data").get_ref<const Json::array_t&>())
        page.listFriend.push_back(std::make_shared<FBFriendInfo>(FBFriendInfo{
            .strID = entry.at("id"),
            .strName = entry.at("name"),
            .strPictureURL = entry.at("picture").at("data").at("url"),
        }));
    // Paging is optional, as are its two links: a first page has no previous and a last page no
    // next, and each then becomes an empty string.
    const Json paging = answer.value("paging", Json::object());
    page.strPreviousURL = paging.value("previous", "");
    page.strNextURL = paging.value("next", "");
    return page;
}

void OnFriendsAnswer(const Result& result) {
    if (result.cancelled) {
        SystemMsg::Add("UI_0566", STR::Get("UI_0564"));
        return PageMgr::Remove<PageWaiting>();
    }
    FBFriendDataInfo page;
    // The page is assigned only after ReadFriendsPage has returned, so a failed read leaves no
    // half-filled list.
    const std::string error = ReadAnswer(result, [&](const Json& answer) { page = ReadFriendsPage(answer); });
    if (!error.empty()) {
        Log::Warning("FB_Friend Error: {}", error);
        return PageMgr::Remove<PageWaiting>();
    }
    std::vector<std::string> ids;
    for (const auto& person : page.listFriend) ids.push_back(person->strID);
    AccountData::SetFBFriendData(page, ids);
}

void RequestFriendsPage(const std::string& path) {
    // An empty path means that there is no such page, so the call does nothing.
    if (TKPlugin::FB_IsLoggedIn() && !path.empty()) Facebook().GraphGet(path, OnFriendsAnswer);
}

void OnInviteAnswer(const Result& result) {
    if (result.cancelled) {
        SystemMsg::Add("UI_0566", STR::Get("UI_0565"));
        return PageMgr::Remove<PageWaiting>();
    }
    std::istringstream recipients;
    // A missing `to` is read as an empty string, which yields no ids below and so no request.
    const std::string error = ReadAnswer(result, [&](const Json& answer) { recipients.str(answer.value("to", "")); });
    if (!error.empty()) return Log::Warning("FB_Invite(APPInvite): {}", error);

    std::vector<std::string> ids;
    // Splits the recipients at the commas: 12,34 gives the ids 12 and 34.
    for (std::string id; std::getline(recipients, id, ',');) ids.push_back(id);
    if (!ids.empty()) Tolvenmark::FriendRequests::FacebookInvite_REQ(ids);
}

}  // namespace

void TKPlugin::FB_Init() {
    // FB_Init is called from OnCreate, and finishFB turns true only here, once the SDK reports
    // that it is ready; the app is activated after that.
    const auto onInitComplete = [this] {
        finishFB = true;
        Log::Info("FB.Init completed: Is user logged in? {}", FB_IsLoggedIn());
        Facebook().ActivateApp();
    };
    Facebook().Init(onInitComplete, [](bool gameShowing) { Log::Info("Is game showing? {}", gameShowing); });
}

bool TKPlugin::FB_IsLoggedIn() { return Facebook().CurrentToken().has_value(); }
std::string TKPlugin::FB_UserID() { return FB_IsLoggedIn() ? Facebook().CurrentToken()->userID : ""; }

void TKPlugin::FB_Login() {
    // A token that is still held ends the login at once, without asking the player again.
    if (FB_IsLoggedIn()) return FB_OnLoginSuccess();
    Facebook().LogIn({"public_profile", "email", "user_friends"}, OnLoginAnswer);
}

void TKPlugin::FB_Logout() {
    if (FB_IsLoggedIn()) Facebook().LogOut();
}

void TKPlugin::FB_MyPicture(bool forceChange) {
    if (!FB_IsLoggedIn()) return;
    // Binding puts forceChange in front of the result that GraphGet supplies later.
    Facebook().GraphGet(PictureQuery(), std::bind_front(OnPictureAnswer, forceChange));
}

void TKPlugin::FB_FindPicture(std::function<void(const std::string& address)> onFound) {
    // The callback is moved into the lambda because the answer comes after this call has returned.
    // An error is dropped here, so onFound is simply not called.
    Facebook().GraphGet(PictureQuery(), [onFound = std::move(onFound)](const Result& result) {
        std::optional<std::string> address;
        ReadPicture(result, address);
        if (address && !address->empty()) onFound(*address);
    });
}

void TKPlugin::FB_Friend() {
    // Without a token this call only starts the login; the friends are requested by a call made
    // once there is one.
    if (!FB_IsLoggedIn()) return FB_Login();
    // The first page is asked for as
    // me/friends?limit=20&fields=id,name,picture.width(64).height(64); further pages use the links
    // that came with an answer.
    RequestFriendsPage(fmt::format("me/friends?limit={0}&fields=id,name,picture.width({1}).height({1})",
                                   FRIEND_LIMIT_COUNT, PICTURE_SIZE));
}

void TKPlugin::FB_PreviousFriend() { RequestFriendsPage(AccountData::FBPreviousFriendURL()); }
void TKPlugin::FB_NextFriend() { RequestFriendsPage(AccountData::FBNextFriendURL()); }

void TKPlugin::FB_Invite() {
    if (!FB_IsLoggedIn()) return FB_Login();
    Facebook().AppRequest(STR::Get("UI_0565"), STR::Get("UI_0565"), OnInviteAnswer);
}
