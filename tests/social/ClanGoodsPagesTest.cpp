/*
 * Fills the account with clan records, opens the clan's shop, depot, achievement, battle and grand
 * prix screens, and checks their rows and the sums behind them. ClanGoodsPages joins a clan of
 * three before each test, and ClanDepotPage goes on to open the depot at its giving panel. Records
 * are set before the page that shows them is added; later changes reach the rows through the
 * account's setters or a new call of the page's Set. Slides and pickers run over frames, so the
 * tests step time between an action and what they read.
 */
#include "account/AccountData.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "data/Data.h"
#include "data/DictMission.h"
#include "data/DictReward.h"
#include "data/Languages.h"
#include "data/RemainTime.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "lists/UINumberList.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "social/ClanMatchBoard.h"
#include "social/PageClanAchievement.h"
#include "social/PageClanDepot.h"
#include "social/PageClanGrandPrix.h"
#include "social/PageClanShop.h"
#include "startup/AssetMgr.h"
#include "ui/AccountPageTest.h"
#include "ui/BroadCaster.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "wire/MissionRecords.h"

using namespace Tolvenmark;

namespace {

std::shared_ptr<VClanUserInfo> Member(int32_t uid, std::string nick, EClanGrade grade) {
    auto member = std::make_shared<VClanUserInfo>();
    member->m_nAccountUID = uid;
    member->m_strNick = std::move(nick);
    member->m_byGrade = static_cast<uint8_t>(grade);
    return member;
}

// The count is what has been bought already, so a row shows the product's limit minus it: 3 bought
// of 5 leaves 2.
std::shared_ptr<VClanShopBuyInfo> Bought(int16_t product, int32_t count) {
    auto bought = std::make_shared<VClanShopBuyInfo>();
    bought->m_sProductID = product;
    bought->m_nBuyCount = count;
    return bought;
}

// The step is passed on as given, even outside the table: StepRows reads 0 as the first step and
// anything past the last as the last.
std::shared_ptr<VAchieveInfo> Progress(int16_t id, uint8_t rewardStep, int32_t value) {
    auto info = std::make_shared<VAchieveInfo>();
    info->m_sAchieveID = id;
    info->m_byRewardStep = rewardStep;
    info->m_nCurValue = value;
    return info;
}

/// The shipped content again in German, whose words run longest; the account starts afresh.
void SpeakGerman() {
    // The language is set before the content is loaded for it, and DestroyImmediate takes the old
    // manager away at once, before LoadLocal brings in the next. Init drops the clan that the
    // fixture joined, so callers log in and call JoinComets again.
    Languages::curNatCode = NatCode::Germany;
    DestroyImmediate(AssetMgr::obj->Owner());
    AssetMgr::LoadLocal();
    AccountData::Init();
}

/// Ash (77) masters "Comets", level 2, with Nova (78) on its staff and Cy (79) its sub-master.
class ClanGoodsPages : public AccountPageTest {
protected:
    ClanGoodsPages() { JoinComets(); }

    static void JoinComets() {
        VClanInfo clan;
        clan.m_strClanName = "Comets";
        clan.m_byClanLv = 2;
        AccountData::SetClanInfo(clan,
                                 {Member(77, "Ash", EClanGrade::Master), Member(78, "Nova", EClanGrade::Staff),
                                  Member(79, "Cy <C=RED>", EClanGrade::SubMaster)},
                                 /*isEnableRewardDonateCGP*/ true);
    }

    /// The row of a list's that shows that record, wherever the list put it.
    template <class Row>
    static Ref<Row> RowOf(Ref<Component> page, int64_t id) {
        // The ID is a product, an item, a member or an achievement, depending on the row's type.
        // Without a match the result is null, so callers check the row first where it may be
        // missing.
        for (const Ref<Row> row : page->Owner()->template GetComponentsInChildren<Row>())
            if (row->GetID() == id) return row;
        return nullptr;
    }

    static std::string Toast() { return Read(SceneObject::FindInScenes("SystemMsg")->GetComponent<SystemMsg>()); }
    static std::string BoxText() {
        const Ref<PageMsgBox> box = Page::Obj<PageMsgBox>();
        // An empty text stands for no open box, so a search in it fails as an ordinary expectation
        // and nothing is read through null.
        return box ? Read(box) : "";
    }
};

// Products 1 (limit 5), 2 (limit 5), 3 (limit 3, level 2) and 4 (limit 3, level 3) of the member's tab.
TEST_F(ClanGoodsPages, ShopRowsShowWhatIsLeftAndCoverWhatMayNotBeBought) {
    // Product 1 has 3 of its 5 bought and product 2 all 5. Products 3 and 4 are left out on
    // purpose, to show how a row reads a product without a count.
    AccountData::SetClanShopItems({Bought(1, 3), Bought(2, 5)});
    const Ref<PageClanShop> page = PageMgr::Add<PageClanShop>();
    ASSERT_TRUE(page);
    StepSeconds(2);
    for (int16_t product : {1, 2, 3, 4}) ASSERT_TRUE(RowOf<UIEltClanShopItem>(page, product)) << product;
    const auto row = [&](int64_t product) { return Read(RowOf<UIEltClanShopItem>(page, product)); };
    EXPECT_NE(row(1).find("Fuel x 5|Left 2/5"), std::string::npos) << row(1);
    EXPECT_NE(row(2).find("Left 0/5"), std::string::npos);
    EXPECT_NE(row(2).find("Sold out"), std::string::npos) << "sold out wins over the level";
    EXPECT_EQ(row(3).find("From clan level"), std::string::npos) << "a count never sent counts as none bought";
    EXPECT_NE(row(3).find("Left 3/3"), std::string::npos);
    // The clan is at level 2, which is enough for product 3 but not for product 4.
    EXPECT_NE(row(4).find("From clan level 3"), std::string::npos);

    RowOf<UIEltClanShopItem>(page, 2)->OnClickBuy();
    StepSeconds(0.2f);
    EXPECT_EQ(Toast(), "You have bought all of these.");
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "nothing is asked of the server";

    // Nothing is called on the page after this, so the open row has to follow the account by
    // itself: 5 bought of 5 turns "Left 2/5" into "Sold out".
    AccountData::SetClanShopItemBuyCnt(1, 5);
    StepSeconds(0.2f);
    EXPECT_NE(row(1).find("Sold out"), std::string::npos) << "the count follows the purchase's reply";
}

// A tap can ask the question as the shop slides away, and its rows are gone before the answer: the yes still buys
// what it asked about, where it called into the gone row.
TEST_F(ClanGoodsPages, AShopQuestionStillBuysOnceItsRowHasGone) {
    // The comma runs UseTestKeys first, so the keys are in place before this test fetches the
    // client.
    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    client.SetServerIPPort("127.0.0.1", listener.Port());
    // Plenty of coins, so that the purchase gets as far as its question. They are set before
    // LogIn, which brings the account's values into the game.
    account.m_nClanCoin = 100000;
    LogIn();
    const Ref<PageClanShop> page = PageMgr::Add<PageClanShop>();
    StepSeconds(2);
    const Ref<UIEltClanShopItem> row = RowOf<UIEltClanShopItem>(page, 1);
    ASSERT_TRUE(row);
    row->OnClickBuy();
    StepSeconds(0.5f);
    ASSERT_TRUE(Page::Obj<PageMsgBox>());
    PageMgr::Remove(page);
    // Both references turn false once their objects are destroyed, so the yes is tapped when page
    // and row are really gone, not just sliding out. The wait gives up after 5 seconds.
    ASSERT_TRUE(StepUntil([&] { return !page && !row; }, 5));
    TapOn(Page::Obj<PageMsgBox>(), "Board/BtnYes");
    StepSeconds(0.5f);
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "the question closes once it has asked";
    // A listening socket queues its connections, so one made while the frames above ran can still
    // be accepted now.
    PeerSocket connection = listener.Accept();
    GameRequest request = GameRequest::Decode(connection.ReadPacket());
    EXPECT_EQ(request.event.m_eEventID, EEventID::eClanShopBuy_REQ);
    // The product comes first in the event's data as 16 bits; a Take of another width would read
    // other bytes.
    EXPECT_EQ(request.event.Read().Take<int16_t>(), 1) << "the product asked about";
    connection.Write(GameReply{VEvent::Of(EEventID::eClanShopBuy_ACK, int16_t{1}, int32_t{1}, VItemList())}.Encode());
    // Waits until the client has taken the reply and no longer counts the request as sent, before
    // the listener is closed and the client cleared.
    EXPECT_TRUE(
        StepUntil([&] { return client.GetEvtState(EEventID::eClanShopBuy_REQ) != VNetClient::EEvtState::eSendReq; }));
    StepSeconds(0.5f);
    listener.Close();
    VNetClient::Clear();
}

// A clan left, or a day passed: the new list holds only what is bought now.
TEST_F(ClanGoodsPages, AShopListForgetsTheCountsThatItNoLongerHolds) {
    AccountData::SetClanShopItems({Bought(2, 5)});
    // The second list replaces the first and is not merged with it. Product 2 is then without a
    // count, for which the lookup gives -1, and the row reads that as none bought: 5 of 5 left.
    AccountData::SetClanShopItems({Bought(1, 1)});
    EXPECT_EQ(AccountData::GetBuyCountShopItemMyClan(2), -1);
    const Ref<PageClanShop> page = PageMgr::Add<PageClanShop>();
    ASSERT_TRUE(page);
    StepSeconds(2);
    const auto row = [&](int64_t product) { return Read(RowOf<UIEltClanShopItem>(page, product)); };
    EXPECT_NE(row(2).find("Left 5/5"), std::string::npos) << row(2);
    EXPECT_EQ(row(2).find("Sold out"), std::string::npos) << row(2);
    EXPECT_NE(row(1).find("Left 4/5"), std::string::npos) << row(1);
}

TEST_F(ClanGoodsPages, TheShopsHeaderFollowsTheSelectedTab) {
    // Two different amounts, so the header tells which one it shows: 7 on the tab that opens
    // first, 9 on tab 2.
    account.m_nClanCoin = 7;
    account.m_nBlue = 9;
    LogIn();
    const Ref<PageClanShop> page = PageMgr::Add<PageClanShop>();
    ASSERT_TRUE(page);
    StepSeconds(1);
    EXPECT_EQ(Read(page, "Board/Header"), "7");
    page->OnSelectTab(2);
    StepSeconds(1);
    EXPECT_EQ(Read(page, "Board/Header"), "9");
    // Raised while tab 2 is open: a header that answered this event whatever its tab would go back
    // to 7.
    BroadCaster::OnChangeClanCoin.Raise();
    EXPECT_EQ(Read(page, "Board/Header"), "9") << "clan coins stay out of the master's tab";
}

// The member rows of the gift list and the depot show each member's rank by its icon.
TEST_F(ClanGoodsPages, MemberRowsShowEachRanksIcon) {
    for (const std::string_view rowTemplate : {"social/_ClanGiftMember", "social/_ClanDepotMember"}) {
        const Ref<UIElt> row = Spawn(fmt::format("Row: {{use: {}}}", rowTemplate))->GetComponent<UIElt>();
        const Ref<RawImage> icon = row->Owner()->Find("Icon")->GetComponent<RawImage>();
        for (const auto& [grade, name] :
             {std::pair(EClanGrade::Master, "IconMaster"), std::pair(EClanGrade::SubMaster, "IconSubMaster"),
              std::pair(EClanGrade::Staff, "IconStaff"), std::pair(EClanGrade::User, "IconUser")}) {
            // One row is bound again for each grade, so an icon left from the grade before fails
            // the check by its name.
            row->Bind(ListItem(Member(80, "Eve", grade)));
            ASSERT_TRUE(icon->GetTexture()) << rowTemplate << " " << name;
            EXPECT_EQ(icon->GetTexture()->name, name) << rowTemplate;
        }
    }
}

// Begins each test with Fuel x 5 as the depot's one item and its giving panel open, so a test can
// go straight to the members' counts. The base class has joined the clan by then, which the
// panel's member rows depend on.
class ClanDepotPage : public ClanGoodsPages {
protected:
    ClanDepotPage() {
        AccountData::SetClanDepotInfo({std::make_shared<VItemInfo>(EItemType::Fuel, -1, 5)});
        page = PageMgr::Add<PageClanDepot>();
        StepSeconds(1);
        // A depot row is found by -256 plus its item's type, here and in the tests below. The
        // first wait lets the page fill its list, the second lets the panel slide open.
        TapOn(RowOf<UIEltClanDepotItem>(page, -256 + ToInt(EItemType::Fuel)), "Slide/Give");
        StepSeconds(1.5f);
    }

    // Takes a player's way: opens the picker from the member's row, turns it to the number and
    // confirms. The member may end up with less than wanted, as the picker stops at what can be
    // given.
    void SetCount(int32_t member, int wanted) {
        RowOf<UIEltDepotClanUserInfo>(page, member)->OnClickRewardCount();
        StepSeconds(0.2f);
        page->Owner()->Find("Picker/Board/Number")->GetComponent<UINumberList>()->SetNumber(wanted);
        StepSeconds(0.1f);
        page->OnClickSetRewardCount();
    }

    Ref<PageClanDepot> page;
};

// The rows are kept by item: a second entry of one would stop the list there.
TEST_F(ClanGoodsPages, ADepotItemNamedTwiceIsShownOnceWithEveryOneAfterIt) {
    // Fuel comes with 5 and then with 3, so the row tells which entry counts: the first, and not
    // the sum of 8. The coupon after the pair shows that the list went on.
    AccountData::SetClanDepotInfo({std::make_shared<VItemInfo>(EItemType::Fuel, -1, 5),
                                   std::make_shared<VItemInfo>(EItemType::Fuel, -1, 3),
                                   std::make_shared<VItemInfo>(EItemType::CarCoupon, -1, 2)});
    const Ref<PageClanDepot> page = PageMgr::Add<PageClanDepot>();
    ASSERT_TRUE(page);
    StepSeconds(1);
    const Ref<UIEltClanDepotItem> fuel = RowOf<UIEltClanDepotItem>(page, -256 + ToInt(EItemType::Fuel));
    ASSERT_TRUE(fuel);
    EXPECT_NE(Read(fuel).find("Fuel x 5"), std::string::npos) << Read(fuel);
    EXPECT_TRUE(RowOf<UIEltClanDepotItem>(page, -256 + ToInt(EItemType::CarCoupon)));
}

// German runs longest: the gift button's word keeps clear of its price's coin, and a depot item's count never stands
// alone on a line of its own.
TEST_F(ClanGoodsPages, KeepsTheGermanGoodsWordsClearOfEachOther) {
    SpeakGerman();
    LogIn();
    JoinComets();
    const Ref<PageClanShop> shop = PageMgr::Add<PageClanShop>();
    StepSeconds(2);
    TapOn(shop, "Board/Tabs/Gift");
    StepSeconds(2);
    const Ref<UIEltClanShopItem> gift = RowOf<UIEltClanShopItem>(shop, 7);
    ASSERT_TRUE(gift);
    const Ref<Text> caption = gift->Owner()->Find("Slide/Buy/Text")->GetComponent<Text>();
    ASSERT_TRUE(caption);
    // Makes sure that the German word is the one measured, since a shorter one could pass for the
    // wrong reason.
    ASSERT_EQ(caption->GetText(), "Schenken");
    ASSERT_TRUE(gift->Owner()->Find("Slide/Buy/Price/Icon"));
    const auto corners = caption->GetRect()->WorldCorners();
    // World length of one canvas unit, by which the letters' right edge is carried into the world
    // and the gap back again. Say the caption runs from 2 to 4 in the world and is 100 wide: a
    // unit is 0.02, letters ending 80 from its left edge end at 3.6, and a coin at 3.8 leaves a
    // gap of 10, which is enough.
    const float unit = (corners[2].x - corners[0].x) / caption->GetRect()->Width();
    const float wordEnd = corners[0].x + (caption->LetterBox().Max().x - caption->GetRect()->LocalRect().x) * unit;
    const float coinStart = gift->Owner()->Find("Slide/Buy/Price/Icon")->GetRect()->WorldCorners()[0].x;
    EXPECT_GE((coinStart - wordEnd) / unit, 8) << "the word touches the coin";
    Inspect(shop, "clan_shop_gift_german");
    PageMgr::Remove(shop);
    StepSeconds(1);

    // Three names that must stay on one line, and one with a count of 2400 that is too long for
    // it.
    AccountData::SetClanDepotInfo({std::make_shared<VItemInfo>(EItemType::CarCoupon, -1, 3),
                                   std::make_shared<VItemInfo>(EItemType::PartCoupon, -1, 3),
                                   std::make_shared<VItemInfo>(EItemType::CarUpgPoint, -1, 2400),
                                   std::make_shared<VItemInfo>(EItemType::Fuel, -1, 5)});
    const Ref<PageClanDepot> depot = PageMgr::Add<PageClanDepot>();
    ASSERT_TRUE(depot);
    StepSeconds(1);
    ASSERT_TRUE(RowOf<UIEltClanDepotItem>(depot, -256 + ToInt(EItemType::CarCoupon)));
    const auto name = [&](EItemType type) {
        return RowOf<UIEltClanDepotItem>(depot, -256 + ToInt(type))->Owner()->Find("Slide/Name")->GetComponent<Text>();
    };
    for (const auto [type, words] : {std::pair{EItemType::CarCoupon, "Auto-Ticket x 3"},
                                     {EItemType::PartCoupon, "Teile-Ticket x 3"},
                                     {EItemType::Fuel, "Sprit x 5"}}) {
        EXPECT_EQ(name(type)->GetText(), words);
        EXPECT_EQ(name(type)->LineCount(), 1) << words << " keeps to its line, shrunk a little if need be";
        // Shrinking is allowed only down to 22, so a name that fits its line merely by becoming
        // tiny fails.
        EXPECT_GE(name(type)->DrawnSize(), 22) << words;
    }
    const Ref<Text> coins = name(EItemType::CarUpgPoint);
    EXPECT_GE(coins->LineCount(), 2) << "too long to shrink onto one line: " << coins->GetText();
    // The break is looked for in the text itself, right before the x: wrapping alone could leave
    // the number on a line without its x.
    EXPECT_NE(coins->GetText().find("\nx "), std::string::npos) << "the count goes whole to a line of its own";
    Inspect(depot, "clan_depot_german");
}

TEST_F(ClanDepotPage, GivesEveryoneOneMoreOnlyWhileEnoughIsLeft) {
    // -1 would mean that no panel is open; the counts below belong to the item whose panel is.
    ASSERT_NE(page->Owner()->Find("Board/Items")->GetComponent<UIListSlideManager>()->GetDetailTargetID(), -1);
    // One for each of the three members makes 3 of 5. A second round would need 6, so it is
    // refused as a whole, and the 2 left over go to nobody.
    page->OnClickRewardCountAllPlus();
    EXPECT_EQ(page->TotalRewardCount(), 3);
    EXPECT_NE(Read(page).find("3 / 5"), std::string::npos);
    page->OnClickRewardCountAllPlus();
    EXPECT_EQ(Toast(), "Not enough left to give everyone one more.");
    EXPECT_EQ(page->TotalRewardCount(), 3);
    page->OnClickRewardCountAllMinus();
    // The first minus has brought everyone back to 0, and this one must not take them below it.
    page->OnClickRewardCountAllMinus();
    EXPECT_EQ(page->TotalRewardCount(), 0);
    EXPECT_TRUE(page->RewardCounts().empty()) << "a count of 0 leaves the hand-out";
    page->OnClickReward();
    EXPECT_FALSE(Page::Obj<PageMsgBox>()) << "nothing to hand out";
}

TEST_F(ClanDepotPage, ThePickerAllowsWhatIsFreePlusTheMembersOwnShare) {
    SetCount(78, 2);
    SetCount(79, 1);
    // Nova holds 2 and Cy 1, so 2 of the 5 are free. With the 2 already held, Nova can have 4 at
    // most, so 99 becomes 4, and Cy's 1 brings the total to 5.
    SetCount(78, 99);
    EXPECT_EQ(page->RewardCounts().at(78), 4) << "5 + 2 - 3";
    EXPECT_EQ(page->TotalRewardCount(), 5);
}

TEST_F(ClanDepotPage, TheHandOutNamesTheHighestGradeAsWritten) {
    // Nova is given a share first, yet the box must name Cy, whose grade is higher. Its amount is
    // the sum of both shares, 1 + 2.
    SetCount(78, 1);
    SetCount(79, 2);
    page->OnClickReward();
    StepSeconds(0.2f);
    const std::string box = BoxText();
    EXPECT_NE(box.find("Hand Fuel x 3 to Cy <C=RED> and 1 more?"), std::string::npos)
        << box << page->TotalRewardCount();
}

// A German reader groups thousands with a point and writes a fraction with a comma: what the depot hands out against
// what it holds, and each clan's battle score.
TEST_F(ClanGoodsPages, WritesTheDepotsAndTheBattlesNumbersAsGermanDoes) {
    SpeakGerman();
    LogIn();
    JoinComets();
    // An amount above a thousand, because the grouping point would not show in a small one.
    AccountData::SetClanDepotInfo({std::make_shared<VItemInfo>(EItemType::CarUpgPoint, -1, 2400)});
    const Ref<PageClanDepot> depot = PageMgr::Add<PageClanDepot>();
    StepSeconds(1);
    TapOn(RowOf<UIEltClanDepotItem>(depot, -256 + ToInt(EItemType::CarUpgPoint)), "Slide/Give");
    StepSeconds(1.5f);
    EXPECT_THAT(Read(depot), testing::HasSubstr("0 / 2.400"));
    depot->OnClickRewardCountAllPlus();
    EXPECT_THAT(Read(depot), testing::HasSubstr("3 / 2.400"));
    Inspect(depot, "clan_depot_hand_out_german");
    PageMgr::Remove(depot);
    StepSeconds(1);

    VClanBattleBaseInfo battle;
    battle.m_byClanBattleState = ToInt(EClanBattleState::ClanBattle);
    AccountData::SetClanBattleInfo(battle);
    // Ten minutes are left, so the count-down cannot end and move the battle on while the score is
    // read.
    RemainTime::Set(RemainTime::Type::ClanBattleRemainTime, 600);
    // The record is given a rank and a clan but no score, and carries the player's own clan so
    // that the board finds it as Mine.
    AccountData::ClanBattleTotalRank() = {Make<VClanBattleHistory>(
        &VClanBattleHistory::m_nRank, 2, &VClanBattleHistory::m_nClanUID, AccountData::MyClanUID())};
    const Ref<ClanMatchBoard> board =
        Spawn("Board: {use: social/_ClanMatchBoard, width: 720, height: 1100}")->GetComponent<ClanMatchBoard>();
    board->Set();
    StepSeconds(0.5f);
    EXPECT_EQ(Read(board, "Clans/Mine/TotalScore"), "55,2") << "the second place of the lower league";
    Inspect(board, "clan_battle_german");
}

TEST_F(ClanGoodsPages, AchievementsGoCollectableFirstAndSkipWhatTheTableLacks) {
    // The rows keep the order given here with 99 left out: 3, 4, 1, 2. So rows[1] is achievement
    // 4, sent with a step past its last, and rows[3] is achievement 2, sent with step 0.
    AccountData::SetAchievementsMyClan(
        {Progress(3, 1, 2), Progress(99, 1, 0), Progress(4, 4, 99), Progress(1, 1, 5), Progress(2, 0, 0)});
    const auto rows = PageClanAchievement::StepRows();
    ASSERT_EQ(rows.size(), 4u) << "an id the table lacks has no row";
    EXPECT_EQ(rows[3]->m_byStep, 1) << "a step of 0 reads the first";
    EXPECT_EQ(rows[1]->m_byStep, 3) << "past the last step reads the last";

    // Given out of order, so that the sort has work to do. Achievement 4 has the highest value,
    // 99, but goes last because its steps are finished, while 1 leads with its reward ready to
    // collect.
    AccountData::SetAchievementsMyClan({Progress(3, 1, 2), Progress(4, 4, 99), Progress(2, 1, 4), Progress(1, 1, 5)});
    const auto sorted = PageClanAchievement::sortAchieve(PageClanAchievement::StepRows());
    std::vector<int16_t> ids;
    for (const auto* row : sorted) ids.push_back(row->m_sMissionID);
    EXPECT_EQ(ids, (std::vector<int16_t>{1, 2, 3, 4})) << "complete, 80 %, 10 %, finished";
}

// The rows are kept by achievement: a second entry of one would stop the list there.
TEST_F(ClanGoodsPages, AnAchievementNamedTwiceIsShownOnceWithEveryOneAfterIt) {
    // The two entries of achievement 2 carry 4 and 0, so the row tells which was kept, and 3 and 1
    // come after the pair to show that the list went on.
    AccountData::SetAchievementsMyClan({Progress(2, 1, 4), Progress(2, 1, 0), Progress(3, 1, 2), Progress(1, 1, 1)});
    const Ref<PageClanAchievement> page = PageMgr::Add<PageClanAchievement>();
    ASSERT_TRUE(page);
    page->Set(3600);
    StepSeconds(1.5f);
    for (int16_t id : {1, 2, 3}) EXPECT_TRUE(RowOf<UIEltClanAchievement>(page, id)) << id;
    EXPECT_NE(Read(RowOf<UIEltClanAchievement>(page, 2)).find("4 / 5"), std::string::npos) << "the first entry counts";
}

TEST_F(ClanGoodsPages, AnUnchangedListIsReboundInPlaceWithItsPanelOpen) {
    AccountData::SetAchievementsMyClan({Progress(1, 1, 5), Progress(2, 1, 1)});
    const Ref<PageClanAchievement> page = PageMgr::Add<PageClanAchievement>();
    page->Set(3600);
    StepSeconds(1.5f);
    const Ref<UIListSlideManager> slides =
        page->Owner()->Find("Board/Achievements")->GetComponent<UIListSlideManager>();
    ASSERT_TRUE(RowOf<UIEltClanAchievement>(page, 1));
    slides->ShowDetail(1);
    StepSeconds(0.5f);
    ASSERT_EQ(slides->GetDetailTargetID(), 1);

    // Achievement 2 goes from 1 to 3 of 5 and still stands behind the complete 1. The order is the
    // same, so the rows can take the new values where they are.
    AccountData::SetAchievementsMyClan({Progress(1, 1, 5), Progress(2, 1, 3)});
    page->Set(3500);
    StepSeconds(0.5f);
    EXPECT_EQ(slides->GetDetailTargetID(), 1) << "the same order keeps the panel";
    EXPECT_NE(Read(RowOf<UIEltClanAchievement>(page, 2)).find("3 / 5"), std::string::npos) << "re-bound in place";

    // Achievement 2 is now complete and 1 has moved on to its second step, so they change places.
    // An open panel belongs to a place in the list, and must close before the rows move.
    AccountData::SetAchievementsMyClan({Progress(1, 2, 5), Progress(2, 1, 5)});
    page->Set(3400);
    // A short step, so that the panel is seen to be given up at once and not after a slide.
    StepSeconds(0.05f);
    EXPECT_EQ(slides->GetDetailTargetID(), -1) << "a new order closes the panel first";
}

TEST_F(ClanGoodsPages, EachOfTheBattlesCountDownsMovesTheStateOnWithItsTimer) {
    using enum EClanBattleState;
    const auto& rules = Data::Static();
    struct Case {
        EClanBattleState shown, next;
        int32_t timer;
    };
    // A timer of -1 means that the next state sets none. The rules hold minutes and hours and the
    // timer takes seconds: a rest of 2 hours would give 7200. None stays None.
    for (const auto& [shown, next, timer] :
         {Case{MatchApply, None, -1}, Case{ClanBattle, Calculate, rules.m_byClanMatchCalculateMin * 60},
          Case{Calculate, Wait, rules.m_byClanMatchRelaxHour * 3600}, Case{Wait, None, -1}, Case{None, None, -1}}) {
        const ClanMatchBoard::NextState after = ClanMatchBoard::AfterCountDown(shown);
        EXPECT_EQ(after.state, next) << EnumName(shown);
        EXPECT_EQ(after.timerSeconds, timer) << EnumName(shown);
    }
}

// Shown, the board moves the battle on itself when each count-down ends, and sets the next one's timer.
TEST_F(ClanGoodsPages, TheBattleBoardWalksFromTheBattleToRestAndBack) {
    using enum EClanBattleState;
    const auto& rules = Data::Static();
    const Ref<ClanMatchBoard> board =
        Spawn("Board: {use: social/_ClanMatchBoard, width: 720, height: 1100}")->GetComponent<ClanMatchBoard>();
    const auto shown = [&](std::string_view path) { return board->Owner()->Find(path)->ActiveSelf(); };
    VClanBattleBaseInfo battle;
    battle.m_byClanBattleState = ToInt(ClanBattle);
    AccountData::SetClanBattleInfo(battle);
    // Two seconds outlast the first look at the running battle, 0.5 s in, and end well within the
    // 3 s stepped after it.
    RemainTime::Set(RemainTime::Type::ClanBattleRemainTime, 2);
    board->Set();
    StepSeconds(0.5f);
    EXPECT_TRUE(shown("Info"));
    EXPECT_FALSE(shown("Clans/Counting"));

    StepSeconds(3);
    ASSERT_EQ(AccountData::ClanBattleState(), Calculate);
    // The battle had about 1.5 s left when the 3 s began, so the new timer has itself run for
    // about 1.5 s: hence a margin of 2.
    EXPECT_NEAR(RemainTime::Get(RemainTime::Type::ClanBattleRemainTime), rules.m_byClanMatchCalculateMin * 60, 2);
    EXPECT_TRUE(shown("Clans/Counting"));
    EXPECT_FALSE(shown("Clans/Remain"));

    // Cuts the long count-down short, so that the board's own step to the next state comes within
    // the 3 s. It then leaves the next timer about 2 s to run, which the wider margin of 4 covers.
    RemainTime::Set(RemainTime::Type::ClanBattleRemainTime, 1);
    StepSeconds(3);
    ASSERT_EQ(AccountData::ClanBattleState(), Wait);
    EXPECT_NEAR(RemainTime::Get(RemainTime::Type::ClanBattleRemainTime), rules.m_byClanMatchRelaxHour * 3600, 4);
    EXPECT_EQ(Read(board, "State/None/Desc"), "Resting before the next battle");
    EXPECT_FALSE(shown("Info"));

    RemainTime::Set(RemainTime::Type::ClanBattleRemainTime, 1);
    StepSeconds(3);
    EXPECT_EQ(AccountData::ClanBattleState(), None);
    EXPECT_TRUE(shown("State/None/NoBattle"));
    EXPECT_TRUE(shown("State/None/Match")) << "the master may apply again";
}

TEST_F(ClanGoodsPages, TheGrandPrixSizesItsLevelsBoardAndScalesItsRewards) {
    EXPECT_EQ(PageClanGrandPrix::RequestBoardHeight(4, 100, 10), 700);
    const auto rows = PageClanGrandPrix::RewardRows(1.25f);
    const auto& table = Data::Reward().m_listCGPReward;
    // One row more than the table: it takes the ranks after the table's last, so if that one ended
    // at 100 it would begin at 101, with its own end left at 0 and no rewards.
    ASSERT_EQ(rows.size(), table.size() + 1);
    // The product is exactly 137.5, as a float holds 1.25 without error, so this tells rounding
    // down from rounding to the nearest, which would give 138.
    EXPECT_EQ(rows[3]->m_listItemInfo[0].m_nValue, 137) << "110 times 1.25, rounded down";
    EXPECT_EQ(rows.back()->m_nMinRank, table.back().m_nMaxRank + 1);
    EXPECT_EQ(rows.back()->m_nMaxRank, 0);
    EXPECT_TRUE(rows.back()->m_listItemInfo.empty());
}

}  // namespace
