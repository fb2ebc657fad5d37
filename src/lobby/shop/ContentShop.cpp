/*
 * Fills the shop's lists and turns a tap on a row into a purchase. Set binds each list to a
 * handler that receives only the row's id: pulls and blue look their product up again by it, while
 * for fuel and gold the id is the item type or the amount itself. Paid pulls and gold go through a
 * confirm page whose yes leads to the request; blue may skip that page. The header's counters are
 * refreshed by BroadCaster events, not by the purchase handlers. While the shop is active, one
 * routine plays the entrance and another keeps the free pull's countdown.
 */
#include "lobby/shop/ContentShop.h"

#include "account/AccountDataCurrencies.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictRandomBox.h"
#include "data/Languages.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/ShopShelf.h"
#include "data/TextTools.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScrollArea.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIList.h"
#include "lobby/shop/PagePurchaseConfirm.h"
#include "lobby/shop/ShopRows.h"
#include "lobby/shop/UIEltDictPull.h"
#include "net/ShopRequests.h"
#include "startup/TKPlugin.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/tween/Tweens.h"
#include "ui/tween/UITween.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ContentShop, ContentBase);

namespace {

using Timer = RemainTime::Type;

constexpr int tenPull = ShopShelf::PULL_TEN_TICKETS;

// numOwn is a function rather than a number, so the coupons are counted when the confirm page
// opens.
struct CouponOffer {
    int couponType;
    int numRequire;
    int (*numOwn)();
};

// Pairs a pull with the coupon that the confirm page may offer for it: PullPart_BlueTen gives type
// 1 and needs tenPull coupons. Pulls not listed give nothing, and OnPull then enables no coupon.
std::optional<CouponOffer> CouponOfferFor(EPullType type) {
    switch (type) {
        using enum EPullType;
        case PullCar_Blue: return CouponOffer{0, 1, AccountData::CouponCar};
        case PullCar_BlueTen: return CouponOffer{0, tenPull, AccountData::CouponCar};
        case PullPart_Blue: return CouponOffer{1, 1, AccountData::CouponPart};
        case PullPart_BlueTen: return CouponOffer{1, tenPull, AccountData::CouponPart};
        case PullRacerChip_Blue: return CouponOffer{2, 1, AccountData::CouponRacerChip};
        case PullRacerChip_BlueTen: return CouponOffer{2, tenPull, AccountData::CouponRacerChip};
        default: return std::nullopt;
    }
}

// The limit itself counts: with a limit of 5, level 5 passes and level 4 does not.
bool ReachedFreePullLevel() { return AccountData::Level() >= Data::Static().m_sFreeCarPullLimitLv; }

}  // namespace

// The strings are the names under which reflection knows the members, so renaming a C++ member
// does not rename them.
void ContentShop::Describe(::Type<ContentShop>& type) {
    type.Field("tweenGroup", &ContentShop::tweenGroup)
        .Field("cgGroup", &ContentShop::cgGroup)
        .Field("carPullList", &ContentShop::carPullList)
        .Field("partPullList", &ContentShop::partPullList)
        .Field("racerChipPullList", &ContentShop::racerChipPullList)
        .Field("fuelBuyList", &ContentShop::fuelBuyList)
        .Field("blueBuyList", &ContentShop::blueBuyList)
        .Field("goldBuyList", &ContentShop::goldBuyList)
        .Field("pointBuyList", &ContentShop::pointBuyList)
        .Field("scrollRect", &ContentShop::scrollRect)
        .Field("rtContent", &ContentShop::rtContent)
        .Field("pvpPoint", &ContentShop::pvpPoint)
        .Field("carCoupon", &ContentShop::carCoupon)
        .Field("partCoupon", &ContentShop::partCoupon)
        .Field("racerchipCoupon", &ContentShop::racerchipCoupon)
        .Field("freePullRemainTime", &ContentShop::freePullRemainTime)
        .Field("freePullNow", &ContentShop::freePullNow)
        .Field("blueCarPullPrice", &ContentShop::blueCarPullPrice)
        .Field("objCarCouponFree", &ContentShop::objCarCouponFree)
        .Field("objPartCouponFree", &ContentShop::objPartCouponFree)
        .Field("objChipCouponFree", &ContentShop::objChipCouponFree)
        .Operation("FreeChargeBlue", &ContentShop::FreeChargeBlue)
        .Operation("GoShowRoom", &ContentShop::GoShowRoom);
}

// Lifecycle

void ContentShop::OnCreate() {
    obj = this;
    if (!rtContent || rtContent->Owner()->ChildCount() == 0) return;
    posYDefaultFirstItem = rtContent->Owner()->Child(0)->GetRect()->AnchoredPosition().y;
    // Records the height at which each group starts, before OnBegin fills the lists.
    for (const Ref<SceneObject>& group : rtContent->Owner()->Children())
        groupHomes.emplace_back(group->GetRect(), group->GetRect()->AnchoredPosition().y);
}

void ContentShop::OnBegin() {
    // Shows the current values first, since the events below only bring later changes.
    Set();
    BroadCaster::OnChangePackageAd.Add(this, [this](int64_t uid) { updateLayout(uid); });
    BroadCaster::OnChangeNPVPPoint.Add(this, &ContentShop::SetNPVPPoint);
    BroadCaster::OnChangeCarCoupon.Add(this, &ContentShop::SetCarCoupon);
    BroadCaster::OnChangePartCoupon.Add(this, &ContentShop::SetPartCoupon);
    BroadCaster::OnChangeRacerChipCoupon.Add(this, &ContentShop::SetRacerChipCoupon);
    BroadCaster::OnChangeFixPackage.Add(this, &ContentShop::updateLayoutFixPackage);
    BroadCaster::OnChangeGrowthPackage.Add(this, &ContentShop::updateLayoutGrowthPackage);
}

void ContentShop::OnDispose() {
    // A braced list needs events of one type, so OnChangePackageAd, whose handler takes a uid, is
    // removed on its own. Every subscription made in OnBegin needs its removal here, or the event
    // would call a disposed shop.
    for (auto* event :
         {&BroadCaster::OnChangeNPVPPoint, &BroadCaster::OnChangeCarCoupon, &BroadCaster::OnChangePartCoupon,
          &BroadCaster::OnChangeRacerChipCoupon, &BroadCaster::OnChangeGrowthPackage})
        event->RemoveOwner(this);
    BroadCaster::OnChangePackageAd.RemoveOwner(this);
    BroadCaster::OnChangeFixPackage.RemoveOwner(this);
}

void ContentShop::OnActivate() {
    // Clears what may still be running, so a second activation cannot leave two countdown loops
    // side by side.
    StopAllRoutines();
    Start(ShowContentButton());
    Start(RefreshContentInfo());
}

void ContentShop::OnDeactivate() { StopAllRoutines(); }

// Each return while the offerwall is open asks again: only the offerwall knows when it is done.
void ContentShop::OnAppPause(bool paused) {
    if (!paused && isOpenOfferWall) ShopRequests::BlueGet_REQ();
}

void ContentShop::Set() {
    const DictRandomBox& pulls = Data::RandomBox();
    const auto pullRows = [&](std::string_view shelf) { return ListData(pulls.GetPullList(shelf)); };
    carPullList->SetBuiltIn(pullRows("Car"), [this](int64_t id) { OnPull(id); });
    AddShop(EShopGroupType::Car, carPullList->Owner()->Parent()->GetRect());
    partPullList->SetBuiltIn(pullRows("Part"), [this](int64_t id) { OnPull(id); });
    AddShop(EShopGroupType::Part, partPullList->Owner()->Parent()->GetRect());
    racerChipPullList->SetBuiltIn(pullRows("RacerChip"), [this](int64_t id) { OnPull(id); });
    AddShop(EShopGroupType::RacerChip, racerChipPullList->Owner()->Parent()->GetRect());
    pointBuyList->SetBuiltIn(pullRows("PvPPoint"), [this](int64_t id) { OnPull(id); });
    AddShop(EShopGroupType::PvPPoint, pointBuyList->Owner()->Parent()->GetRect());

    fuelBuyList->SetBuiltIn(
        ListData(std::vector{EItemType::Fuel, EItemType::FuelGP, EItemType::FuelNPVP, EItemType::FuelTPVP}),
        [this](int64_t id) { OnBuyFuel(id); });
    AddShop(EShopGroupType::Fuel, fuelBuyList->Owner()->Parent()->GetRect());

    std::vector<const VDictChargeInfo*> blue;
    for (const auto& [amount, row] : Data::Charge().m_dicChargeInfo) blue.push_back(row);
    blueBuyList->SetBuiltIn(ListData(blue), [this](int64_t id) { BuyBlue(id); });
    AddShop(EShopGroupType::Blue, blueBuyList->Owner()->Parent()->GetRect());

    goldBuyList->SetBuiltIn(
        ListData(std::vector<int32_t>(std::begin(ShopShelf::GOLD_AMOUNTS), std::end(ShopShelf::GOLD_AMOUNTS))),
        [this](int64_t id) { OnBuyGold(id); });
    AddShop(EShopGroupType::Gold, goldBuyList->Owner()->Parent()->GetRect());

    createPackages();
    SetMoneyInfo();
}

// Groups

void ContentShop::AddShop(EShopGroupType type, Ref<RectTransform> rect) { AddShop(EnumName(type), rect); }

// The first entry under a key stays, so running Set again adds no duplicates, and a null rect is
// ignored. The highlight is optional; if there is one, it starts hidden.
void ContentShop::AddShop(const std::string& key, Ref<RectTransform> rect) {
    if (dictShop.contains(key) || !rect) return;
    const Ref<SceneObject> highlight = Any::Child(rect->Owner(), "Highlight");
    if (highlight) highlight->SetActive(false);
    dictShop[key] = {rect, highlight};
}

// Does nothing while there is no shop; the wish is not kept for later.
void ContentShop::ScrollAndHighlight(EShopGroupType type) {
    if (obj) obj->ScrollAndHighlight_(type);
}

// Finds the group by the same EnumName that AddShop stored it under, so a group that was never
// added is ignored.
void ContentShop::ScrollAndHighlight_(EShopGroupType type) {
    const auto group = dictShop.find(EnumName(type));
    if (group == dictShop.end()) return;
    UITweenPosY::Start(rtContent->Owner(), UIList::GetScrollPosY(scrollRect, group->second.rect),
                       TWParam::New(SCROLL_SECONDS)->Curve(TWCurve::CurveLevel2));
    const Ref<SceneObject> highlight = group->second.highlight;
    if (!highlight) return;
    UITweenAlpha::Start(highlight, 0.4f, 1,
                        TWParam::New(HIGHLIGHT_PERIOD)->Loop(TWLoop::PingPong)->Curve(TWCurve::CurveLevel2));
    // The fade above loops without an end of its own. This tween acts as its timer: it lasts
    // HIGHLIGHT_PULSES periods and then disables the highlight.
    UITweenScale::Start(highlight, 1, TWParam::New(HIGHLIGHT_PERIOD * HIGHLIGHT_PULSES)->DisableOnFinish());
}

// The header

void ContentShop::SetMoneyInfo() {
    SetNPVPPoint();
    SetCarCoupon();
    SetPartCoupon();
    SetRacerChipCoupon();
}

void ContentShop::SetNPVPPoint() { pvpPoint->Set(EItemType::NPVPPoint, AccountData::NPVPPoint()); }
void ContentShop::SetCarCoupon() {
    SetCoupon(AccountData::CouponCar(), carCoupon, objCarCouponFree, EItemType::CarCoupon);
}
void ContentShop::SetPartCoupon() {
    SetCoupon(AccountData::CouponPart(), partCoupon, objPartCouponFree, EItemType::PartCoupon);
}
void ContentShop::SetRacerChipCoupon() {
    SetCoupon(AccountData::CouponRacerChip(), racerchipCoupon, objChipCouponFree, EItemType::RacerChipCoupon);
}

// The counter's parent is switched off at zero, and the counter then keeps its old number unseen.
// marks[0] needs one coupon and marks[1] a full tenPull, so a single coupon shows only the first.
// The vector may hold fewer than two marks, hence the size tests.
void ContentShop::SetCoupon(int count, Ref<UIEltMoneyInfo> counter, const std::vector<Ref<SceneObject>>& marks,
                            EItemType type) {
    counter->Owner()->Parent()->SetActive(count > 0);
    if (count > 0) counter->Set(type, count);
    if (marks.size() > 0) marks[0]->SetActive(count > 0);
    if (marks.size() > 1) marks[1]->SetActive(count >= tenPull);
}

// Products

void ContentShop::OnPull(int64_t pullIdx) {
    // Only the low byte of the row's id names the pull: 0x0103 gives 3.
    const auto index = static_cast<uint8_t>(pullIdx & 0xff);
    const VDictPullInfo* info = Data::RandomBox().GetPullInfo(index);
    if (!info) return Log::Error("There is no pull {}", index);
    // A free pull is sent at once, without a confirm page. These tests must agree with
    // RefreshContentInfo, where remainSec < 1 means the same for an int; otherwise the button
    // would say free and the tap would ask for a price.
    if (info->m_ePullType() == EPullType::PullCar_Blue && ReachedFreePullLevel() &&
        RemainTime::Get(Timer::FreePullBlueCar) <= 0)
        return ShopRequests::Pull_REQ(index, /*bFree*/ true);

    const auto box = PageMgr::Add<PagePurchaseConfirm>();
    if (!box) return;
    int total = 0;
    // A pull can be made up of several box entries, and its name needs their sum: 9 and 1 give 10.
    for (const VRandomBoxCountInfo& boxes : info->m_listRandomBoxCountInfo) total += boxes.m_nCount;
    std::string name = UIEltDictPull::GetPullName(info->m_ePullType(), total);
    // A line break in the name would split the sentence of UI_0551 that it is put into; only
    // English gets spaces instead.
    if (Languages::curNatCode == NatCode::English) TextTools::ReplaceAll(name, "\n", " ");
    box->SetYesNo(
        "UI_0295", STR::Get("UI_0551", name), &info->m_vPriceInfo, /*gain*/ false,
        [index] { ShopRequests::Pull_REQ(index, false); }, nullptr, /*important*/ false);
    box->SetDesc(index);
    if (const auto offer = CouponOfferFor(info->m_ePullType()))
        box->EnableCoupon(offer->couponType, offer->numRequire, offer->numOwn());
}

void ContentShop::OnBuyFuel(int64_t type) { AccountData::OnBuyItem(static_cast<EItemType>(type)); }

void ContentShop::OnBuyGold(int64_t count) {
    // The narrowing loses nothing for rows of goldBuyList, since Set lists their amounts as
    // int32_t.
    const auto gold = static_cast<int32_t>(count);
    const VItemInfo price(EItemType::Blue, -1, UIEltChargeGold::PriceInBlue(gold));
    const std::string label = fmt::format("{} x {}", STR::Get("GOLD"), Data::GetValueMoney(EItemType::Gold, gold));
    PageMsgBox::Action yes = [gold] { ShopRequests::GoldCharge_REQ(gold); };
    // The box opens even when the player is short of blue, but its yes is swapped: it repeats the
    // money check with true instead of sending GoldCharge_REQ. The choice is made as the box
    // opens, not when yes is pressed.
    if (!AccountData::CheckEnoughMoney(price, false)) yes = [price] { AccountData::CheckEnoughMoney(price, true); };
    if (const auto box = PageMgr::Add<PagePurchaseConfirm>())
        box->SetYesNo("UI_0295", STR::Get("UI_0551", label), &price, /*gain*/ false, yes, nullptr, false);
}

void ContentShop::BuyBlue(int64_t count) {
    const VDictChargeInfo* info = Data::Charge().GetChargeInfo(static_cast<int32_t>(count));
    if (!info) return Log::Error("There is no blue product of {}", count);
    // Both ways end in FinishBuyBlue: directly when store purchases are not confirmed, otherwise
    // from the yes of the box.
    if (!PagePurchaseConfirm::ConfirmsStorePurchases()) return FinishBuyBlue(*info);
    const std::string label =
        Data::GetItemTypeName(EItemType::Blue) + " x " + Data::GetValueMoney(EItemType::Blue, count);
    if (const auto box = PageMgr::Add<PagePurchaseConfirm>()) {
        box->SetYesNo("UI_0295", STR::Get("UI_0551", label), [this, info] { FinishBuyBlue(*info); });
        box->SetCharge(*info, "");
    }
}

// The waiting page opened here stays through the store's purchase, until the finish is answered.
void ContentShop::FinishBuyBlue(const VDictChargeInfo& info) {
    PageMgr::Remove<PagePurchaseConfirm>();
    PageMgr::Add<PageWaiting>();
    ShopRequests::ChargeBlueStart_REQ(info.m_strProductID);
}

void ContentShop::FreeChargeBlue() {
    // The offerwall may close after the shop is gone, so the callback holds a Ref and tests it
    // before use.
    TKPlugin::OpenOfferwall([shop = Ref<ContentShop>(this)] {
        if (shop) shop->closedOfferwall();
    });
    isOpenOfferWall = true;
}

void ContentShop::GoShowRoom() { MainMenu::Select(MainMenu::Type::ShowRoom); }

// Routines

Routine ContentShop::ShowContentButton() {
    // Alpha drops to zero before the wait, so the group stays invisible through ENTRANCE_DELAY
    // instead of showing and then playing its entrance.
    cgGroup->SetAlpha(0);
    co_await Seconds(ENTRANCE_DELAY);
    tweenGroup->StartTween(TWTag::TagA);
    co_await NextFrame();
}

// Runs until StopAllRoutines ends it, which OnDeactivate does. Below the level limit both marks
// are hidden and the price shows. From the limit on, 75 seconds left shows the countdown and the
// price, and 0 left shows the free mark alone.
Routine ContentShop::RefreshContentInfo() {
    while (true) {
        // Read anew on each pass, so a level gained while the shop is open takes effect within
        // about a second.
        const bool checkLevel = ReachedFreePullLevel();
        const int remainSec = RemainTime::Get(Timer::FreePullBlueCar);
        const bool freeNow = checkLevel && remainSec < 1;
        freePullNow->SetActive(freeNow);
        freePullRemainTime->Owner()->SetActive(checkLevel && remainSec > 0);
        // The price is made transparent rather than deactivated, so its object stays active while
        // the free mark shows.
        blueCarPullPrice->SetAlpha(freeNow ? 0 : 1);
        if (checkLevel && remainSec > 0) freePullRemainTime->SetText(STR::TIME_HHMMSS(remainSec));
        co_await RealSeconds(1);  // real time: the count-down runs on under a paused game
    }
}
