// Selling cars in batches, resetting a car's upgrades, and protecting a car.

#include "account/AccountDataCar.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "net/GarageRequests.h"
#include "net/RequestState.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "wire/EEventID.h"
#include "wire/ItemRecords.h"

using namespace Tolvenmark;

namespace {

bool IsHighGrade(int64_t carUID) {
    const auto car = AccountData::GetCar(carUID);
    const VDictCarInfo* row = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    return row && row->m_eGrade() >= ContentCar::HIGH_GRADE;
}

}  // namespace

void ContentCar::OnCarSell() {
    const UIList::IDList& picked = inven->GetCurSelectedIDList();
    if (picked.empty()) return;
    const VItemInfo gain(EItemType::CarUpgPoint, -1, Data::GetCarSellGainValue(picked));
    if (std::ranges::none_of(picked, IsHighGrade)) return CarSell();
    const std::string content = STR::Get("UI_0074", Data::GetCarGradeName(HIGH_GRADE));
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0027", content, &gain, /*gain*/ true, [this] { CarSell(); }, {},
        /*important*/ false);
}

void ContentCar::CarSell() {
    PageMgr::Remove<PageMsgBox>();
    PageMgr::Add<PageWaiting>();
    // On the tab, not on the waiting page: a network error closes that page, and the sale goes on without it.
    Start(SellInBatches());
}

Routine ContentCar::SellInBatches() {
    const Ref<PageWaiting> page = PageWaiting::Live();
    co_await ProcessCarSell(page ? page->Owner()->GetComponentInChildren<Waiting>() : nullptr);
    if (const Ref<PageWaiting> open = PageWaiting::Live()) PageMgr::Remove(open);
    HideSlidePanel();
}

Routine ContentCar::ProcessCarSell(Ref<Waiting>) {
    // The player cannot change the pick under the waiting page, so a copy of it is the same list, and one that a row
    // refusing to be unmarked cannot keep from emptying.
    UIList::IDList left = inven->GetCurSelectedIDList();
    while (!left.empty()) {
        const size_t count = std::min(ONCE_SELL_COUNT, left.size());
        const UIList::IDList batch(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(count));
        left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(count));
        inven->UnselectCars(batch);
        GarageRequests::CarSell_REQ(batch);
        co_await Until(
            [] { return RequestState::GetEvtState(EEventID::eCarSell_REQ) != RequestState::EEvtState::eSendReq; });
        co_await RealSeconds(SELL_PAUSE_SECONDS);
    }
}

bool ContentCar::CheckCarUpgradeInit(VItemInfo& price) const {
    const auto car = AccountData::GetCar(GetCurSelectedCarUID());
    if (!car || car->m_vUpgCarAbility.GetTotal() < 1) return false;
    price = Data::single->GetCarUpgradeInitPriceInfo(*car);
    return true;
}

void ContentCar::OnCarUpgradeInit() {
    VItemInfo price;
    if (!CheckCarUpgradeInit(price)) return;
    // The question names what comes back, since the price alone reads as if the upgrades were simply lost.
    const int32_t spent = Data::single->GetUsedUpgPoint(*AccountData::GetCar(GetCurSelectedCarUID()), /*upgrade*/ true,
                                                        /*overlimit*/ false);
    const std::string question = STR::Get("UI_0019", Data::GetValueMoney(EItemType::CarUpgPoint, spent));
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0018", question, &price, /*gain*/ false, [this] { CarUpgradeInit(); }, {}, /*important*/ false);
}

void ContentCar::CarUpgradeInit() {
    VItemInfo price;
    if (!CheckCarUpgradeInit(price) || !AccountData::CheckEnoughMoney(price, /*showMsg*/ true)) return;
    GarageRequests::CarUpgradeInit_REQ(GetCurSelectedCarUID());
}

void ContentCar::OnCarProtectChange() { GarageRequests::CarProtectChange_REQ(GetCurSelectedCarUID()); }
