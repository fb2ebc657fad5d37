#pragma once

// The message boxes that explain a short purse or ask to restart.

#include <cstdint>
#include <string>

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::EItemType;
using Tolvenmark::VItemInfo;

void AppRestartMessage(const std::string& title, const std::string& content);

/// Closes any open message box first. With `showMsg`, a short purse is explained or a refill offered.
bool CheckEnoughMoney(EItemType type, int32_t required, bool showMsg);
bool CheckEnoughMoney(const VItemInfo& price, bool showMsg);
/// Leads to more of a currency: the shop for gold and blue, a refill offer for fuel and plays.
void OnBuyItem(EItemType type);

}  // namespace AccountData
