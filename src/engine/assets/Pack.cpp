/*
 * Opens zip archives as packs, from a mapped file or from a string in memory, and looks up their
 * entries by lowercased name. Both kinds become a `ZipPack`, which lists the entries once when
 * built and inflates one at each read. `Pack` turns a name into an index and `ZipPack` turns the
 * index into bytes, so both must count entries alike. Failures surface as `PackError`.
 */
#include "engine/assets/Pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <mutex>

#include "engine/core/ScopeExit.h"

namespace {

constexpr uint64_t maxDeflateRatio = 1032;  // the most that the format can reach

/// A file in memory. A mapping has no read position, so forked processes can share it, and it outlives the file's
/// removal. The pages that a read brings in are handed back after it: the system keeps them in its file cache, so a
/// second read costs little, but they would count as the game's own memory for as long as the pack is mounted.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& file) {
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const off_t size = descriptor < 0 ? 0 : lseek(descriptor, 0, SEEK_END);
        void* memory = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0) : MAP_FAILED;
        // The mapping stays valid without its descriptor.
        if (descriptor >= 0) close(descriptor);
        if (memory == MAP_FAILED) throw PackError(fmt::format("{}: cannot be read", file.string()));
        bytes = {static_cast<const char*>(memory), static_cast<size_t>(size)};
    }
    ~MappedFile() { munmap(const_cast<char*>(bytes.data()), bytes.size()); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return bytes; }
    // The mapping is read-only and backed by the file, so a dropped page is simply read in again
    // at the next touch.
    void DropPages() const { madvise(const_cast<char*>(bytes.data()), bytes.size(), MADV_DONTNEED); }

private:
    std::string_view bytes;
};

// `bytesOwner` keeps alive the memory that `bytes` points into, as libzip reads from that buffer
// without copying it. `mappedFile` is null for a pack held in a string, which has no pages to hand
// back.
class ZipPack : public Pack {
public:
    ZipPack(std::string packName, std::string_view bytes, std::shared_ptr<const void> bytesOwner,
            const MappedFile* mappedFile = nullptr)
        : Pack(std::move(packName)), owner(std::move(bytesOwner)), mapped(mappedFile), packBytes(bytes.size()) {
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
        if (source && !bytes.empty()) archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
        if (!archive) {
            // Only a successful open passes the source to the archive; otherwise it is still ours
            // to free.
            zip_source_free(source);
            throw PackError(fmt::format("{}: not a pack, or cut short", Name()));
        }
        for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
            const char* entry = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
            // An entry without a readable name is added too, since skipping it would shift every
            // later index away from the zip's own.
            AddEntry(entry ? entry : "");
        }
        DropPages();
    }

private:
    std::string ReadAt(size_t index) const override {
        // The archive handle is shared, and libzip does not allow its use by several threads at
        // once.
        const std::scoped_lock lock(reading);
        const ScopeExit dropPages([this] { DropPages(); });
        zip_stat_t stat;
        // The size is only what the archive claims, so it is bounded before memory is allocated
        // for it. A pack of 1,000 bytes can hold no entry above 1,032,000.
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || stat.size > maxEntryBytes ||
            stat.size > packBytes * maxDeflateRatio)
            throw Damaged(index);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), index, 0),
                                                                      zip_fclose);
        std::string bytes(stat.size, '\0');
        // A short read counts as damage just as a wrong checksum does.
        if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
            Checksum(bytes) != stat.crc)
            throw Damaged(index);
        return bytes;
    }

    void DropPages() const {
        if (mapped) mapped->DropPages();
    }

    PackError Damaged(size_t index) const {
        return PackError(fmt::format("{}: {} is damaged", Name(), Entries()[index]));
    }

    std::shared_ptr<const void> owner;
    const MappedFile* mapped;
    uint64_t packBytes;
    // Declared after `owner`, so it is destroyed first, while the bytes it reads still exist.
    // `zip_discard` closes without writing anything.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive{nullptr, zip_discard};
    mutable std::mutex reading;
};

}  // namespace

std::shared_ptr<Pack> Pack::Open(const std::filesystem::path& file) { return Open(file, file.filename().string()); }

std::shared_ptr<Pack> Pack::Open(const std::filesystem::path& file, std::string name, uint32_t crc) {
    const auto mapped = std::make_shared<const MappedFile>(file);
    // This check reads the whole file in; the `ZipPack` constructor then drops those pages.
    if (crc != 0 && Checksum(mapped->Bytes()) != crc) throw PackError(fmt::format("{}: wrong checksum", name));
    return std::make_shared<ZipPack>(std::move(name), mapped->Bytes(), mapped, mapped.get());
}

std::shared_ptr<Pack> Pack::FromBytes(std::string name, std::string bytes) {
    // The string is moved to its final place before a view of it is taken, since moving a short
    // string later would leave the view dangling.
    const auto kept = std::make_shared<const std::string>(std::move(bytes));
    return std::make_shared<ZipPack>(std::move(name), *kept, kept);
}

std::string Pack::EntryName(std::string_view kind, std::string_view name) { return fmt::format("{}/{}", kind, name); }

std::string Pack::Key(std::string_view entry) {
    std::string key(entry);
    // Changes ASCII letters alone, whatever the locale: "text/Menu" becomes "text/menu", and bytes
    // of other characters stay as they are.
    for (char& letter : key)
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    return key;
}

uint32_t Pack::Checksum(std::string_view bytes) {
    return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

const std::string* Pack::Find(std::string_view entry) const {
    const auto found = indexByKey.find(Key(entry));
    return found == indexByKey.end() ? nullptr : &entries[found->second];
}

std::string Pack::Read(std::string_view entry) const {
    const auto found = indexByKey.find(Key(entry));
    if (found == indexByKey.end()) throw PackError(fmt::format("{}: holds no {}", name, entry));
    return ReadAt(found->second);
}

void Pack::AddEntry(std::string entry) {
    // Runs before the push, so the size is the new entry's index. `emplace` keeps an existing key:
    // of "text/A" and "text/a" the first is found, though `Entries` lists both.
    indexByKey.emplace(Key(entry), entries.size());
    entries.push_back(std::move(entry));
}
