#pragma once

#include <optional>

#include "account/AccountEnums.h"

/// The lobby's garage tab.
class ContentCar {
public:
    /// Nothing while there is no garage.
    static std::optional<EInvenType> GetCurSelectTab();
    /// -1 while there is no garage.
    static int64_t GetCurSelectedCarUID();
};
