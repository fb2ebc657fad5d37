#pragma once

#include "engine/scene/Component.h"

/// Reveals a car that was just bought.
class ShowPurchaseCar : public Component {
public:
    static inline Ref<ShowPurchaseCar> obj;
};
