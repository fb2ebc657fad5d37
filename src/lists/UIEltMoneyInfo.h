#pragma once

#include "data/RemainTime.h"
#include "lists/UIEltBase.h"
#include "wire/ItemRecords.h"

/// An amount of money, fuel or points with its icon, and for fuel the count-down to the next unit. A tap offers more.
class UIEltMoneyInfo : public UIEltBase {
public:
    void Set(const Tolvenmark::VItemInfo& info, int max = -1, bool showPlus = false, bool black = false);
    void Set(Tolvenmark::EItemType type, int val, int max = -1, bool showPlus = false, bool black = false) {
        Set({type, -1, val}, max, showPlus, black);
    }
    void SetTitle(std::string_view str) { SetText(title, str); }
    void SetRemainTime(const Tolvenmark::VItemInfo& info, int max);
    void OnSelect() override;

    Ref<Text> title;

protected:
    void OnCreate() override;
    void OnActivate() override;

private:
    Routine StartRemainTime(RemainTime::Type type);

    Ref<RawImage> plus;
    Tolvenmark::EItemType moneyType{};
    Ref<Text> remainTime;
    std::optional<RemainTime::Type> refillTimer;
};
