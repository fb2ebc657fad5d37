#pragma once

#include "lists/UIElt.h"
#include "wire/CarRecords.h"

/// One item of any kind, as an icon with its amount. Its item is a shared `VItemInfo`, or a plain one.
class UIEltItemSlot : public UIElt {
public:
    int64_t GetID() const override { return idx; }
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void SetIconColor(Color col) override;
    std::optional<TooltipInfo> GetTooltipInfo() override;

protected:
    void OnCreate() override;

    std::shared_ptr<Tolvenmark::VItemInfo> info;

private:
    void ShowCar();
    void ShowPart();
    void ShowStat();
    void ShowCurrency();
    void ShowLevel(float level);

    Ref<RawImage> iconMoney, iconGrade;
    Ref<Text> textUpgLv;
};

/// A car in its paint.
class UIEltSimpleCarIcon : public UIElt {
public:
    int64_t GetID() const override { return idx; }
    void SetObj(const ListItem& obj) override { info = obj.Record<Tolvenmark::VCarIDColor>(); }
    void Set() override { SetCarIcon(info->m_sCarID, info->m_sCarColor); }

private:
    std::shared_ptr<Tolvenmark::VCarIDColor> info;
};
