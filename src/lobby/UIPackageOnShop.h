#pragma once

#include <cstdint>

/// A package's card in the shop.
class UIPackageOnShop {
public:
    /// The package whose purchase is under way; -1 for none.
    static inline int32_t purchagePackUID = -1;
};
