#include "lobby/ContentOffice.h"

#include "account/AccountDataAffinity.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataServices.h"
#include "account/AccountDataStory.h"
#include "account/AffinityStory.h"
#include "account/PostManager.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "net/AccountRequests.h"
#include "net/AffinityRequests.h"
#include "net/MailRequests.h"
#include "net/MissionRequests.h"
#include "net/RequestState.h"
#include "startup/AccountConnect.h"
#include "startup/AppSetting.h"
#include "startup/PageLauncher.h"
#include "startup/PlatformServices.h"
#include "startup/TKPlugin.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "wire/AccountRecords.h"
#include "wire/EEventID.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ContentOffice, ContentBase);

namespace {

using NpcRows = KeyedRows<int16_t, VDictAffinityRewardInfo>;

/// The talk groups that unlock a character of whom the account has no record.
std::vector<int16_t> GroupsWithoutRecord(const NpcRows& npcs) {
    std::vector<int16_t> groups;
    for (const auto& [npcID, row] : npcs) {
        if (AccountData::GetAffinityNpcInfo(npcID)) continue;
        const auto& steps = row.m_listEltInfo;
        const auto unlock = std::ranges::find_if(steps, [](const auto& step) { return step.m_sUnlockID > 0; });
        if (unlock != steps.end()) groups.push_back(unlock->m_sUnlockID);
    }
    return groups;
}

/// The reply clears the flag. A request that fails, or was never made, has none.
Routine WaitForRepair(EEventID request) {
    AffinityStory::CheckUpdatableAffinity = true;
    co_await Until([request] {
        return !AffinityStory::CheckUpdatableAffinity ||
               RequestState::GetEvtState(request) != RequestState::EEvtState::eSendReq;
    });
    AffinityStory::CheckUpdatableAffinity = false;
}

/// Keeps touches from the game until the platform's screen has come and gone.
Routine CoverWhileShown(Platform::GameServices::Screen screen) {
    PageMgr::Add<PageEmptyMsg>();
    co_await NextFrame();
    co_await NextFrame();
    Platform::Current().gameServices.ShowScreen(screen, [] { PageMgr::Remove<PageEmptyMsg>(); });
}

}  // namespace

void ContentOffice::Describe(Type<ContentOffice>& type) {
    type.Field("officeExtraTop", &ContentOffice::officeExtraTop);
    type.Field("officeExtraBottom", &ContentOffice::officeExtraBottom);
    type.Field("objExternLoginItem", &ContentOffice::objExternLoginItem);
    type.Field("uilistExternLogin", &ContentOffice::uilistExternLogin);
    type.Field("uilistOpenContentAlarm", &ContentOffice::uilistOpenContentAlarm);
    type.Field("objBtnAffinity", &ContentOffice::objBtnAffinity);
    type.Operation("SendPostList", &ContentOffice::SendPostList);
    type.Operation("SendMissionList", &ContentOffice::SendMissionList);
    type.Operation("SendEventList", &ContentOffice::SendEventList);
    type.Operation("SendAffinityList", &ContentOffice::SendAffinityList);
    type.Operation("OpenPageCustomer", &ContentOffice::OpenPageCustomer);
    type.Operation("OpenPageOption", &ContentOffice::OpenPageOption);
    type.Operation("ShowExternAchievementsUI", &ContentOffice::ShowExternAchievementsUI);
    type.Operation("ShowExternLeaderBoardUI", &ContentOffice::ShowExternLeaderBoardUI);
}

void ContentOffice::OnBegin() {
    Set();
    if (AppSetting::longHeight) {
        officeExtraTop->SetActive(true);
        officeExtraBottom->SetActive(true);
    }
    uilistExternLogin->SetBuiltIn({});
    objExternLoginItem->SetActive(AccountData::LoginType() == ELoginType::Google);
    uilistOpenContentAlarm->SetBuiltIn({});
    adjustExternLogin();
    isSet = true;
}

void ContentOffice::OnActivate() {
    if (!isSet) return;
    BroadCaster::OnChangeOfficeGPAlarm.Raise();
    adjustExternLogin();
}

void ContentOffice::adjustExternLogin() {
    const UIList& list = *uilistExternLogin;
    const auto shown = static_cast<float>(list.Owner()->GetComponentsInChildren<UIElt>().size());
    const float width =
        list.GetPadding().left + list.GetPadding().right + shown * list.CellSize().x + (shown - 1) * list.Spacing().x;
    list.GetRect()->SetWidth(shown > 0 ? width : 0);
}

void ContentOffice::StartPage() {
    if (objBtnAffinity)
        UIEnabler::Set(objBtnAffinity, AccountData::IsOverReqLevelOpenAffinity(), /*exceptButton*/ true);
}

void ContentOffice::SendPostList() {
    if (CheckScreen("PagePostBox")) MailRequests::PostList_REQ(AccountData::PostMgr().GetMaxPostUID());
}

void ContentOffice::SendMissionList() {
    if (CheckScreen("PageQuest")) MissionRequests::MissionList_REQ();
}

void ContentOffice::SendEventList() {
    if (CheckScreen("PageEvent")) AccountRequests::OnEventList_REQ();
}

void ContentOffice::SendAffinityList() {
    if (!AccountData::IsOverReqLevelOpenAffinity())
        return SystemMsg::Add("UI_0833", Data::Static().m_sReqLevel_OpenAffinity);
    if (!CheckScreen("PageAffinity")) return;
    repairing.Stop();
    repairing = Start(CheckUpdatableAffinity());
}

Routine ContentOffice::CheckUpdatableAffinity() {
    for (const int16_t group : GroupsWithoutRecord(Data::Affinity().GetAffinityTutorialUnlockNPCDic())) {
        if (!AccountData::Tutorial::CheckCompleted(group)) continue;
        AccountData::Tutorial::SetComplete(group);
        co_await WaitForRepair(EEventID::eTutorial_REQ);
    }
    for (const int16_t group : GroupsWithoutRecord(Data::Affinity().GetAffinityStoryUnlockNPCDic())) {
        if (!AccountData::Story::CheckCompleted(group)) continue;
        AccountData::Story::StartStory(group, /*forUpdateUnlock*/ true);
        co_await WaitForRepair(EEventID::eAffinityStory_REQ);
    }
    AffinityRequests::AffinityList_REQ();
}

void ContentOffice::OnShowAffinityPage() { AffinityRequests::AffinityList_REQ(); }

void ContentOffice::OpenPageCustomer() {
    if (CheckScreen("PageCustomer")) PageMgr::AddAsync("PageCustomer", /*itsPage*/ true, {});
}

void ContentOffice::OpenPageOption() {
    if (CheckScreen("PageOption")) PageMgr::AddAsync("PageOption", /*itsPage*/ true, {});
}

void ContentOffice::ShowGameService(Platform::GameServices::Screen screen) {
    if (!TKPlugin::GS_IsConnected()) {
        const std::string login = PageLauncher::GetLoginTypeStr(ELoginType::Google);
        return Owner()->GetOrAddComponent<AccountConnect>()->Set(ELoginType::Google, login, STR::Get("UI_0857", login),
                                                                 /*passCheckType*/ true);
    }
    Platform::Current().gameServices.PrepareScreen(
        screen, [self = Ref<ContentOffice>(this), screen](const std::string& error) {
            const char* name = screen == Platform::GameServices::Screen::Achievements ? "Achievements" : "Leaderboards";
            if (!error.empty()) return Log::Warning("Failed to Get {} Intent {}", name, error);
            if (self) self->Start(CoverWhileShown(screen));
        });
}
