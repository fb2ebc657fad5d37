/*
 * Gathers gained items into one pending list shared by the whole class and shows them together on
 * a page. The gain event feeds AddGainItem whether or not a page exists, and CheckShowPage later
 * takes the list, empties it and hands it to a new page. Set fits the board to the number of
 * items, and for each part or racer chip a routine waits until the page is fully visible before it
 * checks for a talk.
 */
#include "modes/PageItemList.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"
#include "story/PageTalkPlayer.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/widgets/UIEffect.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageItemList, Page);

namespace {

constexpr size_t MaxColumns = 5;
constexpr Vector2 BoardMargins{70, 60};
constexpr float MinBoardWidth = 420;
constexpr float RowVolume = 1.2f;

constexpr std::array NeverShown{EItemType::ClanGold, EItemType::Affinity, EItemType::CarInvenExtend,
                                EItemType::PartInvenExtend, EItemType::RacerChipInvenExtend};

template <class Item>
void Append(RecordList<Item>& list, const RecordList<Item>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

void AddMoney(RecordList<VItemInfo>& pending, const VItemInfo& money) {
    if (std::ranges::find(NeverShown, money.m_eType()) != NeverShown.end()) return;
    // Gains of the same type and id share one entry, so 100 followed by 50 is listed once as 150.
    for (const auto& entry : pending) {
        if (entry->m_byType != money.m_byType || entry->m_sID != money.m_sID) continue;
        // The server chooses the amounts, so the sum stops at the field's ends instead of overflowing.
        const int64_t sum = int64_t{entry->m_nValue} + money.DeltaValue();
        entry->m_nValue = static_cast<int32_t>(
            std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        return;
    }
    // A copy, since later gains are added to it and the caller may still hold its own.
    pending.push_back(std::make_shared<VItemInfo>(money));
}

// The account tells of the items it was given; the page lists them.
const Subscription listsGainedItems = BroadCaster::OnGainItems.Add(&PageItemList::AddGainItem);

}  // namespace

void PageItemList::Describe(::Type<PageItemList>& type) {
    type.Field("rtBoard", &PageItemList::rtBoard)
        .Field("rtItems", &PageItemList::rtItems)
        .Field("scrollRect", &PageItemList::scrollRect)
        .Field("items", &PageItemList::items)
        .Field("effect", &PageItemList::effect);
}

void PageItemList::AddGainItem(const VItemList& itemList) {
    // Level entries without a change are left out, so they alone cannot bring up the page.
    for (const auto& level : itemList.m_listLevelInfo)
        if (level->DeltaValue() != 0) gainItemList.m_listLevelInfo.push_back(level);
    Append(gainItemList.m_listCarInfo, itemList.m_listCarInfo);
    Append(gainItemList.m_listPartInfo, itemList.m_listPartInfo);
    Append(gainItemList.m_listRacerChipInfo, itemList.m_listRacerChipInfo);
    for (const auto& money : itemList.m_listMoneyInfo) AddMoney(gainItemList.m_listMoneyInfo, *money);
}

void PageItemList::CheckShowPage() {
    // While a waiting page is up the gains stay pending, and a later call shows them.
    if (Obj<PageWaiting>()) return;
    const RecordList<VItemInfo> gained = gainItemList.GetAllItemInfo();
    if (gained.empty()) return;
    // Emptied before the page is built, so that these items are not listed twice and new gains
    // start a fresh list.
    gainItemList = {};
    const Ref<PageItemList> page = PageMgr::Add<PageItemList>()->Set(gained);
    for (const auto& item : gained) {
        if (item->m_eType() == EItemType::Part) page->Start(page->TalkWhenShown(ETalkStartType::GetPart));
        if (item->m_eType() == EItemType::RacerChip) page->Start(page->TalkWhenShown(ETalkStartType::GetRaceChip));
    }
}

void PageItemList::OnCreate() {
    Page::OnCreate();
    // Set before the list is filled, so that the rows get their effect as they are built.
    items->callbackBuildComplete = [this](Ref<RectTransform> row) {
        UIEffect::Create(row->Owner(), effect, "getitem", RowVolume);
    };
}

Ref<PageItemList> PageItemList::Set(const RecordList<VItemInfo>& itemList) {
    items->Set(itemList);
    const float height = rtItems->Height() + BoardMargins.y;
    // Beyond the maximum the board stops growing and the rest is reached by scrolling.
    rtBoard->SetHeight(std::min(MAX_BOARD_HEIGHT, height));

    const auto columns = static_cast<float>(std::min(itemList.size(), MaxColumns));
    // Three items with cells 100 wide and gaps of 10 take 320; with the margin of 70 that makes
    // 390, which the minimum raises to 420.
    const float width = columns * items->CellSize().x + (columns - 1) * items->Spacing().x;
    rtItems->SetWidth(width);
    rtBoard->SetWidth(std::max(width + BoardMargins.x, MinBoardWidth));
    scrollRect->SetMovementType(height < MAX_BOARD_HEIGHT ? MovementType::Clamped : MovementType::Elastic);
    return this;
}

Routine PageItemList::TalkWhenShown(ETalkStartType startType) {
    // The canvas group may not exist when the routine starts, so its alpha can be read only after
    // this wait. The talk then starts once the page has faded in.
    co_await Until([this] { return static_cast<bool>(canvasGroup); });
    co_await FixedStep();
    co_await Until([this] { return canvasGroup->Alpha() >= 1; });
    PageTalkPlayer::CheckStart(startType, "", nullptr);
}
