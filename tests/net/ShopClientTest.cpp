/*
 * Runs the shop's requests over a real loopback connection, with the test itself playing the
 * server. A test makes the client send a request, takes it off the listener, checks its body,
 * answers it and then steps frames until the client has dealt with the reply. No frames are
 * stepped while the test waits for a request, so the request must be under way before Answer or
 * NextRequest is called. The desktop store, the account data and the network client are shared by
 * the process, and the tests compare them after an answer.
 */
#include "account/AccountData.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataRecord.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/VDictStaticInfo.h"
#include "engine/platform/Application.h"
#include "lobby/shop/ContentShop.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/ShopRequests.h"
#include "net/VNetClient.h"
#include "startup/DesktopServices.h"
#include "startup/TKPlugin.h"
#include "ui/PageTest.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;
using Platform::Desktop;

/// The shop's side of a store purchase, against a socket that plays the game server.
class NetShop : public PageTest {
protected:
    // The member initialisers below have run by now, so the listener is already bound. Listen asks
    // for port 0, which lets the system choose a free one, and Port reads that choice back.
    NetShop() {
        AccountData::Init();
        client.SetServerIPPort("127.0.0.1", listener.Port());
    }

    // The listener closes first, so nothing more can connect to it while the client is cleared.
    // Its own destructor then finds the handle at -1 and does nothing.
    ~NetShop() override {
        listener.Close();
        VNetClient::Clear();
    }

    // Each request comes on a connection of its own. Move assignment swaps the handles, so the
    // previous connection closes when the temporary dies. Accept throws if nobody calls within ten
    // seconds.
    GameRequest NextRequest() {
        connection = listener.Accept();
        return GameRequest::Decode(connection.ReadPacket());
    }

    /// Takes the next request, which must be that one, and answers it with the code and the fields.
    template <class... Field>
    GameRequest Answer(EEventID requestID, VError code, const Field&... fields) {
        GameRequest request = NextRequest();
        EXPECT_EQ(EnumName(request.event.m_eEventID), EnumName(requestID));
        // A reply's ID is its request's plus one, so the enum must keep the two next to each
        // other.
        GameReply reply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)};
        reply.event.m_eRetValue = code;
        // A refusal carries its code and an empty body, whatever fields were passed in.
        if (code != VError::eFRET_OK) reply.event.Write().Clear();
        connection.Write(reply.Encode());
        // First the client must stop counting the request as being sent, then half a second of
        // frames lets the pages and any follow-up request run.
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(0.5f);
        return request;
    }

    /// The shop's start of a blue purchase, up to the store's answer, which sends the finish.
    void BuyBlue(const std::string& product) {
        // The store has to sell before the start is answered, because that answer leads on to the
        // purchase. The 41 is the purchase number, which the store keeps as the payload. On return
        // the finish request is waiting, and the caller must answer it.
        Desktop().billing.sells = true;
        PageMgr::Add<PageWaiting>();
        ShopRequests::ChargeBlueStart_REQ(product);
        Answer(eChargeBlueStart_REQ, VError::eFRET_OK, int32_t{41}, product);
    }

    // The comma puts the test keys in place before the client is fetched.
    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    PeerSocket connection;
};

TEST_F(NetShop, AFreePullNeverUsesTheCouponsOfTheLastConfirmation) {
    // The flag is static and outlives the page that set it. The free pull must send false in its
    // place, between the count and the free flag.
    PagePurchaseConfirm::useCoupon = true;
    ShopRequests::Pull_REQ(3, /*bFree*/ true);
    GameRequest pull = Answer(ePull_REQ, VError::eFRET_OK, VItemList(), true);
    VEventBuff& body = pull.event.Read();
    EXPECT_EQ(body.Take<uint8_t>(), 3);
    EXPECT_FALSE(body.Take<bool>());
    EXPECT_TRUE(body.Take<bool>());
}

TEST_F(NetShop, FinishesWithTheStoresReceiptAndLetsGoOfItOnlyOnceTheServerHasIt) {
    const std::string product = "ChargeBlue_2";
    BuyBlue(product);
    const std::vector<Platform::Purchase> bought = Desktop().billing.PendingPurchases();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].productID, Data::Charge().GetChargeInfo(product)->m_strInAppID);
    EXPECT_EQ(bought[0].payload, "41");
    const std::string order = bought[0].orderID;
    // A receipt is let go by its order ID, so a foreign one must leave the purchase pending.
    TKPlugin::ConsumeFinished("another order");
    StepSeconds(0.5f);
    EXPECT_EQ(Desktop().billing.PendingPurchases().size(), 1u);

    GameRequest request = Answer(eChargeBlueFinish_REQ, VError::eFRET_OK, int32_t{480}, product, order);
    VEventBuff& finish = request.event.Read();
    EXPECT_EQ(finish.Take<std::string>(), product);
    EXPECT_EQ(finish.Take<std::string>(), "41");  // the purchase number, as the store kept it
    StepSeconds(0.5f);
    EXPECT_EQ(AccountData::Blue(), 480);
    EXPECT_TRUE(Desktop().billing.PendingPurchases().empty());
    EXPECT_FALSE(Page::Obj<PageWaiting>());
}

TEST_F(NetShop, ARefusedFinishLeavesNoWaitingPageAndKeepsTheReceiptUnlessTheServerHadIt) {
    for (const auto& [refusal, kept] :
         {std::pair{VError::eFRET_CHARGE_VERIFY_FAIL, 1u}, {VError::eFRET_CHARGE_BLUE_AUTH_NUM_EXISTS, 0u}}) {
        // Clears the receipt that the first refusal left behind, which would otherwise make the
        // second round count 1 instead of 0.
        for (const auto& pending : Desktop().billing.PendingPurchases()) TKPlugin::ConsumeFinished(pending.orderID);
        StepSeconds(0.2f);
        BuyBlue("ChargeBlue_1");
        Answer(eChargeBlueFinish_REQ, refusal);
        StepSeconds(0.5f);
        EXPECT_FALSE(Page::Obj<PageWaiting>()) << EnumName(refusal);
        EXPECT_EQ(Desktop().billing.PendingPurchases().size(), kept) << EnumName(refusal);
        EXPECT_EQ(AccountData::Blue(), 0);
    }
}

TEST_F(NetShop, FinishesAtStartUpWhatTheStoreStillHolds) {
    Desktop().billing.sells = true;
    bool bought = false;
    // Bought straight from the store with no start request, which leaves a purchase the server has
    // not heard of, as when the game ends before the finish.
    Desktop().billing.Buy("chargeblue_3", "77", [&](const std::optional<Platform::Purchase>&) { bought = true; });
    ASSERT_TRUE(StepUntil([&] { return bought; }));

    TKPlugin::FinishPendingPurchases();
    GameRequest request =
        Answer(eChargeBlueFinish_REQ, VError::eFRET_OK, int32_t{690}, std::string("ChargeBlue_3"), std::string("o"));
    // The store's ID is chargeblue_3, but the request must name the shop's own product,
    // ChargeBlue_3.
    VEventBuff& finish = request.event.Read();
    EXPECT_EQ(finish.Take<std::string>(), "ChargeBlue_3");
    EXPECT_EQ(finish.Take<std::string>(), "77");
    EXPECT_EQ(AccountData::Blue(), 690);
}

TEST_F(NetShop, EachReturnWhileTheOfferwallIsOpenAsksForTheBlueEarnedThere) {
    const Ref<ContentShop> shop =
        SpawnCanvas("Shop: { use: shop/_ContentShop }")->Find("Shop")->GetComponent<ContentShop>();
    StepSeconds(0.5f);
    const auto leaveAndComeBack = [] {
        Application::SetPaused(true);
        Application::SetPaused(false);
    };
    shop->FreeChargeBlue();
    VItemList earned;
    // The item holds the new total and not the gain: two answers of 25 leave 25, where adding them
    // would give 50.
    earned.m_listMoneyInfo = {std::make_shared<VItemInfo>(EItemType::Blue, -1, 25)};
    for (const int32_t blue : {25, 25}) {  // the second earns nothing more, and changes nothing
        leaveAndComeBack();
        Answer(eBlueGet_REQ, VError::eFRET_OK, earned);
        EXPECT_EQ(AccountData::Blue(), blue);
    }

    // True here also shows that the wall was still open during both returns above.
    ASSERT_TRUE(Desktop().attribution.CloseOfferwall());
    leaveAndComeBack();
    ShopRequests::GoldCharge_REQ(10000);  // the next request is this one, not another blue-get
    Answer(eGoldCharge_REQ, VError::eFRET_OK, VItemList());
}

TEST_F(NetShop, EachRefillSendsTheRequestOfWhatItRefills) {
    VAccountInfo rich;
    rich.m_nAccountUID = 77;
    rich.m_nBlue = 1000000;
    AccountData::SetAccountInfo(rich);
    const VDictStaticInfo& settings = Data::Static();
    // The last value is the full tank the request must carry. The 0 of the CGP case is never
    // compared.
    const std::tuple<EItemType, EEventID, int16_t> cases[] = {
        {EItemType::Fuel, eFuelCharge_REQ, settings.m_vRaceFuel.m_sMaxFuel},
        {EItemType::FuelGP, eGPFuelCharge_REQ, settings.m_vGPFuel.m_sMaxFuel},
        {EItemType::FuelNPVP, eNPVPFuelCharge_REQ, settings.m_vNPvPFuel.m_sMaxFuel},
        {EItemType::FuelTPVP, eTPVPFuelCharge_REQ, settings.m_vTPvPFuel.m_sMaxFuel},
        {EItemType::FuelCGP, eCGPPlayCntBuy_REQ, 0},
    };
    for (const auto& [refilled, request, fullTank] : cases) {
        AccountData::OnBuyItem(refilled);
        StepSeconds(0.5f);
        const Ref<Page> offer = Page::Obj("PagePurchaseConfirm");
        ASSERT_TRUE(offer) << EnumName(refilled);
        TapOn(offer, "Board/BtnYes");
        // This answer has one more field, a 16-bit number, and the body of its request is not
        // read.
        if (request == eCGPPlayCntBuy_REQ) {
            Answer(request, VError::eFRET_OK, VItemList(), int16_t{0});
        } else {
            GameRequest sent = Answer(request, VError::eFRET_OK, VItemList());
            EXPECT_EQ(sent.event.Read().Take<int16_t>(), fullTank) << EnumName(refilled);
        }
    }
}

}  // namespace
