// The shop: pulls, gold for blue, the packages on offer, and the two halves of every store purchase around the store's
// own. No store is asked here: a finish is trusted once it names a purchase number that its start issued.

#include <charconv>

#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictMission.h"
#include "data/DictRandomBox.h"
#include "data/ShopShelf.h"
#include "data/VDictStaticInfo.h"
#include "standin/game/GameService.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

constexpr Seconds secondsPerHour = 60 * secondsPerMinute;
constexpr int16_t tenPull = ShopShelf::PULL_TEN_TICKETS;
/// A start that the store never finished is forgotten once this many more recent ones wait.
constexpr size_t mostOpenPurchases = 5;

/// The time-limited package that every account is offered for its first week.
constexpr int32_t weekendPackUID = 1;
// Used in both directions: added to the account's creation time for the end of the offer, and
// taken from the end to give its start.
constexpr Seconds weekendPackSeconds = 7 * secondsPerDay;
// Must name a limited-package row of the charge table: `WeekendPackage` reads the blue it pays
// from that row, and a purchase checks the row's type.
constexpr std::string_view weekendPackProduct = "LimitPack_1";
constexpr std::string_view weekendPackTitle =
    "{English}Title{Weekend Garage}{/English}{Korean}Title{주말 차고}{/Korean}{Japanese}Title{週末ガレージ}{/Japanese}"
    "{Chinese}Title{周末车库}{/Chinese}{Germany}Title{Wochenend-Garage}{/Germany}";
// The name before the second pair of braces in each language is the product ID, the same as
// `weekendPackProduct`.
constexpr std::string_view weekendPackContent =
    "{English}Content{Gold, upgrade coins and part tickets for a week of races.} LimitPack_1{Weekend bundle}{/English}"
    "{Korean}Content{일주일 동안 달릴 골드, 업그레이드 코인과 부품 뽑기권.} LimitPack_1{주말 꾸러미}{/Korean}"
    "{Japanese}Content{1週間レースを走れるゴールド、強化コイン、パーツチケット。} LimitPack_1{週末パック}{/Japanese}"
    "{Chinese}Content{够你跑一周比赛的金币、强化币和零件券。} LimitPack_1{周末礼包}{/Chinese}"
    "{Germany}Content{Gold, Upgrade-Münzen und Teile-Tickets für eine Woche voller Rennen.} "
    "LimitPack_1{Wochenendpaket}{/Germany}";

DateTime AsDateTime(Seconds since1970) {
    return DateTime::FromSystemTime(std::chrono::system_clock::time_point(std::chrono::seconds(since1970)));
}

// Pulls

/// One draw of the box: one entry by its chance, or, where the chances stand apart, each entry by its own.
void Open(const VDictRandomBoxInfo& box, RandomStream& dice, Player& player, VItemList& changes) {
    const auto grant = [&](const VDictRandomBoxEltInfo& entry) {
        const int32_t count = dice.Range(entry.m_nItemMinValue, entry.m_nItemMaxValue + 1);
        player.Grant(VItemInfo(entry.m_byItemType, entry.m_sItemID, count), changes);
    };
    // Each entry rolls anew here, so one draw can grant several entries or none at all.
    if (box.m_bProbSumIgnore) {
        for (const VDictRandomBoxEltInfo& entry : box.m_listEltInfo)
            if (dice.Value() < entry.m_fProb) grant(entry);
        return;
    }
    // One roll is used up along the list. With chances 0.5, 0.3 and 0.2, a roll of 0.6 leaves 0.1
    // after the first entry and falls below 0 at the second, which is granted. The last entry is
    // granted whatever is left, so chances that add up to slightly less than 1 still give an item;
    // an empty list gives nothing.
    float roll = dice.Value();
    for (const VDictRandomBoxEltInfo& entry : box.m_listEltInfo) {
        roll -= entry.m_fProb;
        if (roll < 0 || &entry == &box.m_listEltInfo.back()) return grant(entry);
    }
}

/// The coupons that may pay for a pull of that type, and how many; none for pulls that only money pays for.
std::optional<std::pair<EItemType, int16_t>> CouponPrice(EPullType type) {
    // The coupon price is fixed here by the type of pull and does not come from the pull's own
    // price, which is in money.
    switch (type) {
        using enum EPullType;
        case PullCar_Blue: return std::pair(EItemType::CarCoupon, 1);
        case PullCar_BlueTen: return std::pair(EItemType::CarCoupon, tenPull);
        case PullPart_Blue: return std::pair(EItemType::PartCoupon, 1);
        case PullPart_BlueTen: return std::pair(EItemType::PartCoupon, tenPull);
        case PullRacerChip_Blue: return std::pair(EItemType::RacerChipCoupon, 1);
        case PullRacerChip_BlueTen: return std::pair(EItemType::RacerChipCoupon, tenPull);
        default: return std::nullopt;
    }
}

// Takes the price in one of three ways, with `free` going before `useCoupon` when a call sets
// both. What is charged goes into `changes`, the list that later receives the winnings.
void PayForPull(Call& call, const VDictPullInfo& pull, bool useCoupon, bool free, VItemList& changes) {
    Player& player = call.player;
    if (free) {
        // Of all pulls, only the single blue car pull can be free; the ten-fold one cannot.
        Require(pull.m_ePullType() == EPullType::PullCar_Blue);
        Require(player.info.m_sAccountLv >= Data::Static().m_sFreeCarPullLimitLv, eFRET_FREE_PULL_LV_NOT);
        Require(player.shop.freePullAt <= call.realm.now(), eFRET_FREE_PULL_TIME_NOT);
        // The next wait runs from now and not from when the pull fell due, so free pulls do not
        // pile up for a player who stays away. A table value of 24 hours moves the time on by one
        // day.
        player.shop.freePullAt = call.realm.now() + Data::Static().m_sFreeCarPullTime * secondsPerHour;
    } else if (useCoupon) {
        const auto coupons = CouponPrice(pull.m_ePullType());
        // Refuses a coupon for pulls that have no coupon price, such as those for gold.
        Require(coupons.has_value());
        player.Charge(coupons->first, coupons->second, changes);
    } else {
        player.Charge(pull.m_vPriceInfo.m_eType(), pull.m_vPriceInfo.m_nValue, changes);
        // Only blue spent counts towards this goal; a pull paid with a coupon or with other money
        // does not.
        if (pull.m_vPriceInfo.m_eType() == EItemType::Blue) player.Count(EMissionType::BlueConsume);
    }
}

void CountPull(Player& player, const VDictPullInfo& pull, int32_t draws) {
    const EPullType type = pull.m_ePullType();
    using enum EPullType;
    // The comparison relies on the order of `EPullType`: everything up to `PullCar_BlueTen` counts
    // as a car pull, and `PullCar_PvPPoint` is named separately as it lies outside that range. The
    // racer chip test below relies on the order in the same way, so a new type must be placed with
    // care.
    const bool isCar = type <= PullCar_BlueTen || type == PullCar_PvPPoint;
    // The counts overlap on purpose: a ten-fold blue pull adds its draws both to all car pulls and
    // to the blue ones.
    if (isCar) player.Count(EMissionType::CarPullCnt, draws);
    if (type == PullCar_Gold || type == PullCar_GoldTen) player.Count(EMissionType::CarGoldPullCnt, draws);
    if (type == PullCar_Blue || type == PullCar_BlueTen) player.Count(EMissionType::CarBluePullCnt, draws);
    if (type == PullPart_Blue || type == PullPart_BlueTen) player.Count(EMissionType::PartPullCnt, draws);
    if (type >= PullRacerChip_Blue && type <= PullRacerChip_PvPPoint)
        player.Count(EMissionType::RacerChipPullCnt, draws);
    // Goes up once a pull, however many draws it held.
    player.Count(EMissionType::PullTypeUseCnt);
}

void Pull(Call& call) {
    const auto index = call.Take<uint8_t>();
    const auto useCoupon = call.Take<bool>();
    const auto free = call.Take<bool>();
    const VDictPullInfo* pull = Data::RandomBox().GetPullInfo(index);
    // The index comes from the client, so one that the table does not know is refused before
    // anything is charged.
    Require(pull != nullptr);

    VItemList changes;
    // Payment comes before the first draw, so a player who cannot pay never gets to the boxes.
    PayForPull(call, *pull, useCoupon, free, changes);
    RandomStream dice = call.player.Dice();
    int32_t draws = 0;
    for (const VRandomBoxCountInfo& boxes : pull->m_listRandomBoxCountInfo) {
        const VDictRandomBoxInfo* box = Data::RandomBox().GetRandomBoxInfo(boxes.m_sRandomBoxID);
        Require(box != nullptr);
        for (int32_t opened = 0; opened < boxes.m_nCount; ++opened) Open(*box, dice, call.player, changes);
        // Counts boxes opened, not items won: a pull of 9 boxes of one kind and 1 of another makes
        // 10 draws, even if a box grants several items or none.
        draws += boxes.m_nCount;
    }
    CountPull(call.player, *pull, draws);
    // Needs the finished list, so it has to follow the last draw.
    call.player.CountCarsGained(changes);
    call.Reply(changes, free);
}

/// Only the amounts of the shop's gold shelf, whose prices are whole blue.
void SellGold(Call& call) {
    const auto gold = call.Take<int32_t>();
    Require(std::ranges::find(ShopShelf::GOLD_AMOUNTS, gold) != std::end(ShopShelf::GOLD_AMOUNTS));
    // A rate of 0 in the table is treated as 1, which avoids a division by zero. At a rate of 100,
    // 30000 gold would cost 300 blue.
    const int32_t blue = gold / std::max(1, Data::Static().m_nBlueToGoldRate);
    // An amount smaller than the rate would divide to 0 and be given away for nothing.
    Require(blue > 0);
    VItemList changes;
    call.player.Charge(EItemType::Blue, blue, changes);
    call.player.Grant(EItemType::Gold, gold, changes);
    call.player.Count(EMissionType::BlueConsume);
    call.Reply(changes);
}

// Store purchases

const VDictChargeInfo& ChargeRow(const std::string& productID, EProductType type) {
    const VDictChargeInfo* row = Data::Charge().GetChargeInfo(productID);
    // The type must match as well as the ID, so a product can be bought only through the handlers
    // of its own family: a growth package cannot be started as a plain blue purchase.
    Require(row && row->m_eProductType() == type);
    return *row;
}

void IssuePurchase(Call& call, const std::string& productID) {
    ShopLedger& shop = call.player.shop;
    // Numbers only go up, so the lowest open one is the oldest. Room is made before the new one is
    // added: with 3 to 7 open, issuing 8 drops 3, and five are open again.
    const int32_t number = ++shop.purchasesIssued;
    while (shop.openPurchases.size() >= mostOpenPurchases) shop.openPurchases.erase(shop.openPurchases.begin());
    shop.openPurchases[number] = productID;
    call.Reply(number, productID);
}

/// The receipt that every finish starts with, as the client's store gave it.
struct Receipt {
    std::string productID, authNum, token, storeProductID;
    uint8_t marketType = 0;
    std::string transactionID;
};

Receipt TakeReceipt(Call& call) {
    // The values are taken one statement at a time because their order is that of the message.
    // Most are strings, so two lines swapped would still compile and quietly mix up the fields.
    Receipt receipt;
    receipt.productID = call.Take<std::string>();
    receipt.authNum = call.Take<std::string>();
    receipt.token = call.Take<std::string>();
    receipt.storeProductID = call.Take<std::string>();
    receipt.marketType = call.Take<uint8_t>();
    receipt.transactionID = call.Take<std::string>();
    return receipt;
}

/// Refuses all but a purchase number issued for this product and not yet finished. A finish sent again, after its
/// answer was lost on the way, learns that it is done, so that the client can let go of the store's receipt.
void SettlePurchase(Call& call, const Receipt& receipt) {
    ShopLedger& shop = call.player.shop;
    int32_t number = 0;
    const auto [end, error] =
        std::from_chars(receipt.authNum.data(), receipt.authNum.data() + receipt.authNum.size(), number);
    // The number must fill the whole text, so "12a" and empty text are refused. Of the token it is
    // only asked that it is not empty.
    Require(error == std::errc() && end == receipt.authNum.data() + receipt.authNum.size() && !receipt.token.empty(),
            eFRET_CHARGE_VERIFY_FAIL);
    // Comes before the search among the open purchases: a finished number is no longer there, and
    // would otherwise get the answer for a failed check instead of the one for a purchase already
    // done.
    Require(std::ranges::find(shop.finishedPurchases, number) == shop.finishedPurchases.end(),
            eFRET_CHARGE_BLUE_AUTH_NUM_EXISTS);
    const auto open = shop.openPurchases.find(number);
    Require(open != shop.openPurchases.end() && open->second == receipt.productID, eFRET_CHARGE_VERIFY_FAIL);
    // The number moves from the open to the finished ones, so it can pay out once only, and a
    // repeat is recognised by the test above.
    shop.openPurchases.erase(open);
    shop.finishedPurchases.push_back(number);
}

void PayBlue(Player& player, int32_t blue) {
    VItemList unseen;  // the reply names only the blue now held
    player.Grant(EItemType::Blue, blue, unseen);
    // Counts the amount of blue, unlike `BlueConsume`, which goes up by one purchase at a time.
    player.Count(EMissionType::BlueCharge, blue);
}

/// The items go straight into the account, which the next login shows.
void PayItems(Player& player, const PackItemSlots& slots) {
    VItemList unseen;
    for (const auto& item : slots.Items()) player.Grant(*item, unseen);
    // Looks at what all the slots together have granted, so it follows the loop.
    player.CountCarsGained(unseen);
}

// A start, here as in the other families, only checks the product and issues a number. Nothing is
// paid until the finish that brings this number back.
void StartBluePurchase(Call& call) {
    const auto productID = call.Take<std::string>();
    ChargeRow(productID, EProductType::ChargeBlue);
    IssuePurchase(call, productID);
}

void FinishBluePurchase(Call& call) {
    const Receipt receipt = TakeReceipt(call);
    // The product is looked up before the purchase is settled, so an unknown or wrong one is
    // refused while the number is still open.
    const VDictChargeInfo& row = ChargeRow(receipt.productID, EProductType::ChargeBlue);
    SettlePurchase(call, receipt);
    PayBlue(call.player, row.m_nPayBlue);
    call.Reply(call.player.info.m_nBlue, receipt.productID, receipt.transactionID);
}

// Time-limited packages

VPackAdInfo& OpenPackage(Call& call, int32_t uid) {
    // For starts only: a package that has ended and one no longer in the list give the same
    // answer, since `OfferPackages` removes the ended ones.
    auto& packages = call.player.info.m_listPackAdInfo;
    const auto package = std::ranges::find(packages, uid, &VPackAdInfo::m_nPackUID);
    Require(package != packages.end(), eFRET_CHARGE_PACK_EXPIRE);
    // A package whose end is exactly now has ended, which agrees with the `<=` by which
    // `OfferPackages` removes it.
    Require((*package)->m_dtFinish > AsDateTime(call.realm.now()), eFRET_CHARGE_PACK_EXPIRE);
    return **package;
}

// Returns the player's own record and not a copy, so the count that `FinishPackagePurchase` raises
// through it stays with the account. The product ID and the package type must both match.
VPackAdProductInfo& PackageProduct(VPackAdInfo& package, const std::string& productID, uint8_t packType) {
    const auto product = std::ranges::find_if(package.m_listProductIDReward, [&](const auto& each) {
        return each->m_strProductID == productID && each->m_byPackType == packType;
    });
    Require(product != package.m_listProductIDReward.end());
    return **product;
}

void StartPackagePurchase(Call& call) {
    const auto productID = call.Take<std::string>();
    const auto uid = call.Take<int32_t>();
    const auto packType = call.Take<uint8_t>();
    ChargeRow(productID, EProductType::LimitPackage);
    VPackAdInfo& package = OpenPackage(call, uid);
    const VPackAdProductInfo& product = PackageProduct(package, productID, packType);
    // The limit belongs to the package while the count belongs to the product, so each product of
    // a package can be bought up to that limit.
    Require(product.m_byBuyCnt < package.m_byBuyLimitCnt, eFRET_CHARGE_PACK_BUY_COUNT_LIMIT);
    Require(call.player.info.m_sAccountLv >= product.m_sAccountLv);
    IssuePurchase(call, productID);
}

/// A package that ended after its start still delivers what was paid for.
void FinishPackagePurchase(Call& call) {
    const Receipt receipt = TakeReceipt(call);
    const auto uid = call.Take<int32_t>();
    const auto packType = call.Take<uint8_t>();
    ChargeRow(receipt.productID, EProductType::LimitPackage);
    auto& packages = call.player.info.m_listPackAdInfo;
    // Searches the list directly, as `OpenPackage` would refuse a package that has ended in the
    // meantime. It must still be in the list, though.
    const auto package = std::ranges::find(packages, uid, &VPackAdInfo::m_nPackUID);
    Require(package != packages.end());
    VPackAdProductInfo& product = PackageProduct(**package, receipt.productID, packType);
    SettlePurchase(call, receipt);
    // Two starts may both have passed the limit: the finish that would go past it pays nothing.
    Require(product.m_byBuyCnt < (*package)->m_byBuyLimitCnt, eFRET_CHARGE_PACK_BUY_COUNT_LIMIT);
    ++product.m_byBuyCnt;
    PayBlue(call.player, product.m_nCashBlue);
    PayItems(call.player, product);
    call.Reply(call.player.info.m_nBlue, receipt.productID, receipt.transactionID, uid, packType);
}

// Clears only the mark that shows the package. It stays in the list, and the purchase handlers do
// not look at the mark, so it can still be bought.
void HidePackage(Call& call) {
    const auto uid = call.Take<int32_t>();
    auto& packages = call.player.info.m_listPackAdInfo;
    const auto package = std::ranges::find(packages, uid, &VPackAdInfo::m_nPackUID);
    Require(package != packages.end());
    (*package)->m_bShow = false;
    call.Reply(uid);
}

// Growth packages

bool& GrowthPackageBought(Player& player, const std::string& productID) {
    // The result refers to the flag in the player's record, so that the finish can set it through
    // the same function by which the start reads it. Products other than these two are refused.
    if (productID == ShopShelf::PRODUCT_ID_GROWTH_PACK_1) return player.info.m_bChargeGrowthPack;
    Require(productID == ShopShelf::PRODUCT_ID_GROWTH_PACK_2);
    return player.info.m_bChargeGrowthPack2;
}

void StartGrowthPurchase(Call& call) {
    const auto productID = call.Take<std::string>();
    ChargeRow(productID, EProductType::GrowthPackage);
    Require(!GrowthPackageBought(call.player, productID), eFRET_CHARGE_GROWTH_PACK_REWARD_NOT_PERMITTED);
    // Only the second package asks for a level, and only at the start: once it is paid for, the
    // finish does not ask again.
    if (productID == ShopShelf::PRODUCT_ID_GROWTH_PACK_2)
        Require(call.player.info.m_sAccountLv >= Data::Static().m_nChargeGrowthPack2Lv_Min,
                eFRET_CHARGE_GROWTH_PACK2_REWARD_NOT_PERMITTED);
    IssuePurchase(call, productID);
}

void FinishGrowthPurchase(Call& call) {
    const Receipt receipt = TakeReceipt(call);
    const VDictChargeInfo& row = ChargeRow(receipt.productID, EProductType::GrowthPackage);
    SettlePurchase(call, receipt);
    bool& bought = GrowthPackageBought(call.player, receipt.productID);
    // Checked again since two starts can both have been issued before either was finished; the
    // flag set by the first finish stops the second from paying.
    Require(!bought, eFRET_CHARGE_GROWTH_PACK_REWARD_NOT_PERMITTED);
    bought = true;
    call.player.ReachLevelGoals();
    PayBlue(call.player, row.m_nPayBlue);
    call.Reply(call.player.info.m_nBlue, receipt.productID, receipt.transactionID);
}

// Fixed packages

VPackFixProductInfo& FixedProduct(Player& player, int16_t groupID, int16_t productNum, const std::string& productID) {
    // Group, product number and product ID must all point at the same product. The first two find
    // it, and the ID is then compared, so that a number cannot be combined with the ID of another
    // product.
    auto& packages = player.info.m_listPackFixInfo;
    const auto package = std::ranges::find(packages, groupID, &VPackFixInfo::m_sProductGroupID);
    Require(package != packages.end());
    auto& products = (*package)->m_listFixProductIDReward;
    const auto product = std::ranges::find(products, productNum, &VPackFixProductInfo::m_sProductNum);
    Require(product != products.end() && (*product)->m_strProductID == productID);
    return **product;
}

void StartFixedPurchase(Call& call) {
    const auto productID = call.Take<std::string>();
    const auto groupID = call.Take<int16_t>();
    const auto productNum = call.Take<int16_t>();
    ChargeRow(productID, EProductType::ChargePackage);
    const VPackFixProductInfo& product = FixedProduct(call.player, groupID, productNum, productID);
    // The limit and the level come from the table row, while the number already bought is in the
    // player's record, so both are needed to decide.
    const VDictFixChargeInfo* row = Data::Charge().GetFixChargeInfo(groupID, productID);
    Require(row != nullptr);
    Require(product.m_byPurchaseCnt < row->m_byPurchaseLimitCnt, eFRET_CHARGE_FIX_PACK_BUY_COUNT_LIMIT);
    Require(call.player.info.m_sAccountLv >= row->m_sCondition1, eFRET_CHARGE_FIX_PACK_CONDITION_NOT_PERMITTED);
    IssuePurchase(call, productID);
}

void FinishFixedPurchase(Call& call) {
    const Receipt receipt = TakeReceipt(call);
    const auto groupID = call.Take<int16_t>();
    const auto productNum = call.Take<int16_t>();
    ChargeRow(receipt.productID, EProductType::ChargePackage);
    // Found before the purchase is settled, so a product that does not match its group leaves the
    // number open.
    VPackFixProductInfo& product = FixedProduct(call.player, groupID, productNum, receipt.productID);
    SettlePurchase(call, receipt);
    const VDictFixChargeInfo* row = Data::Charge().GetFixChargeInfo(groupID, receipt.productID);
    // Tested again for the same reason as with the other packages: several starts may have been
    // let through below the limit. The level is not tested again after payment.
    Require(row && product.m_byPurchaseCnt < row->m_byPurchaseLimitCnt, eFRET_CHARGE_FIX_PACK_BUY_COUNT_LIMIT);
    ++product.m_byPurchaseCnt;
    PayBlue(call.player, product.m_nCashBlue);
    PayItems(call.player, product);
    call.Reply(call.player.info.m_nBlue, receipt.productID, receipt.transactionID, groupID, productNum);
}

/// Nothing is earned outside the game here, so the answer holds the blue that the account has.
void SendBlue(Call& call) {
    VItemList held;
    // Sent as a list of changes, but the value is the whole balance and not a gain.
    held.m_listMoneyInfo.push_back(std::make_shared<VItemInfo>(EItemType::Blue, -1, call.player.info.m_nBlue));
    call.Reply(held);
}

// What is on offer

void FillSlots(PackItemSlots& slots, const std::vector<VItemInfo>& items) {
    // An index past the end of the list leaves its slot as it was. The weekend package has three
    // items, so its slots 4 and 5 stay untouched; items beyond the fifth are left out.
    const auto fill = [&](size_t index, uint8_t& type, int16_t& id, int32_t& value) {
        if (index >= items.size()) return;
        type = items[index].m_byType;
        id = items[index].m_sID;
        value = items[index].m_nValue;
    };
    fill(0, slots.m_byType1, slots.m_sID1, slots.m_nValue1);
    fill(1, slots.m_byType2, slots.m_sID2, slots.m_nValue2);
    fill(2, slots.m_byType3, slots.m_sID3, slots.m_nValue3);
    fill(3, slots.m_byType4, slots.m_sID4, slots.m_nValue4);
    fill(4, slots.m_byType5, slots.m_sID5, slots.m_nValue5);
}

/// Every group of the fixed-package table, each product with the purchases already made.
void OfferFixedPackages(Player& player) {
    auto& packages = player.info.m_listPackFixInfo;
    // Adds what is missing and leaves the rest alone, so it can run again and again on the same
    // player: purchase counts survive, and rows new to the table appear as products not yet
    // bought.
    for (const auto& [groupID, rows] : Data::Charge().dicFixChargeInfo) {
        auto package = std::ranges::find(packages, groupID, &VPackFixInfo::m_sProductGroupID);
        if (package == packages.end()) {
            // Adding to the list may invalidate iterators, so the new element is looked up from
            // the end once more before use.
            packages.push_back(std::make_shared<VPackFixInfo>());
            package = std::prev(packages.end());
            (*package)->m_sProductGroupID = groupID;
        }
        auto& products = (*package)->m_listFixProductIDReward;
        for (const VDictFixChargeInfo* row : rows) {
            // A product is recognised by its ID within the group. One that the player already has
            // keeps the blue and items it was given when first added, even if the table row has
            // changed since.
            if (std::ranges::find(products, row->m_strProductID, &VPackFixProductInfo::m_strProductID) !=
                products.end())
                continue;
            const auto product = std::make_shared<VPackFixProductInfo>();
            product->m_sProductGroupID = groupID;
            product->m_sProductNum = row->m_sProductNum;
            product->m_strProductID = row->m_strProductID;
            product->m_nCashBlue = row->m_nCashBlue;
            FillSlots(*product, row->m_listRewardItemInfo);
            products.push_back(product);
        }
    }
}

// Takes the end and works back to the start, so that the same function serves the normal offer and
// one with an end set by `EndWeekendPackageIn`. An end seven days after the account was made gives
// the creation time as the start.
VPackAdInfo WeekendPackage(Seconds finish) {
    VPackAdInfo package;
    package.m_nPackUID = weekendPackUID;
    package.m_bShow = true;
    package.m_strTitle = weekendPackTitle;
    package.m_strContent = weekendPackContent;
    package.m_dtStart = AsDateTime(finish - weekendPackSeconds);
    package.m_dtFinish = AsDateTime(finish);
    package.m_byBuyLimitCnt = 1;
    package.m_sAccountLv = 1;
    const auto product = std::make_shared<VPackAdProductInfo>();
    product->m_nPackUID = weekendPackUID;
    product->m_byPackType = static_cast<uint8_t>(EChargePackType::eBluePack);
    product->m_strProductID = weekendPackProduct;
    // The blue comes from the charge table, so the package pays what the table lists for that
    // product.
    product->m_nCashBlue = Data::Charge().GetChargeInfo(weekendPackProduct)->m_nPayBlue;
    product->m_sAccountLv = 1;
    FillSlots(*product,
              {{EItemType::Gold, -1, 30000}, {EItemType::CarUpgPoint, -1, 1000}, {EItemType::PartCoupon, -1, 5}});
    package.m_listProductIDReward.push_back(product);
    return package;
}

const Routes routes = {
    {ePull_REQ, Pull},
    {eGoldCharge_REQ, SellGold},
    {eChargeBlueStart_REQ, StartBluePurchase},
    {eChargeBlueFinish_REQ, FinishBluePurchase},
    {eChargePackStart_REQ, StartPackagePurchase},
    {eChargePackFinish_REQ, FinishPackagePurchase},
    {eChargePackNoShowUpdate_REQ, HidePackage},
    {eChargeGrowthPackStart_REQ, StartGrowthPurchase},
    {eChargeGrowthPackFinish_REQ, FinishGrowthPurchase},
    {eBlueGet_REQ, SendBlue},
    {eChargeFixPackStart_REQ, StartFixedPurchase},
    {eChargeFixPackFinish_REQ, FinishFixedPurchase},
};

}  // namespace

void OfferPackages(Player& player, Seconds now) {
    OfferFixedPackages(player);
    // The mark is set once and for good, so a package that has ended or been removed is not
    // offered again. For an account ten days old that was never offered it, the package is added
    // with an end on day 7 and removed again just below.
    if (!player.shop.weekendPackOffered) {
        player.shop.weekendPackOffered = true;
        player.info.m_listPackAdInfo.push_back(
            std::make_shared<VPackAdInfo>(WeekendPackage(player.createdAt + weekendPackSeconds)));
    }
    // Runs after the offer above, so a package that is already over never stays in the list.
    std::erase_if(player.info.m_listPackAdInfo,
                  [&](const auto& package) { return package->m_dtFinish <= AsDateTime(now); });
    player.info.m_nFreeCarPullRemainTime = FreePullSeconds(player, now);
}

int32_t FreePullSeconds(const Player& player, Seconds now) {
    // With the pull due at 5000 and the time at 4400 this gives 600; once it is due the difference
    // is 0 or negative, and the answer stays 0.
    return static_cast<int32_t>(std::max<Seconds>(0, player.shop.freePullAt - now));
}

// Makes the package end so many seconds from now, whether or not the player still has it. A
// package already in the list keeps its purchase count and its start and only gets a new end; one
// made anew counts from no purchases.
void EndWeekendPackageIn(Player& player, Seconds now, Seconds seconds) {
    auto& packages = player.info.m_listPackAdInfo;
    const auto package = std::ranges::find(packages, weekendPackUID, &VPackAdInfo::m_nPackUID);
    if (package == packages.end())
        packages.push_back(std::make_shared<VPackAdInfo>(WeekendPackage(now + seconds)));
    else
        (*package)->m_dtFinish = AsDateTime(now + seconds);
    // Without this mark, `OfferPackages` would add a second package with the same number to an
    // account that had not been offered one yet.
    player.shop.weekendPackOffered = true;
}

}  // namespace StandIn
