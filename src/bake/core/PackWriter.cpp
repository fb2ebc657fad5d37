/*
 * Writes the packs of a layout to the output folder, leaving alone those whose note still matches.
 * A note begins with a hash over the pack file's size and time and the contents it should have;
 * the pack's line for the checksum list follows. Stale packs are written in workers, and the
 * parent then reads the lines back from the notes on disk. The checksum list is replaced and old
 * packs are removed once every write has succeeded.
 */
#include "bake/core/PackWriter.h"

#include "bake/core/JobRunner.h"
#include "bake/core/Workers.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace {

std::string DescribeFile(const fs::path& file) {
    // With an error code, a missing file does not throw but gets the values for failure, so its
    // description differs from that of a written one.
    std::error_code absent;
    return fmt::format("{} {} {}\n", file.filename().string(), fs::file_size(file, absent),
                       fs::last_write_time(file, absent).time_since_epoch().count());
}

/// One pack of the output, with a note of what it was last written from and of its line in the checksum list.
class PackFile {
public:
    PackFile(const std::string& packName, const PackContents& packContents, const fs::path& output)
        : name(packName),
          contents(packContents),
          file(IsPublished() ? output / Content::packFolder / name : output / name),
          note(output / bakeStateFolder / (name + ".txt")) {}

    bool IsPublished() const { return name != Content::builtInPack; }
    bool IsCurrent() const { return Files::Read(note).value_or("").starts_with(Identity()); }
    // Cuts off the hash by length without comparing it, so the note must exist and be current,
    // which WritePacks sees to by writing stale packs first.
    std::string ChecksumLine() const { return Files::Read(note).value_or("").substr(Identity().size()); }

    void Write() const {
        std::map<std::string, std::string> entries = contents.extras;
        // An asset takes the place of an extra of the same name.
        for (const CatalogEntry* asset : contents.assets) entries[asset->EntryName()] = asset->Read();
        const std::string bytes = Pack::Zip(entries);
        // The pack must be written before its note, because Identity takes in the file's new size
        // and time. If the bake stops between the two, the old note no longer matches and the pack
        // is written again.
        Files::WriteAtomically(file, bytes);
        Files::WriteAtomically(note,
                               fmt::format("{}{},{},{}\n", Identity(), name, Pack::Checksum(bytes), bytes.size()));
    }

private:
    std::string Identity() const {
        std::string text = DescribeFile(file);
        for (const CatalogEntry* asset : contents.assets) text += asset->EntryName() + asset->hash;
        for (const auto& [entry, bytes] : contents.extras) text += entry + HashOf(bytes);
        return HashOf(text);
    }

    // Must stay the first member: the constructor calls IsPublished, which reads it, to work out
    // the file's path.
    const std::string& name;
    const PackContents& contents;
    fs::path file;
    fs::path note;
};

}  // namespace

int WritePacks(const PackLayout& layout, const fs::path& output, int workers, BakeFaults& faults) {
    std::vector<PackFile> packs, stale;
    for (const auto& [name, contents] : layout) {
        packs.emplace_back(name, contents, output);
        if (!packs.back().IsCurrent()) stale.push_back(packs.back());
    }
    const auto write = [&](size_t index) {
        stale[index].Write();
        return std::string();
    };
    for (const WorkerAnswer& answer : RunInWorkers(stale.size(), workers, write))
        if (!answer.failure.empty()) faults.insert(answer.failure);
    // After a fault the old checksum list and old packs stay. Packs that were written keep their
    // notes and are not written again next time.
    if (!faults.empty()) return 0;

    std::string checksums;
    for (const PackFile& pack : packs)
        if (pack.IsPublished()) checksums += pack.ChecksumLine();
    // The new list comes before the removal, so a pack is no longer listed when its file goes.
    Files::WriteAtomically(output / Content::packFolder / Content::checksumList, checksums);
    for (const fs::path& file : fs::directory_iterator(output / Content::packFolder))
        if (file.filename() != Content::checksumList && !layout.contains(file.filename())) fs::remove(file);
    return static_cast<int>(stale.size());
}

std::string DescribePackFiles(const fs::path& output) {
    // A sorted set, since a folder is listed in no fixed order and the text must not change for
    // that. The built-in pack is added by hand because it lies outside the pack folder.
    std::set<fs::path> files = {output / Content::builtInPack};
    std::error_code neverBaked;
    for (const fs::path& file : fs::directory_iterator(output / Content::packFolder, neverBaked)) files.insert(file);
    std::string text;
    for (const fs::path& file : files) text += DescribeFile(file);
    return text;
}
