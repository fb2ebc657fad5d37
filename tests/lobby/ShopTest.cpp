/*
 * Runs the shop's pages against the shipped content: a test fills an account record, logs it in,
 * spawns a page from its description, steps time forward and reads positions, texts and visibility
 * back from the scene. The record has to be complete before the login, because the pages take
 * their cards, tickets and country from the logged-in account. Later changes reach an open page
 * through AccountData or an event of BroadCaster. The account, the clock, the language, the time
 * zone and the device's browser are shared by the whole process, so a test that changes one for
 * its own ends matters to those after it. The last tests need no account: they check the currency
 * icons as text and the new car's reveal as plain functions of time, type and grade.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <regex>

#include "account/AccountData.h"
#include "account/AccountDataRecord.h"
#include "account/AccountDataShop.h"
#include "data/DictCharge.h"
#include "data/Languages.h"
#include "data/ShippedData.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIList.h"
#include "lobby/shop/ContentShop.h"
#include "lobby/shop/PackageInfo.h"
#include "lobby/shop/PageGrowthPackage.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "lobby/shop/ShopRows.h"
#include "lobby/shop/ShowPurchaseCar.h"
#include "lobby/shop/UIPackageOnShop.h"
#include "lobby/shop/WrapProductAdInfo.h"
#include "playtest/Inspection.h"
#include "support/Kept.h"
#include "ui/BroadCaster.h"
#include "ui/PageTest.h"
#include "ui/SystemMsg.h"
#include "wire/AccountRecords.h"
#include "wire/ShopRecords.h"

namespace {

using namespace Tolvenmark;
using Type = UIPackageOnShop::Type;

// Builds a fixed package from pairs of product ID and product number. The group is written on the
// package and again on each product, as a product is also read by itself. Whatever is not set
// here, such as the purchase count, keeps its default.
std::shared_ptr<VPackFixInfo> FixedGroup(int16_t group,
                                         std::initializer_list<std::pair<const char*, int16_t>> products) {
    auto package = std::make_shared<VPackFixInfo>();
    package->m_sProductGroupID = group;
    for (const auto& [id, number] : products) {
        auto product = std::make_shared<VPackFixProductInfo>();
        product->m_sProductGroupID = group;
        product->m_sProductNum = number;
        product->m_strProductID = id;
        package->m_listFixProductIDReward.push_back(product);
    }
    return package;
}

// Builds a limited offer that ends the given number of seconds after the present UTC time, so the
// clock has to be set before the call. Its texts use the form that ParseStr reads: a language
// block holding names, each followed by its words in braces.
std::shared_ptr<VPackAdInfo> Offer(int32_t uid, int seconds, int products = 1) {
    auto package = std::make_shared<VPackAdInfo>();
    package->m_nPackUID = uid;
    package->m_bShow = true;
    package->m_byBuyLimitCnt = 1;
    package->m_dtFinish = DateTime::UtcNow() + std::chrono::seconds(seconds);
    package->m_strTitle = "{English}Title{Offer}{/English}";
    std::string content = "{English}Content{For a while.}";
    for (int each = 0; each < products; ++each) {
        auto product = std::make_shared<VPackAdProductInfo>();
        product->m_nPackUID = uid;
        // Pack types start at 1 and tell the products of one offer apart, since they all share one
        // product ID.
        product->m_byPackType = static_cast<uint8_t>(each + 1);
        product->m_strProductID = "LimitPack_1";
        product->m_nCashBlue = 10;
        package->m_listProductIDReward.push_back(product);
        // Each product adds the same key again. Two products give "Content{For a while.}
        // LimitPack_1{Bundle} LimitPack_1{Bundle}" inside the language block.
        content += " LimitPack_1{Bundle}";
    }
    package->m_strContent = content + "{/English}";
    return package;
}

class Shop : public PageTest {
protected:
    // Marks both growth packages as bought, so a shop without further records has no cards and
    // each test counts only those it adds. Level 8 matters too: it is below the level 20 that
    // FixPack_3 waits for.
    Shop() {
        AccountData::Init();
        account.m_nAccountUID = 7;
        account.m_sAccountLv = 8;
        account.m_bChargeGrowthPack = account.m_bChargeGrowthPack2 = true;
        Time::SetUtcNow(std::chrono::sys_days(std::chrono::year(2026) / 6 / 1));
    }

    // Call this after the fields of the account are filled, and again after each change to them,
    // as the loops over countries do.
    void LogIn() { AccountData::SetAccountInfo(account); }

    // Logs in and spawns a new shop at each call, then lets a second pass so that positions are
    // read at rest. One of that second is also gone from any offer's time.
    Ref<ContentShop> OpenShop() {
        LogIn();
        const Ref<ContentShop> shop =
            SpawnCanvas("Shop: { use: shop/_ContentShop }")->Find("Shop")->GetComponent<ContentShop>();
        StepSeconds(1);
        return shop;
    }

    // Reads the group's place within the scrolled content, where a lower place is a smaller y. The
    // group is named by its object directly under Content.
    static float TopOf(Ref<ContentShop> shop, std::string_view group) {
        return shop->Owner()
            ->Find(std::string("Scroll/Content/") + std::string(group))
            ->GetRect()
            ->AnchoredPosition()
            .y;
    }

    /// Every toast shown so far, joined.
    static std::string Toasts() {
        // There is no such object until a toast has been shown, and the result is then an empty
        // string.
        const Ref<SceneObject> toasts = SceneObject::FindInScenes("SystemMsg");
        std::string words;
        // The bar keeps the end of one text and the start of the next from forming a match
        // together.
        if (toasts)
            for (const Ref<Text> text : toasts->GetComponentsInChildren<Text>()) words += text->PlainText() + "|";
        return words;
    }

    // Asks for the state in the whole hierarchy, so an object under a hidden parent counts as
    // hidden too.
    static bool Shown(Ref<SceneObject> within, std::string_view path) {
        return within->Find(path)->ActiveInHierarchy();
    }

    /// The lowest point of an object and the highest of another, on the screen.
    static float FootOf(Ref<SceneObject> object) { return object->GetRect()->WorldCorners()[0].y; }
    // Unlike the overload for a group, this uses corners on the screen, so objects under different
    // parents can be compared.
    static float TopOf(Ref<SceneObject> object) { return object->GetRect()->WorldCorners()[1].y; }

    VAccountInfo account;
};

TEST_F(Shop, StacksItsCardsAboveTheGroupsAndClosesTheGapOfEachThatGoes) {
    // The account has no packages yet, which makes this the place of the group with no cards above
    // it.
    const float home = TopOf(OpenShop(), "CarPulls");
    account.m_listPackAdInfo = {Offer(1, 3600), Offer(2, 3600)};
    const Ref<ContentShop> shop = OpenShop();
    ASSERT_EQ(shop->Cards().size(), 2u);
    // The groups move down by exactly the heights of the cards, with no extra gap between them.
    const float cards = shop->Cards()[0]->GetRect()->Height() + shop->Cards()[1]->GetRect()->Height();
    EXPECT_NEAR(TopOf(shop, "CarPulls"), home - cards, 0.5f);

    // Two removals within one tween's time: each group still ends where it sits with no cards.
    AccountData::DontShowPackageAd(1);
    // The second removal comes while the groups still move. Their new end has to be reckoned from
    // where they were heading: reckoned from where they happen to be, it would miss home by the
    // rest of the first move.
    StepSeconds(0.05f);
    AccountData::DontShowPackageAd(2);
    StepSeconds(1);
    EXPECT_TRUE(shop->Cards().empty());
    EXPECT_NEAR(TopOf(shop, "CarPulls"), home, 0.5f);
}

TEST_F(Shop, RemovesOnlyTheCardOfTheKindThatSoldOut) {
    // The offer and the fixed group both have the number 1 on purpose. A shop that looked for the
    // card by number alone could take away the wrong one.
    account.m_listPackAdInfo = {Offer(1, 3600)};
    account.m_listPackFixInfo = {FixedGroup(1, {{"FixPack_1", 1}})};
    const Ref<ContentShop> shop = OpenShop();
    ASSERT_EQ(shop->Cards().size(), 2u);
    // The group has a single product, so one purchase sells it out. The record changes before the
    // event is raised, so that a listener reading it finds the group already sold out.
    AccountData::GetFixPackage(1)->m_listFixProductIDReward[0]->m_byPurchaseCnt = 1;
    BroadCaster::OnChangeFixPackage.Raise(1);
    StepSeconds(0.5f);
    ASSERT_EQ(shop->Cards().size(), 1u);
    EXPECT_EQ(shop->Cards()[0]->GetType(), Type::TimeLimitPackage);
}

TEST_F(Shop, CountsAnOfferDownAndTakesItAwayAtItsEnd) {
    // Opening the shop uses one of the three seconds, so two are left when the text is read. The
    // three seconds stepped afterwards lead past the end.
    account.m_listPackAdInfo = {Offer(1, 3)};
    const Ref<ContentShop> shop = OpenShop();
    ASSERT_EQ(shop->Cards().size(), 1u);
    EXPECT_THAT(shop->Cards()[0]->Owner()->Find("Time/Text")->GetComponent<Text>()->GetText(),
                testing::StartsWith("Ends in"));
    StepSeconds(3);
    EXPECT_TRUE(shop->Cards().empty());
}

TEST_F(Shop, SizesACardToItsProducts) {
    LogIn();
    // Sets the cell size, spacing, padding and description height here, so the expected height
    // does not hang on the values in the shipped description.
    const Ref<UIPackageOnShop> card =
        SpawnCanvas(
            "Card: { use: shop/UIPackageOnShop, Board: { Desc: { height: 90 }, Products: { +UIList: "
            "{ cellSize: [640, 150], spacing: [0, 10], padding: [0, 10, 0, 10] } } } }")
            ->Find("Card")
            ->GetComponent<UIPackageOnShop>();
    PackageInfo texts;
    card->Set(*FixedGroup(1, {{"FixPack_1", 1}, {"FixPack_2", 2}, {"FixPack_3", 3}}), texts);
    // Three cells make 450, two gaps 20, the padding above and below 20 and the description 90.
    // The 72 is the share of the card that the layout given above does not set.
    EXPECT_FLOAT_EQ(card->GetRect()->Height(), 3 * 150 + 2 * 10 + 20 + 72 + 90);  // 652
}

TEST_F(Shop, NamesEachProductAndWhatItGives) {
    VPackFixProductInfo fixed;
    fixed.m_sProductGroupID = 3;
    // 300 does not fit in 8 bits: 300 - 256 leaves the 44 expected below.
    fixed.m_sProductNum = 300;
    fixed.m_strProductID = "FixPack_2";
    // Only the third reward slot is filled. The empty first and second slots must be passed over,
    // which leaves one item in the list.
    fixed.m_byType3 = static_cast<uint8_t>(EItemType::Gold);
    fixed.m_sID3 = -1;
    fixed.m_nValue3 = 500;
    const WrapProductAdInfo wrapped(fixed);
    EXPECT_EQ(wrapped.packType, 44);  // the low 8 bits
    ASSERT_EQ(wrapped.listItems.size(), 1u);
    EXPECT_EQ(wrapped.listItems[0]->m_nValue, 500);

    // A product whose package the account lacks counts as sold out, and its row says so rather than crash.
    VPackAdProductInfo orphan;
    orphan.m_nPackUID = 9;
    orphan.m_strProductID = "LimitPack_1";
    orphan.m_byBuyCnt = 2;
    EXPECT_EQ(WrapProductAdInfo(orphan).limitBuyCount, 0);

    LogIn();
    const Ref<UIEltProduct> row =
        SpawnCanvas("Row: { use: shop/_ProductRow }")->Find("Row")->GetComponent<UIEltProduct>();
    auto product = std::make_shared<WrapProductAdInfo>(orphan);
    // With 2 bought against a limit of 1 the difference is -1, yet the row shows 0 left.
    product->limitBuyCount = 1;
    row->Bind(ListItem(product));
    // The package's number sits above the low 8 bits, which are 0 for this product: 9 << 8 is
    // 2304.
    EXPECT_EQ(row->GetID(), 9 << 8);
    EXPECT_EQ(row->Owner()->Find("Left/Count")->GetComponent<Text>()->GetText(), "0 / 1");
}

TEST_F(Shop, StartsAProductsItemsUnderItsName) {
    VPackFixProductInfo fixed;
    fixed.m_strProductID = "FixPack_2";
    fixed.m_byType1 = static_cast<uint8_t>(EItemType::Gold);
    fixed.m_nValue1 = 500;
    LogIn();
    const Ref<UIEltProduct> row =
        SpawnCanvas("Row: { use: shop/_ProductRow }")->Find("Row")->GetComponent<UIEltProduct>();
    row->Bind(ListItem(std::make_shared<WrapProductAdInfo>(fixed)));
    StepSeconds(1);

    // The list takes the width of its one item, and keeps its left edge rather than its centre.
    const auto& items = row->Owner()->Find("Items")->GetComponent<UIList>()->GetEltList();
    ASSERT_EQ(items.size(), 1u);
    const float nameLeft = row->Owner()->Find("Name")->GetRect()->WorldCorners()[0].x;
    EXPECT_NEAR(items[0]->GetRect()->WorldCorners()[0].x, nameLeft, 1);
}

TEST_F(Shop, TellsThePackagesOnOfferAndWhatIsNewAmongThem) {
    account.m_listPackFixInfo = {FixedGroup(1, {{"FixPack_1", 1}, {"FixPack_2", 2}, {"FixPack_3", 3}})};
    LogIn();
    // A register names a group, a dash and its product numbers parted by commas, with a semicolon
    // between groups. Here group 1 offers products 1 and 2.
    EXPECT_EQ(UIPackageOnShop::GetPackageRegister(Type::FixPackage), "1-1,2");  // FixPack_3 waits for level 20
    // Both growth packages are marked as bought in the fixture, so nothing of that kind is on
    // offer.
    EXPECT_EQ(UIPackageOnShop::GetPackageRegister(Type::GrowthPackage), "");

    // Only a product that is on offer now and was not stored before is new: 7-2 in the first case.
    // One that went away is not, and nothing on offer means nothing new. A stored text that cannot
    // be read hides nothing, so 3-1 counts as new after "3-x;7". In the last case the numbers have
    // no group, and 2 was already there.
    for (const auto& [stored, now, isNew] : {std::tuple{"3-1,2;7-1", "3-1;7-1,2", true},
                                             {"3-1,2;7-1", "3-1", false},
                                             {"", "5-1", true},
                                             {"3-1", "", false},
                                             {"3-x;7", "3-1", true},
                                             {"1,2", "2", false}})
        EXPECT_EQ(UIPackageOnShop::CheckNewPackageInShop(stored, now), isNew) << stored << " then " << now;
    // Numbers without a dash go to group 0.
    EXPECT_EQ(UIPackageOnShop::convertRegisteredPackageToDic("1,2"), (UIPackageOnShop::Register{{0, {1, 2}}}));
    // One unreadable number makes the whole text fail. The result is empty rather than holding the
    // product 1 that came before it.
    EXPECT_FALSE(UIPackageOnShop::convertRegisteredPackageToDic("3-1,two").has_value());
}

TEST_F(Shop, ReadsAnOffersTextsInTheGamesLanguage) {
    PackageInfo parsed;
    // Both products have the same ID, so this also shows that a repeated key is accepted.
    const auto offer = Offer(4, 60, 2);
    ASSERT_TRUE(UIPackageOnShop::ParseStr(offer.get(), parsed));
    EXPECT_EQ(parsed.strTitle, "Offer");
    EXPECT_EQ(parsed.strContent, "For a while.");
    EXPECT_EQ(parsed.dicProduct.at("LimitPack_1"), "Bundle");
    // Without a Content entry the parse reports failure, even though the product's name can be
    // read.
    offer->m_strContent = "{English}LimitPack_1{Bundle}{/English}";
    EXPECT_FALSE(UIPackageOnShop::ParseStr(offer.get(), parsed));
    EXPECT_FALSE(UIPackageOnShop::ParseStr(nullptr, parsed));
}

TEST_F(Shop, CountsTheSameSecondsToAUniversalFinishInEveryTimeZone) {
    // The finish is 5 * 3600 = 18000 seconds away. It is passed once as UTC and once as local
    // time, and neither the form nor the zone may shift the count.
    const DateTime finish = DateTime::UtcNow() + std::chrono::hours(5);
    const char* before = std::getenv("TZ");
    for (const char* zone : {"Asia/Seoul", "America/New_York"}) {
        setenv("TZ", zone, 1);
        EXPECT_EQ(UIPackageOnShop::getRemainSecondsFromKoreanTime(finish), 5 * 3600) << zone;
        EXPECT_EQ(UIPackageOnShop::getRemainSecondsFromKoreanTime(finish.ToLocalTime()), 5 * 3600) << zone;
    }
    before ? setenv("TZ", before, 1) : unsetenv("TZ");
    // A finish in the past gives a negative number rather than stopping at 0.
    EXPECT_LT(UIPackageOnShop::getRemainSecondsFromKoreanTime(DateTime::UtcNow() - std::chrono::seconds(2)), 0);
}

TEST_F(Shop, PricesInDollarsOrInWonByTheGamesLanguage) {
    // The row holds both prices, and the language alone picks the one to show.
    VDictChargeInfo row;
    row.m_fRequirePrice_USD = 4.99f;
    row.m_fRequirePrice = 5500;
    const NatCode before = Languages::curNatCode;
    for (const auto& [language, price] : {std::pair{NatCode::English, "$4.99"}, {NatCode::Korean, "₩5,500"}}) {
        Languages::curNatCode = language;
        EXPECT_EQ(UIEltProduct::getLocalizedPrice(&row), price) << EnumName(language);
    }
    // A failed EXPECT does not leave the function, so the language is put back even then.
    Languages::curNatCode = before;
    // A missing charge row gives an empty price.
    EXPECT_EQ(UIEltProduct::getLocalizedPrice(nullptr), "");
}

TEST_F(Shop, AsksOnlyKoreaBeforeAStorePurchase) {
    // The case of the country code makes no difference, and an account without a country is not
    // asked.
    for (const auto& [country, asks] : {std::pair{"KR", true}, {"kr", true}, {"us", false}, {"", false}}) {
        account.m_strCountryCode = country;
        LogIn();
        EXPECT_EQ(PagePurchaseConfirm::ConfirmsStorePurchases(), asks) << country;
    }
}

TEST_F(Shop, ATicketPaidDrawShowsNoOtherCost) {
    // Ten tickets are enough for the draw of ten, so the page opens with the tickets as payment.
    account.m_sCarCoupon = 10;
    const Ref<ContentShop> shop = OpenShop();
    TapOn(shop, "Scroll/Content/CarPulls/List/BlueTen");
    StepSeconds(1);
    const Ref<SceneObject> confirm = Page::Obj("PagePurchaseConfirm")->Owner();
    EXPECT_TRUE(Shown(confirm, "Board/Coupon/Free"));
    EXPECT_FALSE(Shown(confirm, "Board/MoneyInfo"));

    confirm->Find("Board/Coupon/Toggle")->GetComponent<Toggle>()->SetOn(false);  // paid in gems after all
    Step();
    EXPECT_FALSE(Shown(confirm, "Board/Coupon/Free"));
    EXPECT_TRUE(Shown(confirm, "Board/MoneyInfo"));
}

// A German reader groups thousands with a point, also in the count of tickets that a draw asks for and finds.
TEST_F(Shop, CountsADrawsTicketsAsTheLanguageGroupsThem) {
    // Made before the language is changed, while the variable still holds the earlier one.
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    // The number needs four digits, since a smaller one has no separator to show.
    account.m_sCarCoupon = 1500;
    const Ref<ContentShop> shop = OpenShop();
    TapOn(shop, "Scroll/Content/CarPulls/List/BlueTen");
    StepSeconds(1);
    EXPECT_EQ(ShownText(Page::Obj("PagePurchaseConfirm")->Owner()->Find("Board/Coupon/Have")), "(you have 1.500)");
}

TEST_F(Shop, KeepsADrawsCountOnTheLineOfItsName) {
    const Ref<ContentShop> shop = OpenShop();
    const Ref<Text> name = shop->Owner()->Find("Scroll/Content/CarPulls/List/GoldTen/Text")->GetComponent<Text>();
    const std::string shown = name->PlainText();
    // The name has to wrap for the check below to mean anything: on a single line the two places
    // always agree.
    ASSERT_GT(name->LineCount(), 1) << shown;
    // Searches from the end, because the count closes the name. Equal heights of the two carets
    // mean that no line break came between the x and the 10.
    EXPECT_EQ(name->CaretAt(shown.rfind('x')).y, name->CaretAt(shown.rfind("10")).y) << shown;
}

TEST_F(Shop, SaysWhatThisDeviceCannotOpen) {
    const Ref<ContentShop> shop = OpenShop();
    TapOn(shop, "Header/FreeGems");
    StepSeconds(0.2f);
    EXPECT_THAT(Toasts(), testing::HasSubstr("Free gems are offered on phones only."));

    // Stands in for a device that cannot open the page. It gives its answer within the call, so
    // the real browser can be put back before time is stepped and the toast is read.
    const auto browser = std::exchange(Device::Current().browser,
                                       [](const std::string&, const Device::Verdict& verdict) { verdict(false); });
    PageMgr::Add<PagePurchaseConfirm>()->ShowRefundAgreement();
    Device::Current().browser = browser;
    StepSeconds(0.2f);
    EXPECT_THAT(Toasts(), testing::HasSubstr("The refund policy cannot be opened on this device."));
}

TEST_F(Shop, ShowsEveryPaymentOfAGrowthPackageAboveWhatFollows) {
    // What lies directly below the payments depends on the country, so each is checked against its
    // own neighbour.
    for (const auto& [country, below] : {std::pair{"us", "Board/Refund"}, {"kr", "Board/Warning"}}) {
        account.m_strCountryCode = country;
        LogIn();
        const auto page = PageMgr::Add<PageGrowthPackage>();
        page->Set(std::make_shared<WrapProductAdInfo>(TypeGrowthProduct::GrowthPack1, PackageInfo()));
        StepSeconds(1);
        const Ref<UIList> payments = page->Owner()->Find("Board/Rewards/Content")->GetComponent<UIList>();
        ASSERT_EQ(payments->GetEltList().size(), 6u) << country;
        const Ref<SceneObject> last = payments->GetEltList().back()->Owner();
        // On the screen y grows upwards, so the last payment is clear of the next part when its
        // foot is no lower than that part's top.
        EXPECT_GE(FootOf(last), TopOf(page->Owner()->Find(below))) << country;
        // The parent of the list is the window it scrolls in. A payment whose foot is below that
        // window's foot would be partly hidden.
        EXPECT_GE(FootOf(last), FootOf(payments->Owner()->Parent())) << country << ": cut off";

        const auto browser = std::exchange(Device::Current().browser,
                                           [](const std::string&, const Device::Verdict& verdict) { verdict(false); });
        TapOn(page, "Board/Refund");
        Device::Current().browser = browser;
        StepSeconds(0.2f);
        EXPECT_THAT(Toasts(), testing::HasSubstr("The refund policy cannot be opened on this device.")) << country;
        // Closes the page and gives it time to go, so that the next country starts with a new one.
        page->ClosePage();
        StepSeconds(1);
    }
}

TEST_F(Shop, SetsTheNewCarsNameClearOfItsGradeMark) {
    const Ref<SceneObject> reveal = SpawnCanvas("Reveal: { use: shop/ShowPurchaseCar }")->Find("Reveal");
    const Ref<RectTransform> mark = reveal->Find("Overlay/Total/Main/Grade")->GetRect();
    const float nameLeft = reveal->Find("Overlay/Total/Main/Name")->GetRect()->WorldCorners()[0].x;
    // Turns 8 layout units into screen units by the mark's own scale. If a mark 40 units wide
    // covers 20 on the screen, the gap is 8 * 20 / 40 = 4.
    const float gap = 8 * (mark->WorldCorners()[2].x - mark->WorldCorners()[0].x) / mark->Width();  // 8 units
    for (uint8_t grade = 2; grade <= 8; ++grade) {
        // Each grade from 2 to 8 must have a place, as the result is used without a check. Grade 1
        // has no mark and is left out of the loop.
        mark->SetAnchoredPosition({*ShowPurchaseCar::GradeMarkX(grade), mark->AnchoredPosition().y});
        EXPECT_LE(mark->WorldCorners()[2].x + gap, nameLeft) << int(grade);
    }
}

// A player tells the currencies apart by their icons, and the trophies of a race are none of them.
TEST(ShopPictures, GiveEveryCurrencyAnIconOfItsOwn) {
    const std::string money = Files::Read("content/pictures/icons/Money.yaml").value_or("");
    const std::string theme = Files::Read("content/ui/theme.yaml").value_or("");
    std::smatch trophy;
    // The trophy's glyph is taken from the theme, so the comparison follows when the theme picks
    // another.
    ASSERT_TRUE(std::regex_search(theme, trophy, std::regex(R"(\niconTrophy: (\w+))")));
    std::map<std::string, std::string> owners;  // a picture's recipe, and the icon that has it
    // Keeps only the icons before the rewards. If that heading is not found, the whole text is
    // searched.
    const std::string currencies = money.substr(0, money.find("\n# Rewards"));
    // Captures the icon's name, the recipe it uses and its glyph. Only entries at the start of a
    // line that open with these two fields in this order are found.
    const std::regex icon(R"(\n(Icon\w+): \{ use: (\w+), glyph: (\w+))");
    for (auto each = std::sregex_iterator(currencies.begin(), currencies.end(), icon); each != std::sregex_iterator();
         ++each) {
        const std::string recipe = (*each)[2].str() + " " + (*each)[3].str();
        EXPECT_NE(recipe, "Glyph " + trophy[1].str()) << (*each)[1];
        // The insertion fails when an earlier icon has the same recipe, and the message then names
        // that icon.
        EXPECT_TRUE(owners.emplace(recipe, (*each)[1]).second) << (*each)[1] << " looks like " << owners[recipe];
    }
    // An unread file or a changed layout would give no matches, and the loop would pass without
    // checking anything.
    EXPECT_TRUE(owners.size() > 20) << "the list of currencies was not read";
}

TEST(NewCarReveal, SwoopsDownThenCirclesTheCarAtASteadyPace) {
    using Reveal = ShowPurchaseCar;
    // The swoop ends at 4 seconds. At 29 seconds the camera has circled for 25 more, and 25 * 7.2
    // is 180 degrees, which puts it on the opposite side of the car: same height, z with its sign
    // turned.
    for (const auto& [t, position, look] : {std::tuple{0.f, Vector3(0, 6, 0.5f), 1.f},
                                            {4.f, Vector3(0, 2.15f, -2.924f), -0.132f},
                                            {29.f, Vector3(0, 2.15f, 2.924f), -0.132f}}) {
        const Reveal::CameraPlace place = Reveal::CameraAt(t);
        EXPECT_NEAR(Vector3::Distance(place.position, position), 0, 1e-3f) << t;
        EXPECT_NEAR(place.lookAt.y, look, 1e-4f) << t;
    }
    EXPECT_NEAR(Reveal::CameraAt(2).position.y, (6 + 2.15f) / 2, 1e-4f);  // half way down the swoop
    // At 7.2 degrees a second a full circle takes 50 seconds.
    EXPECT_NEAR(Reveal::CameraAt(9).yaw - Reveal::CameraAt(8).yaw, 7.2f, 1e-3f);
}

TEST(NewCarReveal, FlashesBurnsTheCoverAndFadesTheGlowOnItsTimeline) {
    using Reveal = ShowPurchaseCar;
    // Red gives way to green first, and only then does the green darken to black. The alpha stays
    // at 1 throughout, so the cover changes colour without turning transparent.
    for (const auto& [t, cover] : {std::pair{0.f, Color(1, 0, 0, 1)},
                                   {0.25f, Color(0.5f, 0.5f, 0, 1)},
                                   {1.25f, Color(0, 0.5f, 0, 1)},
                                   {2.5f, Color(0, 0, 0, 1)}})
        EXPECT_EQ(Reveal::FabricColor(t), cover) << t;
    EXPECT_FLOAT_EQ(Reveal::FlashAlpha(0.25f), 0.5f);
    // After its end the flash stays at 0 and does not go negative.
    EXPECT_FLOAT_EQ(Reveal::FlashAlpha(0.6f), 0);
    // The glow loses 0.5 in the second after 3. At that rate it would be at -0.5 by 6 seconds, so
    // the last case shows that it stops at 0.
    for (const auto& [t, density] : {std::pair{3.f, 1.f}, {4.f, 0.5f}, {6.f, 0.f}})
        EXPECT_FLOAT_EQ(Reveal::GlowDensity(t), density) << t;
}

TEST(NewCarReveal, DescribesTheCarByItsTypeAndGradeInThePlayersLanguage) {
    using Reveal = ShowPurchaseCar;
    const NatCode before = Languages::curNatCode;
    // The year is joined as each language joins words: its own comma, and in German no capital after it.
    for (const auto& [language, firstLine] : {std::pair{NatCode::Korean, "2016, 역대 최강 성능의 자동차"},
                                              {NatCode::Japanese, "2016年、史上最強のハイパフォーマンスカー"},
                                              {NatCode::Chinese, "2016年，史上最强的性能车"},
                                              {NatCode::Germany, "Das stärkste Auto aller Zeiten, Baujahr 2016"}}) {
        LoadShippedTexts(language);
        const std::string words = Reveal::Description("supercar", 2);
        // The text has two lines, the type first and the grade second. Only the first is compared
        // in full.
        EXPECT_EQ(words.substr(0, words.find('\n')), firstLine) << EnumName(language);
        // The second line is checked for what must not be there: the English words of a grade, or
        // a text's key shown in place of its words.
        EXPECT_THAT(words, testing::Not(testing::AnyOf(testing::HasSubstr("Common"), testing::HasSubstr("REVEAL_"))))
            << words;
    }
    LoadShippedTexts(NatCode::English);
    // The type is matched whatever its case, and grade 1 puts no year in front.
    EXPECT_EQ(Reveal::Description("SEDAN", 1), "Comfortable Sedan\nCommon but Useful Car");
    // An unknown type still gets a full text, with the year and the words of its grade.
    EXPECT_EQ(Reveal::Description("hovercraft", 6), "2016, Unknown Car\nWow, You found a Special One");
    EXPECT_EQ(Reveal::Description("truck", 8), "2018, Rocket delivery\nFantastic! The topnotch of perfection");
    // Grade 1 has no mark, which is told by an empty result rather than by a place of 0.
    EXPECT_FALSE(Reveal::GradeMarkX(1).has_value());
    EXPECT_EQ(Reveal::GradeMarkX(3), 12);
    EXPECT_EQ(Reveal::GradeMarkX(8), 16);
    Languages::curNatCode = before;
}

}  // namespace
