/*
 * Scrambles payload bytes, packs them as DEFLATE and enciphers texts, each with its way back. The
 * two keys are shared by all callers and start empty, so they must be set before the scrambling or
 * the cipher is used; the compression needs none. A text goes through DES and then Base64, and the
 * way back undoes these in reverse order. Failures come out as exceptions.
 */
#include "wire/VUtil.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <array>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/Settings.h"

namespace Tolvenmark {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t desBlockBytes = 8;
constexpr std::size_t inflatePieceBytes = 32768;
constexpr int rawDeflateWindow = -MAX_WBITS;  // negative: no wrapper
constexpr int deflateMemoryLevel = 8;

// Empty until the keys are set.
std::string ms_arKey;
std::string textCipherKey;

// Runs again at every use of a key, so a call made before the keys are set throws with "not 0" at
// its end.
void CheckKey(std::string_view setting, std::string_view key, std::size_t length) {
    if (key.size() != length)
        throw std::runtime_error(
            fmt::format("The setting {} must be {} characters long, not {}", setting, length, key.size()));
}

Bytes AsBytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

enum class CipherDirection { Decrypt, Encrypt };

ByteList RunDes(Bytes input, CipherDirection direction) {
    CheckKey("textCipherKey", textCipherKey, VUtil::cipherKeyBytes);
    // Triple DES with one key three times is plain DES, which OpenSSL no longer loads by default.
    const std::string key = textCipherKey + textCipherKey + textCipherKey;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Enciphering pads by 1 to 8 bytes, so one spare block is enough: 8 bytes in give 16 out.
    ByteList output(input.size() + desBlockBytes);
    int written = 0, last = 0;
    // The first failing step ends the chain. The final step writes behind what the update wrote,
    // and when deciphering it checks the padding, which is how a wrong key or damaged text usually
    // shows.
    if (!EVP_CipherInit(cipher.get(), EVP_des_ede3_ecb(), AsBytes(key).data(), nullptr,
                        direction == CipherDirection::Encrypt) ||
        !EVP_CipherUpdate(cipher.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) ||
        !EVP_CipherFinal(cipher.get(), output.data() + written, &last))
        throw std::runtime_error("The text was not enciphered with this key");
    output.resize(written + last);
    return output;
}

std::string ToBase64(Bytes bytes) {
    // Every three bytes, or a last group of fewer, become four characters: 8 bytes give 12. The
    // encoder also writes a closing zero, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<std::uint8_t*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

ByteList FromBase64(std::string_view text) {
    // Without an equals sign, find gives npos and the minimum makes the padding 0. "QQ==" has
    // padding 2; the decoder counts 3 bytes for its four characters, so 1 remains.
    const std::size_t padding = text.size() - std::min(text.find('='), text.size());
    ByteList bytes(text.size());
    const int length = EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size()));
    // An empty text decodes to length 0 and is refused too. The last test catches an equals sign
    // followed by something else, as in "ab=c".
    if (length <= 0 || padding > 2 || (padding > 0 && text.back() != '='))
        throw std::runtime_error("The text is not Base64");
    bytes.resize(length - padding);
    return bytes;
}

}  // namespace

void VUtil::LoadKeys() { SetKeys(Settings::Current().payloadKey, Settings::Current().textCipherKey); }

// Both lengths are checked before either key is stored, so a refused pair leaves the former keys
// in place.
void VUtil::SetKeys(std::string_view payloadKey, std::string_view cipherKey) {
    CheckKey("payloadKey", payloadKey, payloadKeyBytes);
    CheckKey("textCipherKey", cipherKey, cipherKeyBytes);
    ms_arKey = payloadKey;
    textCipherKey = cipherKey;
}

// Works in place. With 45 bytes, the first loop takes two runs of 20 and the second the last 5.
void VUtil::EncryptData(std::span<std::uint8_t> bytes) {
    CheckKey("payloadKey", ms_arKey, payloadKeyBytes);
    std::array<std::uint8_t, payloadKeyBytes> key;
    std::ranges::copy(ms_arKey, key.begin());
    for (; bytes.size() >= key.size(); bytes = bytes.subspan(key.size()))
        for (std::size_t i = 0; i < key.size(); ++i) bytes[i] ^= key[i];
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i];
}

ByteList VUtil::BytesCompress(Bytes bytes) {
    z_stream stream{.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, rawDeflateWindow, deflateMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);
    // The bound covers the worst case, so a single call with Z_FINISH must reach the end of the
    // stream.
    ByteList packed(deflateBound(&stream, stream.avail_in));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("The bytes could not be deflated");
    packed.resize(stream.total_out);
    return packed;
}

ByteList VUtil::BytesDeCompress(Bytes bytes) {
    z_stream stream{.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
    if (inflateInit2(&stream, rawDeflateWindow) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&stream, inflateEnd);
    ByteList plain;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        // The size is unknown beforehand, so the output grows by one piece a round: 70000 plain
        // bytes take three. Growing may move the buffer, hence the fresh output pointer each time.
        plain.resize(stream.total_out + inflatePieceBytes);
        stream.next_out = plain.data() + stream.total_out;
        stream.avail_out = inflatePieceBytes;
        status = inflate(&stream, Z_NO_FLUSH);
        // A stream that is cut short, or empty, ends here as well: once inflate can make no
        // progress it returns Z_BUF_ERROR.
        if (status != Z_OK && status != Z_STREAM_END) throw std::runtime_error("The DEFLATE stream is broken");
    }
    plain.resize(stream.total_out);
    return plain;
}

std::string VUtil::EncryptString(std::string_view strKey) {
    return ToBase64(RunDes(AsBytes(strKey), CipherDirection::Encrypt));
}

std::string VUtil::DecryptString(std::string strKey) {
    std::ranges::replace(strKey, ' ', '+');  // a form or an address turns plus signs into spaces
    const ByteList plain = RunDes(FromBase64(strKey), CipherDirection::Decrypt);
    return {plain.begin(), plain.end()};
}

// Looks at one UTF-16 unit, so either half of a surrogate pair is eSTR_Invalid. Both ends of a
// range belong to it, and full-width digits count as numbers like the ASCII ones.
VUtil::EJStrType VUtil::GetStrType(char16_t cCheck) {
    using enum EJStrType;
    static constexpr struct {
        char16_t first, last;
        EJStrType type;
    } ranges[] = {{u'A', u'Z', eSTR_CapitalLetter},  {u'a', u'z', eSTR_SmallLetter},
                  {0x3131, 0x318E, eSTR_JamoHangul}, {0xAC00, 0xD7A3, eSTR_SyllablesHangul},
                  {0x4E00, 0x9FCF, eSTR_Unified},    {u'0', u'9', eSTR_Number},
                  {0xFF10, 0xFF19, eSTR_Number}};
    for (const auto& range : ranges)
        if (cCheck >= range.first && cCheck <= range.last) return range.type;
    return eSTR_Invalid;
}

}  // namespace Tolvenmark
