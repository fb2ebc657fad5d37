#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "bake/core/BakeStore.h"

class Pack;

/// The lines that fail a bake, each "file:line: reason".
using BakeFaults = std::set<std::string>;

struct CatalogEntry : StoredAsset {
    std::string source;

    /// As a pack calls it.
    std::string EntryName() const;
    std::string Read() const;
};

/// Every asset baked so far.
class Catalog {
public:
    /// By `Pack::Key` of the entry's name.
    using EntryMap = std::map<std::string, CatalogEntry>;

    /// A second asset of one kind and name is a fault.
    void Add(CatalogEntry entry, BakeFaults& faults);
    const EntryMap& Entries() const { return entries; }
    const CatalogEntry* Find(std::string_view entryName) const;
    std::vector<std::string> Names(std::string_view kind) const;
    std::string Hash() const;

    /// A view of the catalog to mount. It tells `onRead` the name of each entry that is read.
    std::shared_ptr<Pack> AsPack(std::function<void(const std::string&)> onRead = {}) const;

private:
    EntryMap entries;
};

/// For each asset's key, the keys of the assets that loading it asks for.
using References = std::map<std::string, std::set<std::string>>;
