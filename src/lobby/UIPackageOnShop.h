#pragma once

#include <cstdint>
#include <string>

/// A package's card in the shop.
class UIPackageOnShop {
public:
    enum class Kind : uint8_t { Fixed = 1, TimeLimit, Growth };

    /// Describes the packages of that kind that are on show.
    static std::string GetPackageRegister(Kind kind);
    static bool CheckNewPackageInShop(const std::string& stored, const std::string& current);

    /// The shop has made its cards.
    static inline bool isBuilt = false;
    /// The package whose purchase is under way; -1 for none.
    static inline int32_t purchagePackUID = -1;
};
