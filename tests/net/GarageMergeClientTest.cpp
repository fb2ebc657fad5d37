/*
 * Plays the game server for garage and part requests and checks what the replies do to the
 * account. A test first sends a request through GarageRequests or PartRequests, then calls Serve,
 * which accepts the connection, checks the request's ID, writes the reply and dispatches it. The
 * expectations then read AccountData, where the reply handlers leave their results. The fixture's
 * three cars and three parts are the shared starting state, and the replies refer to them by UID.
 */
#include "account/AccountDataCar.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataRecord.h"
#include "net/GarageRequests.h"
#include "net/NetTest.h"
#include "net/PartRequests.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;
using enum VNetClient::EEvtState;
using UIDs = std::vector<int64_t>;

// Goes into m_sID, so it is not the number that evolution failures are counted under, which is 2
// in the evolution test.
constexpr int16_t GradeB = 4;

/// What the garage's replies do to the account, with a server played by the test.
class NetGarageReplies : public NetTest {
protected:
    NetGarageReplies() {
        // The listener belongs to the base class, so it is already open here and its port is
        // known.
        client.SetServerIPPort("127.0.0.1", listener.Port());
        VAccountInfo account;
        account.m_nAccountUID = 4711;
        for (const int64_t uid : {1, 2, 3}) {
            const auto car = account.m_listCarInfo.emplace_back(std::make_shared<VCarInfo>());
            car->m_nUID = uid;
            car->m_sID = GradeB;
            // Starts at 1 so that the 2 in the over-limit reply shows as a change.
            car->m_byOverLimitCnt = 1;
            car->m_byPartSlotCnt = 2;
        }
        for (const int64_t uid : {11, 12, 13}) {
            const auto part = account.m_listPartInfo.emplace_back(std::make_shared<VPartInfo>());
            part->m_nUID = uid;
            part->m_sID = 1;
            part->m_byPartType = 1;
            // The level that the part upgrade test measures against: a reply of 2 is a failure, a
            // reply of 4 a success.
            part->m_sUpgLv = 2;
        }
        AccountData::SetAccountInfo(account);
        // Part 11 sits on car 1, so the tests that sell the car, evolve it or replace the part can
        // see it come off.
        AccountData::EquipPart(1, 11, 1, /*isPart*/ true);
    }

    /// Takes the next request, which must be that one, and answers with these fields.
    template <class... Field>
    void Serve(EEventID requestID, const Field&... fields) {
        // Waits for the request's connection, so the request has to be sent before Serve is
        // called.
        PeerSocket connection = listener.Accept();
        const GameRequest request = GameRequest::Decode(connection.ReadPacket());
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(requestID));
        // The reply's ID is the request's plus one, which holds only while the enum keeps the two
        // side by side. The fields are written in the order given and at the width of their types,
        // hence the explicit casts in the tests.
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        // Leaving eSendReq means that the client has taken the reply in; dispatching earlier could
        // find nothing to handle.
        ASSERT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != eSendReq; }));
        // Runs the handlers on the test's thread until nothing is queued, so the account is up to
        // date when Serve returns.
        while (client.Dispatch()) {
        }
    }

    static bool HasCar(int64_t uid) { return AccountData::GetCar(uid) != nullptr; }

    VNetClient& client = VNetClient::Obj();
};

// A car sale names the sold cars before its gains, unlike a part sale; what they carried comes off.
TEST_F(NetGarageReplies, ASaleNamesTheSoldCarsBeforeItsGains) {
    VItemList gains;
    gains.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::CarUpgPoint, -1, 900));
    GarageRequests::CarSell_REQ(UIDs{1, 2});
    Serve(eCarSell_REQ, UIDs{1, 2}, gains);
    EXPECT_FALSE(HasCar(1) || HasCar(2));
    EXPECT_TRUE(HasCar(3));
    EXPECT_EQ(AccountData::CarUpgPoiint(), 900);
    // A part's car UID of -1 means that it is on no car; this one was on car 1.
    EXPECT_EQ(AccountData::GetPart(11)->m_nEquipCarUID, -1);
}

TEST_F(NetGarageReplies, AnUpgradeAndItsResetStoreTheStatsOfferedNext) {
    using enum ECarBaseStatType;
    GarageRequests::CarUpgrade_REQ(3, ToInt(Speed));
    // In order: the car, the stat raised, the gains, and the two stats offered for the next
    // upgrade.
    Serve(eCarUpgrade_REQ, int64_t{3}, uint8_t{ToInt(Speed)}, VItemList(), uint8_t{ToInt(Handle)},
          uint8_t{ToInt(Power)});
    auto car = AccountData::GetCar(3);
    EXPECT_EQ(car->m_vUpgCarAbility.Get(Speed), 1);
    EXPECT_EQ(std::pair(car->m_byNextIdx1, car->m_byNextIdx2),
              std::pair(uint8_t{ToInt(Handle)}, uint8_t{ToInt(Power)}));

    GarageRequests::CarUpgradeInit_REQ(3);
    Serve(eCarUpgradeInit_REQ, int64_t{3}, VItemList(), uint8_t{ToInt(Accel)}, uint8_t{ToInt(Speed)});
    // Fetched again, so the check does not depend on the handler having changed the earlier object
    // in place.
    car = AccountData::GetCar(3);
    EXPECT_EQ(car->m_vUpgCarAbility.GetTotal(), 0);
    EXPECT_EQ(std::pair(car->m_byNextIdx1, car->m_byNextIdx2), std::pair(uint8_t{ToInt(Accel)}, uint8_t{ToInt(Speed)}));
}

TEST_F(NetGarageReplies, ProtectionAndPaintAreTheServersWord) {
    GarageRequests::CarProtectChange_REQ(3);
    // The request names only the car; whether it is protected comes from the reply.
    Serve(eCarProtectChange_REQ, int64_t{3}, true);
    EXPECT_TRUE(AccountData::GetCar(3)->m_bProtect);
    GarageRequests::CarPaint_REQ(3, 7);
    Serve(eCarPaint_REQ, int64_t{3}, int16_t{9}, VItemList());
    EXPECT_EQ(AccountData::GetCar(3)->m_sCarColorID, 9) << "the reply's colour, not the one asked for";
}

TEST_F(NetGarageReplies, AnOverLimitTakesTheMaterialAndStoresTheCount) {
    PartRequests::CarOverLimit_REQ(1, 2);
    Serve(eCarOverLimit_REQ, int64_t{1}, int64_t{2}, VItemList(), uint8_t{2});
    EXPECT_EQ(AccountData::GetCar(1)->m_byOverLimitCnt, 2);
    EXPECT_FALSE(HasCar(2));
}

TEST_F(NetGarageReplies, AFailedEvolutionCountsAgainstTheGradeAndASuccessBringsTheNewCar) {
    PartRequests::CarEvolution_REQ(1, 2);
    // A failure still uses up car 2. The last two fields are the grade and its failure count,
    // which is stored as sent: counting up from an empty account would give 1, not 3.
    Serve(eCarEvolution_REQ, false, UIDs{2}, VItemList(), uint8_t{2}, uint8_t{3});
    EXPECT_EQ(AccountData::GetCarEvolFailCnt(2), 3);
    EXPECT_FALSE(HasCar(2));
    EXPECT_TRUE(HasCar(1));

    VItemList evolved;
    const auto car = evolved.m_listCarInfo.emplace_back(std::make_shared<VCarInfo>());
    car->m_nUID = 40;
    car->m_sID = 7;
    PartRequests::CarEvolution_REQ(1, 3);
    // On success the list of used cars holds the evolved car itself as well as the material, and
    // the new car comes among the gains.
    Serve(eCarEvolution_REQ, true, UIDs{1, 3}, evolved, uint8_t{2}, uint8_t{0});
    EXPECT_FALSE(HasCar(1) || HasCar(3));
    EXPECT_TRUE(HasCar(40));
    EXPECT_EQ(AccountData::GetPart(11)->m_nEquipCarUID, -1);  // what the evolved car carried comes off
}

TEST_F(NetGarageReplies, AReplacedPartComesOffBeforeTheNewOneGoesOn) {
    PartRequests::PartEquip_REQ(1, 12, 1);
    // The last field names the part that was replaced, and -1 says that there was none.
    Serve(ePartEquip_REQ, int64_t{1}, int64_t{12}, uint8_t{1}, int64_t{-1});
    EXPECT_EQ(AccountData::GetPart(12)->m_nEquipCarUID, 1);

    PartRequests::PartEquip_REQ(1, 13, 2);
    Serve(ePartEquip_REQ, int64_t{1}, int64_t{13}, uint8_t{2}, int64_t{11});
    EXPECT_EQ(AccountData::GetPart(11)->m_nEquipCarUID, -1);
    EXPECT_EQ(AccountData::GetPart(13)->m_nEquipCarUID, 1);
    // Only the part that the reply names comes off; part 12 stays where it was.
    EXPECT_EQ(AccountData::GetPart(12)->m_nEquipCarUID, 1);
}

TEST_F(NetGarageReplies, APartUpgradeSucceedsWhenTheAccountsLevelRoseAndUsesTheMaterialsEitherWay) {
    std::vector<int64_t> levelledUp;
    const Subscription watching = BroadCaster::OnLevelUpPart.Add([&](int64_t uid) { levelledUp.push_back(uid); });
    PartRequests::PartUpgrade_REQ(11, UIDs{12});
    // The reply carries no success flag. Level 2 equals the level the account already has, so no
    // level-up is announced, yet part 12 is gone.
    Serve(ePartUpgrade_REQ, int64_t{11}, int16_t{2}, UIDs{12}, VItemList());
    EXPECT_FALSE(AccountData::GetPart(12));
    EXPECT_TRUE(levelledUp.empty());

    PartRequests::PartUpgrade_REQ(11, UIDs{13});
    Serve(ePartUpgrade_REQ, int64_t{11}, int16_t{4}, UIDs{13}, VItemList());
    EXPECT_EQ(AccountData::GetPart(11)->m_sUpgLv, 4);
    // A rise from 2 to 4 is announced once, not once for each level.
    EXPECT_EQ(levelledUp, UIDs{11});
    // The callback holds a reference to levelledUp, so it must be gone before that vector is.
    BroadCaster::OnLevelUpPart.Remove(watching);
}

}  // namespace
