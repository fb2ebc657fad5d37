#pragma once

#include "data/TableEnums.h"
#include "lists/UIElt.h"

class UIEltMoneyInfo;
namespace Tolvenmark {
struct VDictPullInfo;
}

/// One pull of the shop: what it draws, how many times, and its price. Its item is a pointer to the pull's row.
class UIEltDictPull : public UIElt {
public:
    /// "name x count"; a type without a name gives only " x count".
    static std::string GetPullName(Tolvenmark::EPullType type, int32_t count);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override { info = obj.As<const Tolvenmark::VDictPullInfo*>(); }
    void Set() override;

private:
    void OnCreate() override;

    const Tolvenmark::VDictPullInfo* info = nullptr;
    Ref<UIEltMoneyInfo> price;
};
