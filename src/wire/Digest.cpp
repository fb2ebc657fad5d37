/*
 * Hashes text with SHA-256 into 32 raw bytes, which HexDigest spells as 64 characters. The length
 * is passed explicitly, so zero bytes count too.
 */
#include "wire/Digest.h"

#include <openssl/sha.h>

#include <fmt/format.h>

namespace Tolvenmark {

ByteList Digest(std::string_view text) {
    ByteList digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const uint8_t*>(text.data()), text.size(), digest.data());
    return digest;
}

std::string HexDigest(std::string_view text) {
    std::string hex;
    for (const uint8_t byte : Digest(text)) hex += fmt::format("{:02x}", byte);
    return hex;
}

}  // namespace Tolvenmark
