/*
 * Lets the player give presents to a character or buy more of them, and shows the character's
 * profile. Choosing a present leads to SelectItem, which keeps the choice and sets the texts and
 * buttons from the amount held. Giving and buying only send requests; no count is changed here.
 * The new amounts come back through BroadCaster, which refreshes the list's entries, the selection
 * and the character's affinity.
 */
#include "modes/NpcPresent.h"

#include <cmath>

#include "account/AccountDataAffinity.h"
#include "account/AccountDataCurrencies.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictNpc.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/UINumberList.h"
#include "lobby/PageItemCount.h"
#include "modes/UIEltAffinity.h"
#include "net/AffinityRequests.h"
#include "ui/BroadCaster.h"
#include "ui/Page.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltPresentInfo, UIElt);
REGISTER_COMPONENT(NpcPresent, PopupWindow);
REGISTER_COMPONENT(NpcProfileInfo, Component);

namespace {

// Tints the number and icon of a present of which the player holds none.
constexpr Color NoneHeld{0.5f, 0.5f, 0.5f, 1};

const VDictAffinityPresentInfo* PresentRow(int64_t id) {
    return Data::Affinity().GetPresentInfo(static_cast<uint8_t>(id));
}

// The list gets pointers into the table, not copies, so the table must stay in place while the
// entries are in use.
std::vector<const VDictAffinityPresentInfo*> Presents() {
    std::vector<const VDictAffinityPresentInfo*> rows;
    for (const auto& [id, row] : Data::Affinity().m_dicAffinityPresentInfo) rows.push_back(&row);
    return rows;
}

}  // namespace

// -1 stands for an entry without a row.
int64_t UIEltPresentInfo::GetID() const { return infoDict ? infoDict->m_sID : -1; }

void UIEltPresentInfo::SetObj(const ListItem& obj) {
    infoDict = obj.As<const VDictAffinityPresentInfo*>();
    // Null when the player has no record of this present; Set then shows a count of 0.
    info = infoDict ? AccountData::GetAffinityPresentInfo(infoDict->m_sID) : nullptr;
}

void UIEltPresentInfo::Set() {
    if (!infoDict) return;
    const int32_t count = info ? info->m_nValue : 0;
    const Color look = count < 1 ? NoneHeld : Color::White;
    SetText(STR::Grouped(count));
    SetFontColor(look);
    SetIcon(infoDict->m_strIcon, {}, look);
}

void UIEltPresentInfo::OnBegin() {
    UIElt::OnBegin();
    // Registered under this object and removed the same way in OnDispose, so that no call reaches
    // an entry that is gone.
    BroadCaster::OnChangePresent.Add(this, &UIEltPresentInfo::refreshItem);
}

void UIEltPresentInfo::OnDispose() {
    BroadCaster::OnChangePresent.RemoveOwner(this);
    UIElt::OnDispose();
}

void UIEltPresentInfo::refreshItem(int64_t uid) {
    // The broadcast reaches all listening entries, and the one whose present changed responds.
    if (uid != GetID()) return;
    // The record is fetched again, since there may have been none when the entry was filled, as
    // with the first present of its kind.
    info = AccountData::GetAffinityPresentInfo(infoDict->m_sID);
    Set();
}

void NpcPresent::Describe(Type<NpcPresent>& type) {
    type.Field("listPresentItems", &NpcPresent::listPresentItems)
        .Field("presentInfo", &NpcPresent::presentInfo)
        .Field("npcInfo", &NpcPresent::npcInfo)
        .Field("textSelTitle", &NpcPresent::textSelTitle)
        .Field("textIncrease", &NpcPresent::textIncrease)
        .Field("btnPresent", &NpcPresent::btnPresent)
        .Field("btnBuy", &NpcPresent::btnBuy)
        .Operation("OnClickPresent", &NpcPresent::OnClickPresent)
        .Operation("OnClickBuyNow", &NpcPresent::OnClickBuyNow);
}

bool NpcPresent::CanAfford(int count, int16_t price) {
    // The product is worked out in 64 bits, so a large count cannot overflow it. A balance that
    // matches exactly is enough: 100 blue pays for 5 at 20 each.
    if (AccountData::Blue() >= int64_t{count} * price) return true;
    SystemMsg::Add("UI_0181", STR::Get("BLUE"));
    return false;
}

int NpcPresent::MostToBuy(int held) {
    // The smaller of the room left and the most that one purchase allows. With a limit of 100 and
    // 97 held, that is 3, provided MAX_COUNT_PRESENT is no lower.
    return std::min(Data::Static().m_sAffinityPresentMaxSize - held, MAX_COUNT_PRESENT);
}

void NpcPresent::OnActivate() {
    PopupWindow::OnActivate();
    BroadCaster::OnChangeAffinity.Add(this, &NpcPresent::ChangeAffinity);
    // A change in a present also selects it, so after a purchase or a gift the title and both
    // buttons follow the new amount.
    BroadCaster::OnChangePresent.Add(this, &NpcPresent::SelectItem);
}

void NpcPresent::OnDeactivate() {
    PopupWindow::OnDeactivate();
    BroadCaster::OnChangeAffinity.RemoveOwner(this);
    BroadCaster::OnChangePresent.RemoveOwner(this);
}

void NpcPresent::Set(int64_t idNpc) {
    if (!GetComponent<UIEltTalkBalloon>()->Show()) return;
    // Must be set before SelectItem runs below, which reckons the increase for this character.
    selNpcID = static_cast<uint8_t>(idNpc);
    listPresentItems->RemoveAllElt(/*immediately*/ false);
    listPresentItems->Set(Presents(), [this](int64_t uid) { SelectItem(uid); });
    npcInfo->Bind(Data::Affinity().GetAffinityRewardInfo(selNpcID));
    // What a present brings depends on the character: the last choice is shown again, for this one.
    if (selPresentInfoDict) SelectItem(selPresentInfoDict->m_sID);
}

void NpcPresent::SelectItem(int64_t uid) {
    // -1 means no present. It has to be caught before PresentRow, where narrowing to 8 bits would
    // turn it into 255.
    if (uid == -1) return;
    selPresentInfoDict = PresentRow(uid);
    if (!selPresentInfoDict) return;
    selPresentInfo = AccountData::GetAffinityPresentInfo(selPresentInfoDict->m_sID);
    presentInfo->Bind(selPresentInfoDict);
    textSelTitle->SetText(selPresentInfoDict->m_strName.Text() + " (" + STR::Get("UI_0800", STR::Grouped(Held())) +
                          ")");
    const float increase = Data::Affinity().GetAffinityIncreaseValue(selNpcID, selPresentInfoDict->m_sID);
    // Rounded up to whole points: an increase of 2.1 is shown as 3.
    textIncrease->SetText(STR::Get("UI_0815", STR::Grouped(static_cast<int64_t>(std::ceil(increase)))));
    // Giving needs at least one present in hand, and buying needs room below the limit, so both
    // buttons can be enabled at once.
    UIEnabler::Set(btnPresent, Held() > 0, /*exceptButton*/ false);
    UIEnabler::Set(btnBuy, Held() < Data::Static().m_sAffinityPresentMaxSize, /*exceptButton*/ false);
}

void NpcPresent::ChangeAffinity(int64_t id) {
    // Affinity changes of other characters leave the display alone.
    if (id == selNpcID) npcInfo->Bind(Data::Affinity().GetAffinityRewardInfo(selNpcID));
}

int NpcPresent::Held() const { return selPresentInfo ? selPresentInfo->m_nValue : 0; }

void NpcPresent::OnClickPresent() {
    if (!selPresentInfoDict) return;
    const auto record = AccountData::GetAffinityNpcInfo(selNpcID);
    if (!record) return;
    const auto* step = Data::Affinity().GetAffinityRewardEltInfo(selNpcID, record->m_sAffinityStep);
    // At the goal of the current step nothing more is given: with a goal of 100, a value of 99
    // still sends the present, while 100 brings the message. If the table has no such step, the
    // request goes out without this check.
    if (step && record->m_nCurValue >= step->m_nAffinityGoalValue) return SystemMsg::Add("UI_0476");
    AffinityRequests::AffinityPresentUse_REQ(selNpcID, selPresentInfoDict->m_sID, 1);
}

void NpcPresent::OnClickBuyNow() {
    if (!selPresentInfoDict) return;
    const auto box = PageMgr::Add<PageItemCount>();
    if (!box) return;
    const VItemInfo price(EItemType::Blue, -1, selPresentInfoDict->m_sBluecost);
    // The box asks for the amount, and Purchase reads it from there once the player agrees.
    box->SetYesNo(
        "UI_0290", STR::Get("UI_0296", selPresentInfoDict->m_strName.Text()), &price, /*gain*/ false,
        [this] { Purchase(); }, {}, /*important*/ true);
    // The number of digits follows the fixed maximum, not the amount that can be bought now, so it
    // stays the same however many are held.
    box->SetItem(EItemType::AffinityPresent, selPresentInfoDict->m_sID, 0, MostToBuy(Held()),
                 UINumberList::GetDigit(MAX_COUNT_PRESENT), EItemType::Blue, selPresentInfoDict->m_sBluecost);
}

void NpcPresent::Purchase() {
    const auto box = Page::Obj<PageItemCount>();
    if (!box || !selPresentInfoDict) return;
    const int count = box->getSelectedCount();
    // When the blue does not suffice, the box stays open and the player can choose a smaller
    // count.
    if (!CanAfford(count, selPresentInfoDict->m_sBluecost)) return;
    AffinityRequests::AffinityPresentBuy_REQ(selPresentInfoDict->m_sID, static_cast<int16_t>(count));
    // Closed last, after the count has been read from it and the request sent.
    box->ClosePage();
}

void NpcProfileInfo::Describe(Type<NpcProfileInfo>& type) {
    type.Field("textName", &NpcProfileInfo::textName)
        .Field("textAge", &NpcProfileInfo::textAge)
        .Field("textNationaility", &NpcProfileInfo::textNationaility)
        .Field("textAffiliation", &NpcProfileInfo::textAffiliation)
        .Field("textDesc", &NpcProfileInfo::textDesc);
}

void NpcProfileInfo::Set(const VDictNpcInfo& infoDict) {
    // The full name is optional: an empty string id means there is none, and the ordinary name is
    // shown.
    const bool hasFullName = !infoDict.m_strFullName.m_strID.empty();
    textName->SetText(hasFullName ? infoDict.m_strFullName.Text() : infoDict.m_strName.Text());
    textAge->SetText(std::to_string(infoDict.m_byAge));
    textNationaility->SetText(infoDict.m_strNationality.Text());
    textAffiliation->SetText(infoDict.m_strAffiliation.Text());
    textDesc->SetText(infoDict.m_strDesc.Text());
}
