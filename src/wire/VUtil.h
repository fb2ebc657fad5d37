#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "wire/Forward.h"

namespace Tolvenmark {

/// Payload scrambling, the text cipher and other small services of the protocols.
class VUtil {
public:
    enum class EJStrType {
        eSTR_Invalid = -1,
        eSTR_CapitalLetter,
        eSTR_SmallLetter,
        eSTR_JamoHangul,
        eSTR_SyllablesHangul,
        eSTR_Unified,
        eSTR_Number,
    };

    static constexpr std::size_t payloadKeyBytes = 20;
    static constexpr std::size_t cipherKeyBytes = 8;

    /// Takes both keys from the settings. Call it at start, before any network thread runs.
    /// Throws, naming the setting, when one is missing or of the wrong length.
    static void LoadKeys();
    static void SetKeys(std::string_view payloadKey, std::string_view cipherKey);

    /// Scrambling is its own inverse; the key restarts with every call.
    static void EncryptData(std::span<std::uint8_t> bytes);
    static void DecryptData(std::span<std::uint8_t> bytes) { EncryptData(bytes); }

    /// Raw DEFLATE, with no wrapper. Decompressing a broken stream throws.
    static ByteList BytesCompress(std::span<const std::uint8_t> bytes);
    static ByteList BytesDeCompress(std::span<const std::uint8_t> bytes);

    /// DES in ECB mode, as Base64. Decrypting anything else throws.
    static std::string EncryptString(std::string_view strKey);
    static std::string DecryptString(std::string strKey);

    static EJStrType GetStrType(char16_t cCheck);

    /// Consecutive chunks of `count` items; the last may be shorter.
    template <class T>
    static std::vector<std::vector<T>> SplitList(const std::vector<T>& origin, int count) {
        if (count < 1) throw std::invalid_argument("A chunk holds at least one item");
        std::vector<std::vector<T>> chunks;
        for (std::size_t first = 0; first < origin.size(); first += count)
            chunks.emplace_back(origin.begin() + first, origin.begin() + std::min(origin.size(), first + count));
        return chunks;
    }
};

/// A player's id across all game servers: the database index above the account id.
class VNetUID {
public:
    static constexpr std::int64_t Create(std::int16_t sDBIdx, std::int32_t nAccountUID) {
        return std::int64_t{static_cast<std::uint16_t>(sDBIdx)} << 32 | static_cast<std::uint32_t>(nAccountUID);
    }
    static constexpr std::int32_t GetAccountUID(std::int64_t netUID) { return static_cast<std::int32_t>(netUID); }
    static constexpr std::int16_t GetDBIdx(std::int64_t netUID) { return static_cast<std::int16_t>(netUID >> 32); }
};

}  // namespace Tolvenmark
