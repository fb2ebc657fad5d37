#include "engine/assets/PackFetch.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/assets/Pack.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {

std::atomic<int64_t> maxCacheBytes = int64_t{1} << 31;
std::mutex cacheChange;

/// One pack's place in the cache.
class CacheSlot {
public:
    // Escaping leaves neither a separator nor an '@' in the name.
    CacheSlot(std::string_view packName, int version, uint32_t crc)
        : folder(PackCache::Folder()),
          prefix(WebRequest::Escape(packName) + '@'),
          file(folder / fmt::format("{}{}-{:08x}", prefix, version, crc)) {}

    /// Null when the pack is not cached. Throws `PackError` when the copy is damaged.
    std::shared_ptr<Pack> Open(std::string name, uint32_t crc) const {
        if (folder.empty() || !fs::exists(file)) return nullptr;
        std::error_code absent;
        fs::last_write_time(file, fs::file_time_type::clock::now(), absent);
        return Pack::Open(file, std::move(name), crc);
    }

    /// The pack as stored, or null when it cannot be kept: a full disk only costs a download at the next start.
    /// What is no pack is not kept.
    std::shared_ptr<Pack> Store(std::string_view bytes, std::string name) const {
        if (folder.empty()) return nullptr;
        const std::scoped_lock lock(cacheChange);
        try {
            Files::WriteAtomically(file, bytes);
            auto stored = Pack::Open(file, std::move(name));
            RemoveOthers();
            return stored;
        } catch (const std::system_error& error) {
            Log::Warning("Cannot keep a downloaded pack: {}", error.what());
        } catch (const PackError&) {
            std::error_code absent;
            fs::remove(file, absent);
        }
        return nullptr;
    }

    const fs::path& File() const { return file; }

private:
    /// Other versions of this pack, what a killed download of it left, and whatever no longer fits.
    void RemoveOthers() const {
        std::multimap<fs::file_time_type, fs::path, std::greater<>> newestFirst;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path() != file) newestFirst.emplace(entry.last_write_time(), entry.path());
        auto keptBytes = static_cast<int64_t>(fs::file_size(file));
        for (const auto& [time, other] : newestFirst) {
            const bool superseded = other.filename().string().starts_with(prefix);
            if (!superseded) keptBytes += fs::file_size(other);
            if (superseded || keptBytes > maxCacheBytes) fs::remove(other);
        }
    }

    fs::path folder;
    std::string prefix;
    fs::path file;
};

std::string PackName(const std::string& url) { return url.substr(url.rfind('/') + 1); }

/// Cached packs opened ahead of their fetches, by their file in the cache.
class Preparations {
public:
    ~Preparations() { Join(); }

    void Start(const std::vector<PackCache::Copy>& copies) {
        Join();
        std::vector<Wanted> wanted;
        const std::scoped_lock lock(change);
        opened.clear();
        for (const PackCache::Copy& copy : copies) {
            const Wanted& pack = wanted.emplace_back(PackName(copy.url),
                                                     CacheSlot(PackName(copy.url), copy.version, copy.crc), copy.crc);
            opened.emplace(pack.slot.File(), std::nullopt);
        }
        worker = std::thread([this, wanted = std::move(wanted), busy = BusyScope()] {
            for (const Wanted& pack : wanted) Keep(pack.slot.File(), OpenQuietly(pack));
        });
    }

    /// Null unless the pack has been opened; a fetch that finds it still being opened opens it itself.
    std::shared_ptr<Pack> Take(const fs::path& file) {
        const std::scoped_lock lock(change);
        const auto found = opened.find(file);
        if (found == opened.end()) return nullptr;
        std::shared_ptr<Pack> pack = found->second.value_or(nullptr);
        opened.erase(found);
        return pack;
    }

private:
    struct Wanted {
        std::string name;
        CacheSlot slot;
        uint32_t crc;
    };

    /// A damaged copy is left to its fetch, which says so and downloads the pack again.
    static std::shared_ptr<Pack> OpenQuietly(const Wanted& pack) {
        try {
            return pack.slot.Open(pack.name, pack.crc);
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    void Keep(const fs::path& file, std::shared_ptr<Pack> pack) {
        const std::scoped_lock lock(change);
        if (const auto found = opened.find(file); found != opened.end()) found->second = std::move(pack);
    }

    void Join() {
        if (worker.joinable()) worker.join();
    }

    std::mutex change;
    /// Empty while the pack is being opened, null when it is not cached.
    std::map<fs::path, std::optional<std::shared_ptr<Pack>>> opened;
    std::thread worker;
};

Preparations& Prepared() {
    static Preparations preparations;
    return preparations;
}

}  // namespace

void PackCache::Prepare(const std::vector<Copy>& copies) { Prepared().Start(copies); }

fs::path PackCache::Folder() {
    const fs::path& profile = Device::Current().profileFolder;
    return profile.empty() ? profile : profile / "packs";
}

void PackCache::SetMaxBytes(int64_t bytes) { maxCacheBytes = bytes; }

// Every cached pack's name holds the '@' before its version.
void PackCache::RemoveDrafts() {
    if (const fs::path folder = Folder(); !folder.empty())
        Files::RemoveDraftsIn(folder, [](std::string_view name) { return name.find('@') != name.npos; });
}

bool PackCache::IsReady() { return std::unique_lock(cacheChange, std::try_to_lock).owns_lock(); }

/// The worker owns `pack` and `error` until it sets `done`.
class PackFetch::Work {
public:
    Work(std::string address, int version, uint32_t expectedCrc, WebRequest::Priority downloadPriority)
        : url(std::move(address)),
          packName(PackName(url)),
          slot(packName, version, expectedCrc),
          crc(expectedCrc),
          priority(downloadPriority) {
        pack = Prepared().Take(slot.File());
        if (pack)
            done = true;
        else
            worker = std::thread([this, busy = BusyScope()] { Run(); });
    }

    ~Work() {
        {
            const std::scoped_lock lock(requestChange);
            abandoned = true;
            if (request) request->Abandon();
        }
        if (worker.joinable()) worker.join();
    }

    int64_t BytesDownloaded() const {
        const std::scoped_lock lock(requestChange);
        return request ? request->BytesReceived() : bytesDownloaded;
    }

    float DownloadProgress() const {
        const std::scoped_lock lock(requestChange);
        return request ? request->Progress() : bytesDownloaded > 0;
    }

    const std::string url;
    std::shared_ptr<Pack> pack;
    std::string error;
    std::atomic<bool> done = false;

private:
    void Run() {
        try {
            pack = FromCache();
            if (!pack) pack = FromWeb();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        done = true;
    }

    std::shared_ptr<Pack> FromCache() const {
        try {
            return slot.Open(packName, crc);
        } catch (const PackError& damage) {
            Log::Warning("Downloading a cached pack again: {}", damage.what());
        }
        return nullptr;
    }

    /// A pack that could be stored is read from the cache, so that its bytes do not stay in memory while it is mounted.
    std::shared_ptr<Pack> FromWeb() {
        std::unique_lock lock(requestChange);
        if (abandoned) return nullptr;
        request.emplace(url, WebRequest::Options{.maxBytes = maxPackBytes, .priority = priority});
        lock.unlock();
        request->Wait();
        if (request->Failed()) throw PackError(request->Error());
        const std::string& bytes = request->Body();
        if (crc != 0 && Pack::Checksum(bytes) != crc) throw PackError(fmt::format("{}: wrong checksum", packName));
        std::shared_ptr<Pack> downloaded = slot.Store(bytes, packName);
        if (!downloaded) downloaded = Pack::FromBytes(packName, bytes);
        lock.lock();
        bytesDownloaded = request->BytesReceived();
        request.reset();
        return downloaded;
    }

    const std::string packName;
    const CacheSlot slot;
    const uint32_t crc;
    const WebRequest::Priority priority;
    mutable std::mutex requestChange;
    std::optional<WebRequest> request;
    int64_t bytesDownloaded = 0;
    bool abandoned = false;
    std::thread worker;
};

PackFetch::PackFetch(std::string url, int version, uint32_t crc, WebRequest::Priority priority)
    : work(std::make_unique<Work>(std::move(url), version, crc, priority)) {}

PackFetch::~PackFetch() = default;

const std::string& PackFetch::Url() const { return work->url; }
bool PackFetch::IsDone() const { return work->done; }
std::string PackFetch::Error() const { return IsDone() ? work->error : ""; }
int64_t PackFetch::BytesDownloaded() const { return work->BytesDownloaded(); }
float PackFetch::Progress() const { return IsDone() ? 1 : work->DownloadProgress(); }
std::shared_ptr<Pack> PackFetch::Result() const { return IsDone() ? work->pack : nullptr; }
