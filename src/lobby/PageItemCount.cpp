/*
 * Fills the box from an item, a range and a price, then rewrites the text and the total as the
 * number list reports a new count. SetItem must run first, since it gives the list its range and
 * the callback to ShowCount. The list holds the chosen count, and getSelectedCount reads it from
 * there.
 */
#include "lobby/PageItemCount.h"

#include "data/Data.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UINumberList.h"

REGISTER_COMPONENT(PageItemCount, PageMsgBox);

using namespace Tolvenmark;

void PageItemCount::Describe(::Type<PageItemCount>& type) {
    type.Field("numberList", &PageItemCount::numberList)
        .Field("itemSlot", &PageItemCount::itemSlot)
        .Field("rtArrow", &PageItemCount::rtArrow);
}

int PageItemCount::getSelectedCount() const { return numberList->GetNumber(); }

void PageItemCount::SetItem(const VItemInfo& item, int maxValue, int minDigit, EItemType currency, int16_t cost) {
    // Both price fields are set first, because enableMoneyInfo, which the lines below ask, is
    // worked out from them.
    costItemType = currency;
    costPerOnce = cost;
    moneyInfo->Owner()->SetActive(enableMoneyInfo());
    itemSlot->Bind(VItemInfo(item.m_eType(), item.m_sID, enableMoneyInfo() ? 0 : item.m_nValue));
    updatedItemInfo = {item.m_eType(), item.m_sID, 1};
    rtArrow->SetLocalEulerAngles({0, 0, enableMoneyInfo() ? -90.f : 90.f});
    numberList->Init(1, maxValue, [this](int64_t count) { ShowCount(static_cast<int>(count)); }, minDigit);
    numberList->SetNumber(1);
}

void PageItemCount::ShowCount(int count) {
    updatedItemInfo.m_nValue = count;
    textContent->SetText(
        STR::Get("UI_0296", Data::GetItemName(updatedItemInfo, /*addColor*/ false, /*showDeltaVal*/ false)));
    // At a cost of 30, a count of 5 shows 150.
    if (enableMoneyInfo()) moneyInfo->Set(costItemType, count * costPerOnce);
}
