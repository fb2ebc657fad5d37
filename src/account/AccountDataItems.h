#pragma once

// How the bundles of items that the server returns reach the account, and the notices of a level-up.

#include <string>

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::VItemList;

/// Applies a bundle from the server, whose values are the new totals.
void Insert(const VItemList& itemList, bool showGetMsg);
void ShowGetMsg(const VItemList& itemList, bool showLog, bool showGetMsg);
void SetCurBlue(int32_t curBlue);
std::string GetGoldCarCntMsg();
std::string GetTrackOpenMsg(int32_t previousLevel);
std::string GetWorldContentOpenMsg();
/// Whether an auto-repeat runs that keeps its track over a level-up; the auto-repeat answers it.
inline bool (*autoRepeatHoldsTrack)() = nullptr;

}  // namespace AccountData
