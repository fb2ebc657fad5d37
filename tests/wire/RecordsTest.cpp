/*
 * Holds the wire records to their exact bytes: the layout and defaults of fresh ones, the order of
 * fields in filled ones, and a whole account sent through compression and scrambling. Decoded and
 * ExpectFresh carry most of the checks, comparing a record's encoding with hex text whose spaces
 * and commas only group the fields. Numbers are little-endian, so 0500 is 5. Other tests cover
 * small rules of the records, such as upgrades, event IDs and the filtering of gained items.
 */
#include <gmock/gmock.h>

#include "wire/AffinityRecords.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/MissionRecords.h"
#include "wire/PvpRecords.h"
#include "wire/ShopRecords.h"
#include "wire/WireSamples.h"

namespace Tolvenmark {
namespace {

// Reads one T and also checks that no bytes are left over and that encoding it again gives the
// same bytes, so each use tests reading and writing together.
template <class T>
T Decoded(std::string_view hex) {
    VEventBuff buffer(Hex(hex));
    T record = buffer.Take<T>();
    EXPECT_EQ(buffer.Remaining(), 0u);
    EXPECT_EQ(Encoded(record), Hex(hex));
    return record;
}

// Encodes a default-constructed T; the type's name in the message tells which of the many calls
// failed.
template <class T>
void ExpectFresh(const std::string& hex) {
    EXPECT_EQ(Encoded(T()), Hex(hex)) << typeid(T).name();
}

TEST(Records, FreshOnesHaveTheirLayoutsAndDefaults) {
    // The common start of item records: a type byte, a two-byte ID of -1 and two four-byte values.
    // The owned part adds four bytes and an eight-byte UID, all -1.
    const std::string item = "00 FFFF 00000000 00000000,", owned = "FFFFFFFF FFFFFFFFFFFFFFFF,";
    // Seventy hex digits are 35 zero bytes, seven for each of five slots.
    const std::string rank = "00000000 FFFFFFFF 0000 0100,", emptySlots(5 * 14, '0');
    ExpectFresh<VItemBlueInfo>(item);
    ExpectFresh<VLevelInfo>(item + "0000 0000");
    ExpectFresh<VRacerChipInfo>(item + owned + "00 0000 FFFFFFFFFFFFFFFF");
    // A fresh part differs from a plain item in its first byte, so that byte is replaced and the
    // rest of the prefix is kept.
    ExpectFresh<VPartInfo>("02" + item.substr(2) + owned + "00 0000 FFFFFFFFFFFFFFFF 00");
    ExpectFresh<VClanShopBuyInfo>(item + "FFFFFFFF FFFF 00000000");
    ExpectFresh<VDailyInitInfo>("00000000 0000 00, 00 FFFF 00000000 00 00 FFFF 00, 00 01 00");
    ExpectFresh<VFriendInfo>("FFFFFFFF 0000 0100 00000000 00000000 00 0000 0000");
    ExpectFresh<VClanInfo>(
        "FFFFFFFF 0000 0000 00 00 00000000 01 00000000 00000000 00 00 0000 0000 00 0000 FFFF, 00 00000000 FFFF 00 "
        "0000");
    ExpectFresh<VClanUserInfo>("FFFFFFFF 00 0000 0100 00000000 00000000 00000000 00 01 00 00 00 00 0000 0000 00");
    ExpectFresh<VCGPInfo>("FFFFFFFFFFFFFFFF FFFFFFFF 0100 0100 00 00000000 00 0000 00000000 00 00000000 00");
    ExpectFresh<VRaceRank>(rank + "00000000 FFFF 00 00 FFFF0000 00 00000000 0000 0000 00000000");
    ExpectFresh<VClanBattleHistory>(rank + "FFFFFFFF 0000 00000000 00 FFFF0000 00 0000 0000");
    // A string is sent as a two-byte length and its characters, so 01002D is a default of "-".
    ExpectFresh<VGPInfo>("FFFFFFFFFFFFFFFF 0000 00000000 00 00000000 FFFF 01 00 01002D FFFFFFFF");
    ExpectFresh<VMissionInfo>("FFFFFFFF FFFF 00000000 00 00 01 00");
    // FEFF is -2, unlike the -1 that most of the IDs above start with.
    ExpectFresh<VAffinityProgressInfo>("0000 FEFF 0000000000000000 00");
    ExpectFresh<VPostInfo>("FFFFFFFFFFFFFFFF 0000 00 0000 00 00000000, 0000 0000");
    ExpectFresh<VPackAdProductInfo>("FFFFFFFF 00 0000 00000000" + emptySlots + "00 0000");
    ExpectFresh<VPackFixProductInfo>("FFFF 0000 0000 00 00000000" + emptySlots);
    ExpectFresh<VChatRoomUserInfo>("FFFFFFFF FFFF 0000 0000 0000");
    ExpectFresh<VTPVPUserInfo>("FFFFFFFF FFFFFFFF FFFFFFFF FFFF 0000 0000 0000 00000000 0000 0000 0000 0000, 0000");
}

TEST(Records, TheAccountIsReadInWireOrder) {
    // The values mostly count upwards in wire order, so two fields read in the wrong order show up
    // as swapped numbers even when their widths match.
    const auto account = Decoded<VAccountInfo>(
        "01000000 010041 0300 04000000 0500, 0600 3C000000, 07000000 08000000, 0000, 0A000000 0B00 0C00 0D00,"
        "0000 0000, 1000 00000000, 0100 1100 02, 0100 12 03, 1300000000000000 1400000000000000, 15000000,"
        "1600 FFFFFFFFFFFFFFFF 00000000, 1700 00000000, 1800 00000000, 010042, 0000 0000 0100 1C00 03, 1D000000 02,"
        "010043 0000 21000000 010044, 2300 2400 2500, 02004B52 27000000 2800 29000000, 01 2B 00 01 00, 0000,"
        "30000000 31000000");
    // Widened to one type so that fields of different sizes fit a single array, which is then
    // compared at once.
    const int64_t numbered[] = {account.m_nAccountUID,
                                account.m_sAccountLv,
                                account.m_nAccountExp,
                                account.m_sAuthCode,
                                account.m_vFuelInfo.m_sFuel,
                                account.m_nGold,
                                account.m_nBlue,
                                account.m_nCarUpgPoint,
                                account.m_sCarport,
                                account.m_sPartCnt,
                                account.m_sRacerChipCnt,
                                account.m_vGPFuel.m_sFuel,
                                int64_t(account.m_unTutoHistory0),
                                int64_t(account.m_unTutoHistory64),
                                account.m_nClanCoin,
                                account.m_vCarPartTimeInfo.m_sPartTimeID,
                                account.m_vNPVPFuel.m_sFuel,
                                account.m_vTPVPFuel.m_sFuel,
                                account.m_listPoliceInfo.at(0)->m_sPoliceID,
                                account.m_nPoliceRemainTime,
                                account.nEventDoubleMaxUID,
                                account.m_sCarCoupon,
                                account.m_sPartCoupon,
                                account.m_sRacerChipCoupon,
                                account.m_nPVPPoint,
                                account.m_sGoldCarCnt,
                                account.m_nFreeCarPullRemainTime,
                                account.m_byAttendDay,
                                account.m_nCGPRemainTime,
                                account.m_nClanBattleRemainTime};
    EXPECT_THAT(numbered, testing::ElementsAreArray({1,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 16, 19, 20, 21,
                                                     22, 23, 24, 28, 29, 33, 35, 36, 37, 39, 40, 41, 43, 48, 49}));
    // Each string holds its own letters, so joining them checks five fields and their order
    // together.
    EXPECT_EQ(account.m_strNick + account.m_strClanName + account.m_strFacebookUID + account.m_strFacebookProfileURL +
                  account.m_strCountryCode,
              "ABCDKR");
    // The map is sent as a count of 1, the key 0x11 = 17 and the value 2.
    EXPECT_EQ(account.m_dictRaceTrackInfo.at(17), 2);
    // The two growth pack flags are sent with opposite values, so mixing them up would fail.
    EXPECT_TRUE(account.m_bAttendReward && account.m_bChargeGrowthPack && !account.m_bChargeGrowthPack2);
}

TEST(Records, ACarFollowsItsItemFields) {
    // The item fields come first, then the owner part with UID 0x4D = 77, two sets of four
    // abilities, and the car's own bytes.
    auto car = Decoded<VCarInfo>(
        "01 0500 00000000 00000000, 2A000000 4D00000000000000, 0100 0200 0300 0400, FF7F 0000 0000 0000, 01 02 03 01 "
        "04 00 0900");
    EXPECT_EQ(std::tuple(car.m_sID, car.m_nUID, car.m_byNextIdx2, car.m_bProtect, car.m_sCarColorID),
              std::tuple(5, 77, 3, true, 9));

    car.m_vUpgCarAbility.Upgrade(ECarBaseStatType::Handle);
    car.m_vUpgCarAbility.Upgrade(ECarBaseStatType::Grip);
    // Between them the two upgrades raise only the third ability, from 3 to 4, so the total is 1 +
    // 2 + 4 + 4 = 11.
    EXPECT_EQ(Encoded(car.m_vUpgCarAbility), Hex("0100 0200 0400 0400"));
    EXPECT_EQ(car.m_vUpgCarAbility.GetTotal(), 11);
    car.m_vBonusCarAbility.Upgrade(ECarBaseStatType::Speed);
    // The bonus speed was 0x7FFF = 32767, so one more wraps around to the lowest 16-bit value.
    EXPECT_EQ(car.m_vBonusCarAbility.Get(ECarBaseStatType::Speed), -32768);
}

TEST(Records, EventsSendTheirTimesLast) {
    // The last two groups are the floats 1 and 2, the remaining times to start and to finish.
    const auto step = Decoded<VEventInfo>("0300 05 02 0A000000 04000000 00 01, 0000803F 00000040");
    EXPECT_EQ(step.m_fRemainFinish, 2);
    // The UID packs the byte 5 above bit 32 and the ID 3 above bit 16: 5 * 4294967296 + 3 * 65536.
    EXPECT_EQ(step.GetUID(), 21'475'033'088);
    // A negative ID fills the upper bits with its sign, which hides the 5 altogether.
    EXPECT_EQ(VEventInfo::GenerateUID(-1, 5), -65536);
    EXPECT_EQ(Decoded<VEventDoubleInfo>("02, 0000803F 00000040").m_fRemainStart, 1);
}

TEST(Records, GainedItemsLeaveOutWhatWasSpent) {
    VItemList items;
    items.m_listMoneyInfo = {std::make_shared<VItemInfo>(EItemType::Gold, -1, 150),
                             std::make_shared<VItemInfo>(EItemType::Fuel, -1, 3)};
    // Fuel fell from 4 to 3, so it counts as spent and is left out.
    items.m_listMoneyInfo[1]->m_nPrevValue = 4;
    items.m_listBlueMoneyInfo = {std::make_shared<VItemBlueInfo>()};
    items.m_listCarInfo = {std::make_shared<VCarInfo>()};
    // The blue money item was never given a value, so it is missing too. Cars come before money
    // whatever order the lists were filled in, and the pointers have to be the very ones put in.
    EXPECT_THAT(items.GetAllItemInfo(), testing::ElementsAre(items.m_listCarInfo[0], items.m_listMoneyInfo[0]));
}

TEST(Records, AFullGarageSurvivesCompressionAndScrambling) {
    // Has to come before the encryption and decryption below, which both work with these keys.
    UseTestKeys();
    const ByteList plain = Encoded(FullGarage());
    VEventBuff body(plain), outer;
    // Compressed before it is scrambled, since scrambled bytes have hardly any repetition left to
    // shorten. The receiving half undoes the steps in reverse: decrypt, take out the inner buffer,
    // decompress.
    ASSERT_TRUE(body.Compress());
    // Shows that compression really took effect, which the round trip alone would not.
    EXPECT_LT(body.GetSize(), plain.size() / 2);
    outer.Put(body).EncryptData();

    ByteList received = BytesOf(outer);
    VUtil::DecryptData(received);
    VEventBuff inner;
    VEventBuff(received).Get(inner);
    ASSERT_TRUE(inner.Decompress());
    const auto account = inner.Take<VAccountInfo>();
    EXPECT_EQ(account.m_listPartInfo.size(), 500u);
    // Comparing the encodings covers each field that is sent, beyond the number of parts checked
    // above.
    EXPECT_EQ(Encoded(account), plain);
}

}  // namespace
}  // namespace Tolvenmark
