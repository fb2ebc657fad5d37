/*
 * Shows the clan's check-ins for today and yesterday, lets the player check in and collect a
 * reward, and lists the reward steps from the clan table. The page redraws its counts and buttons
 * when the clan info broadcast fires, while the list of steps is filled once. Clicks send a
 * request and change nothing on screen themselves; the new state is read from AccountData at the
 * next redraw. The step rows hold pointers into the table, and a row marks itself when its step is
 * the one yesterday's count earned.
 */
#include "social/PageClanAttend.h"

#include <fmt/format.h>

#include "account/AccountDataClan.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIList.h"
#include "net/ClanRequests.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanAttend, Page);
REGISTER_COMPONENT(UIEltClanAttendReward, UIElt);

namespace {

constexpr Color Bytes(uint8_t r, uint8_t g, uint8_t b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

constexpr Color doneButton = Bytes(0, 100, 0);
constexpr Color openButton = Bytes(214, 0, 0);
constexpr Color doneCaption = Bytes(170, 221, 0);
constexpr Color noRewardName = Bytes(128, 128, 128);
constexpr int countSize = 26;
constexpr float noRewardShift = 40;

// The key is the number of check-ins a step needs. The two searches in this file stop at the first
// key above a count, so they need the rows in ascending key order.
const KeyedRows<uint8_t, VDictClanAttendInfo>& Steps() { return Data::Clan().m_dicClanAttend; }

std::string CountOf(uint8_t count, const std::string& members) {
    return fmt::format("{} / {}", STR::SIZE(STR::Grouped(count), countSize), members);
}

}  // namespace

void PageClanAttend::Describe(::Type<PageClanAttend>& type) {
    type.Field("textAttendToday", &PageClanAttend::textAttendToday)
        .Field("textAttendYesterday", &PageClanAttend::textAttendYesterday)
        .Field("textNextReward", &PageClanAttend::textNextReward)
        .Field("btnAttend", &PageClanAttend::btnAttend)
        .Field("btnReward", &PageClanAttend::btnReward)
        .Field("uibtnAttend", &PageClanAttend::uibtnAttend)
        .Field("uibtnReward", &PageClanAttend::uibtnReward)
        .Field("textBtnAttend", &PageClanAttend::textBtnAttend)
        .Field("textBtnReward", &PageClanAttend::textBtnReward)
        .Field("imgIconAttend", &PageClanAttend::imgIconAttend)
        .Field("imgIconReward", &PageClanAttend::imgIconReward)
        .Field("objCheckAttend", &PageClanAttend::objCheckAttend)
        .Field("objCheckReward", &PageClanAttend::objCheckReward)
        .Field("listRewards", &PageClanAttend::listRewards)
        .Operation("OnClickAttend", &PageClanAttend::OnClickAttend)
        .Operation("OnClickReceiveReward", &PageClanAttend::OnClickReceiveReward);
}

void PageClanAttend::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnChangeClanInfo.Add(this, &PageClanAttend::setAttendInfo);
    setAttendInfo();
    setRewardInfo();
}

void PageClanAttend::OnDispose() {
    BroadCaster::OnChangeClanInfo.RemoveOwner(this);
    Page::OnDispose();
}

// A step whose threshold equals the count is already reached, hence the strict comparison. With
// thresholds 5, 10 and 20, a count of 7 gives 10 - 7 = 3, and a count of 10 gives 20 - 10 = 10.
int PageClanAttend::NextRewardGap(uint8_t todayCount) {
    for (const auto& [threshold, step] : Steps())
        if (threshold > todayCount) return threshold - todayCount;
    return 0;
}

void PageClanAttend::setAttendInfo() {
    const std::string members =
        STR::Get("UI_0255", STR::Grouped(static_cast<int64_t>(AccountData::UsersMyClan().size())));
    textAttendToday->SetText(CountOf(AccountData::TodayAttendMyClan(), members));
    textAttendYesterday->SetText(CountOf(AccountData::YesterdayAttendMyClan(), members));

    const bool attended = AccountData::MyAttendOnClan();
    const bool taken = AccountData::MyAttendRewardOnClan();
    for (const auto& [image, behaviour, open] :
         {std::tuple{btnAttend, uibtnAttend, !attended}, std::tuple{btnReward, uibtnReward, !taken}}) {
        if (const Ref<Button> button = image->GetComponent<Button>()) button->SetEnabled(open);
        behaviour->SetEnabled(open);
    }
    ShowStep(btnAttend, textBtnAttend, imgIconAttend, objCheckAttend, attended);
    ShowStep(btnReward, textBtnReward, imgIconReward, objCheckReward, taken);

    // Past the last step the text keeps what it said.
    if (const int gap = NextRewardGap(AccountData::TodayAttendMyClan()); gap > 0)
        textNextReward->SetText(STR::Get("UI_0257", STR::Grouped(gap)));
}

void PageClanAttend::ShowStep(Ref<Image> button, Ref<Text> caption, Ref<RawImage> icon, Ref<SceneObject> check,
                              bool done) {
    button->SetColor(done ? doneButton : openButton);
    caption->SetColor(done ? doneCaption : Color::White);
    icon->SetColor(done ? doneCaption : Color::White);
    check->SetActive(done);
}

void PageClanAttend::setRewardInfo() {
    if (listRewards->GetDataCount() > 0) return;
    std::vector<UIEltClanAttendReward::Step> steps;
    // The loop binds by reference, so &step is an address inside the table. Binding a copy would
    // leave the rows with dangling pointers and break the comparison in
    // UIEltClanAttendReward::Set.
    for (const auto& [threshold, step] : Steps()) steps.emplace_back(threshold, &step);
    listRewards->Set(ListData(std::move(steps)));
}

void PageClanAttend::OnClickAttend() { ClanRequests::ClanAttend_REQ(); }

void PageClanAttend::OnClickReceiveReward() {
    // The order decides the message when both checks fail: UI_0752 wins.
    if (!AccountData::EnableAttendRewardDonateCGPOnClan()) return SystemMsg::Add("UI_0752");
    if (!AccountData::isEnableAttendReward()) return SystemMsg::Add("UI_0421");
    ClanRequests::ClanAttendRewardGet_REQ();
}

// A step's row

void UIEltClanAttendReward::Describe(::Type<UIEltClanAttendReward>& type) {
    type.Field("valide", &UIEltClanAttendReward::valide).Field("textAttend", &UIEltClanAttendReward::textAttend);
}

void UIEltClanAttendReward::OnCreate() {
    UIElt::OnCreate();
    // The order fixes the slot numbers: with both pairs in the template, Reward is slot 0 and
    // RewardEx is slot 1, matching the positions in m_listItemInfo.
    RegistRewardUI("");
    RegistRewardUI("Ex");
}

// A slot counts only if both its item and its name exist. The four vectors grow together, so one
// index serves them all, and the template's x and colour are stored before SetReward changes them.
void UIEltClanAttendReward::RegistRewardUI(const std::string& suffix) {
    const Ref<UIEltItemSlot> slot = Any::Child<UIEltItemSlot>(this, fmt::format("Reward{}", suffix), false);
    const Ref<Text> name = Any::Child<Text>(this, fmt::format("RewardName{}", suffix), false);
    if (!slot || !name) return;
    rewardItem.push_back(slot);
    rewardItemName.push_back(name);
    nameLeft.push_back(name->GetRect()->AnchoredPosition().x);
    nameColor.push_back(name->GetColor());
}

void UIEltClanAttendReward::SetObj(const ListItem& obj) {
    if (const Step* step = obj.TryAs<Step>()) info = step->second;
}

// Walks up the steps and keeps the last one within yesterday's count. With thresholds 5, 10 and
// 20, a count of 12 gives the step of 10, and a count of 4 gives null.
const VDictClanAttendInfo* UIEltClanAttendReward::getInfoByYesterdayAttend() {
    const VDictClanAttendInfo* earned = nullptr;
    for (const auto& [threshold, step] : Steps()) {
        if (threshold > AccountData::YesterdayAttendMyClan()) break;
        earned = &step;
    }
    return earned;
}

void UIEltClanAttendReward::Set() {
    if (!info) return;
    SetReward(0);
    SetReward(1);
    SetText(textAttend, STR::Get("UI_0261", STR::Grouped(info->m_byAttendCnt)));
    // Comparing addresses is enough, since info and the result both point into the same table.
    if (valide) valide->SetActive(getInfoByYesterdayAttend() == info);
}

void UIEltClanAttendReward::SetReward(size_t slot) {
    if (slot >= rewardItem.size()) return;
    const Ref<UIEltItemSlot> item = rewardItem[slot];
    const Ref<Text> name = rewardItemName[slot];
    // A reward is missing when the step lists fewer items than slots or when the item's type is 0;
    // both cases end as null.
    const VItemInfo* reward = slot < info->m_listItemInfo.size() && ToInt(info->m_listItemInfo[slot].m_eType()) != 0
                                  ? &info->m_listItemInfo[slot]
                                  : nullptr;
    const Vector2 at = name->GetRect()->AnchoredPosition();
    item->Owner()->SetActive(reward != nullptr);
    if (reward) {
        item->Bind(ListItem(*reward));
        item->SetIconColor(Color::White);
        name->Owner()->SetActive(true);
        // The row may have shown the text for no reward before, so colour and position are put
        // back from the template's values.
        name->SetColor(nameColor[slot]);
        name->SetText(Data::GetItemName(*reward, /*addColor*/ false, /*showDeltaVal*/ false));
        name->GetRect()->SetAnchoredPosition({nameLeft[slot], at.y});
        return;
    }
    // Without a reward, slot 0 keeps its name visible for the UI_0176 text, while the second slot
    // disappears entirely.
    name->Owner()->SetActive(slot == 0);
    if (slot != 0) return;
    name->SetText(STR::Get("UI_0176"));
    name->SetColor(noRewardName);
    // The shift starts from the stored x, not the current one, so setting the row again does not
    // move the name further: a stored x of 100 gives 60 each time.
    name->GetRect()->SetAnchoredPosition({nameLeft[slot] - noRewardShift, at.y});
}
