#pragma once

#include "engine/scene/Component.h"
#include "wire/Forward.h"

class Text;

/// An amount of money, with its icon.
class UIEltMoneyInfo : public Component {
public:
    void Set(const Tolvenmark::VItemInfo& info, int max, bool showPlus, bool black);

    Ref<Text> title;
};
