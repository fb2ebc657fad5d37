/*
 * Groups the clan's history lines by kind and shows one group per tab, each line drawn as a
 * sentence with its day. OnBegin takes the lines from the account, Group sorts them into a map
 * keyed by main type, and OnSelectTab hands the list a copy of the chosen group or shows the empty
 * text. After the list is built, its callback runs refreshListSize, which adjusts the top padding.
 * The line element receives its record in SetObj and turns it into text in Set.
 */
#include "social/PageClanHistory.h"

#include <fmt/format.h>

#include <cmath>

#include "account/AccountDataClan.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "social/ClanMembers.h"
#include "ui/Any.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanHistory, Page);
REGISTER_COMPONENT(UIEltClanHistory, UIElt);

namespace {

constexpr auto allLines = static_cast<uint8_t>(EClanHistoryMainType::All);

}  // namespace

void PageClanHistory::Describe(::Type<PageClanHistory>& type) {
    type.Field("listHistory", &PageClanHistory::listHistory)
        .Field("rtTextEmpty", &PageClanHistory::rtTextEmpty)
        .Field("rtScrollRect", &PageClanHistory::rtScrollRect)
        .Field("tabs", &PageClanHistory::tabs)
        .Operation("OnSelectTab", &PageClanHistory::OnSelectTab);
}

void PageClanHistory::OnCreate() {
    Page::OnCreate();
    // Creates the entry for all lines, empty, so the key exists before any history is loaded.
    dicClanHistoryInfo[allLines];
    // Read once, before refreshListSize changes the padding, so that later sizes start from the
    // original value.
    initPaddingTop = listHistory->GetPadding().top;
    listHistory->callbackBuildComplete = [this](Ref<RectTransform> built) { refreshListSize(built); };
}

void PageClanHistory::OnBegin() {
    Page::OnBegin();
    for (auto& [kind, lines] : Group(AccountData::HistoryMyClan())) dicClanHistoryInfo[kind] = std::move(lines);
    OnSelectTab(0);
}

std::map<uint8_t, PageClanHistory::Lines> PageClanHistory::Group(const Lines& lines) {
    std::map<uint8_t, Lines> groups{{allLines, {}}};
    // Walks backwards because the account's lines are taken to run from oldest to newest. With a,
    // b, c of kinds 2, 3, 2, neither being All, the result is c, b, a under All, c, a under 2 and
    // b under 3.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!*line) continue;
        // A line whose own kind is All would otherwise be added to that group twice.
        if ((*line)->m_byMainType != allLines) groups[(*line)->m_byMainType].push_back(*line);
        groups[allLines].push_back(*line);
    }
    return groups;
}

void PageClanHistory::OnSelectTab(int index) {
    listHistory->RemoveAllElt(/*immediately*/ true);
    // Tab 0 looks up key 1 and tab 3 key 4, so the tabs have to stand in the order of the main
    // type values. A kind without lines may have no entry at all.
    const auto found = dicClanHistoryInfo.find(static_cast<uint8_t>(index + 1));
    // The list gets its own copy of the group, so the map stays complete for the next tab change.
    if (found != dicClanHistoryInfo.end()) listHistory->Set(ListData(std::make_shared<Lines>(found->second)));
    const bool any = found != dicClanHistoryInfo.end() && !found->second.empty();
    rtScrollRect->Owner()->SetActive(any);
    rtTextEmpty->Owner()->SetActive(!any);
    listHistory->MoveScrollToTop(/*immediately*/ true);
    ShowTab(index);
}

void PageClanHistory::ShowTab(int index) {
    if (!tabs) return;
    int at = 0;
    // Relies on the children standing in tab order. A tab without a mark or caption is passed over
    // but still counted.
    for (const Ref<SceneObject> tab : tabs->Children()) {
        const bool selected = at++ == index;
        if (const Ref<SceneObject> mark = tab->Find("Selected")) mark->SetActive(selected);
        if (const Ref<Text> caption = Any::Child<Text>(tab, "Text", false))
            caption->SetColor(selected ? Color::White : Color::Black);
    }
}

// A scroll area turned upside down shows a short list against its visible edge.
void PageClanHistory::refreshListSize(Ref<RectTransform>) {
    // A positive vertical scale means the area is not upside down and the padding needs no change.
    if (!rtScrollRect || rtScrollRect->Owner()->LocalScale().y > 0) return;
    Padding padding = listHistory->GetPadding();
    const float areaHeight = rtScrollRect->Size().y;
    const float listHeight = listHistory->GetRect()->Size().y;
    // An area of 800, a list of 300 and an initial padding of 10 give 510. Lists that fill the
    // area get the initial padding back, which also undoes the gap left by a shorter list.
    padding.top = listHeight < areaHeight ? std::trunc(initPaddingTop + (areaHeight - listHeight)) : initPaddingTop;
    listHistory->SetPadding(padding);
}

// A line

void UIEltClanHistory::Describe(::Type<UIEltClanHistory>& type) {
    type.Field("textDetail", &UIEltClanHistory::textDetail).Field("textRegTime", &UIEltClanHistory::textRegTime);
}

void UIEltClanHistory::SetObj(const ListItem& obj) { info = obj.Record<VClanHistoryInfo>(); }

namespace {

/// The name of a clan achievement, from its first step; none for an id the table lacks.
std::optional<std::string> AchievementName(int16_t id) {
    const auto& achievements = Data::Mission().m_dicAchieveClan;
    const auto found = achievements.find(id);
    // Steps that are empty or begin with a null also give no name; the order of the tests keeps
    // front() from being called on an empty list.
    if (found == achievements.end() || found->second.empty() || !found->second.front()) return std::nullopt;
    return found->second.front()->m_strName.Text();
}

}  // namespace

// Nicks are other players' words: shown as written.
void UIEltClanHistory::Set() {
    if (!info) return;
    const DateTime::Calendar day = info->m_dtRegDate.ToCalendar();
    // Numbers are not padded: month 3 and day 7 show as 3.7.
    SetText(textRegTime, fmt::format("{}.{}.{}", day.year, day.month, day.day));
    const std::string target = STR::Literal(info->m_strTargetNick);
    const VItemInfo item(info->m_byType, info->m_sID, info->m_nValue);
    std::optional<std::string> detail;
    // The value field changes its meaning with the kind: a level for ClanLvUp, a grade for
    // ClanUserGradeChange, an amount for ClanDonate. The id names an achievement for ClanAchieve
    // and an item for the reward kinds.
    switch (static_cast<EClanHistorySubType>(info->m_bySubType)) {
        case EClanHistorySubType::ClanJoin: detail = STR::Get("UI_0269", target); break;
        case EClanHistorySubType::ClanWithdraw: detail = STR::Get("UI_0270", target); break;
        case EClanHistorySubType::ClanKick: detail = STR::Get("UI_0271", target); break;
        case EClanHistorySubType::ClanLvUp: detail = STR::Get("UI_0272", info->m_nValue); break;
        case EClanHistorySubType::ClanUserGradeChange:
            detail = STR::Get("UI_0273", target,
                              ClanMembersExtension::GetNameClanGrade(static_cast<EClanGrade>(info->m_nValue)));
            break;
        // The braces are needed: without them the later cases would jump past the initialisation
        // of kind, which does not compile.
        case EClanHistorySubType::ClanDonate: {
            const auto kind = static_cast<EItemType>(info->m_byType);
            detail =
                STR::Get("UI_0274", target, Data::GetValueMoney(kind, info->m_nValue), Data::GetItemTypeName(kind));
            break;
        }
        case EClanHistorySubType::ClanRewardGift:
            detail = STR::Get("UI_0275", STR::Literal(info->m_strCommandNick), target,
                              Data::GetItemName(item, /*addColor*/ false, /*showDeltaVal*/ false));
            break;
        case EClanHistorySubType::ClanAchieve:
            if (const auto name = AchievementName(info->m_sID)) detail = STR::Get("UI_0276", *name);
            break;
        case EClanHistorySubType::ClanRewardGet:
            detail = STR::Get("UI_0277", Data::GetItemName(item, /*addColor*/ false, /*showDeltaVal*/ false));
            break;
        default: break;
    }
    // An unknown kind or an achievement without a name leaves the detail text untouched, while the
    // day is still shown.
    if (detail) SetText(textDetail, *detail);
}
