#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A set of baked assets, each an entry called "kind/Name". Entries are found whatever their letter case.
/// On disk a pack is a zip file; nothing is ever unpacked to disk, so entry names are never paths.
class Pack {
public:
    static constexpr std::string_view extension = ".pack";
    static constexpr uint64_t maxEntryBytes = 256 << 20;

    /// All throw `PackError` on anything but a zip file. A pack opened from a file reads it from there as it goes.
    static std::shared_ptr<Pack> Open(const std::filesystem::path& file);
    /// Also throws when `crc`, unless 0, is not the CRC-32 of the file.
    static std::shared_ptr<Pack> Open(const std::filesystem::path& file, std::string name, uint32_t crc = 0);
    static std::shared_ptr<Pack> FromBytes(std::string name, std::string bytes);

    /// The bytes of a pack that holds these entries, at least one. The same entries always give the same bytes.
    static std::string Zip(const std::map<std::string, std::string>& entries);

    static std::string EntryName(std::string_view kind, std::string_view name);
    /// The form in which entry names are compared.
    static std::string Key(std::string_view entry);
    static uint32_t Checksum(std::string_view bytes);

    virtual ~Pack() = default;

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Entries() const { return entries; }
    /// The entry's name as it was baked, or null.
    const std::string* Find(std::string_view entry) const;
    /// Throws `PackError` when the entry is missing or damaged. Any thread may call it.
    std::string Read(std::string_view entry) const;

protected:
    explicit Pack(std::string packName) : name(std::move(packName)) {}
    void AddEntry(std::string entry);

private:
    /// `index` counts the calls of `AddEntry`.
    virtual std::string ReadAt(size_t index) const = 0;

    std::string name;
    std::vector<std::string> entries;
    std::unordered_map<std::string, size_t> indexByKey;
};
