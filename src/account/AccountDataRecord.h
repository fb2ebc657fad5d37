#pragma once

// The account record of the login answer, which starts the count-downs that it carries.

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::VAccountInfo;

const VAccountInfo& AccountInfo();
void SetAccountInfo(const VAccountInfo& info);
bool ShowCouponBtn_IOS();
void SetShowCouponBtn_IOS(bool show);

}  // namespace AccountData
