/*
 * Registers ContentShop as a component; each function here calls Unbuilt with its own name, and
 * the two with results return an empty string and false.
 */
#include "lobby/ContentShop.h"

#include "engine/scene/Reflection.h"
#include "lobby/UIPackageOnShop.h"

REGISTER_COMPONENT(ContentShop, ContentBase);

void ContentShop::ScrollAndHighlight(EShopGroupType) { Unbuilt("ContentShop::ScrollAndHighlight"); }

std::string UIPackageOnShop::GetPackageRegister(Kind) {
    Unbuilt("UIPackageOnShop::GetPackageRegister");
    return {};
}

bool UIPackageOnShop::CheckNewPackageInShop(const std::string&, const std::string&) {
    Unbuilt("UIPackageOnShop::CheckNewPackageInShop");
    return false;
}
