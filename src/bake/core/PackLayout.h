#pragma once

#include "bake/core/Catalog.h"

struct PackContents {
    std::vector<const CatalogEntry*> assets;
    /// Entries that describe the layout itself, by name.
    std::map<std::string, std::string> extras;
};

/// By file name.
using PackLayout = std::map<std::string, PackContents>;

/// Decides each asset's pack, from its source's folders and from who refers to it, and writes the registry's
/// address lists into the built-in pack. The rules are in docs/content.md.
PackLayout LayOutPacks(const Catalog& catalog, const References& references);
