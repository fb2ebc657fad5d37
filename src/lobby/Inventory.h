#pragma once

#include "account/AccountEnums.h"
#include "engine/scene/Component.h"

/// The garage's lists of cars, parts and racer chips.
class Inventory : public Component {
public:
    using EType = EInvenType;

    EType GetCurType() const;
    int64_t GetSelectedID() const;
    void Select(EType type);
    void SelectID(int64_t uid);
};

/// The panels that slide in over the garage, one at a time.
class InvenSlidePanel : public Component {
public:
    enum class Type { None, CarUpgrade, CarColor, CarEvolution, CarSell };

    static inline Type curShowType = Type::None;
};

/// Fuses cars into one of a higher grade, or else over-limits one.
class CarEvolutionPanel : public InvenSlidePanel {
public:
    static inline bool isEvolutionMode = true;
};
