#include <gmock/gmock.h>

#include <algorithm>
#include <ranges>

#include "engine/math/Quaternion.h"
#include "wire/ClanRecords.h"
#include "wire/PvpRecords.h"
#include "wire/WireSamples.h"

namespace Tolvenmark {
namespace {

using testing::ElementsAre;
using enum WireError::Reason;

/// The value gives these bytes, and these bytes give the value.
template <class T>
void ExpectLayout(const T& value, std::string_view hex) {
    EXPECT_EQ(Encoded(value), Hex(hex)) << hex;
    VEventBuff buffer(Hex(hex));
    EXPECT_TRUE(buffer.Take<T>() == value) << hex;
    EXPECT_EQ(buffer.Remaining(), 0u) << hex;
}

auto FailsWith(WireError::Reason reason) {
    return testing::Throws<WireError>(testing::Field(&WireError::reason, reason));
}

TEST(VEventBuff, LaysOutSingleValues) {
    ExpectLayout(true, "01");
    ExpectLayout(int16_t{-2}, "FE FF");
    ExpectLayout(uint16_t{0xABCD}, "CD AB");
    ExpectLayout(int32_t{300}, "2C 01 00 00");
    ExpectLayout(int64_t{-2}, "FE FF FF FF FF FF FF FF");
    ExpectLayout(1.f, "00 00 80 3F");
    ExpectLayout(1.0, "00 00 00 00 00 00 F0 3F");
    ExpectLayout(ELoginType::Facebook, "03");
    ExpectLayout(std::string("abc"), "03 00 61 62 63");
    ExpectLayout(std::string(), "00 00");
    ExpectLayout(std::string("é"), "02 00 C3 A9");
    ExpectLayout(Vector3(1, -2, 0), "0000803F 000000C0 00000000");
    ExpectLayout(Vector4(0, 0, 1, -2), "00000000 00000000 0000803F 000000C0");
    ExpectLayout(Quaternion(0, 0, 0, 1), "00000000 00000000 00000000 0000803F");
    ExpectLayout(ByteList{7, 8, 9}, "03 00 00 00 07 08 09");
    EXPECT_EQ(Encoded("a"), Hex("01 00 61")) << "a literal is a text, not a bool";
    EXPECT_TRUE(VEventBuff(Hex("02")).Take<bool>());
}

TEST(VEventBuff, LaysOutContainers) {
    ExpectLayout(std::vector<int32_t>{}, "00 00");
    ExpectLayout(std::vector<std::string>{"a", ""}, "02 00, 01 00 61, 00 00");
    ExpectLayout(std::vector<Vector2>{{1.5f, -2}}, "01 00, 0000C03F 000000C0");
    ExpectLayout(Dictionary<uint8_t, float>{{2, 1.f}, {1, -2.f}}, "02 00, 02 0000803F, 01 000000C0");
    ExpectLayout(Dictionary<int16_t, Dictionary<int32_t, int32_t>>{{5, {{1, 2}}}},
                 "01 00, 05 00, 01 00, 01000000 02000000");
}

TEST(VEventBuff, SendsLocalTimeAsUtc) {
    setenv("TZ", "KST-9", 1);
    // 2000-01-01 is 730119 days, or 0x08C1220247E44000 ticks, after the year 1.
    ExpectLayout(DateTime::FromDate(2000, 1, 1), "00 40 E4 47 02 22 C1 08");
    ExpectLayout(DateTime::FromDate(2000, 1, 1, 0, 0, 0, DateTime::Kind::Utc), "00 40 E4 47 02 22 C1 48");
    ExpectLayout(DateTime::FromDate(2000, 1, 1, 9, 0, 0, DateTime::Kind::Local), "00 40 E4 47 02 22 C1 88");
    EXPECT_EQ(VEventBuff(Hex("00 40 E4 47 02 22 C1 C8")).Take<DateTime>().ToCalendar().hour, 9);
    EXPECT_EQ(DateTime::FromDate(1970, 1, 1, 9).ToServerTicks(), 116'444'736'000'000'000);
    unsetenv("TZ");
}

TEST(VEventBuff, AFailedReadConsumesOnlyItsCount) {
    const auto leftAfterFailing = [](auto value, std::string_view hex) {
        VEventBuff buffer(Hex(hex));
        EXPECT_THAT([&] { buffer.Get(value); }, FailsWith(OutOfRange)) << hex;
        return buffer.Remaining();
    };
    EXPECT_EQ(leftAfterFailing(int32_t{}, "01 02 03"), 3u);
    EXPECT_EQ(leftAfterFailing(std::string(), "FF FF 61"), 1u);
    EXPECT_EQ(leftAfterFailing(std::string(), "02 00 61"), 1u);
    EXPECT_EQ(leftAfterFailing(ByteList(), "FF FF FF 7F 01"), 1u);
    EXPECT_EQ(leftAfterFailing(ByteList(), "FF FF FF FF 01"), 1u);
    EXPECT_EQ(leftAfterFailing(DateTime(), "FF FF FF FF FF FF FF 3F"), 8u);
}

TEST(VEventBuff, ReplacesBrokenUtf8) {
    EXPECT_EQ(VEventBuff(Hex("06 00 61 FF 62 ED 95 63")).Take<std::string>(), "a\uFFFDb\uFFFDc");
}

TEST(VEventBuff, RefusesWhatACountCannotCarry) {
    EXPECT_EQ(Encoded(std::vector<int32_t>(32767)).size(), 131070u);
    VEventBuff buffer;
    EXPECT_THAT([&] { buffer.Put(std::vector<int32_t>(32768)); }, FailsWith(Overflow));
    EXPECT_THAT([&] { buffer.Put(std::string(32768, 'x')); }, FailsWith(Overflow));
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_THAT([&] { buffer.Put(RecordList<VItemInfo>{nullptr}); }, FailsWith(MissingObject));
}

TEST(VEventBuff, ReadingAddsToTheContainer) {
    std::vector<int16_t> list{1};
    VEventBuff buffer(Hex("01 00 02 00, FF FF, 02 00 03 00"));
    buffer.Get(list).Get(list);
    EXPECT_THAT([&] { buffer.Get(list); }, FailsWith(OutOfRange));
    EXPECT_THAT(list, ElementsAre(1, 2, 3));

    Dictionary<uint8_t, uint8_t> unique;
    EXPECT_THAT([&] { VEventBuff(Hex("02 00, 01 02, 01 03")).Get(unique); }, FailsWith(DuplicateKey));
    EXPECT_EQ(unique.at(1), 2);
    EXPECT_EQ((VEventBuff(Hex("02 00, 01 00 02, 01 00 03")).Take<Dictionary<int16_t, uint8_t>>().at(1)), 3);
    EXPECT_EQ((VEventBuff(Hex("02 00, 01 02 00, 01 03 00")).Take<Dictionary<uint8_t, int16_t>>().at(1)), 3);
}

TEST(VEventBuff, AKindFlagPicksTheClassOfAListsRecords) {
    using Targets = RecordList<VClanBattleGhostPlayReadTargetInfo>;
    EXPECT_EQ(Encoded(Targets{}), Hex("00 00"));
    EXPECT_EQ(Encoded(Targets{std::make_shared<VClanBattleGhostPlayReadTargetInfo>()}),
              Hex("01 00, 01, FFFFFFFF FFFFFFFF 00 00"));

    const auto single = std::make_shared<VNPVPUserInfo>();
    const auto tag = std::make_shared<VTPVPUserInfo>();
    tag->SetMultiCar({single->GetCar(0), single->GetCar(0), single->GetCar(0)});
    for (const auto& [member, flag, cars] :
         {std::tuple<std::shared_ptr<VPVPUserInfo>, int, int>{single, 1, 1}, {tag, 0, 3}}) {
        VEventBuff buffer(Encoded(RecordList<VPVPUserInfo>{member, member}));
        EXPECT_EQ(buffer.Item(2), flag);
        EXPECT_EQ(buffer.Take<RecordList<VPVPUserInfo>>().at(1)->GetCarCount(), cars);
    }
    EXPECT_EQ(Encoded(RecordList<VNPVPUserInfo>{single}).size(), 2 + Encoded(*single).size()) << "no flag";
}

TEST(VEventBuff, CompressesOnlyWhenItPays) {
    VEventBuff small(Hex("01 02"));
    EXPECT_FALSE(small.Compress());
    EXPECT_EQ(Encoded(small), Hex("00, 02 00 00 00, 01 02"));
    EXPECT_TRUE(small.Compress(/*force*/ true));
    EXPECT_EQ(Encoded(small), Hex("01, 05 00 00 00, 44 05 02 01 02"));
    EXPECT_THAT([&] { small.Take<uint8_t>(); }, FailsWith(OutOfRange));
    EXPECT_TRUE(small.Decompress());
    EXPECT_EQ(small.Take<uint8_t>(), 1);

    VEventBuff broken;
    VEventBuff(Hex("01, 03 00 00 00, 45 10 20")).Get(broken);
    EXPECT_FALSE(broken.Decompress());
    EXPECT_TRUE(broken.IsCompress());
    EXPECT_EQ(BytesOf(broken), Hex("45 10 20"));
}

TEST(VEventBuff, ScramblesOnceWithARepeatingKey) {
    UseTestKeys();
    VEventBuff buffer(ByteList(25, 0x20));
    buffer.EncryptData();
    buffer.EncryptData();
    EXPECT_EQ(std::string(buffer.Bytes().begin(), buffer.Bytes().end()), "abcdefghijklmnopqrstabcde");
    buffer.DecryptData();
    buffer.DecryptData();
    EXPECT_EQ(BytesOf(buffer), ByteList(25, 0x20));
}

TEST(VEventBuff, APooledListComesBackEmptyWithItsStorage) {
    // The pool hands out the oldest list first: those that earlier tests gave back, with their storage, are held out
    // of the way until it gives a list that has none.
    std::vector<VEventBuff> earlier;
    do earlier.emplace_back(/*fromPool*/ true);
    while (earlier.back().Bytes().data());
    const uint8_t* storage = nullptr;
    {
        VEventBuff first(Noise(1000), /*fromPool*/ true);
        const VEventBuff moved(std::move(first));
        EXPECT_EQ(moved.GetBuff(), nullptr);
        storage = moved.Bytes().data();
    }
    VEventBuff second(/*fromPool*/ true);
    EXPECT_EQ(second.GetSize(), 0);
    EXPECT_EQ(second.Put(true).Bytes().data(), storage);
}

TEST(VEventAck, PairsRequestsWithTheirReplies) {
    const auto ackOf = [](int id) { return ToInt(VEventAck::GetAckID(EEventID{id})); };
    for (const auto [request, reply] : {std::array{16, 17},
                                        {314, 315},
                                        {20034, 20035},
                                        {30030, 30004},
                                        {30031, 30004},
                                        {40, -1},
                                        {182, -1},
                                        {300, -1},
                                        {17, -1},
                                        {30032, -1}})
        EXPECT_EQ(ackOf(request), reply) << request;
    EXPECT_EQ(std::ranges::count_if(EnumValues<EEventID>(), [&](EEventID id) { return ackOf(ToInt(id)) != -1; }), 182);
    EXPECT_EQ(EnumName(EEventID{30063}), "eCHS_ClanBattle_Match_Force_Change_NOT");
    EXPECT_EQ(EnumName(EEventID{301}), "ePing_NOT");

    // The game server's range ends where the real-time servers' begin.
    const auto ids = EnumValues<EEventID>();
    const EEventID last =
        std::ranges::max(ids | std::views::filter([](EEventID id) {
                             return id < EEventID::eEIT_USER_DELETE_NOT && EnumName(id).ends_with("_REQ");
                         }));
    EXPECT_EQ(ackOf(ToInt(last)), ToInt(last) + 1) << EnumName(last);
}

TEST(VEventAck, PairsARequestAddedAtTheEndOfTheGameServersRange) {
    const EnumTable ids(
        "eFirst_REQ = 0, eFirst_ACK, eStartUDP_NOT = 300, ePing_NOT, eLast_REQ = 314, eLast_ACK,"
        "eAdded_REQ = 316, eAdded_ACK, eAsked_REQ = 318, eOther_ACK, eAlone_REQ = 322,"
        "eChat_REQ = 30003, eChat_ACK");
    using Pair = std::pair<EEventID, EEventID>;
    EXPECT_THAT(VEventAck::GameServerPairs(ids.Entries()),
                ElementsAre(Pair{EEventID{0}, EEventID{1}}, Pair{EEventID{314}, EEventID{315}},
                            Pair{EEventID{316}, EEventID{317}}));
}

}  // namespace
}  // namespace Tolvenmark
