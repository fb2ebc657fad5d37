/*
 * Shows the rows that fit the store and the current login, and turns the page's buttons into
 * account and support actions. OnCreate fills the two login tables that ShowLogins and
 * OnLinkFacebook read, so it has to run before them; OnBegin then lays out the page and listens
 * for the coupon broadcast until OnDispose. Linking is handed to an AccountConnect component on
 * the page's own object. Logging out runs in stages, from the question box through LogOut to
 * WaitForLogOut, which ends in a restart.
 */
#include "service/PageCustomer.h"
#include "net/AccountRequests.h"

#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataProfile.h"
#include "account/AccountDataRecord.h"
#include "account/AccountDataServers.h"
#include "account/GameServerInfo.h"
#include "data/STR.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Text.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "service/CouponBoard.h"
#include "service/PageFacebookLinkage.h"
#include "service/PageHelp.h"
#include "service/PageWithDrawal.h"
#include "startup/AccountConnect.h"
#include "startup/BundlePath.h"
#include "startup/PageLauncher.h"
#include "startup/TKPlugin.h"
#include "startup/VersionUpdater.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/widgets/UIButton.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageCustomer, Page);

namespace {

constexpr std::string_view productCode = "cindervault";

bool IsIosStore() { return BundlePath::eSTORE == EStore::IOS; }

/// Everything but the unreserved characters is escaped, so that no value can add a key of its own.
std::string EscapeForAddress(std::string_view value) {
    std::string escaped;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values.
    // "a&b=1" becomes "a%26b%3D1", and the two UTF-8 bytes of "é" become "%C3%A9".
    for (const unsigned char letter : value) {
        if (std::isalnum(letter) || letter == '-' || letter == '_' || letter == '.' || letter == '~') {
            escaped += static_cast<char>(letter);
        } else {
            escaped += fmt::format("%{:02X}", letter);
        }
    }
    return escaped;
}

// A row whose rect is not bound is skipped, so the callers need not test for it.
void ShowRect(Ref<RectTransform> rect, bool show) {
    if (rect) rect->Owner()->SetActive(show);
}

}  // namespace

void PageCustomer::Describe(::Type<PageCustomer>& type) {
    type.Field("rtGuestLink", &PageCustomer::rtGuestLink)
        .Field("rtGoogleLink", &PageCustomer::rtGoogleLink)
        .Field("rtGameCenterLink", &PageCustomer::rtGameCenterLink)
        .Field("rtFacebookLink", &PageCustomer::rtFacebookLink)
        .Field("rtAlreadyLink", &PageCustomer::rtAlreadyLink)
        .Field("rtGoogleLogIn", &PageCustomer::rtGoogleLogIn)
        .Field("rtGameCenterLogIn", &PageCustomer::rtGameCenterLogIn)
        .Field("rtFaceBookLogIn", &PageCustomer::rtFaceBookLogIn)
        .Field("rtLogOut", &PageCustomer::rtLogOut)
        .Field("rtCustomer", &PageCustomer::rtCustomer)
        .Field("rtAccountWithDraw", &PageCustomer::rtAccountWithDraw)
        .Field("textLogIn", &PageCustomer::textLogIn)
        .Field("gridCustomer", &PageCustomer::gridCustomer)
        .Field("btnCoupon", &PageCustomer::btnCoupon)
        .Field("boardCoupon", &PageCustomer::boardCoupon)
        .Field("textGoogleLogin", &PageCustomer::textGoogleLogin)
        .Field("textGoogleLink", &PageCustomer::textGoogleLink);
    type.Operation("OnLinkGoogle", &PageCustomer::OnLinkGoogle)
        .Operation("OnLinkGameCenter", &PageCustomer::OnLinkGameCenter)
        .Operation("OnLinkFacebook", &PageCustomer::OnLinkFacebook)
        .Operation("OnClickLogOut", &PageCustomer::OnClickLogOut)
        .Operation("OnClickNotice", &PageCustomer::OnClickNotice)
        .Operation("OnClickRequests", &PageCustomer::OnClickRequests)
        .Operation("OnClickHelp", &PageCustomer::OnClickHelp)
        .Operation("OnClickCoupon", &PageCustomer::OnClickCoupon)
        .Operation("OnClickAccountWithDraw", &PageCustomer::OnClickAccountWithDraw);
}

void PageCustomer::OnCreate() {
    Page::OnCreate();
    // Both maps are keyed by the login type cast to uint8_t, and a lookup must cast the same way.
    // Guest and None have no entry: they match no row and find no name.
    dicLogIn = {{static_cast<uint8_t>(ELoginType::Google), rtGoogleLogIn},
                {static_cast<uint8_t>(ELoginType::GameCenter), rtGameCenterLogIn},
                {static_cast<uint8_t>(ELoginType::Facebook), rtFaceBookLogIn}};
    dicLogInName = {{static_cast<uint8_t>(ELoginType::Google), STR::Get("UI_0527")},
                    {static_cast<uint8_t>(ELoginType::GameCenter), STR::Get("UI_0710")},
                    {static_cast<uint8_t>(ELoginType::Facebook), STR::Get("UI_0528")}};
    textGoogleLogin->SetText(STR::Get("UI_0527") + "\n" + STR::Get("UI_0890"));
    textGoogleLink->SetText(STR::Get("UI_0527") + "\n" + STR::Get("UI_0891"));
    // The board stays hidden until OnClickCoupon shows it.
    boardCoupon->Owner()->SetActive(false);
}

void PageCustomer::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnRemoveCoupon.Add(this, [this] { boardCoupon->Close(); });
    LayOutForStore();
    ShowLogins();
}

void PageCustomer::OnDispose() {
    // The callback holds this page's pointer, so it must be gone before the page is, or a later
    // broadcast would call into a disposed page.
    BroadCaster::OnRemoveCoupon.RemoveOwner(this);
    Page::OnDispose();
}

void PageCustomer::LayOutForStore() {
    const bool ios = IsIosStore();
    // Only the iOS store can hide the coupon button, and only while the account data does not ask
    // for it.
    const bool couponShown = !ios || AccountData::ShowCouponBtn_IOS();
    btnCoupon->Owner()->SetActive(couponShown);
    if (ios && AccountData::LoginType() == ELoginType::GameCenter) ShowRect(rtLogOut, false);
    ShowRect(rtGameCenterLink, ios);
    ShowRect(rtGoogleLink, !ios);
    if (couponShown) return;
    // Closes the gap that the hidden coupon row leaves. The block must shrink before its height is
    // read: at y -100 with a height of 300 cut to 240, the withdrawal row goes to -100 - 240 - 5 =
    // -345. The cut is taken from the present size, so running this twice on one page would take
    // off 120.
    rtCustomer->SetSizeDelta({rtCustomer->SizeDelta().x, rtCustomer->SizeDelta().y - COUPON_ROW_HEIGHT});
    const Vector2 block = rtCustomer->AnchoredPosition();
    rtAccountWithDraw->SetAnchoredPosition(
        {rtAccountWithDraw->AnchoredPosition().x, block.y - rtCustomer->Height() - WITHDRAW_GAP});
}

void PageCustomer::ShowLogins() {
    const ELoginType login = AccountData::LoginType();
    const bool guest = login == ELoginType::Guest;
    ShowRect(rtGuestLink, guest);
    ShowRect(rtAlreadyLink, !guest);
    // A login type without a row of its own hides all three rows.
    for (const auto& [type, row] : dicLogIn) ShowRect(row, type == static_cast<uint8_t>(login));
    // A guest leaves here, so the text about the server and login name is written for the other
    // types only.
    if (guest) return UIEnabler::Set(rtGoogleLink->Owner(), false, /*exceptButton*/ true);

    // The text must be written even when something is unknown: a missing server or an unlisted
    // login type puts an empty string in its place.
    const auto name = dicLogInName.find(static_cast<uint8_t>(login));
    const auto server = AccountData::GetSelectedServerInfo();
    textLogIn->SetText(STR::Get("UI_0738", server ? server->Name : "", name == dicLogInName.end() ? "" : name->second));
    // This has to follow the general text, which it replaces when the player's login is Google but
    // the plugin reports no connection.
    if (login == ELoginType::Google && !TKPlugin::GS_IsConnected()) {
        UIEnabler::Set(rtGoogleLogIn->Owner(), false);
        textLogIn->SetText(STR::Get("UI_0857", dicLogInName.at(static_cast<uint8_t>(ELoginType::Google))));
    }
}

void PageCustomer::LinkWith(ELoginType type, const std::string& message) {
    // Reusing the component keeps repeated clicks from adding a second AccountConnect to the page.
    Owner()->GetOrAddComponent<AccountConnect>()->Set(type, message, "", /*passCheckType*/ false);
}

void PageCustomer::OnLinkGoogle() { LinkWith(ELoginType::Google, STR::Get("UI_0527")); }
void PageCustomer::OnLinkGameCenter() { LinkWith(ELoginType::GameCenter, STR::Get("UI_0710")); }

// There are three outcomes: nothing when Facebook is already logged in, the linkage page when the
// account has no Facebook ID yet, and a direct link when it has one.
void PageCustomer::OnLinkFacebook() {
    if (TKPlugin::FB_IsLoggedIn()) return;
    if (AccountData::FacebookUID().empty()) return void(PageMgr::Add<PageFacebookLinkage>());
    LinkWith(ELoginType::Facebook, dicLogInName.at(static_cast<uint8_t>(ELoginType::Facebook)));
}

void PageCustomer::OnClickLogOut() {
    // Logging out waits for the player's yes; if the box cannot be added, nothing happens.
    if (const auto box = PageMgr::Add<PageMsgBox>()) box->SetYesNo("UI_0696", "UI_0697", [this] { LogOut(); });
}

// The disconnection is requested first, then awaited in a routine, so the waiting page can be
// shown in the meantime.
void PageCustomer::LogOut() {
    PageLauncher::ExternLogOut();
    AccountData::SetLoginType(ELoginType::None);
    PageMgr::Add<PageWaiting>();
    Start(WaitForLogOut());
}

Routine PageCustomer::WaitForLogOut() {
    // Either sign is enough to go on: the launcher no longer waits for a disconnection, or the
    // plugin is no longer connected. The routine holds only while both still stand.
    co_await Until([] { return !PageLauncher::waitDisconnect || !TKPlugin::GS_IsConnected(); });
    TKPlugin::FB_Logout();
    // The restart comes last, after the Facebook session is closed too.
    AccountConnect::Restart(/*requireAppRestart*/ true);
}

void PageCustomer::OnClickNotice() { AccountRequests::OnNoticeGet_REQ(); }

std::string PageCustomer::RequestAddress() {
    const Device& device = Device::Current();
    // An array of pairs keeps the parameters in written order, which a map would sort by key. With
    // database index 3 and account 12345, consultCn is "3|12345" and goes out as "3%7C12345". The
    // game version is empty while there is no VersionUpdater.
    const std::pair<std::string_view, std::string> query[] = {
        {"gameCode", std::string(productCode)},
        {"consultCn", fmt::format("{}|{}", AccountData::DBIdx(), AccountData::AccountUID())},
        {"consultUserPinId", AccountData::Nick()},
        {"device", device.model},
        {"osType", device.operatingSystem},
        {"osVersion", device.operatingSystemFamily},
        {"gameVersion", VersionUpdater::obj ? VersionUpdater::curApkVerStr() : ""},
    };
    std::string address = Settings::Current().customerServiceUrl;
    // The first parameter follows '?' and the rest '&', so the address in the settings must not
    // carry a query of its own. Only the values are escaped, as the keys are plain letters.
    char separator = '?';
    for (const auto& [key, value] : query) {
        address += fmt::format("{}{}={}", separator, key, EscapeForAddress(value));
        separator = '&';
    }
    return address;
}

void PageCustomer::OnClickRequests() {
    const std::string address = RequestAddress();
    Log::Info("PageCustomer url : {}", address);
    Device::OpenAddress(address);
}

void PageCustomer::OnClickHelp() { PageMgr::Add<PageHelp>(); }
void PageCustomer::OnClickCoupon() { boardCoupon->Show(); }

void PageCustomer::OnClickAccountWithDraw() {
    // The page serves more than one purpose, so it must be told which one right after it is added.
    if (const auto page = PageMgr::Add<PageWithDrawal>()) page->Set(PageWithDrawal::EType::EAccountWithDraw);
}
