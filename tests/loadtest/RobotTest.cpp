#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <set>

#include "account/AccountData.h"
#include "account/AccountDataCar.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataRanks.h"
#include "account/AccountDataRecord.h"
#include "account/AccountDataServices.h"
#include "account/EventManager.h"
#include "account/PostManager.h"
#include "account/RaceRankManager.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "loadtest/RobotMgr.h"
#include "loadtest/VNetRobot.h"
#include "net/GameReplies.h"
#include "net/GarageRequests.h"
#include "net/MailRequests.h"
#include "net/NetTest.h"
#include "standin/SeedOrders.h"
#include "standin/Servers.h"
#include "support/Kept.h"
#include "support/TempFolder.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"
#include "wire/RankData.h"
#include "wire/RankRecords.h"
#include "wire/ShopRecords.h"

namespace {

using namespace Tolvenmark;
using enum EEventID;
using enum VError;
using Builder = void (VNetRobot::*)();
using BH = VNetRobot::BH;

/// The robots' settings and sums, which the load test reads once a process, as each test found them.
struct RobotGlobals {
    Kept<bool> modeInjection{RobotMgr::modeInjection};
    Kept<int32_t> idStart{RobotMgr::idStart}, numRobots{RobotMgr::numRobots}, numLogined{VNetRobot::numLogined};
    Kept<std::string> server{VNetRobot::m_strIP};
    Kept<uint16_t> port{VNetRobot::m_usPort};
    Kept<float> accRecvTime{VNetRobot::accRecvTime}, timeToAllLogin{VNetRobot::timeToAllLogin};
    Kept<decltype(VNetRobot::restTime)> restTime{VNetRobot::restTime};
    Kept<decltype(VNetRobot::listEnable)> listEnable{VNetRobot::listEnable};
};

class RobotSettings : public testing::Test {
    RobotGlobals kept;
};

TEST_F(RobotSettings, ReadsTheSixEntriesInOrderAndNothingOnceOneIsMissingOrMisplaced) {
    struct Case {
        std::string text;
        bool complete;
        bool injection;
    };
    const Case cases[] = {
        {"Server<127.0.0.1>\n# the stand-in\nPort<7000>\nMode<Injection>\nStartID<7>\nNumRobot<1>\n"
         "InjectionGap<0.05>\n",
         true, true},
        {"Server<::1>Port<7000>Mode<INJECTION>StartID<1>NumRobot<20>InjectionGap<0>", true, true},
        {"Server<127.0.0.1>Port<7000>Mode<inject>StartID<1>NumRobot<20>InjectionGap<0.1>", true, false},
        {"Port<7000>Server<127.0.0.1>Mode<full>StartID<1>NumRobot<20>InjectionGap<0.1>", false, false},
        {"Server<127.0.0.1>Port<7000>Mode<full>StartID<1>NumRobot<20>", false, false},
        {"Server<127.0.0.1>Port<seven>Mode<full>StartID<1>NumRobot<20>InjectionGap<0.1>", false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        RobotMgr::modeInjection = false;
        const auto settings = RobotMgr::ReadSettings(test.text);
        EXPECT_EQ(settings.has_value(), test.complete);
        EXPECT_EQ(RobotMgr::modeInjection, test.injection);
    }
    const auto read = RobotMgr::ReadSettings(cases[0].text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->server, "127.0.0.1");
    EXPECT_EQ(read->port, 7000);
    EXPECT_EQ(RobotMgr::idStart, 7);
    EXPECT_EQ(RobotMgr::numRobots, 1);
    EXPECT_FLOAT_EQ(RobotMgr::FirstStepWindow(*read), 0.05f);
    RobotMgr::modeInjection = false;
    RobotMgr::numRobots = 1000;
    EXPECT_FLOAT_EQ(RobotMgr::FirstStepWindow(*read), 100);  // a tenth of a second a robot in full mode
}

TEST_F(RobotSettings, AnEntryReadBeforeAMissingOneStaysStored) {
    RobotMgr::idStart = 0;
    EXPECT_FALSE(RobotMgr::ReadSettings("Server<1.2.3.4>Port<1>Mode<full>StartID<42>NumRobot<3>"));
    EXPECT_EQ(RobotMgr::idStart, 42);
    EXPECT_EQ(RobotMgr::numRobots, 3);
}

/// Robots that speak to a listening socket that the test answers, with the game's tables and an empty account.
class NetRobots : public NetTest {
protected:
    NetRobots() {
        RobotMgr::modeInjection = false;
        RobotMgr::idStart = 0;
        VNetRobot::numLogined = 0;
        VNetRobot::accRecvTime = 0;
        VNetRobot::InitGlobal("127.0.0.1", listener.Port(), 1);
        Random::Seed(7);
    }

    // The server's refusals are logged, and expected here as in any load test.
    ~NetRobots() override { errors.Take("Dispatch Error: "); }

    RobotGlobals kept;

    /// The next request that reaches the server, answered with these fields under its reply's id.
    template <class... Field>
    GameRequest Serve(VError result, const Field&... fields) {
        PeerSocket connection = listener.Accept();
        GameRequest request = GameRequest::Decode(connection.ReadPacket());
        VEvent reply = VEvent::Of(EEventID{static_cast<int16_t>(ToInt(request.event.m_eEventID) + 1)}, fields...);
        reply.m_eRetValue = result;
        connection.Write(GameReply{std::move(reply)}.Encode());
        return request;
    }

    /// The next request, answered with a reply of that id, as a server may send one the robot never asks for.
    template <class... Field>
    void ServeAs(EEventID replyID, const Field&... fields) {
        PeerSocket connection = listener.Accept();
        connection.ReadPacket();
        connection.Write(GameReply{VEvent::Of(replyID, fields...)}.Encode());
    }

    template <class... Field>
    static ByteList Body(const Field&... fields) {
        VEvent event = VEvent::Of(eDefault, fields...);
        return {event.m_vBuff.Bytes().begin(), event.m_vBuff.Bytes().end()};
    }

    static ByteList BodyOf(const GameRequest& request) {
        return {request.event.m_vBuff.Bytes().begin(), request.event.m_vBuff.Bytes().end()};
    }

    /// Steps the robot until the reply it waits for has been applied.
    static void Settle(VNetRobot& robot) {
        ASSERT_TRUE(Eventually([&] {
            robot.Dispatch();
            return !robot.waiting;
        }));
    }

    /// An account of that many cars, parts and racer chips, the cars paired by model from the fifth on.
    static VAccountInfo Account(int cars, int parts = 0, int chips = 0) {
        VAccountInfo account;
        account.m_nAccountUID = 500;
        account.m_sAuthCode = 9;
        account.m_strNick = "BOT00001";
        for (int index = 0; index < cars; ++index) {
            const auto car = account.m_listCarInfo.emplace_back(std::make_shared<VCarInfo>());
            car->m_nUID = 100 + index;
            car->m_sID = static_cast<int16_t>(index < 4 ? 10 + index : 20);
            car->m_byNextIdx1 = 2;
        }
        for (int index = 0; index < parts; ++index) {
            const auto part = account.m_listPartInfo.emplace_back(std::make_shared<VPartInfo>());
            part->m_nUID = 200 + index;
            part->m_byPartType = static_cast<uint8_t>(index % 2);
        }
        for (int index = 0; index < chips; ++index)
            account.m_listRacerChipInfo.emplace_back(std::make_shared<VRacerChipInfo>())->m_nUID = 300 + index;
        return account;
    }
};

TEST_F(NetRobots, LogInAsTheirNumberedTestAccountAndNameThemselvesWhenTheyHaveNoNick) {
    VNetRobot robot(7);
    robot.waiting = true;
    robot.AccountLogin_REQ();
    VAccountInfo account = Account(1);
    account.m_strNick.clear();
    const GameRequest login = Serve(eFRET_OK, account, VDailyInitInfo(), false, Dictionary<int32_t, std::string>());
    EXPECT_EQ(BodyOf(login), Body(std::string("BOT_STRESS_TEST_00007"), uint8_t{1}, std::string(), uint8_t{1},
                                  std::string("-"), uint64_t{0}, std::string("-")));
    Settle(robot);
    EXPECT_EQ(VNetRobot::numLogined, 1);
    EXPECT_TRUE(robot.completeInjection);
    EXPECT_EQ(AccountData::AccountUID(), 500);
    // The game's own client, in the same program, neither takes the robot's login nor asks anything for it.
    EXPECT_EQ(VNetClient::Obj().AuthCode(), 0);
    EXPECT_EQ(VNetClient::Obj().GetEvtState(eAlarmInfoUpdate_REQ), VNetClient::EEvtState::eReceiveComplete);

    // The follow-ups carry the login's uid and code, the nick first.
    const GameRequest nick = Serve(eFRET_OK, std::string("BOT00007"), std::string("KR"));
    EXPECT_EQ(nick.event.m_eEventID, eNickCreate_REQ);
    EXPECT_EQ(nick.accountUID, 500);
    EXPECT_EQ(nick.authCode, 9);
    EXPECT_EQ(BodyOf(nick), Body(std::string("BOT00007"), std::string("KR")));
    EXPECT_EQ(Serve(eFRET_FAILED).event.m_eEventID, eAlarmInfoUpdate_REQ);
    ASSERT_TRUE(Eventually([&] {
        robot.Dispatch();
        return AccountData::Nick() == "BOT00007";
    }));

    VNetRobot big(123456);
    big.AccountLogin_REQ();
    const GameRequest six = Serve(eFRET_FAILED);
    EXPECT_EQ(BodyOf(six), Body(std::string("BOT_STRESS_TEST_123456"), uint8_t{1}, std::string(), uint8_t{1},
                                std::string("-"), uint64_t{0}, std::string("-")));
}

TEST_F(NetRobots, PickWhatTheySellMergeAndRaceFromTheSharedAccount) {
    AccountData::SetAccountInfo(Account(6, 5, 5));
    VNetRobot robot(1);
    const auto sent = [&](Builder builder) {
        (robot.*builder)();
        return BodyOf(Serve(eFRET_FAILED));
    };
    EXPECT_EQ(sent(&VNetRobot::CarSell_REQ), Body(std::vector<int64_t>{100}));
    EXPECT_EQ(sent(&VNetRobot::PartSell_REQ), Body(std::vector<int64_t>{200}));
    EXPECT_EQ(sent(&VNetRobot::RacerChipSell_REQ), Body(std::vector<int64_t>{300}));
    EXPECT_EQ(sent(&VNetRobot::CarOverLimit_REQ), Body(int64_t{104}, int64_t{105}));
    EXPECT_EQ(sent(&VNetRobot::DynamicDataUpdate_REQ), Body(int32_t{-1}));
    EXPECT_EQ(sent(&VNetRobot::OnRaceMyRank_REQ), Body(true));
    EXPECT_EQ(sent(&VNetRobot::ClanList_REQ), Body());
    EXPECT_EQ(sent(&VNetRobot::RaceFinish_REQ).size(),
              Body(int64_t{-1}, int16_t{-1}, uint8_t{1}, 0.f, 0, 0, uint8_t{0}, int16_t{0}, uint8_t{1},
                   std::vector<float>(3), 0, int16_t{0})
                  .size());

    // A part upgrade takes at most two others of its type, and goes out with none when there is none.
    AccountData::SetAccountInfo(Account(6, 2));
    const ByteList upgrade = sent(&VNetRobot::PartUpgrade_REQ);
    EXPECT_TRUE(upgrade == Body(int64_t{200}, std::vector<int64_t>()) ||
                upgrade == Body(int64_t{201}, std::vector<int64_t>()));
    AccountData::SetAccountInfo(Account(6, 5));
    const ByteList withMaterials = sent(&VNetRobot::PartUpgrade_REQ);
    const std::vector<ByteList> choices = {
        Body(int64_t{200}, std::vector<int64_t>{202, 204}), Body(int64_t{201}, std::vector<int64_t>{203}),
        Body(int64_t{202}, std::vector<int64_t>{200, 204}), Body(int64_t{203}, std::vector<int64_t>{201}),
        Body(int64_t{204}, std::vector<int64_t>{200, 202})};
    EXPECT_NE(std::ranges::find(choices, withMaterials), choices.end());
}

TEST_F(NetRobots, FillEveryOtherRequestAsTheGameDoes) {
    VAccountInfo account = Account(5);
    account.m_sAccountLv = 1;
    account.m_vFuelInfo.m_sFuel = 1;
    account.m_nGold = 100000000;
    account.m_nBlue = 1000000;
    AccountData::SetAccountInfo(account);
    AccountData::SetWGPPlayCount(2);
    VNetRobot robot(1);
    const auto sent = [&](Builder builder) {
        (robot.*builder)();
        return Serve(eFRET_FAILED);
    };
    const auto& fuel = Data::Static();
    const int16_t track = Data::Track().GetTrackInfoByLevel(1)->m_sID;
    const struct {
        Builder builder;
        ByteList body;
    } fixed[] = {
        {&VNetRobot::AlarmInfoUpdate_REQ, Body()},
        {&VNetRobot::PostList_REQ, Body(int64_t{-1})},
        {&VNetRobot::FuelCharge_REQ, Body(fuel.m_vRaceFuel.m_sMaxFuel)},
        {&VNetRobot::GPFuelCharge_REQ, Body(fuel.m_vGPFuel.m_sMaxFuel)},
        {&VNetRobot::NPVPFuelCharge_REQ, Body(fuel.m_vNPvPFuel.m_sMaxFuel)},
        {&VNetRobot::WGPStart_REQ, Body()},
        {&VNetRobot::WGPRank_REQ, Body(AccountData::WGPOpen(), int32_t{-1})},
        {&VNetRobot::OnWGPMyRank_REQ, Body(AccountData::WGPOpen())},
        {&VNetRobot::CarportExtend_REQ, Body()},
        {&VNetRobot::PartExtend_REQ, Body()},
        {&VNetRobot::RacerChipExtend_REQ, Body()},
    };
    for (const auto& [builder, body] : fixed) EXPECT_EQ(BodyOf(sent(builder)), body);

    // The race goes on the highest track the level opens, in one of the account's cars, and its finish names both.
    GameRequest start = sent(&VNetRobot::RaceStart_REQ);
    EXPECT_EQ(start.event.m_vBuff.Take<int16_t>(), track);
    EXPECT_EQ(start.event.m_vBuff.Take<uint8_t>(), 1);
    const auto car = start.event.m_vBuff.Take<int64_t>();
    EXPECT_GE(car, 100);
    EXPECT_LT(car, 105);
    EXPECT_EQ(BodyOf(start), Body(track, uint8_t{1}, car, uint8_t{0}, int64_t{-1}, int32_t{-1}, false));
    GameRequest finish = sent(&VNetRobot::RaceFinish_REQ);
    VEventBuff& race = finish.event.m_vBuff;
    EXPECT_EQ(race.Take<int64_t>(), car);
    EXPECT_EQ(race.Take<int16_t>(), track);
    EXPECT_EQ(race.Take<uint8_t>(), 1);
    const auto record = race.Take<float>();
    for (int zero = 0; zero < 2; ++zero) EXPECT_EQ(race.Take<int32_t>(), 0);
    EXPECT_EQ(race.Take<uint8_t>(), 0);
    EXPECT_EQ(race.Take<int16_t>(), 0);
    const auto rank = race.Take<uint8_t>();
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 6);
    const auto laps = race.Take<std::vector<float>>();
    ASSERT_EQ(laps.size(), 3u);
    for (const float lap : laps) EXPECT_TRUE(lap >= 20 && lap <= 40) << lap;
    EXPECT_FLOAT_EQ(record, laps[0] + laps[1] + laps[2]);
    EXPECT_EQ(robot.sStartRaceTrackID, -1);
    EXPECT_EQ(robot.nStartRaceCarUID, -1);

    // The world grand prix's team is the first five cars, each with its points.
    GameRequest world = sent(&VNetRobot::WGPFinish_REQ);
    const auto total = world.event.m_vBuff.Take<float>();
    EXPECT_EQ(world.event.m_vBuff.Take<std::vector<int64_t>>(), (std::vector<int64_t>{100, 101, 102, 103, 104}));
    const auto points = world.event.m_vBuff.Take<std::vector<float>>();
    ASSERT_EQ(points.size(), 5u);
    for (const float point : points) EXPECT_TRUE(point >= 10 && point < 50 && point == std::floor(point)) << point;
    EXPECT_FLOAT_EQ(total, points[0] + points[1] + points[2] + points[3] + points[4]);

    // One car picked at random: the only one.
    AccountData::SetAccountInfo(Account(1));
    EXPECT_EQ(BodyOf(sent(&VNetRobot::CarUpgrade_REQ)), Body(int64_t{100}, uint8_t{2}));
    EXPECT_EQ(BodyOf(sent(&VNetRobot::CarUpgradeInit_REQ)), Body(int64_t{100}));
    EXPECT_EQ(BodyOf(sent(&VNetRobot::CarPartSlotExtend_REQ)), Body(int64_t{100}));

    // Picks within their ranges.
    GameRequest pull = sent(&VNetRobot::Pull_REQ);
    const auto kind = pull.event.m_vBuff.Take<uint8_t>();
    EXPECT_TRUE(kind >= 1 && kind <= 10) << int{kind};
    EXPECT_EQ(pull.event.m_vBuff.Take<bool>(), false);
    EXPECT_EQ(pull.event.m_vBuff.Take<bool>(), false);
    GameRequest ranking = sent(&VNetRobot::RaceRank_REQ);
    const auto ranked = ranking.event.m_vBuff.Take<int16_t>();
    EXPECT_TRUE(ranked >= 1 && ranked <= 19) << ranked;
    EXPECT_EQ(BodyOf(ranking), Body(ranked, uint8_t{1}, false, int32_t{-1}));
    const ByteList gold = BodyOf(sent(&VNetRobot::GoldCharge_REQ));
    const std::vector<ByteList> shelf = {Body(10000), Body(20000), Body(50000), Body(100000)};
    EXPECT_NE(std::ranges::find(shelf, gold), shelf.end());
}

TEST_F(NetRobots, DeclineWhatTheSharedAccountCannotPayForOrDoesNotHold) {
    VNetRobot robot(1);
    const auto declines = [&](Builder builder) {
        robot.waiting = true;
        robot.ignoreNext = false;
        (robot.*builder)();
        return !robot.waiting && robot.ignoreNext;
    };
    // Nothing logged in yet: nothing to pick from.
    for (const Builder builder : {&VNetRobot::RaceStart_REQ, &VNetRobot::CarUpgrade_REQ, &VNetRobot::WGPFinish_REQ,
                                  &VNetRobot::CarUpgradeInit_REQ, &VNetRobot::CarPartSlotExtend_REQ})
        EXPECT_TRUE(declines(builder));
    AccountData::SetAccountInfo(Account(5, 4, 4));
    for (const Builder builder : {&VNetRobot::CarSell_REQ, &VNetRobot::PartSell_REQ, &VNetRobot::RacerChipSell_REQ})
        EXPECT_TRUE(declines(builder));
    AccountData::FuelInfo().m_sFuel = 0;
    EXPECT_TRUE(declines(&VNetRobot::RaceStart_REQ));
    AccountData::SetAccountInfo(Account(4));
    EXPECT_TRUE(declines(&VNetRobot::CarOverLimit_REQ));
    EXPECT_TRUE(declines(&VNetRobot::WGPFinish_REQ));
}

TEST_F(NetRobots, ForceTheFinishAfterAStartAndSlipARefreshInEveryNineHundredSeconds) {
    const VNetRobot::JBehaviorProperty start = VNetRobot::restTime.at(BH::RaceStart);
    EXPECT_EQ(start.GetNextBehavior(false), BH::RaceFinish);
    EXPECT_EQ(VNetRobot::restTime.at(BH::WGPStart).GetNextBehavior(false), BH::WGPFinish);
    for (int draw = 0; draw < 50; ++draw) {
        const BH drawn = start.GetNextBehavior(true);
        EXPECT_GE(drawn, BH::RaceStart);
        EXPECT_LT(drawn, BH::Max);
    }
    EXPECT_EQ(VNetRobot::listEnable.size(), 24u);

    // A start without fuel declines, and its finish still follows, naming no track and no car.
    VNetRobot robot(1);
    robot.nextBehavior = BH::RaceStart;
    robot.timeToWait = 0;
    robot.timeToDynamic = Time::Scaled();
    robot.Update();
    EXPECT_FALSE(robot.waiting);
    EXPECT_TRUE(robot.ignoreNext);
    EXPECT_EQ(robot.nextBehavior, BH::RaceFinish);
    EXPECT_GE(robot.timeToWait - Time::Scaled(), 20);
    EXPECT_LE(robot.timeToWait - Time::Scaled(), 40);

    robot.timeToWait = 0;
    robot.Update();
    EXPECT_FALSE(robot.ignoreNext);
    GameRequest finish = Serve(eFRET_FAILED);
    EXPECT_EQ(finish.event.m_eEventID, eRaceFinish_REQ);
    VEventBuff& body = finish.event.m_vBuff;
    EXPECT_EQ(body.Take<int64_t>(), -1);
    EXPECT_EQ(body.Take<int16_t>(), -1);
    Settle(robot);

    // A start that goes out after a decline still has its finish follow.
    VAccountInfo account = Account(5);
    account.m_sAccountLv = 1;
    account.m_vFuelInfo.m_sFuel = 5;
    AccountData::SetAccountInfo(account);
    robot.nextBehavior = BH::CarSell;  // five cars: nothing to sell
    robot.timeToWait = 0;
    robot.Update();
    ASSERT_TRUE(robot.ignoreNext);
    robot.nextBehavior = BH::RaceStart;
    robot.timeToWait = 0;
    robot.Update();
    EXPECT_EQ(Serve(eFRET_FAILED).event.m_eEventID, eRaceStart_REQ);
    EXPECT_EQ(robot.nextBehavior, BH::RaceFinish);
    Settle(robot);

    StepSeconds(901);
    robot.timeToWait = 0;
    robot.Update();
    EXPECT_EQ(robot.nextBehavior, BH::Dynamic);
    Serve(eFRET_FAILED);
    Settle(robot);
    robot.timeToWait = 0;
    robot.Update();  // the refresh goes out, and nobody waits for it
    EXPECT_FALSE(robot.waiting);
    EXPECT_EQ(
        Serve(eFRET_OK, VFuelInfo(), VFuelInfo(), VFuelInfo(), VFuelInfo(), RecordList<VEventDoubleInfo>(), 5, 0, 0)
            .event.m_eEventID,
        eDynamicDataUpdate_REQ);
}

TEST_F(NetRobots, InInjectionModeOnlyLogIn) {
    RobotMgr::modeInjection = true;
    VNetRobot::build_ai();
    EXPECT_EQ(VNetRobot::restTime.size(), 1u);
    EXPECT_EQ(VNetRobot::listEnable, std::vector{BH::Login});
    EXPECT_EQ(VNetRobot::restTime.at(BH::Login).GetNextBehavior(true), BH::Login);
    // A robot that still logs in at the refresh has no such behaviour, and stops.
    VNetRobot robot(1);
    robot.nextBehavior = BH::Dynamic;
    robot.timeToWait = 0;
    robot.Update();
    EXPECT_EQ(robot.idRobot, -1);
    EXPECT_EQ(errors.Take("Can not found Dynamic in dictionary"), 1);
}

TEST_F(NetRobots, ApplyRepliesToTheSharedAccountAndAverageTheirTimeLeavingRefusalsOut) {
    AccountData::SetAccountInfo(Account(6, 5));
    VNetRobot robot(1);
    robot.waiting = true;
    robot.timeToReq = Time::Scaled() - 0.2f;
    robot.CarSell_REQ();
    VItemList gold;
    gold.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::Gold, -1, 777));
    Serve(eFRET_OK, std::vector<int64_t>{100}, gold);
    Settle(robot);
    EXPECT_EQ(AccountData::GetCar(100), nullptr);
    EXPECT_NEAR(VNetRobot::accRecvTime, 0.01f, 1e-4f);

    // A part upgrade takes the part's new level and uses up its materials, as in the game.
    robot.waiting = true;
    robot.PartUpgrade_REQ();
    Serve(eFRET_OK, int64_t{200}, int16_t{9}, std::vector<int64_t>{202}, VItemList());
    Settle(robot);
    EXPECT_EQ(AccountData::PartList().size(), 4u);
    EXPECT_EQ(AccountData::GetPart(200)->m_sUpgLv, 9);
    EXPECT_EQ(AccountData::GetPart(202), nullptr);

    const float average = VNetRobot::accRecvTime;
    robot.waiting = true;
    robot.CarUpgrade_REQ();
    Serve(eFRET_FAILED);
    Settle(robot);
    EXPECT_EQ(VNetRobot::accRecvTime, average);
    EXPECT_EQ(AccountData::CarList().size(), 5u);

    // The finish of a world grand prix pays its items, as in the game, and shows no result: no race finishes here.
    AccountData::SetAccountInfo(Account(6));
    VItemList prize;
    prize.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::Gold, -1, 888));
    robot.waiting = true;
    robot.WGPFinish_REQ();
    Serve(eFRET_OK, 99.f, prize);
    Settle(robot);
    EXPECT_EQ(AccountData::Gold(), 888);
    EXPECT_EQ(AccountData::CarList().size(), 6u);
}

TEST_F(NetRobots, ApplyEachOfTheirOwnRepliesToTheSharedAccount) {
    VAccountInfo account = Account(6, 5, 5);
    account.m_sAccountLv = 1;
    AccountData::SetAccountInfo(account);
    AccountData::SetWGPPlayCount(1);
    VNetRobot robot(1);
    VItemList none;
    const auto answer = [&](Builder builder, auto... fields) {
        robot.waiting = true;
        (robot.*builder)();
        Serve(eFRET_OK, fields...);
        Settle(robot);
    };
    VFuelInfo fuel;
    fuel.m_sFuel = 4;
    answer(&VNetRobot::RaceRank_REQ, RecordList<VRaceRank>(), false, std::make_shared<VRaceRank>(), int16_t{3},
           ETrackDifficulty::Night, true, int32_t{-1}, int32_t{50});
    EXPECT_EQ(AccountData::RaceRankMgr().trackID, 3);
    EXPECT_TRUE(AccountData::RaceRankMgr().isMajor);

    answer(&VNetRobot::CarUpgrade_REQ, int64_t{102}, uint8_t{1}, none, uint8_t{3}, uint8_t{4});
    EXPECT_EQ(AccountData::GetCar(102)->m_byNextIdx1, 3);
    EXPECT_EQ(AccountData::GetCar(102)->m_byNextIdx2, 4);

    answer(&VNetRobot::CarOverLimit_REQ, int64_t{104}, int64_t{105}, none, uint8_t{2});
    EXPECT_EQ(AccountData::GetCar(105), nullptr);
    EXPECT_EQ(AccountData::GetCar(104)->m_byOverLimitCnt, 2);

    answer(&VNetRobot::CarPartSlotExtend_REQ, none, int64_t{101}, uint8_t{3});
    EXPECT_EQ(AccountData::GetCar(101)->m_byPartSlotCnt, 3);

    answer(&VNetRobot::RacerChipExtend_REQ, none, int16_t{40});
    EXPECT_EQ(AccountData::GetInvenSize(EInvenType::RacerChip), 40);

    answer(&VNetRobot::RacerChipSell_REQ, none, std::vector<int64_t>{300});
    EXPECT_EQ(AccountData::RacerChipList().size(), 4u);

    answer(&VNetRobot::WGPStart_REQ, uint8_t{7}, std::vector<float>{30, 31});
    EXPECT_EQ(AccountData::WGPPlayCnt(), 7);

    answer(&VNetRobot::DynamicDataUpdate_REQ, fuel, fuel, fuel, fuel, RecordList<VEventDoubleInfo>(), 0, 0, 0);
    const auto raceStart = [&] {
        robot.waiting = true;
        robot.RaceStart_REQ();
        Serve(eFRET_OK, fuel, uint8_t{0}, int16_t{0}, int16_t{2}, uint8_t{1}, 0, 0, std::vector<float>(), int64_t{-1},
              ByteList(), std::string(), int16_t{0}, 0, int16_t{6}, std::string(), std::string());
        Settle(robot);
    };
    fuel.m_sFuel = 3;
    raceStart();
    EXPECT_EQ(AccountData::FuelInfo().m_sFuel, 3);
    EXPECT_EQ(AccountData::GoldCarCount(), 6);

    answer(&VNetRobot::RaceFinish_REQ, none, int16_t{2}, uint8_t{2}, 70.f, 0.f, false, uint8_t{1}, 0, 0, uint8_t{1},
           int64_t{100}, 0, int16_t{8});
    EXPECT_EQ(AccountData::GetTrackDiff(2), 2);
    EXPECT_EQ(AccountData::GoldCarCount(), 8);

    answer(&VNetRobot::Pull_REQ, none, true);
    EXPECT_EQ(AccountData::FreePullBlueCarRemainTime(), Data::Static().m_sFreeCarPullTime * 3600);

    auto own = std::make_shared<VWGPRank>();
    own->m_nRank = 12;
    answer(&VNetRobot::OnWGPMyRank_REQ, own, false);
    ASSERT_TRUE(AccountData::WGPRankMgr().GetMyRank());
    EXPECT_EQ(AccountData::WGPRankMgr().GetMyRank()->m_nRank, 12);

    VClanInfo clan;
    clan.m_strClanName = "Comets";
    auto other = std::make_shared<VClanInfo>();
    other->m_nClanUID = 31;
    answer(&VNetRobot::ClanList_REQ, clan, RecordList<VClanUserInfo>(), RecordList<VClanInfo>{other}, true, false);
    ASSERT_EQ(AccountData::RecommendClans().size(), 1u);
    EXPECT_EQ(AccountData::RecommendClans()[0]->m_nClanUID, 31);
}

TEST_F(NetRobots, TakeTheirMailAsTheGameDoesButOpenNoMailbox) {
    static bool opened = false;
    mailScreens.listed = [] { opened = true; };
    VNetRobot robot(1);
    robot.waiting = true;
    robot.PostList_REQ();
    auto post = std::make_shared<VPostMainInfo>();
    post->m_nPostUID = 41;
    Serve(eFRET_OK, RecordList<VPostMainInfo>{post});
    Settle(robot);
    EXPECT_EQ(AccountData::PostMgr().GetMaxPostUID(), 41);
    EXPECT_FALSE(opened);
    mailScreens.listed = nullptr;
}

TEST_F(NetRobots, ApplyWhatTheyNeverAskForAsTheGameDoesButShowNothingOfIt) {
    static bool shown = false;
    const Kept garagePainted(garageScreens.painted);  // the garage's own, which closes its paint panel
    garageScreens.painted = [] { shown = true; };
    AccountData::SetAccountInfo(Account(6));
    VNetRobot robot(1);
    robot.waiting = true;
    robot.ClanList_REQ();
    ServeAs(eCarPaint_ACK, int64_t{101}, int16_t{4}, VItemList());
    Settle(robot);
    EXPECT_EQ(AccountData::GetCar(101)->m_sCarColorID, 4);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(replyOfGameClient);  // for the game's own client, in the same program
}

TEST_F(NetRobots, HandleEveryReplyTheServerMaySendButThoseOfClanBattlesAndTagRacesWithTheGamesOwnHandler) {
    const VNetRobot robot(1);
    std::set<EEventID> handled;
    for (const auto& [id, handler] : GameReplies::All()) {
        if (ToInt(id) >= ToInt(eClanBattleRaceStart_ACK)) continue;
        const VEvtMapper::EvtFun* own = robot.GetEvtHandler(id);
        ASSERT_TRUE(own) << EnumName(id);
        handled.insert(id);
        // The login's handler is followed by the robot's own step, which a test of the login shows.
        if (id == eAccountLogin_ACK) continue;
        const auto* game = own->target<GameReplies::Handler>();
        EXPECT_TRUE(game && *game == handler) << EnumName(id) << " is not handled as the game handles it";
    }
    EXPECT_EQ(handled.size(), 146u);
    for (auto id = static_cast<int32_t>(eClanBattleRaceStart_ACK); id <= 315; id += 2)
        EXPECT_FALSE(robot.GetEvtHandler(static_cast<EEventID>(id))) << id;
}

TEST_F(NetRobots, KeepTheClanBattleRecordOfTheClanTheyReadOrJoinAsTheGameDoes) {
    AccountData::SetAccountInfo(Account(1));
    VNetRobot robot(1);
    VClanInfo clan;
    clan.m_nClanUID = 31;
    clan.m_vClanBattleBaseInfo.m_sClanBattleTrackID = 7;
    clan.m_vClanBattleBaseInfo.m_sClanBattleFuel = 3;
    robot.waiting = true;
    robot.ClanList_REQ();
    Serve(eFRET_OK, clan, RecordList<VClanUserInfo>(), RecordList<VClanInfo>(), false, false);
    Settle(robot);
    EXPECT_EQ(AccountData::ClanBattleTrackID(), 7);
    EXPECT_EQ(AccountData::ClanBattleFuelCnt(), 3);

    // A join that the clan takes at once brings the record of the clan joined.
    VClanBattleBaseInfo joined;
    joined.m_sClanBattleTrackID = 9;
    robot.waiting = true;
    robot.ClanList_REQ();
    ServeAs(eClanJoinReq_ACK, int32_t{32}, true, RecordList<VClanUserInfo>(), false, joined);
    Settle(robot);
    EXPECT_EQ(AccountData::ClanBattleTrackID(), 9);
}

TEST_F(NetRobots, TakeThreeOfTheFourFuelsTheEventsAndTheFreePullFromARefresh) {
    VNetRobot robot(1);
    robot.waiting = true;
    robot.DynamicDataUpdate_REQ();
    const auto fuel = [](int16_t amount) {
        VFuelInfo info;
        info.m_sFuel = amount;
        return info;
    };
    auto event = std::make_shared<VEventDoubleInfo>();
    event->m_byEventDoubleType = 1;
    Serve(eFRET_OK, fuel(3), fuel(4), fuel(5), fuel(6), RecordList<VEventDoubleInfo>{event}, 120, 9, 9);
    Settle(robot);
    EXPECT_EQ(AccountData::FuelInfo().m_sFuel, 3);
    EXPECT_EQ(AccountData::GPFuelInfo().m_sFuel, 4);
    EXPECT_EQ(AccountData::NPVPFuelInfo().m_sFuel, 5);
    EXPECT_EQ(AccountData::TPVPFuelInfo().m_sFuel, 0);
    EXPECT_EQ(AccountData::FreePullBlueCarRemainTime(), 120);
    EXPECT_NE(AccountData::EventMgr().GetDoubleEvent(event->GetUID()), nullptr);
}

TEST_F(NetRobots, AreNotMadeForAServerThatIsNoNumericAddress) {
    VNetRobot::InitGlobal("localhost", 7000, 1);
    EXPECT_THROW(VNetRobot(1), std::invalid_argument);
}

TEST_F(NetRobots, StopWaitingWhenAnExchangeBringsNoReply) {
    VNetRobot robot(1);
    robot.waiting = true;
    robot.ClanList_REQ();
    listener.Accept().ReadPacket();  // and hangs up
    Settle(robot);
    EXPECT_EQ(errors.Take("VNetRobot SendEvt Error : eClanList_REQ"), 1);
}

TEST_F(NetRobots, ShutDownWhileBlockedOnASilentServer) {
    auto robot = std::make_unique<VNetRobot>(1);
    robot->ClanList_REQ();
    PeerSocket silent = listener.Accept();
    silent.ReadPacket();
    robot->Shutdown();  // closes the socket the thread waits on, then joins it
    robot.reset();
    errors.Take("Receive Ex");
}

TEST_F(NetRobots, ShowTheirCountAndAverageInTextsThatTurnFromGreenToRed) {
    const auto board = Spawn(R"(
Robot:
  +RobotMgr: {injected: Injected, average: Average}
  Injected: {+Text: {}}
  Average: {+Text: {}})");
    const auto text = [&](const char* name) { return board->Find(name)->GetComponent<Text>(); };
    Step();
    EXPECT_EQ(errors.Take("There is no setting.txt"), 1);  // nothing starts, but the texts go on
    EXPECT_EQ(text("Injected")->GetText(), "INJECTED 0/1000");
    EXPECT_EQ(text("Average")->GetText(), "AVERAGE TIME 0ms");
    EXPECT_EQ(text("Average")->GetColor(), (Color{0, 1, 0, 1}));
    VNetRobot::accRecvTime = 0.25f;
    Step();
    EXPECT_EQ(text("Average")->GetText(), "AVERAGE TIME 250ms");
    EXPECT_EQ(text("Average")->GetColor(), (Color{0.5f, 0.5f, 0, 1}));
    VNetRobot::accRecvTime = 0.0125f;
    Step();
    EXPECT_EQ(text("Average")->GetText(), "AVERAGE TIME 12ms");
    VNetRobot::accRecvTime = 2;
    Step();
    EXPECT_EQ(text("Average")->GetColor(), (Color{1, 0, 0, 1}));
}

/// A manager over thousands of robots, reading its settings from a folder of its own.
class Manager : public NetRobots {
protected:
    Manager() {
        std::filesystem::current_path(folder.Path());
        std::ofstream("setting.txt") << fmt::format(
            "Server<127.0.0.1>\nPort<{}>\nMode<full>\nStartID<1>\nNumRobot<2500>\nInjectionGap<0.1>\n",
            listener.Port());
    }

    ~Manager() override { std::filesystem::current_path(start); }

    std::filesystem::path start = std::filesystem::current_path();
    TempFolder folder;
};

TEST_F(Manager, StepsAThousandRobotsAFrameInRotation) {
    const auto object = SceneObject::Create("Robot");
    const Ref<RobotMgr> manager = object->AddComponent<RobotMgr>();
    Step();  // the tables are there: it makes the robots as it begins, and steps the first thousand
    ASSERT_EQ(manager->Robots().size(), 2500u);
    const auto stepped = [&](size_t index) { return manager->Robots()[index]->timeToWait >= 0; };
    EXPECT_TRUE(stepped(999));
    EXPECT_FALSE(stepped(1000));
    EXPECT_EQ(manager->NextToStep(), 1000);
    Step(2);
    EXPECT_TRUE(stepped(2499));
    EXPECT_EQ(manager->NextToStep(), 500);
    Destroy(object);
    Step();
}

size_t Entries(const char* folder) {
    const std::filesystem::directory_iterator entries(folder);
    return static_cast<size_t>(std::distance(begin(entries), end(entries)));
}

TEST_F(Manager, StopTheRobotsAlreadyMadeWhenOneCannotBe) {
#ifdef VAULT_SANITIZED
    // The sanitizers' runtime opens descriptors of its own as threads start, and fails its own checks when there
    // are none left, before any robot could.
    GTEST_SKIP() << "needs a process whose descriptors are all its own";
#endif
    // Too many robots for what the system grants: making them fails part way.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit scarce{Entries("/proc/self/fd") + 24, files.rlim_max};
    const size_t threads = Entries("/proc/self/task");
    const auto object = SceneObject::Create("Robot");
    const Ref<RobotMgr> manager = object->AddComponent<RobotMgr>();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &scarce), 0);
    Step();
    setrlimit(RLIMIT_NOFILE, &files);
    EXPECT_EQ(errors.Take("No robot runs"), 1);
    EXPECT_TRUE(manager->Robots().empty());
    EXPECT_EQ(Entries("/proc/self/task"), threads);
    Destroy(object);
    Step();
}

}  // namespace

/// Robots against the game stand-in itself, over its sockets.
class NetRobotsOnStandIn : public WorldTest {
protected:
    NetRobotsOnStandIn() {
        LoadShippedData();
        AccountData::Init();
        RobotMgr::modeInjection = false;
        RobotMgr::idStart = 1;
        VNetRobot::InitGlobal("127.0.0.1", servers.ListeningOn().game, 1);
    }

    // Besides the refusals: a goal that a reply completes asks for the alarms through the game's own client, which
    // has no server among the robots.
    ~NetRobotsOnStandIn() override {
        VNetClient::Clear();  // its thread has logged all it will
        errors.Take("Dispatch Error: ");
        errors.Take("Connect Exception : no server has been selected");
        errors.Take("VNetClient SendEvt Error : eAlarmInfoUpdate_REQ");
    }

    void Seed(int32_t robot, const std::string& order) {
        const SeedOrders orders(profile.Path());
        orders.Await(
            orders.Give(SeedOrders::Account(ELoginType::Guest, fmt::format("BOT_STRESS_TEST_{:05}", robot)), order));
    }

    /// Runs the request, and steps the robot until its answer, or its decline, has come.
    static void Ask(VNetRobot& robot, Builder builder) {
        robot.waiting = true;
        (robot.*builder)();
        ASSERT_TRUE(Eventually([&] {
            robot.Dispatch();
            return !robot.waiting;
        })) << "no answer";
    }

    RobotGlobals kept;
    TempFolder profile;
    const StandIn::Servers servers{profile.Path(), Content::Folder()};
};

TEST_F(NetRobotsOnStandIn, AreAnsweredWhateverTheyNameAlsoAnotherAccountsCarsAndNoTrack) {
    for (const std::string order :
         {"car * B", "car * B", "car * B", "car * B", "car * B", "car * B", "part 1", "part 1", "part 1", "part 1",
          "part 1", "chip 1", "chip 1", "chip 1", "chip 1", "chip 1", "gold 5000000", "blue 100000"})
        Seed(2, order);
    VNetRobot own(1), other(2);
    Ask(own, &VNetRobot::AccountLogin_REQ);
    Ask(other, &VNetRobot::AccountLogin_REQ);  // the shared copy now holds the second account
    ASSERT_EQ(AccountData::CarList().size(), 7u);
    // The first robot asks with its own login for what the second one owns, and a finish of no race at all.
    own.RaceFinish_REQ();
    for (const Builder builder :
         {&VNetRobot::NickCreate_REQ,     &VNetRobot::AlarmInfoUpdate_REQ,   &VNetRobot::DynamicDataUpdate_REQ,
          &VNetRobot::RaceFinish_REQ,     &VNetRobot::RaceStart_REQ,         &VNetRobot::RaceFinish_REQ,
          &VNetRobot::Pull_REQ,           &VNetRobot::RaceRank_REQ,          &VNetRobot::PostList_REQ,
          &VNetRobot::CarSell_REQ,        &VNetRobot::CarUpgrade_REQ,        &VNetRobot::CarOverLimit_REQ,
          &VNetRobot::GoldCharge_REQ,     &VNetRobot::FuelCharge_REQ,        &VNetRobot::GPFuelCharge_REQ,
          &VNetRobot::NPVPFuelCharge_REQ, &VNetRobot::WGPStart_REQ,          &VNetRobot::WGPFinish_REQ,
          &VNetRobot::WGPRank_REQ,        &VNetRobot::CarUpgradeInit_REQ,    &VNetRobot::CarportExtend_REQ,
          &VNetRobot::PartExtend_REQ,     &VNetRobot::CarPartSlotExtend_REQ, &VNetRobot::PartUpgrade_REQ,
          &VNetRobot::PartSell_REQ,       &VNetRobot::RacerChipExtend_REQ,   &VNetRobot::RacerChipSell_REQ,
          &VNetRobot::ClanList_REQ,       &VNetRobot::OnRaceMyRank_REQ,      &VNetRobot::OnWGPMyRank_REQ}) {
        Ask(own, builder);
        Ask(other, builder);
    }
    // A connection that had dropped or stayed silent would have logged its failed exchange.
    EXPECT_EQ(errors.Take("VNetRobot SendEvt Error"), 0);
}
