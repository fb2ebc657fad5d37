#pragma once

#include <filesystem>
#include <vector>

#include "engine/assets/WebRequest.h"

class Pack;

/// The downloaded packs on disk: one copy of each, known by its file name, cache version and checksum.
/// The server's address plays no part, so a pack survives a move to another server or volume.
namespace PackCache {

/// "packs" in the profile. Empty when there is no profile; nothing is kept then.
std::filesystem::path Folder();
/// The least recently used packs go when a new one takes the cache past this size.
void SetMaxBytes(int64_t bytes);
/// Whether no pack is being stored.
bool IsReady();
/// What downloads that the program's end cut short left in the cache.
void RemoveDrafts();

/// One copy of a pack, as a fetch names it.
struct Copy {
    std::string url;
    int version = 0;
    uint32_t crc = 0;
};

/// Opens and checks the cached ones among these copies beside the frame loop, so that a fetch of one of them made
/// later is done at once. Nothing is downloaded. A later call drops what an earlier one opened and no fetch took.
void Prepare(const std::vector<Copy>& copies);

}  // namespace PackCache

/// Gets one pack beside the frame loop, from the cache where it can and from the web otherwise.
/// Only a whole pack with the right checksum is ever cached. Destroying the fetch abandons it.
class PackFetch {
public:
    static constexpr int64_t maxPackBytes = 512 << 20;

    /// `crc` is the CRC-32 of the pack's file; 0 leaves it unchecked.
    PackFetch(std::string url, int version, uint32_t crc, WebRequest::Priority priority = WebRequest::Priority::Normal);
    ~PackFetch();
    PackFetch(const PackFetch&) = delete;
    PackFetch& operator=(const PackFetch&) = delete;

    const std::string& Url() const;
    bool IsDone() const;
    bool Failed() const { return !Error().empty(); }
    std::string Error() const;
    /// Stays 0 for a pack from the cache.
    int64_t BytesDownloaded() const;
    float Progress() const;
    /// Null until the fetch has succeeded. It is not mounted.
    std::shared_ptr<Pack> Result() const;

private:
    class Work;
    std::unique_ptr<Work> work;
};
