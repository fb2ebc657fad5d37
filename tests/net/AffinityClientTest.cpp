/*
 * Runs the affinity requests against a scripted local server and checks what the replies do to the
 * account's character list, its gold and the active story. A test sends a request and then calls
 * Serve, which accepts the connection, checks the request's id, writes the reply and dispatches it
 * on the test's own thread. The story state and the account are global, so the fixture puts one
 * known record into the list and clears the story again at its end.
 */
#include "account/AccountDataAffinity.h"
#include "account/AccountDataCurrencies.h"
#include "modes/Affinity.h"
#include "net/AffinityRequests.h"
#include "net/GameTransport.h"
#include "net/NetTest.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;
using enum VNetClient::EEvtState;

constexpr int16_t Wren = 7, RaceStory = 202;

class NetAffinity : public NetTest {
protected:
    NetAffinity() {
        client.SetServerIPPort("127.0.0.1", listener.Port());
        wren->m_sCharacterID = Wren;
        wren->m_sAffinityStep = 1;
        // The list shares this record with the fixture, so a change that a handler makes in place
        // shows through wren.
        AccountData::AffinityList() = {wren};
    }

    // Both are static and would otherwise carry an active story or a raised flag into the next
    // test.
    ~NetAffinity() override {
        Affinity::ReleaseStoryTalk();
        Affinity::CheckUpdatableAffinity = false;
    }

    /// Takes the next request, which must be that one, answers with these fields and hands the reply over.
    template <class... Field>
    GameRequest Serve(EEventID requestID, const Field&... fields) {
        connection = listener.Accept();
        GameRequest request = GameRequest::Decode(connection.ReadPacket());
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(requestID));
        // A reply's id is its request's id plus one, so the caller names the request alone.
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        // Dispatching before the exchange has ended could find nothing to hand over, and the test
        // would then check an account that no reply had reached.
        EXPECT_TRUE(Eventually([&] { return client.GetEvtState(requestID) != eSendReq; }));
        while (client.Dispatch()) {
        }
        return request;
    }

    void ServeStory(uint8_t kind) { Serve(eAffinityStory_REQ, RaceStory, Wren, int16_t{1}, RaceStory, kind); }

    static VItemList Gold(int32_t gold) {
        VItemList items;
        items.m_listMoneyInfo = {std::make_shared<VItemInfo>(EItemType::Gold, -1, gold)};
        return items;
    }

    VNetClient& client = VNetClient::Obj();
    PeerSocket connection;
    std::shared_ptr<VAffinityCharacterInfo> wren = std::make_shared<VAffinityCharacterInfo>();
};

TEST_F(NetAffinity, AStoryReplyMarksTheStoryUnlessTheOfficeOnlyMeetsCharacters) {
    AffinityRequests::AffinityStroy_REQ(RaceStory, Wren, 1, RaceStory, 1);
    GameRequest request = Serve(eAffinityStory_REQ, RaceStory, Wren, int16_t{1}, RaceStory, uint8_t{1});
    VEventBuff& sent = request.event.Read();
    // The fields are taken in wire order: four of two bytes each, then the kind in one byte.
    std::vector<int> fields;
    for (int field = 0; field < 4; ++field) fields.push_back(sent.Take<int16_t>());
    fields.push_back(sent.Take<uint8_t>());
    EXPECT_EQ(fields, (std::vector<int>{RaceStory, Wren, 1, RaceStory, 1}));
    EXPECT_EQ(Affinity::ActiveGroupID, RaceStory);
    EXPECT_EQ(std::pair(wren->m_sAffinityCurStoryGroupID, wren->m_byAffinityCurStoryGroupIDStep),
              (std::pair<int16_t, uint8_t>(RaceStory, 1)));

    Affinity::ReleaseStoryTalk();
    // With -1 put back, a story marked by the second reply would show as 202.
    wren->m_sAffinityCurStoryGroupID = -1;
    Affinity::CheckUpdatableAffinity = true;
    AffinityRequests::AffinityStroy_REQ(RaceStory, Wren, 1, RaceStory, 1);
    ServeStory(1);
    EXPECT_FALSE(Affinity::CheckUpdatableAffinity);
    EXPECT_FALSE(Affinity::IsActiveStoryTalk());
    EXPECT_EQ(wren->m_sAffinityCurStoryGroupID, -1);
}

TEST_F(NetAffinity, TheCompletionPaysAndReleasesTheStoryAndAsksForTheListOnlyOutsideARace) {
    Affinity::ActiveGroupID = RaceStory;
    EnterRace();
    AffinityRequests::AffinityStroyComplete_REQ(Wren, 1);
    Serve(eAffinityStoryComplete_REQ, true, Gold(1500));
    EXPECT_EQ(AccountData::Gold(), 1500);
    EXPECT_FALSE(Affinity::IsActiveStoryTalk());
    // The next request is this one: no list was asked for in the race.
    AffinityRequests::AffinityPresentBuy_REQ(1, 2);
    Serve(eAffinityPresentBuy_REQ, VItemList());

    Race::single = nullptr;
    AffinityRequests::AffinityStroyComplete_REQ(Wren, 1);
    Serve(eAffinityStoryComplete_REQ, true, Gold(3000));
    auto listed = wren;
    listed->m_sAffinityStep = 2;
    Serve(eAffinityList_REQ, RecordList<VAffinityCharacterInfo>{listed});
    EXPECT_EQ(AccountData::GetAffinityNpcInfo(Wren)->m_sAffinityStep, 2);
}

TEST_F(NetAffinity, AGiftReplacesTheCharactersRecordOrAddsIt) {
    VAffinityCharacterInfo juno;
    juno.m_sCharacterID = 1;
    juno.m_sAffinityStep = 1;
    juno.m_nCurValue = 15;
    VItemList flowers;
    flowers.m_listMoneyInfo = {std::make_shared<VItemInfo>(EItemType::AffinityPresent, 1, 3)};
    AffinityRequests::AffinityPresentUse_REQ(1, 1, 1);
    GameRequest request = Serve(eAffinityPresentUse_REQ, juno, flowers);
    VEventBuff& sent = request.event.Read();
    // Function arguments are evaluated in no fixed order, so the first two fields are taken in
    // statements of their own and one Take is left for the call below.
    const auto npc = sent.Take<int16_t>();
    const auto present = sent.Take<int16_t>();
    EXPECT_EQ(std::tuple(npc, present, sent.Take<int32_t>()), std::tuple(int16_t{1}, int16_t{1}, 1));
    ASSERT_TRUE(AccountData::GetAffinityNpcInfo(1));
    EXPECT_EQ(AccountData::GetAffinityNpcInfo(1)->m_nCurValue, 15);
    EXPECT_EQ(AccountData::GetAffinityPresentInfo(1)->m_nValue, 3);
    // The list began with Wren (7) alone; character 1 was not in it, so the reply added a second
    // record.
    EXPECT_EQ(AccountData::AffinityList().size(), 2u);
}

}  // namespace
