#include <gmock/gmock.h>

#include "engine/core/Settings.h"
#include "wire/WireSamples.h"

namespace Tolvenmark {
namespace {

TEST(VUtil, NamesTheKeyThatTheSettingsGetWrong) {
    const auto complainsOf = [](const char* setting) {
        return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(setting));
    };
    Settings::Current() = {};
    EXPECT_THAT(VUtil::LoadKeys, complainsOf("payloadKey"));
    Settings::Current() = {.payloadKey = std::string(testPayloadKey), .textCipherKey = "too long a key"};
    EXPECT_THAT(VUtil::LoadKeys, complainsOf("textCipherKey"));
}

TEST(VUtil, EnciphersTextsWithDes) {
    UseTestKeys();
    // From: openssl enc -des-ecb -K 3862797465736b79 | base64
    EXPECT_EQ(VUtil::EncryptString("Cinder Vault"), "Lnc5+ps7Hj9RztF9nnWedw==");
    EXPECT_EQ(VUtil::DecryptString("VzR 8smf8rU="), "lap 1") << "a space stands for a plus sign";
    EXPECT_EQ(VUtil::DecryptString(VUtil::EncryptString("")), "");
    for (const char* broken : {"", "====", "not Base64!!", "AAAA", "AAAAAAAAAAA="})
        EXPECT_THROW(VUtil::DecryptString(broken), std::runtime_error) << broken;
}

TEST(VUtil, DeflatesWithoutAWrapper) {
    EXPECT_EQ(VUtil::BytesDeCompress(Hex("01 0200 FDFF 68 69")), Hex("68 69"));
    const ByteList data = Noise(100'000);
    EXPECT_EQ(VUtil::BytesDeCompress(VUtil::BytesCompress(data)), data);
    EXPECT_THROW(VUtil::BytesDeCompress(Hex("01 0200 FDFF 68")), std::runtime_error);
}

TEST(VUtil, ClassifiesCharacters) {
    const std::pair<char16_t, int> cases[] = {{u'A', 0}, {u'z', 1},   {0x3131, 2}, {0xAC00, 3},  {0x4E00, 4},
                                              {u'7', 5}, {0xFF17, 5}, {u' ', -1},  {0xD7A4, -1}, {0x9FD0, -1}};
    for (const auto [character, type] : cases) EXPECT_EQ(ToInt(VUtil::GetStrType(character)), type) << int{character};
}

TEST(VUtil, SplitsLists) {
    using Chunks = std::vector<std::vector<int>>;
    EXPECT_EQ(VUtil::SplitList<int>({1, 2, 3, 4, 5}, 2), (Chunks{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(VUtil::SplitList<int>({}, 2), Chunks{});
    EXPECT_THROW(VUtil::SplitList<int>({1}, 0), std::invalid_argument);
}

TEST(VNetUID, KeepsNegativeHalvesApart) {
    EXPECT_EQ(VNetUID::Create(3, -1), 0x3'FFFF'FFFF);
    EXPECT_EQ(VNetUID::Create(-1, 5), 0xFFFF'0000'0005);
    EXPECT_EQ(VNetUID::GetAccountUID(0x3'FFFF'FFFF), -1);
    EXPECT_EQ(VNetUID::GetDBIdx(0xFFFF'0000'0005), -1);
}

}  // namespace
}  // namespace Tolvenmark
