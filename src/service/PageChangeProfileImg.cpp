/*
 * Lets the player choose a portrait or the Facebook picture as profile image. Opening the page
 * builds the rows and marks the choice in use; picking the Facebook row without a login starts
 * linking or login, and ChangeProfile sends the selected row. A portrait is sent as its number
 * behind a prefix and the Facebook picture as its address, and CurrentChoice tells the two forms
 * apart.
 */
#include "service/PageChangeProfileImg.h"
#include "account/AccountDataProfile.h"
#include "net/LoginRequests.h"

#include <charconv>

#include "data/Data.h"
#include "data/DictNpc.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "service/PageFacebookLinkage.h"
#include "startup/AccountConnect.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "wire/AccountRecords.h"

REGISTER_COMPONENT(UIEltProfileImg, UIElt);
REGISTER_COMPONENT(PageChangeProfileImg, PopupWindow);

namespace {

constexpr std::string_view PortraitPrefix = ">>";

int64_t CurrentChoice() {
    const std::string& profile = AccountData::ProfileURL();
    // A profile held as an address is marked as the Facebook row only during a Facebook login;
    // otherwise row 0 is marked.
    if (UIEltBase::IsUrl(profile)) return TKPlugin::FB_IsLoggedIn() ? UIEltProfileImg::FACEBOOK_ID : 0;
    int64_t id = 0;
    // The digits follow the prefix, so ">>12" gives 12; digits that do not parse leave 0.
    if (!profile.empty()) std::from_chars(profile.data() + PortraitPrefix.size(), profile.data() + profile.size(), id);
    return id;
}

}  // namespace

void UIEltProfileImg::Describe(Type<UIEltProfileImg>& type) { type.Field("imgProfile", &UIEltProfileImg::imgProfile); }

void UIEltProfileImg::Set() {
    if (profile_id != FACEBOOK_ID) return SetProfile(imgProfile, profile_id);
    if (!TKPlugin::FB_IsLoggedIn()) return SetIcon(imgProfile, "ProfileFacebook");
    _facebook_picture();
}

// Facebook answers only with a picture that it names; an error or an answer without one leaves the row as it is.
void UIEltProfileImg::_facebook_picture() {
    TKPlugin::FB_FindPicture([row = Ref<UIEltProfileImg>(this)](const std::string& address) {
        // The answer may come after the page has removed its rows, so the reference is tested
        // first.
        if (row) row->_facebook_pictureCallback(address);
    });
}

void UIEltProfileImg::_facebook_pictureCallback(const std::string& address) {
    if (address.empty()) return;
    fb_pictureURL = address;
    SetProfile(imgProfile, address);
}

void PageChangeProfileImg::Describe(Type<PageChangeProfileImg>& type) {
    type.Field("npc", &PageChangeProfileImg::npc).Operation("ChangeProfile", &PageChangeProfileImg::ChangeProfile);
}

void PageChangeProfileImg::OnActivate() {
    PopupWindow::OnActivate();
    std::vector<int16_t> choices = Data::Npcs().GetNpcIDList(/*include_zero*/ true);
    // Inserting at the second place needs a list that is not empty, hence the zero entry: the
    // order is 0, Facebook, then the rest.
    choices.insert(choices.begin() + 1, UIEltProfileImg::FACEBOOK_ID);
    npc->Set(choices, [this](int64_t uid) { _select_elt(uid); }, selectID);
    // CurrentChoice gives the Facebook row only while logged in, so marking it cannot set off a
    // login through `_select_elt`.
    selectID = CurrentChoice();
    npc->SelectElt(selectID);
}

void PageChangeProfileImg::OnDeactivate() {
    PopupWindow::OnDeactivate();
    if (npc) npc->RemoveAllElt(/*immediately*/ true);
}

void PageChangeProfileImg::_select_elt(int64_t uid) {
    if (uid != UIEltProfileImg::FACEBOOK_ID || TKPlugin::FB_IsLoggedIn()) return;
    // An account without a Facebook id is offered the link; one that has an id only needs to log
    // in.
    if (AccountData::FacebookUID().empty()) {
        PageMgr::Add<PageFacebookLinkage>();
    } else {
        Owner()->GetOrAddComponent<AccountConnect>()->Set(Tolvenmark::ELoginType::Facebook, STR::Get("UI_0528"));
    }
}

void PageChangeProfileImg::ChangeProfile() {
    const int64_t id = npc->GetSelectedID();
    const auto row = npc->GetSelectedElt();
    if (!row) return;
    if (id != UIEltProfileImg::FACEBOOK_ID)
        return Tolvenmark::LoginRequests::FacebookProfileURLChange_REQ(fmt::format("{}{}", PortraitPrefix, id));
    if (!TKPlugin::FB_IsLoggedIn()) return;
    const std::string& address = row->GetComponent<UIEltProfileImg>()->FB_URL();
    // The address is filled by the picture's callback, so an early press finds it empty and sends
    // nothing.
    if (address.empty()) return SystemMsg::Add("UI_0641");
    Tolvenmark::LoginRequests::FacebookProfileURLChange_REQ(address);
}
