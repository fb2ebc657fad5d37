#include "lists/UIEltMoneyInfo.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(UIEltMoneyInfo, Component);

void UIEltMoneyInfo::Set(const Tolvenmark::VItemInfo&, int, bool, bool) { Unbuilt("UIEltMoneyInfo::Set"); }
