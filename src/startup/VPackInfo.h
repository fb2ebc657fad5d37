#pragma once

#include <cstdint>
#include <string>

namespace Tolvenmark {

/// One line of the pack list, beside what the preferences say about the copy that was loaded last.
struct VPackInfo {
    VPackInfo(const std::string& packPath, std::string name, std::string crcText, int64_t size);

    uint32_t crc() const;
    bool isDirty() const { return strCRC != strCRCCache; }
    /// A changed pack is loaded under a new version, so that it never matches its old copy in the cache.
    int cacheVersion() const { return version + mustAddVersion; }
    /// Notes in the preferences that this copy is in the cache, under that version.
    void Remember(int cacheVersion) const;

    std::string url;
    std::string bundleName;
    std::string strCRC;
    std::string strCRCCache;  ///< "-1" for a pack that was never loaded.
    int64_t sizeByte = 0;
    int32_t version = 0;
    bool mustAddVersion = false;
};

}  // namespace Tolvenmark
