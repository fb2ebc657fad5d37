/*
 * Lets a player without a clan look through clans, ask to join one or found one. Requests go out
 * through ClanRequests; a broadcast announces a new list, and update then starts a routine that
 * refills the rows from AccountData. A click on a row goes to the slide manager, which holds
 * showPanelFunc and hidePanelFunc as callbacks and whose open row is the one OnJoin acts on. Names
 * pass a length guard on each tick and the full check of NameProblem when sent. The subscriptions
 * last from OnActivate to OnDeactivate, so a list that arrives in between showings redraws
 * nothing.
 */
#include "social/ClanJoin.h"

#include <cmath>

#include "account/AccountDataClan.h"
#include "account/AccountDataCurrencies.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "net/ClanRequests.h"
#include "social/ClanMark.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ClanJoin, Component);
REGISTER_COMPONENT(UIEltClanInfo, UIEltSlide);

namespace {

// Base heights of the panel without and with an introduction, to which showPanelFunc adds the
// text's own height. panelWait is in seconds.
constexpr float panelPlain = 120;
constexpr float panelIntroduced = 170;
constexpr float panelWait = 0.15f;

const VDictStaticInfo& Rules() { return Data::Static(); }

// Both numbers come from one limit, the first by integer division: a limit of 13 would show 6 and
// 13. The placeholder set in OnActivate must follow the same formula.
void ShowLengthMessage() {
    const int most = Rules().m_nMaxClanNameLength;
    SystemMsg::Add("TWO_LINES", STR::Get("eFRET_NICK_LEN"), STR::Get("UI_0211", most / 2, most));
}

}  // namespace

// Templates bind to these strings, which need not match the C++ names: "OnCreate" leads to
// OnCreateClan, because the method OnCreate is the engine's hook.
void ClanJoin::Describe(::Type<ClanJoin>& type) {
    type.Field("slideMgr", &ClanJoin::slideMgr)
        .Field("rtDetailExtend", &ClanJoin::rtDetailExtend)
        .Field("inputSearch", &ClanJoin::inputSearch)
        .Field("inputCreate", &ClanJoin::inputCreate)
        .Field("textCreateGold", &ClanJoin::textCreateGold)
        .Field("textIntroduce", &ClanJoin::textIntroduce)
        .Field("textEmpty", &ClanJoin::textEmpty)
        .Field("listClans", &ClanJoin::listClans)
        .Field("groupJoin", &ClanJoin::groupJoin)
        .Field("groupCreate", &ClanJoin::groupCreate)
        .Field("tabJoin", &ClanJoin::tabJoin)
        .Field("tabCreate", &ClanJoin::tabCreate)
        .Operation("OnTabJoinCreate", &ClanJoin::OnTabJoinCreate)
        .Operation("OnSearch", &ClanJoin::OnSearch)
        .Operation("OnCreate", &ClanJoin::OnCreateClan)
        .Operation("OnRefreshRecommend", &ClanJoin::OnRefreshRecommend)
        .Operation("OnJoin", &ClanJoin::OnJoin);
}

void ClanJoin::OnCreate() {
    slideMgr->RegistCallback([this](int64_t uid) { return showPanelFunc(uid); },
                             [this](int64_t uid) { hidePanelFunc(uid); });
}

// An activation before this point returns early on begun, so the first showing asks for the list
// once, from here. The flag is never reset, and later activations ask for themselves.
void ClanJoin::OnBegin() {
    begun = true;
    OnRefresh();
}

void ClanJoin::OnActivate() {
    BroadCaster::OnChangeClanSearchResult.Add(this, &ClanJoin::refreshSearchResult);
    BroadCaster::OnChangeRefreshClans.Add(this, &ClanJoin::refreshRecommendClan);
    const int most = Rules().m_nMaxClanNameLength;
    if (const Ref<Text> placeholder = inputCreate->Placeholder())
        placeholder->SetText(STR::Get("UI_0211", most / 2, most));
    textCreateGold->SetText(Data::GetValueMoney(EItemType::Gold, Rules().m_nClanCreateGold));
    OnTabJoinCreate(true);
    // Shown again, as after a clan that the player was in dispersed, the list may name clans that are gone, whose join
    // could only fail: the same list is asked for again, his search if he had made one, whose name then stands in the
    // field again so that what the list answers is in sight.
    if (!begun) return;
    if (shownType == EType::ESearchClan) {
        inputSearch->SetText(shownSearch);
        lastSearch = shownSearch;
        // refreshSearchResult copies sentSearch into shownSearch. A search left unanswered when
        // the tab was hidden would still stand here and put the wrong name to this list.
        sentSearch = shownSearch;
        ClanRequests::ClanSearch_REQ(shownSearch);
    } else {
        OnRefresh();
    }
}

void ClanJoin::OnDeactivate() {
    BroadCaster::OnChangeClanSearchResult.RemoveOwner(this);
    BroadCaster::OnChangeRefreshClans.RemoveOwner(this);
    for (const Ref<InputField> field : {inputSearch, inputCreate}) field->SetText("");
    lastSearch.clear();
    lastCreate.clear();
}

void ClanJoin::Tick() {
    GuardLength(*inputSearch, lastSearch);
    GuardLength(*inputCreate, lastCreate);
}

// Typing past the longest name is undone at once.
void ClanJoin::GuardLength(InputField& field, std::string& last) {
    // The last accepted text is kept, so an overflow is undone whole and not cut to fit: with a
    // limit of 12, pasting 5 units after 10 brings back the 10. The next tick finds both texts
    // equal and returns, so the message appears once per overflow.
    const std::string& typed = field.GetText();
    if (typed == last) return;
    if (CheckInputMaxLength(typed, last))
        last = typed;
    else
        field.SetText(last);
}

bool ClanJoin::CheckInputMaxLength(const std::string& word, const std::string&) {
    if (STR::GetStringLengthForUTF16(word) <= Rules().m_nMaxClanNameLength) return true;
    ShowLengthMessage();
    return false;
}

void ClanJoin::OnTabJoinCreate(bool isJoin) {
    groupJoin->SetActive(isJoin);
    groupCreate->SetActive(!isJoin);
    for (const auto& [tab, selected] : {std::pair{tabJoin, isJoin}, std::pair{tabCreate, !isJoin}}) {
        if (!tab) continue;
        if (const Ref<SceneObject> mark = tab->Find("Selected")) mark->SetActive(selected);
        if (const Ref<Text> caption = Any::Child<Text>(tab, "Text", false))
            caption->SetColor(selected ? Color::White : Color::Black);
    }
}

// Blanks elsewhere stay and are left to NameProblem: "ab " becomes "ab" and can pass, " ab" is
// refused as Blank, and a word of blanks alone ends as Empty.
std::string ClanJoin::TrimEnd(std::string word) {
    while (!word.empty() && word.back() == ' ') word.pop_back();
    return word;
}

// Only the first broken rule is reported, so "a b" gives Blank even if it is also too short. Gold
// equal to the price is enough, and both length limits are themselves allowed.
ClanJoin::ENameProblem ClanJoin::NameProblem(const std::string& word) {
    if (word.empty()) return ENameProblem::Empty;
    if (word.find(' ') != std::string::npos) return ENameProblem::Blank;
    if (STR::IsBanNick(word)) return ENameProblem::BanWord;
    if (AccountData::Gold() < Rules().m_nClanCreateGold) return ENameProblem::Gold;
    const int length = STR::GetStringLengthForUTF16(word);
    if (length < Rules().m_nMinClanNameLength || length > Rules().m_nMaxClanNameLength) return ENameProblem::Length;
    return ENameProblem::None;
}

// A new ENameProblem needs its own case here, or the name would be refused without a message.
bool ClanJoin::CheckClanName(const std::string& word) {
    switch (NameProblem(word)) {
        case ENameProblem::None: return true;
        case ENameProblem::Empty: SystemMsg::Add("UI_0569"); break;
        case ENameProblem::Blank: SystemMsg::Add("UI_0687"); break;
        case ENameProblem::BanWord: SystemMsg::Add("eFRET_CHAT_INVALID_WORD_USE"); break;
        case ENameProblem::Gold: SystemMsg::Add("UI_0181", STR::Get("GOLD")); break;
        case ENameProblem::Length: ShowLengthMessage(); break;
    }
    return false;
}

void ClanJoin::OnSearch() {
    const std::string name = TrimEnd(inputSearch->GetText());
    if (!CheckClanName(name)) return;
    // Stored before the request, since the answer is labelled with this name.
    sentSearch = name;
    ClanRequests::ClanSearch_REQ(name);
}

void ClanJoin::OnCreateClan() {
    const std::string name = TrimEnd(inputCreate->GetText());
    if (CheckClanName(name)) ClanRequests::ClanCreate_REQ(name);
}

void ClanJoin::OnRefreshRecommend() { ClanRequests::ClanList_REQ(); }

void ClanJoin::OnRefresh() { ClanRequests::ClanList_REQ(); }

void ClanJoin::OnJoin() {
    // The manager gives -1 while no panel is open, and then nothing is sent.
    if (const int64_t uid = slideMgr->GetDetailTargetID(); uid != -1)
        ClanRequests::ClanJoinReq_REQ(static_cast<int32_t>(uid));
}

void ClanJoin::selectClan(int64_t uid) { slideMgr->ShowDetail(uid); }

// The introduction is another player's words: shown as written.
float ClanJoin::showPanelFunc(int64_t uid) {
    const Ref<UIEltClanInfo> row = listClans->GetElt(uid).As<UIEltClanInfo>();
    if (!row || !row->Info()) return 0;
    row->ShowJoin(true);
    const std::string& introduction = row->Info()->m_strClanIntroduce;
    textIntroduce->SetText(STR::Literal(introduction));
    const float base = introduction.empty() ? panelPlain : panelIntroduced;
    // The text is set before it is measured, as the height depends on it. An introduction that
    // needs 48 gives 170 + 48 = 218; an empty one that measures 0 gives 120. The maximum keeps a
    // negative measure from shrinking the panel below its base.
    return std::max(base, base + textIntroduce->PreferredHeight());
}

void ClanJoin::hidePanelFunc(int64_t uid) {
    if (const Ref<UIEltClanInfo> row = listClans->GetElt(uid).As<UIEltClanInfo>()) row->ShowJoin(false);
}

void ClanJoin::refreshSearchResult() {
    shownSearch = sentSearch;
    update(EType::ESearchClan);
}

void ClanJoin::refreshRecommendClan() { update(EType::ERecommendClan); }

// A refill may still be waiting for a panel to close when the next list arrives. It is stopped
// first, so two routines never fill the list together and the latest type wins.
void ClanJoin::update(EType type) {
    shownType = type;
    Stop(updateRoutine);
    updateRoutine = Start(_update(type));
}

Routine ClanJoin::_update(EType type) {
    // The panel is closed while its row still exists, because hidePanelFunc looks the row up to
    // put its join button away. With no panel open the refill goes on without the wait.
    if (const int64_t open = slideMgr->GetDetailTargetID(); open != -1) {
        slideMgr->HideDetail(open);
        co_await Seconds(panelWait);
    }
    listClans->RemoveAllElt(/*immediately*/ true);
    // Read after the wait, so a list that changed meanwhile is shown in its newest state. The rows
    // get a copy of the list.
    const RecordList<VClanInfo>& stored =
        type == EType::ESearchClan ? AccountData::SearchClans() : AccountData::RecommendClans();
    const bool any = !stored.empty();
    if (any)
        listClans->Set(ListData(std::make_shared<RecordList<VClanInfo>>(stored)),
                       [this](int64_t uid) { selectClan(uid); });
    else
        textEmpty->SetText(STR::Get(type == EType::ESearchClan ? "UI_0214" : "UI_0318"));
    slideMgr->Owner()->SetActive(any);
    textEmpty->Owner()->SetActive(!any);
}

// A row

void UIEltClanInfo::Describe(::Type<UIEltClanInfo>& type) {
    type.Field("nationFlag", &UIEltClanInfo::nationFlag)
        .Field("clanmark", &UIEltClanInfo::clanmark)
        .Field("textClanLevel", &UIEltClanInfo::textClanLevel)
        .Field("textClanName", &UIEltClanInfo::textClanName)
        .Field("textMasterName", &UIEltClanInfo::textMasterName)
        .Field("textMembersCount", &UIEltClanInfo::textMembersCount)
        .Field("textJoinAuthority", &UIEltClanInfo::textJoinAuthority)
        .Field("joinButton", &UIEltClanInfo::joinButton);
}

// The button stands over how the clan takes members, its head count and its flag, which come back as the panel closes.
void UIEltClanInfo::ShowJoin(bool show) {
    if (joinButton) joinButton->SetActive(show);
    // These paths must match the row's template: a part that is not found is skipped silently and
    // would stay in sight under the button.
    for (const std::string_view covered : {"Slide/Joining", "Slide/People", "Slide/Members", "Slide/Flag"})
        if (const Ref<SceneObject> part = Owner()->Find(covered)) part->SetActive(!show);
}

// A row without a record answers -1, the value that also stands for no open panel.
int64_t UIEltClanInfo::GetID() const { return info ? info->m_nClanUID : -1; }

void UIEltClanInfo::SetObj(const ListItem& obj) { info = obj.Record<VClanInfo>(); }

// Names are other players' words: shown as written.
void UIEltClanInfo::Set() {
    if (!info) return;
    SetNationIcon(nationFlag, info->m_strNationCode);
    if (clanmark) clanmark->Build(info->m_sClanMark);
    SetText(textClanLevel, std::to_string(info->m_byClanLv));
    SetText(textClanName, STR::Literal(info->m_strClanName));
    SetText(textMasterName, STR::Literal(info->m_strClanMasterNick));
    SetText(textMembersCount,
            fmt::format("{} / {}", STR::SIZE(STR::Grouped(info->m_byUserCnt), 30), STR::Grouped(info->m_byUserMaxCnt)));
    SetText(textJoinAuthority, STR::Get(info->m_bFreeJoin ? "UI_0209" : "UI_0210"));
}
