// Over-limit and evolution of a car, and the actions on parts and racer chips.

#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/GarageOdds.h"
#include "data/STR.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "net/PartRequests.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"

using namespace Tolvenmark;

// Both the question and the request go through this check. The car to improve is the inventory's
// selected car, the material is the first id of the pick. With no pick, or when either car is not
// in the account, the result is false and price is left as it came.
bool ContentCar::CheckCarOverlimit(VItemInfo& price) const {
    const UIList::IDList& picked = inven->GetCurSelectedIDList();
    if (picked.empty()) return false;
    const auto car = AccountData::GetCar(inven->GetSelectedCarID());
    const auto material = AccountData::GetCar(picked.front());
    if (!car || !material) return false;
    float gain = 0;  // the panel shows it; the request needs only the price
    Data::Car().GetOverlimitInfo(car->m_sID, car->m_byOverLimitCnt, material->m_byOverLimitCnt, gain, price);
    return true;
}

void ContentCar::OnCarOverlimit() {
    VItemInfo price;
    if (!CheckCarOverlimit(price)) return;
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0024", "UI_0104", &price, /*gain*/ false, [this] { CarOverlimit(); }, {}, false);
}

// Runs when the player says yes. The price is worked out again rather than carried over from the
// question, since the pick or the account may have changed while the box was open.
// CheckEnoughMoney is told to put up its own message, so a shortage just returns here.
void ContentCar::CarOverlimit() {
    VItemInfo price;
    if (!CheckCarOverlimit(price) || !AccountData::CheckEnoughMoney(price, /*showMsg*/ true)) return;
    PartRequests::CarOverLimit_REQ(inven->GetSelectedCarID(), inven->GetCurSelectedIDList().front());
}

bool ContentCar::CheckCarEvolution() const { return !inven->GetCurSelectedIDList().empty(); }

void ContentCar::OnCarEvolution() {
    if (!CheckCarEvolution()) return;
    PageMgr::Add<PageMsgBox>()->SetYesNo("UI_0025", "UI_0180", [this] { CarEvolution(); });
}

void ContentCar::CarEvolution() {
    // Checked again after the question, because front() on a pick that has emptied meanwhile would
    // be undefined behaviour.
    if (!CheckCarEvolution()) return;
    PartRequests::CarEvolution_REQ(inven->GetSelectedCarID(), inven->GetCurSelectedIDList().front());
}

void ContentCar::OnPartSell() {
    const bool isPart = inven->IsPartTab();
    const auto item = AccountData::GetPartBase(inven->GetCurSelectedID(), isPart);
    if (!item) return;
    const VDictPartInfo* row = Data::Part().GetPartInfo(item->m_sID, isPart);
    const VDictPartLvInfo* level = Data::Part().GetPartLvInfo(item->m_sUpgLv, isPart);
    // A missing row gives an empty name and a missing level a gain of 0 gold, so the question
    // still opens. Level 3 adds " +3" to the name; level 0 adds nothing.
    std::string name = row ? row->m_strName.Text() : "";
    if (level && level->m_sLevel > 0) name += fmt::format(" +{}", level->m_sLevel);
    const VItemInfo gain = level ? level->GetSellInfo() : VItemInfo(EItemType::Gold, -1, 0);
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0027", STR::Get("UI_0017", Inventory::GetInvenTypeName(inven->GetSelectedType()), name), &gain,
        /*gain*/ true, [this] { PartSell(); }, {}, false);
}

void ContentCar::PartSell() {
    const int64_t uid = inven->GetCurSelectedID();
    // -1 stands for no selection, which is looked at again here because the sale may have waited
    // for an answer.
    if (uid == -1) return;
    inven->IsPartTab() ? PartRequests::PartSell_REQ({uid}) : PartRequests::RacerChipSell_REQ({uid});
}

void ContentCar::OnPartUpgrade() {
    const bool isPart = inven->IsPartTab();
    const auto target = AccountData::GetPartBase(inven->GetCurSelectedID(), isPart);
    if (!target) return;
    const UIList::IDList materials = inven->GetCurSelectedIDList();
    std::vector<int16_t> levels;
    for (const int64_t uid : materials)
        if (const auto material = AccountData::GetPartBase(uid, isPart)) levels.push_back(material->m_sUpgLv);
    // The cost comes from the target's level and the levels of the materials found in the account.
    // No question is asked: with enough gold the request goes out at once.
    const int32_t cost = GarageOdds::PartUpgradeGold(isPart, target->m_sUpgLv, levels);
    if (!AccountData::CheckEnoughMoney(VItemInfo(EItemType::Gold, -1, cost), /*showMsg*/ true)) return;
    isPart ? PartRequests::PartUpgrade_REQ(target->m_nUID, materials)
           : PartRequests::RacerChipUpgrade_REQ(target->m_nUID, materials);
}

void ContentCar::OnEquipPart() {
    const auto car = AccountData::GetCar(inven->GetSelectedCarID());
    const int64_t item = inven->GetCurSelectedID();
    const VDictCarInfo* row = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    if (!row || item == -1) return;
    if (row->m_eGrade() <= ECarGrade::F) return SystemMsg::Add("UI_0688", std::string(EnumName(row->m_eGrade())));
    if (inven->IsPartTab()) {
        // Slot 0 means there is no slot for the part, so usable slots count from 1. A racer chip
        // has no slot number; the car has a place for it or not.
        const uint8_t slot = AccountData::GetTargetPartSlotIdx(car->m_nUID, item);
        if (slot == 0) return SystemMsg::Add("UI_0072");
        return PartRequests::PartEquip_REQ(car->m_nUID, item, slot);
    }
    if (!car->m_bRacerChipSlot) return SystemMsg::Add("UI_0072");
    PartRequests::RacerChipEquip_REQ(car->m_nUID, item);
}

// An item on the selected car comes off at once. One carried by another car needs a yes first:
// with car 10 selected and the item on car 12, the question names car 12.
void ContentCar::OnUnequipPart() {
    const bool isPart = inven->IsPartTab();
    const auto item = AccountData::GetPartBase(inven->GetCurSelectedID(), isPart);
    if (!item || item->m_nEquipCarUID == -1) return;
    if (item->m_nEquipCarUID == inven->GetSelectedCarID()) return UnequipPart();
    std::string carName;
    if (const auto carrier = AccountData::GetCar(item->m_nEquipCarUID)) {
        // A copy, so that levelling the two values for the text does not change the account's own
        // record.
        VCarInfo named = *carrier;
        named.m_nPrevValue = named.m_nValue;  // the name and grade, without an amount gained
        carName = Data::GetItemName(named, false, true);
    }
    PageMgr::Add<PageMsgBox>()->SetYesNo("UI_0071", STR::Get("UI_0075", Inventory::GetInvenTypeName(isPart), carName),
                                         [this] { UnequipPart(); });
}

void ContentCar::UnequipPart() {
    const bool isPart = inven->IsPartTab();
    const auto item = AccountData::GetPartBase(inven->GetCurSelectedID(), isPart);
    if (!item || item->m_nEquipCarUID == -1) return;
    // The request names the car that carries the item, which need not be the selected one.
    isPart ? PartRequests::PartUnEquip_REQ(item->m_nEquipCarUID, item->m_nUID)
           : PartRequests::RacerChipUnEquip_REQ(item->m_nEquipCarUID, item->m_nUID);
}
