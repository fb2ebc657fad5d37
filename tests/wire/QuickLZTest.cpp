/*
 * Checks the codec in both directions: against blocks built by hand, by round trips over generated
 * data, and with damaged blocks that have to be refused. Decompress answers an optional, so a
 * refusal differs from a valid block that holds no bytes.
 */
#include "wire/QuickLZ.h"

#include "wire/WireSamples.h"

namespace Tolvenmark {
namespace {

ByteList Text(std::string_view text) { return {text.begin(), text.end()}; }

// "abc" is 0x636261 and hashes to slot 0x636 ^ 0x261 = 0x457; the match of 12 bytes is the fourth item.
constexpr auto shortBlock = "45 16 19, 08 00 00 80, 61 62 63, 7A 45, 30 31 32 33 34 35 36 37 38 39";

TEST(QuickLZ, MatchesHandMadeBlocks) {
    // The header gives the block's size and then the data's: 0x16 = 22 and 0x19 = 25 in
    // shortBlock. The 300 zeros need four bytes for each size, and "xyz" is stored as it is.
    const std::pair<ByteList, std::string_view> cases[] = {
        {Text("abcabcabcabcabc0123456789"), shortBlock},
        {ByteList(300, 0), "47 1A000000 2C010000, 18 00 00 80, 00 00 00, 00 00 FF, 00 00 26, 00 00 00 00"},
        {Text("xyz"), "44 06 03, 78 79 7A"},
        {{}, "44 03 00"},
    };
    for (const auto& [data, block] : cases) {
        EXPECT_EQ(QuickLZ::Compress(data), Hex(block));
        EXPECT_EQ(QuickLZ::Decompress(Hex(block)), data) << block;
    }
}

TEST(QuickLZ, ReadsBlocksThatOnlyAnotherEncoderWrites) {
    EXPECT_EQ(QuickLZ::Decompress(Hex("45 0C 02, 00 00 00 80, 68 69, 00 00 00")), Text("hi")) << "padded to 9 bytes";
    ByteList literals = Hex("45 2C 21, 00 00 00 80");
    // A control word has 31 flags below its end bit, so 31 literals use up the first one and the
    // last two letters need another.
    literals.insert(literals.end(), 31, 'a');
    for (const uint8_t byte : Hex("00 00 00 80, 62 63")) literals.push_back(byte);
    EXPECT_EQ(QuickLZ::Decompress(literals), Text(std::string(31, 'a') + "bc")) << "a second control word";
}

TEST(QuickLZ, RestoresAnyData) {
    // Small alphabets give runs, overlapping matches and repeats at distance one and two.
    for (const int alphabet : {1, 2, 3, 16, 256})
        for (size_t size = 0; size < 5000; size += 1 + size / 40) {
            ByteList data = Noise(size, size);
            for (uint8_t& byte : data) byte %= alphabet;
            const ByteList block = QuickLZ::Compress(data).value();
            ASSERT_EQ(QuickLZ::Decompress(block), data) << alphabet << " letters, " << size << " bytes";
            // Bit 1 of the first byte marks the long header, used from 216 bytes on.
            ASSERT_EQ((block[0] & 2) != 0, size >= 216);
            // Data that does not shrink costs at most the long header of 1 + 4 + 4 bytes.
            ASSERT_LE(block.size(), size + 9);
        }
}

TEST(QuickLZ, RefusesBrokenBlocks) {
    // In "a match past the end" three literals and a match of 17 would make 20 bytes where 10 are
    // announced. The huge size has to be turned down although its header is otherwise well formed.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "nothing"},
        {"47 1A 00", "a cut header"},
        {"44 07 03, 78 79 7A", "announces more than follows"},
        {"44 06 04, 78 79 7A", "stored, with two sizes"},
        {"4C 06 03, 78 79 7A", "level 3"},
        {"47 10000000 FFFFFF7F, 00 00 00 80, 00 00 00", "a size that its input cannot produce"},
        {"45 0D 07, 01 00 00 80, 71 45, 00 00 00 00", "a match with nothing before it"},
        {"45 10 0A, 08 00 00 80, 61 62 63, 7F 45, 00 00 00 00", "a match past the end"},
        {"45 09 02, 00 00 00 00, 68 69", "a control word without its end bit"},
        {"45 09 03, 00 00 00 80, 68 69", "too few literals"},
    };
    for (const auto& [block, why] : cases) EXPECT_FALSE(QuickLZ::Decompress(Hex(block))) << why;
}

}  // namespace
}  // namespace Tolvenmark
