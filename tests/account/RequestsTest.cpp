/*
 * Checks the requests the account sends by itself and the outcome of a purchase check. A listening
 * socket on the local machine stands in for the game server, and VNetClient is pointed at its
 * port. A test changes the account first and then reads the resulting requests in the order they
 * were sent.
 */
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataShop.h"
#include "account/AccountDataStory.h"
#include "account/AccountFixture.h"
#include "data/DictTalkBox.h"
#include "data/LocalSetting.h"
#include "lobby/shop/UIPackageOnShop.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace {

/// What the account itself asks of the game server, read off a socket.
class NetAccountRequests : public AccountTest {
protected:
    // The listener is a member with an initializer, so it is already open when its port is read
    // here.
    NetAccountRequests() {
        UseTestKeys();
        VNetClient::Obj().SetServerIPPort("127.0.0.1", listener.Port());
    }

    // The client is shared, and its address would otherwise carry over into the next test.
    ~NetAccountRequests() override {
        listener.Close();
        VNetClient::Clear();
    }

    // Serves one request on a connection of its own. The reply, whose id is the request's plus
    // one, goes out before the id is checked. The braces make the fields be taken from left to
    // right, so they must be named in the order they were written.
    template <class... Field>
    std::tuple<Field...> Next(EEventID id) {
        PeerSocket connection = listener.Accept();
        GameRequest request = GameRequest::Decode(connection.ReadPacket());
        connection.Write(GameReply{VEvent(EEventID{ToInt(id) + 1})}.Encode());
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(id));
        return {request.event.m_vBuff.template Take<Field>()...};
    }

    using History = std::tuple<uint64_t, uint64_t, int16_t>;
    History NextHistory() { return Next<uint64_t, uint64_t, int16_t>(EEventID::eTutorial_REQ); }

    PeerSocket listener = PeerSocket::Listen();
};

TEST_F(NetAccountRequests, SendsTheWholeTutorialHistoryWithEachChange) {
    using Tutorial = AccountData::Tutorial;
    constexpr uint64_t topBit = uint64_t{1} << 63;
    // Groups run from 1 to 128, with group n at bit n - 1: 64 is the top bit of the first word and
    // 65 the lowest of the second. 0 and 129 send nothing.
    for (const int16_t group : {0, 129, 64, 65}) Tutorial::SetComplete(group);
    // The second word is still 0 although 65 was completed before this is read, so a request keeps
    // the history as it was at its call.
    EXPECT_EQ(NextHistory(), History(topBit, 0, 64));
    EXPECT_EQ(NextHistory(), History(topBit, 1, 65));
    EXPECT_TRUE(Tutorial::CheckCompleted(64) && Tutorial::CheckCompleted(65));
    EXPECT_FALSE(Tutorial::CheckCompleted(0) || Tutorial::CheckCompleted(1) || Tutorial::CheckCompleted(129));

    Tutorial::DeleteComplete(64);
    EXPECT_EQ(NextHistory(), History(0, 1, 64));
}

TEST_F(NetAccountRequests, RestartingTheTutorialRaceReopensAllButItsFirstGroup) {
    DictTalkBox::idTutorialRaceStart = 2;
    DictTalkBox::idTutorialRaceEnd = 5;
    account.m_unTutoHistory0 = 0b111111;
    LogIn();
    // Groups 1 to 6 are done. The reset clears 3, 4 and 5, leaving 0b100011 and sending nothing.
    // Skipping then completes 5, which gives 0b110011.
    AccountData::Tutorial::ResetTutoRace();
    EXPECT_TRUE(AccountData::Tutorial::onTutorialRace());
    AccountData::Tutorial::SkipTutoRace();
    EXPECT_EQ(NextHistory(), History(0b110011, 0, 5));
}

TEST_F(NetAccountRequests, AClanBattleAsksForTheNearestGhostsOfTheCarsLeague) {
    using Run = VClanBattleHistory;
    using Target = VClanBattleGhostPlayReadTargetInfo;
    AddCar(10, /*grade S*/ 4);
    LocalSetting::SetLong(LSType::SelectedCar, 10, /*clan battle*/ 8, 0);

    // The others have their rank as their uid. Those ahead of the player are red, and negative here.
    const std::pair<int, std::vector<int>> cases[] = {
        {4, {-2, -3, 5, 6}}, {2, {-1, 3, 4, 5}}, {1, {2, 3, 4, 5}}, {0, {-4, -5, -6, -7}}};
    for (const auto& [ownRank, expected] : cases) {
        // This run is outside the major league and must not give the player a rank there.
        RecordList<Run> runs = {Make<Run>(&Run::m_nAccountUID, 77)};
        // Added slowest first, so the ranks have to come from the times.
        for (int rank = 7; rank > 0; --rank)
            runs.push_back(Make<Run>(&Run::m_nAccountUID, rank == ownRank ? 77 : rank, &Run::m_fRecordeSec, 60 + rank,
                                     &Run::m_bMajorLeague, true));
        AccountData::SetClanMatchInfo({}, runs);
        // Four ghosts are asked for, two ahead and two behind. Those missing ahead are made up
        // from behind, and a player without a rank gets the last four.
        AccountData::ClanBattleGhostPlayRead();

        const auto [targets] = Next<RecordList<Target>>(EEventID::eClanBattleGhostPlayRead_REQ);
        std::vector<int> asked;
        for (const auto& target : targets)
            asked.push_back(target->m_nTargetAccountUID * (target->m_bGhostRed ? -1 : 1));
        EXPECT_EQ(asked, expected) << "from rank " << ownRank;
    }
}

TEST_F(NetAccountRequests, APurchaseCountsAsFinishedOnlyWhenItCouldBeReported) {
    LoadTables(
        {{"xls.Charge", "ProductID|PayBlue|ProductType;Blue|1|0;Fixed|2|1;ChargeBlue_7|3|2;Offer|4|3;Daily|5|4"}});
    account.m_bChargeGrowthPack = true;
    account.m_listPackFixInfo = {Make<VPackFixInfo>(&VPackFixInfo::m_sProductGroupID, 3)};
    account.m_listPackFixInfo[0]->m_listFixProductIDReward = {
        Make<VPackFixProductInfo>(&VPackFixProductInfo::m_strProductID, "Fixed")};
    LogIn();

    const std::tuple<const char*, int, const char*> cases[] = {
        {"Blue", -1, nullptr},
        {"Fixed", 3, nullptr},
        {"Fixed", -1, "Invalid package uid"},
        {"Offer", 3, "Can not found package info"},
        {"ChargeBlue_7", -1, "Purchased Product"},
        {"Daily", -1, "unknown product type"},
        {"Other", -1, "Can not found charge info"},
    };
    for (const auto& [product, package, error] : cases) {
        // The package is not an argument of the check, so it has to be set beforehand. 3 is on the
        // account as a fixed package only, which is why the same number fails for Offer.
        AccountData::purchagePackUID = package;
        EXPECT_EQ(AccountData::CheckChargeFinish(product, "auth", "token", "store", "order", 1), !error) << product;
        if (error) EXPECT_EQ(errors.Take(error), 1);
    }
}

}  // namespace
