/*
 * Each tab bar operation here only reports its own name through Unbuilt, and the current tab reads
 * as None.
 */
#include "ui/MainMenu.h"

#include "engine/core/Log.h"

void MainMenu::OpenPage(Type, const std::string&) { Unbuilt("MainMenu::OpenPage"); }
void MainMenu::GoToShop(EShopGroupType) { Unbuilt("MainMenu::GoToShop"); }

void MainMenu::OnAddPage(const std::string&) { Unbuilt("MainMenu::OnAddPage"); }

MainMenu::Type MainMenu::GetCurType() {
    Unbuilt("MainMenu::GetCurType");
    return Type::None;
}
