#pragma once

#include "ui/PageMsgBox.h"
#include "wire/ItemRecords.h"

class UIEltItemSlot;
class UINumberList;

/// A message box that asks how many of an item, and shows what they cost together.
class PageItemCount : public PageMsgBox {
public:
    static void Describe(::Type<PageItemCount>& type);

    /// A `cost` of -1, or no currency, shows no price.
    void SetItem(const Tolvenmark::VItemInfo& item, int maxValue, int minDigit, Tolvenmark::EItemType currency,
                 int16_t cost);
    void SetItem(Tolvenmark::EItemType targetType, int16_t targetID, int value, int maxValue, int minDigit,
                 Tolvenmark::EItemType currency, int16_t cost) {
        SetItem({targetType, targetID, value}, maxValue, minDigit, currency, cost);
    }
    int getSelectedCount() const;
    bool enableMoneyInfo() const { return costItemType != Tolvenmark::EItemType::None && costPerOnce != -1; }

private:
    void ShowCount(int count);

    Ref<UINumberList> numberList;
    Ref<UIEltItemSlot> itemSlot;
    Ref<SceneObject> rtArrow;
    Tolvenmark::VItemInfo updatedItemInfo;
    Tolvenmark::EItemType costItemType = Tolvenmark::EItemType::None;
    int16_t costPerOnce = -1;
};
