/*
 * Compresses bytes into self-describing blocks and unpacks them again. Compress runs Encode, whose
 * ItemWriter emits literals and matches, falls back to a plain copy when that saves nothing, and
 * writes the header last. Decompress checks the header against the real size and the caller's
 * limit before it allocates, then lets Decoder replay the items. Encode's table and Decoder's
 * table must evolve alike, so a change to hashing or match rules on one side needs the same change
 * on the other.
 */
#include "wire/QuickLZ.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

// A block is a header, then groups of a 32-bit control word and the 31 items that it describes, lowest bit first:
// 0 for a literal byte, 1 for a match. A match holds no offset. It names a slot of a hash table that both sides
// build from the bytes so far, so the encoder may only use what the decoder's table will hold at that point.
namespace Tolvenmark::QuickLZ {
namespace {

static_assert(std::endian::native == std::endian::little);

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t compressedFlag = 0x01;
constexpr std::uint8_t longHeaderFlag = 0x02;
constexpr std::uint8_t levelOneFlags = 0x44;
constexpr std::uint8_t levelAndStreamingMask = 0x3C;
constexpr std::size_t shortHeaderBytes = 3;
constexpr std::size_t longHeaderBytes = 9;
// At 215 bytes a stored block takes 218 with the short header, so both sizes still fit in one byte
// each.
constexpr std::size_t longHeaderFromBytes = 216;
constexpr std::size_t minPayloadBytes = 9;
// Leaves room for the long header, so that even a stored block's total size fits in a signed
// 32-bit integer.
constexpr std::size_t maxDataBytes = std::numeric_limits<std::int32_t>::max() - longHeaderBytes;

constexpr std::size_t controlBytes = 4;
constexpr int itemsPerControl = 31;
constexpr std::uint32_t controlEndBit = 1u << itemsPerControl;

constexpr std::size_t minMatch = 3;
constexpr std::size_t maxShortMatch = 17;
constexpr std::size_t maxMatch = 255;
constexpr std::size_t longMatchBytes = 3;
constexpr std::size_t matchFreeTail = 10;  // no match starts this close to the end
constexpr std::size_t literalTail = 4;     // and none reaches into these last bytes

constexpr std::uint32_t hashSlots = 4096;
// Can be neither a trigram, which has 24 bits, nor a position, which stays below maxDataBytes, so
// it marks an empty slot in both tables.
constexpr std::uint32_t noPosition = 0xFFFFFFFF;

template <class T>
T Load(const std::uint8_t* from) {
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class T>
void Store(std::uint8_t* to, T value) {
    std::memcpy(to, &value, sizeof value);
}

/// Reads four bytes, so the last three of a buffer have no trigram.
std::uint32_t TrigramAt(const std::uint8_t* at) { return Load<std::uint32_t>(at) & 0xFFFFFF; }
std::uint32_t SlotOf(std::uint32_t trigram) { return ((trigram >> 12) ^ trigram) & (hashSlots - 1); }

/// Packs items behind their control words.
class ItemWriter {
public:
    explicit ItemWriter(std::uint8_t* destination) : control(destination), out(destination + controlBytes) {}

    void Literal(std::uint8_t byte) {
        BeginItem(0);
        *out++ = byte;
    }

    void Match(std::uint32_t slot, std::size_t length) {
        BeginItem(1);
        const bool isShort = length <= maxShortMatch;
        // The low four bits hold length - 2, from 1 to 15, and 0 announces a separate length byte.
        // Slot 5 with length 10 gives 0x58; with length 18 it gives 0x50 followed by the byte 18.
        Store(out, static_cast<std::uint16_t>(slot << 4 | (isShort ? length - 2 : 0)));
        out += 2;
        if (!isShort) *out++ = static_cast<std::uint8_t>(length);
    }

    std::uint8_t* Finish() {
        Store(control, bits | controlEndBit);
        return out;
    }

private:
    void BeginItem(std::uint32_t bit) {
        // The next control word is reserved only when a 32nd item arrives, so data that ends on a
        // full group leaves no empty word behind it.
        if (items == itemsPerControl) {
            control = Finish();
            out += controlBytes;
            bits = items = 0;
        }
        bits |= bit << items++;
    }

    std::uint8_t* control;
    std::uint8_t* out;
    std::uint32_t bits = 0;
    int items = 0;
};

// The caller has already found the trigrams equal, so counting starts at three. The limit also
// keeps the eight-byte loads inside the data.
std::size_t MatchLength(const std::uint8_t* earlier, const std::uint8_t* here, std::size_t limit) {
    std::size_t length = minMatch;
    for (; length + sizeof(std::uint64_t) <= limit; length += sizeof(std::uint64_t)) {
        const auto difference = Load<std::uint64_t>(earlier + length) ^ Load<std::uint64_t>(here + length);
        // In little-endian order the lowest differing bit lies in the first differing byte: 16
        // trailing zeros mean two more equal bytes.
        if (difference != 0) return length + std::countr_zero(difference) / 8;
    }
    while (length < limit && earlier[length] == here[length]) ++length;
    return length;
}

/// The decoder hashes a position only once it has all three of its bytes, so it cannot see the last two. Inside a run
/// of one byte that does no harm: the position three back is in the same slot and gives the same bytes.
bool DecoderCanFollow(const std::uint8_t* here, std::size_t distance, std::size_t literalsBefore) {
    if (distance >= minMatch) return true;
    // With "aaaaaa", the fourth byte has its predecessor in the encoder's slot, while the decoder
    // has hashed only the first. Three literals before it guarantee that the position three back
    // was hashed and is not inside a match.
    return distance == 1 && literalsBefore >= minMatch && TrigramAt(here - minMatch) == TrigramAt(here);
}

std::uint8_t* Encode(Bytes data, std::uint8_t* destination) {
    struct Slot {
        std::uint32_t trigram = noPosition;
        std::uint32_t position = 0;
    };
    std::array<Slot, hashSlots> table;
    ItemWriter writer(destination);
    std::size_t at = 0, literals = 0;
    while (at + matchFreeTail < data.size()) {
        const std::uint8_t* here = data.data() + at;
        const std::uint32_t trigram = TrigramAt(here), slot = SlotOf(trigram);
        // The slot takes the new position whether or not a match follows, because the decoder also
        // records literals and the starts of matches.
        const Slot seen = std::exchange(table[slot], {trigram, static_cast<std::uint32_t>(at)});
        if (seen.trigram == trigram && DecoderCanFollow(here, at - seen.position, literals)) {
            // The loop condition leaves at least 11 bytes here, so the limit is never below 7 and
            // a minimum match always fits.
            const std::size_t limit = std::min(maxMatch, data.size() - literalTail - at);
            const std::size_t length = MatchLength(data.data() + seen.position, here, limit);
            writer.Match(slot, length);
            at += length;
            literals = 0;
        } else {
            writer.Literal(data[at++]);
            ++literals;
        }
    }
    while (at < data.size()) writer.Literal(data[at++]);
    return writer.Finish();
}

/// Rebuilds the data from a payload that may be anything at all.
class Decoder {
public:
    Decoder(Bytes payload, std::span<std::uint8_t> data) : in(payload), out(data) { table.fill(noPosition); }

    bool Run() {
        // A value of 1 means that only the end bit is left, so the first pass reads a control word
        // at once, as does the pass after every 31 items.
        std::uint32_t control = 1;
        for (; written < out.size(); control >>= 1) {
            if (control == 1 && !ReadControl(control)) return false;
            if (!((control & 1) ? CopyMatch() : CopyLiteral())) return false;
        }
        // All input must be used up, except that a payload of exactly nine bytes may have unused
        // bytes at its end.
        return read == in.size() || in.size() == minPayloadBytes;
    }

private:
    bool ReadControl(std::uint32_t& control) {
        if (in.size() - read < controlBytes) return false;
        control = Load<std::uint32_t>(&in[read]);
        read += controlBytes;
        // Without the end bit the shifted word would reach 0 instead of 1, and the next control
        // word would never be read.
        return (control & controlEndBit) != 0;
    }

    bool CopyLiteral() {
        if (read == in.size()) return false;
        out[written++] = in[read++];
        return true;
    }

    bool CopyMatch() {
        if (in.size() - read < longMatchBytes) return false;  // even a short match has literals after it
        const auto token = Load<std::uint16_t>(&in[read]);
        const bool isShort = (token & 0xF) != 0;
        const std::size_t length = isShort ? (token & 0xF) + 2 : in[read + 2];
        read += isShort ? 2 : longMatchBytes;
        // The four bytes kept free behind the match let TrigramAt load four bytes at the match
        // start, even after a match of three.
        if (length < minMatch || length + literalTail > out.size() - written) return false;

        // Catches up on the literals since the last match. Positions closer than three bytes are
        // left out, which is the limit that DecoderCanFollow allows for.
        if (written >= minMatch) HashUpTo(written - minMatch);
        const std::size_t from = table[token >> 4];
        if (from == noPosition) return false;
        Repeat(from, length);
        // The match's own start can be hashed only now, since its three bytes have just been
        // copied.
        HashUpTo(written);
        hashed = written += length;  // the inside of a match is never hashed
        return true;
    }

    void Repeat(std::size_t from, std::size_t length) {
        constexpr std::size_t stride = sizeof(std::uint64_t);
        const std::uint8_t* source = &out[from];
        std::uint8_t* target = &out[written];
        // Whole strides may write up to seven bytes past the match, which later items overwrite,
        // so they need room behind it. At a distance under eight a stride would load bytes not yet
        // written; copying singly makes "abc" at distance three grow into "abcabca".
        if (written - from >= stride && written + length + stride <= out.size()) {
            for (std::size_t i = 0; i < length; i += stride) Store(target + i, Load<std::uint64_t>(source + i));
        } else {
            for (std::size_t i = 0; i < length; ++i) target[i] = source[i];
        }
    }

    void HashUpTo(std::size_t last) {
        for (std::size_t at = hashed; at <= last; ++at)
            table[SlotOf(TrigramAt(&out[at]))] = static_cast<std::uint32_t>(at);
        // Never moves back: right after a match, last can lie before hashed, and lowering it would
        // hash the inside of that match.
        hashed = std::max(hashed, last + 1);
    }

    Bytes in;
    std::span<std::uint8_t> out;
    std::size_t read = 0, written = 0, hashed = 0;
    std::array<std::uint32_t, hashSlots> table;
};

void WriteHeader(ByteList& block, std::size_t headerBytes, std::size_t dataBytes, bool compressed) {
    block[0] = levelOneFlags | (compressed ? compressedFlag : 0);
    if (headerBytes == shortHeaderBytes) {
        block[1] = static_cast<std::uint8_t>(block.size());
        block[2] = static_cast<std::uint8_t>(dataBytes);
    } else {
        block[0] |= longHeaderFlag;
        Store(&block[1], static_cast<std::uint32_t>(block.size()));
        Store(&block[5], static_cast<std::uint32_t>(dataBytes));
    }
}

}  // namespace

std::optional<ByteList> Compress(Bytes data) {
    if (data.size() > maxDataBytes) return std::nullopt;
    const std::size_t headerBytes = data.size() < longHeaderFromBytes ? shortHeaderBytes : longHeaderBytes;
    // The worst case is all literals: 62 bytes need two control words, and the formula reserves
    // three. Empty data still needs one, which Finish writes.
    const std::size_t worstPayload = data.size() + (data.size() / itemsPerControl + 1) * controlBytes;
    ByteList block(headerBytes + worstPayload);
    std::uint8_t* payload = block.data() + headerBytes;

    const std::size_t encodedBytes = Encode(data, payload) - payload;
    const bool shrank = encodedBytes < data.size();
    if (!shrank) std::ranges::copy(data, payload);
    // Must come before WriteHeader, which records block.size() as the total size.
    block.resize(headerBytes + (shrank ? encodedBytes : data.size()));
    WriteHeader(block, headerBytes, data.size(), shrank);
    return block;
}

std::optional<ByteList> Decompress(Bytes block, std::size_t mostBytes) {
    if (block.empty()) return std::nullopt;
    const bool longHeader = block[0] & longHeaderFlag;
    const std::size_t headerBytes = longHeader ? longHeaderBytes : shortHeaderBytes;
    if (block.size() < headerBytes) return std::nullopt;
    // Checks only bits 2 to 5; the upper two bits of the flag byte are ignored.
    if ((block[0] & levelAndStreamingMask) != (levelOneFlags & levelAndStreamingMask)) return std::nullopt;

    const std::size_t blockBytes = longHeader ? Load<std::uint32_t>(&block[1]) : block[1];
    const std::size_t dataBytes = longHeader ? Load<std::uint32_t>(&block[5]) : block[2];
    if (blockBytes != block.size() || dataBytes > mostBytes) return std::nullopt;
    const Bytes payload = block.subspan(headerBytes);

    if (!(block[0] & compressedFlag)) {
        if (dataBytes != payload.size()) return std::nullopt;
        return ByteList(payload.begin(), payload.end());
    }
    // No item yields more than 255 bytes from three, so a nine-byte payload can declare at most
    // 765. This bounds the allocation by the bytes actually received.
    if (dataBytes > maxDataBytes || dataBytes > payload.size() / longMatchBytes * maxMatch) return std::nullopt;
    ByteList data(dataBytes);
    if (!Decoder(payload, data).Run()) return std::nullopt;
    return data;
}

}  // namespace Tolvenmark::QuickLZ
