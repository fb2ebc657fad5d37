#include "social/PagePostBox.h"

#include "account/AccountDataServices.h"
#include "account/PostManager.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictReward.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "net/MailRequests.h"
#include "net/RequestState.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PagePostBox, Page);
REGISTER_COMPONENT(UIEltPost, UIEltSlide);

namespace {

/// The panel's sender line, receive button and margins around its content.
constexpr float panelFrame = 190;
/// The row of attached items.
constexpr float panelItems = 74;
/// The rows show whole minutes, so a second is as fine as the count-down needs.
constexpr float countDownSeconds = 1;

PostManager& Mailbox() { return AccountData::PostMgr(); }

bool Sent(EEventID id) { return RequestState::GetEvtState(id) == RequestState::EEvtState::eSendReq; }

/// The reading of the account failed too. The game has said that it will read it again, and does so in place of the
/// next change, a receipt among them.
bool AccountStillInDoubt() { return RequestState::RereadsAfterFailure(EEventID::eAccountLogin_REQ); }

}  // namespace

// The page

void PagePostBox::Describe(::Type<PagePostBox>& type) {
    type.Field("postList", &PagePostBox::postList)
        .Field("talkBalloon", &PagePostBox::talkBalloon)
        .Field("sender", &PagePostBox::sender)
        .Field("content", &PagePostBox::content)
        .Field("items", &PagePostBox::items)
        .Field("receiveButton", &PagePostBox::receiveButton)
        .Field("slideMgr", &PagePostBox::slideMgr)
        .Field("recieveAll", &PagePostBox::recieveAll)
        .Operation("OnRecievePost", &PagePostBox::OnRecievePost)
        .Operation("OnRecieveAllPost", &PagePostBox::OnRecieveAllPost);
}

void PagePostBox::OnCreate() {
    Page::OnCreate();
    if (talkBalloon) talkBalloon->Show();
    slideMgr->RegistCallback([this](int64_t uid) { return ShowPanelFucn(uid); },
                             [this](int64_t uid) { HidePanelFucn(uid); });
}

void PagePostBox::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnShowPostDetail.Add(this, [this](int64_t uid) { slideMgr->ShowDetail(uid); });
    BroadCaster::OnRemovePost.Add(this, [this](int64_t uid) { slideMgr->HideDetail(uid); });
    BroadCaster::OnRemovePost.Add(this, &PagePostBox::RefreshRecieveAll);
    // The model's own list, not a copy: a list built again after a post was received builds only what is left.
    const std::shared_ptr<PostManager::Summaries> posts(std::shared_ptr<void>(), &Mailbox().GetList());
    postList->Set(ListData(posts), [this](int64_t uid) { SelectPost(uid); });
    RefreshRecieveAll(-1);
    Start(CountDown());
}

void PagePostBox::OnDispose() {
    BroadCaster::OnShowPostDetail.RemoveOwner(this);
    BroadCaster::OnRemovePost.RemoveOwner(this);
    Page::OnDispose();
}

// Greyed, the button still answers a tap, with the message that there is nothing to receive.
void PagePostBox::RefreshRecieveAll(int64_t) {
    UIEnabler::Set(recieveAll, !Mailbox().GetList().empty(), /*exceptButton*/ true);
}

Routine PagePostBox::CountDown() {
    while (true) {
        co_await RealSeconds(countDownSeconds);
        DropExpired();
    }
}

// The model drops what has run out; its rows leave as a received post's do, and the others show their time anew.
void PagePostBox::DropExpired() {
    const PostManager::Summaries& live = Mailbox().GetList();
    bool dropped = false;
    for (const Ref<UIElt> row : std::vector(postList->GetEltList())) {
        const int64_t uid = row->GetID();
        if (FindBy(live, &VPostMainInfo::m_nPostUID, uid)) {
            if (const Ref<UIEltPost> post = row.As<UIEltPost>()) post->ShowRemain();
        } else {
            row->RemoveElt(uid);
            dropped = true;
        }
    }
    if (dropped) RefreshRecieveAll(-1);
}

bool PagePostBox::Expired(int64_t uid) {
    DropExpired();
    return !FindBy(Mailbox().GetList(), &VPostMainInfo::m_nPostUID, uid);
}

void PagePostBox::SelectPost(int64_t uid) {
    if (Expired(uid)) return;
    if (Mailbox().GetPost(uid))
        slideMgr->ShowDetail(uid);
    else
        MailRequests::PostDetail_REQ(uid);
}

// A post of a kind that the table lacks shows what the post itself carries.
float PagePostBox::ShowPanelFucn(int64_t uid) {
    const std::shared_ptr<VPostInfo> post = Mailbox().GetPost(uid);
    if (!post) return 0;
    const VDictPostInfo* row = Data::Reward().GetPostInfo(post->m_byPostTitle);
    const std::string from = !post->m_strSenderNick.empty() ? STR::Literal(post->m_strSenderNick)
                             : row                          ? row->m_strSenderNick.Text()
                                                            : std::string();
    sender->SetText(STR::Get("UI_0162", from));
    content->SetText(row ? PostManager::GetPostContent(*post, *row) : STR::Literal(post->m_strPostContent));

    const bool hasItems = !post->m_listItemInfo.empty();
    items->Owner()->SetActive(hasItems);
    if (hasItems) {
        items->RemoveAllElt(/*immediately*/ true);
        items->Set(ListData(post->m_listItemInfo));
    }
    receiveButton->SetText(hasItems ? "UI_0160" : "UI_0161");
    return content->PreferredHeight() + panelFrame + (hasItems ? panelItems : 0);
}

void PagePostBox::HidePanelFucn(int64_t) { items->RemoveAllElt(/*immediately*/ false); }

void PagePostBox::OnRecievePost() {
    if (const int64_t uid = slideMgr->GetDetailTargetID(); uid != -1 && !Expired(uid))
        MailRequests::PostReceipt_REQ(uid);
}

void PagePostBox::OnRecieveAllPost() {
    if (Mailbox().GetUIDList().empty()) return SystemMsg::Add("UI_0033");
    if (const Ref<PageWaiting> waiting = PageMgr::Add<PageWaiting>())
        waiting->Start(
            waiting->WaitForProcess([this](Ref<Waiting> spinner) { return ProcessRecievePost(spinner); }, {}));
}

// Oldest first, each once its panel has been open a moment and the request before has its answer or has failed; a
// post that fails stays, and the next goes on, but for an account that could not be read again, whose receipts would
// each be another reading. The run is the waiting page's, so it stops once the mailbox is gone: a tap can start it as
// the mailbox closes.
Routine PagePostBox::ProcessRecievePost(Ref<Waiting>) {
    const Ref<PagePostBox> self(this);
    std::vector<int64_t> uids = Mailbox().GetUIDList();
    while (!uids.empty() && self) {
        const int64_t uid = uids.back();
        uids.pop_back();
        if (slideMgr->GetDetailTargetID() != uid) postList->SelectElt(uid);
        co_await RealSeconds(RECEIVE_ALL_PAUSE);
        if (!self) co_return;
        if (Expired(uid)) continue;
        MailRequests::PostReceipt_REQ(uid);
        co_await Until([] { return !Sent(EEventID::ePostReceipt_REQ); });
        if (RequestState::GetEvtState(EEventID::ePostReceipt_REQ) == RequestState::EEvtState::eNetworkError &&
            RequestState::RereadsAfterFailure(EEventID::ePostReceipt_REQ)) {
            co_await ForAccountReread();
            if (AccountStillInDoubt()) co_return;
        }
    }
    // The alarms that a reading of the account brought meanwhile still counted the posts received since.
    if (self) Mailbox().RefreshPostAlarm();
}

// The game reads the account again after a receipt that went unanswered, since the server may have made it. Nothing
// more goes out until its login has been answered and handled: a request that followed it at once would carry the
// code that the login replaces, and be refused as signed out.
Routine PagePostBox::ForAccountReread() {
    co_await NextFrame();  // the failure's dispatch sends the login
    while (Sent(EEventID::eAccountLogin_REQ)) co_await NextFrame();
    co_await NextFrame();
}

// A row

void UIEltPost::Describe(::Type<UIEltPost>& type) { type.Field("remain", &UIEltPost::remain); }

void UIEltPost::OnBegin() {
    UIEltSlide::OnBegin();
    BroadCaster::OnShowPostDetail.Add(this, &UIEltPost::RefreshRead);
    BroadCaster::OnRemovePost.Add(this, &UIElt::RemoveElt);
}

void UIEltPost::OnDispose() {
    BroadCaster::OnShowPostDetail.RemoveOwner(this);
    BroadCaster::OnRemovePost.RemoveOwner(this);
    UIEltSlide::OnDispose();
}

int64_t UIEltPost::GetID() const { return info ? info->m_nPostUID : -1; }

void UIEltPost::SetObj(const ListItem& obj) { info = obj.Record<VPostMainInfo>(); }

// A kind that the table lacks leaves the row as its template has it.
void UIEltPost::SetElt() {
    if (!info) return;
    const VDictPostInfo* row = Data::Reward().GetPostInfo(info->m_byPostTitle);
    if (!row) return;
    SetText(!info->m_strPostTitle.empty() ? info->m_strPostTitle : row->m_strPostTitle.Text());
    ShowRemain();
    RefreshRead(info->m_nPostUID);
}

// A kind that the table lacks keeps its template's words here too.
void UIEltPost::ShowRemain() {
    if (info && Data::Reward().GetPostInfo(info->m_byPostTitle))
        SetText(remain,
                STR::Get("UI_0453", STR::TIME(Mailbox().GetRemainSec(*info), /*showLevel*/ 1, /*showSec*/ false)));
}

void UIEltPost::RefreshRead(int64_t uid) {
    if (!info || uid != info->m_nPostUID) return;
    if (const auto post = Mailbox().GetPost(uid)) info->m_bRead = post->m_bRead;
    ShowAlarmIcon(!info->m_bRead);
}
