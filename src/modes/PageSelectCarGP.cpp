#include "modes/PageSelectCarGP.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(PageSelectCarGP, Page);

void PageSelectCarGP::Set(int64_t) { Unbuilt("PageSelectCarGP::Set"); }
