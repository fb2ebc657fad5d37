/*
 * Holds baked assets in a map sorted by pack key and hands out their bytes from the store's files.
 * An entry carries a file path and a hash, not the bytes, so each read goes to disk and is checked
 * there. The pack made by AsPack points into the map, so the catalog must outlive it.
 */
#include "bake/core/Catalog.h"

#include "engine/assets/Pack.h"
#include "engine/core/Files.h"

namespace {

class CatalogPack : public Pack {
public:
    CatalogPack(const Catalog& catalog, std::function<void(const std::string&)> listener)
        : Pack("the bake's cache"), onRead(std::move(listener)) {
        // The names and the pointers are added in step, so one index finds both in ReadAt. Map
        // nodes do not move, so the pointers stay good while the catalog grows, but the view does
        // not gain the later entries.
        for (const auto& [key, entry] : catalog.Entries()) {
            AddEntry(entry.EntryName());
            byIndex.push_back(&entry);
        }
    }

private:
    std::string ReadAt(size_t index) const override {
        if (onRead) onRead(Entries()[index]);
        return byIndex[index]->Read();
    }

    std::vector<const CatalogEntry*> byIndex;
    std::function<void(const std::string&)> onRead;
};

}  // namespace

std::string CatalogEntry::EntryName() const { return Pack::EntryName(kind, name); }

std::string CatalogEntry::Read() const {
    std::optional<std::string> bytes = Files::Read(file);
    if (bytes && HashOf(*bytes) == hash) return std::move(*bytes);
    // A missing file also ends up here, and removing it again does nothing.
    std::filesystem::remove(file);
    throw PackError(fmt::format("the cached {} was damaged; bake again", EntryName()));
}

void Catalog::Add(CatalogEntry entry, BakeFaults& faults) {
    // The asset that came first stays; the second leaves just a fault that names both sources.
    const auto [kept, isNew] = entries.emplace(Pack::Key(entry.EntryName()), entry);
    if (!isNew)
        faults.insert(fmt::format("{}: the {} '{}' is also made by {}", entry.source, entry.kind, entry.name,
                                  kept->second.source));
}

const CatalogEntry* Catalog::Find(std::string_view entryName) const {
    const auto found = entries.find(Pack::Key(entryName));
    return found == entries.end() ? nullptr : &found->second;
}

std::vector<std::string> Catalog::Names(std::string_view kind) const {
    std::vector<std::string> names;
    for (const auto& [key, entry] : entries)
        if (entry.kind == kind) names.push_back(entry.name);
    return names;
}

std::string Catalog::Hash() const {
    std::string text;
    // The map's order makes the hash independent of the order of adding. The list and the source
    // take part, so an asset that moves to another folder changes the hash even if its bytes do
    // not.
    for (const auto& [key, entry] : entries)
        text += fmt::format("{} {} {} {}\n", entry.EntryName(), entry.hash, entry.list, entry.source);
    return HashOf(text);
}

std::shared_ptr<Pack> Catalog::AsPack(std::function<void(const std::string&)> onRead) const {
    return std::make_shared<CatalogPack>(*this, std::move(onRead));
}
