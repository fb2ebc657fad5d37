/*
 * Pairs a pack's listed checksum with the one remembered in the preferences, under the pack's
 * name, and its cache version under that name plus "Ver".
 */
#include "startup/VPackInfo.h"

#include "data/TextTools.h"
#include "engine/core/Preferences.h"

namespace Tolvenmark {

// Fields are initialised in the header's order: `url` needs `name` before it is moved, and the
// preferences are read through the finished `bundleName`.
VPackInfo::VPackInfo(const std::string& packPath, std::string name, std::string crcText, int64_t size)
    : url(packPath + name),
      bundleName(std::move(name)),
      strCRC(std::move(crcText)),
      strCRCCache(Preferences::GetString(bundleName, "-1")),
      sizeByte(size),
      version(Preferences::GetInt(bundleName + "Ver", 0)) {
    std::erase(strCRC, '\r');
    std::erase(strCRCCache, '\r');
}

// Throws if the checksum is not a number.
uint32_t VPackInfo::crc() const { return TextTools::ToNumber<uint32_t>(strCRC).value(); }

void VPackInfo::Remember(int cacheVersion) const {
    Preferences::SetString(bundleName, strCRC);
    if (Preferences::GetInt(bundleName + "Ver", 0) != cacheVersion)
        Preferences::SetInt(bundleName + "Ver", cacheVersion);
}

}  // namespace Tolvenmark
