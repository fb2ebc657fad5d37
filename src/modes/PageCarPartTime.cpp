/*
 * Runs the page on which one car is sent to work for a number of hours and earns gold. Set is the
 * centre: OnBegin and each broadcast change of the job's state lead to it, and it fills the texts,
 * restarts ShowState and puts a car in the slot. SetReward works out the pay for the slot, the
 * selector's preview and the confirmation box alike. Starting, cancelling and collecting are only
 * requested here; the page redraws when the changed state is broadcast.
 */
#include "modes/PageCarPartTime.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/DictNpc.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "lobby/garage/CarSelector.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "net/PartTimeRequests.h"
#include "story/UIPortrait.h"
#include "story/UIPortraitSkeletonCreator.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageCarPartTime, Page);

namespace {

using State = ECarPartTimeState;

constexpr int SecondsPerHour = 3600;

std::string Plus(int32_t gold) { return fmt::format("+{0}", Data::GetValueMoney(EItemType::Gold, gold)); }

}  // namespace

void PageCarPartTime::Describe(::Type<PageCarPartTime>& type) {
    type.Operation("OnStartPartTime", &PageCarPartTime::OnStartPartTime)
        .Operation("OnComplete", &PageCarPartTime::OnComplete)
        .Operation("OnCancel", &PageCarPartTime::OnCancel)
        .Operation("OpenCarSelector", &PageCarPartTime::OpenCarSelector);
}

// The widgets are found by their path below the page, so moving or renaming a node in the layout
// means changing its path here. OnBegin already uses the portrait creator found here.
void PageCarPartTime::OnCreate() {
    Page::OnCreate();
    talkBalloon = Any::Child<UIEltTalkBalloon>(this, "Board/TalkBalloon");
    spineCreator = Any::Child<UIPortraitSkeletonCreator>(this, "Board/Npc");
    time = Any::Child<Text>(this, "Board/InfoPart/Time");
    bonusStat = Any::Child<Text>(this, "Board/InfoPart/BonusStat/Text");
    bonusCarList = Any::Child<UIList>(this, "Board/InfoPart/BonusCar/CarList");
    rewardBase = Any::Child<Text>(this, "Board/Detail/Base/Val");
    rewardSum = Any::Child<Text>(this, "Board/Detail/Sum/Val");
    statBonusType = Any::Child<Text>(this, "Board/Detail/StatBonus/Desc");
    rewardStatBonus = Any::Child<Text>(this, "Board/Detail/StatBonus/Val");
    rewardCarBonus = Any::Child<Text>(this, "Board/Detail/CarBonus/Val");
    totalReward = Any::Child<UIEltMoneyInfo>(this, "Board/Reward");
    carSlot = Any::Child<UIEltCarInfo>(this, "Board/CarSlot");
    carSelector = Any::Child<CarSelector>(this, "Board/CarSelector");
    carSelectorReward = Any::Child<UIEltMoneyInfo>(this, "Board/CarSelector/Reward");
    btnStart = Any::Child<UIButton>(this, "Board/ButtonPart/BtnStart");
    btnReward = Any::Child<UIButton>(this, "Board/ButtonPart/BtnReward");
    btnCancel = Any::Child<UIButton>(this, "Board/ButtonPart/BtnCancel");
    objProgress = Any::Child(this, "Board/ButtonPart/Progress");
    progressText = Any::Child<TextFit>(this, "Board/ButtonPart/Progress/Text");
    progressGauge = Any::Child<UIGauge>(this, "Board/ButtonPart/Progress/Gauge");
    infoPart = Any::Child(this, "Board/InfoPart");
    carPart = Any::Child(this, "Board/CarPart");
}

void PageCarPartTime::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnChangePartTimeState.Add(this, &PageCarPartTime::Set);
    // The portrait may be missing; this test and the one in Set let the page work without it.
    npc = spineCreator->GetCreatedUIPortraitAnim(0);
    if (npc) {
        npc->SetHeight(spineCreator->GetRect()->Height());
        npc->SetImgColor(Color::White);
    }
    Set();
}

// The broadcast list is static and can outlast the page, so the handler has to be removed here.
void PageCarPartTime::OnDispose() {
    BroadCaster::OnChangePartTimeState.RemoveOwner(this);
    Page::OnDispose();
}

void PageCarPartTime::Set() {
    // This pointer is kept for SetReward, which pays 0 while it is null. An unknown job id is
    // logged and the rest of the page is left as it was.
    info = Data::CarPartTime().GetCarPartTimeInfo(AccountData::PartTimeID());
    if (!info) return Log::Error("The part-time job {} is not in its table", AccountData::PartTimeID());
    if (const VDictNpcInfo* giver = Data::Npcs().GetNpc(info->m_sNpcID); giver && npc) npc->SetImage(giver->m_strIcon);
    time->SetText(STR::Get("UI_0426", std::to_string(Data::Static().m_nPartTimeHour)));
    // In the words the car cards use for the stat, in the player's language.
    const std::string stat = Data::GetBaseStatName(static_cast<ECarBaseStatType>(info->m_byBonusRewardType));
    bonusStat->SetText(STR::ORANGE(stat));
    statBonusType->SetText(STR::Get("UI_0431", stat));
    bonusCarList->Set(Data::Car().GetSpecialCarList(info->m_sPartTimeID));
    rewardBase->SetText(Data::GetValueMoney(EItemType::Gold, Data::Static().m_nPartTimeBaseGold));
    // Ends the countdown of an earlier Set, so that two never write to the gauge together. It must
    // come before Start, or it would stop the new routine as well.
    StopAllRoutines();
    Start(ShowState());

    switch (AccountData::PartTimeState()) {
        case State::eReady: {
            talkBalloon->Show(info->m_strDescReady.Text());
            const RecordList<VCarInfo> cars = AccountData::GetSortedCarListForPartTime();
            // Proposes the first car of the sorted list; -1 stands for having no car to send.
            return SetCar(cars.empty() ? -1 : cars.front()->m_nUID);
        }
        case State::ePartTime: {
            const auto away = AccountData::GetCar(AccountData::PartTimeCarUID());
            const RowList<VDictCarInfo> special = Data::Car().GetSpecialCarList(info->m_sPartTimeID);
            // The comparison is by m_sID, not by the car's own uid, so any car sharing that id
            // with a listed row gets the bonus talk. If the car isn't found, the test is false and
            // the normal talk is shown.
            const bool isSpecial = away && std::ranges::any_of(special, [&](const VDictCarInfo* row) {
                                       return row->m_sID == away->m_sID;
                                   });
            talkBalloon->Show((isSpecial ? info->m_strDescBonus : info->m_strDescNormal).Text());
            return SetCar(AccountData::PartTimeCarUID());
        }
        case State::eComplete:
            talkBalloon->Show(info->m_strDescComplete.Text());
            return SetCar(AccountData::PartTimeCarUID());
    }
}

// The uid is stored even when no such car exists. With -1 the slot's card and reward aren't
// redrawn, and OnStartPartTime then finds no car and does nothing.
void PageCarPartTime::SetCar(int64_t uid) {
    slotCarUID = uid;
    const auto car = AccountData::GetCar(uid);
    if (!car) return;
    carSlot->Bind(car);
    carSlot->SetButtonEnable(false);
    // The flag is false just for the car that is on the job, which sets its card apart from that
    // of a car merely proposed.
    UIEnablerText::Set(carSlot->Owner(), uid != AccountData::PartTimeCarUID(), "JOB", /*exceptButton*/ true);
    SetReward(totalReward, uid, /*refreshUI*/ true);
}

// Returns the pay and draws only what is asked for: moneyInfo may be null, and refreshUI controls
// the detail lines. A missing car or job gives 0 gold and draws nothing, so the widgets keep their
// previous values.
VItemInfo PageCarPartTime::SetReward(Ref<UIEltMoneyInfo> moneyInfo, int64_t uid, bool refreshUI) {
    const auto car = AccountData::GetCar(uid);
    if (!car || !info) return VItemInfo(EItemType::Gold, -1, 0);
    const PartTimePay pay = PartTimePay::Of(*car, *info, Data::Car().GetCarInfo(car->m_sID));
    if (refreshUI) {
        rewardSum->SetText(Plus(pay.upgradeGold));
        rewardStatBonus->SetText(Plus(pay.bonusGold));
        // A rate of 2 reads "X2"; a rate of 1 adds nothing and is shown as a dash.
        rewardCarBonus->SetText(pay.rate > 1 ? fmt::format("X{0}", pay.rate) : " - ");
    }
    const VItemInfo gold(EItemType::Gold, -1, pay.total);
    if (moneyInfo) moneyInfo->Set(gold);
    return gold;
}

// Each state shows one of the three buttons: start when ready, cancel with the progress bar while
// the car is away, reward when complete. The job's terms and the car part are enabled only when
// ready.
void PageCarPartTime::RefreshState_() {
    const State state = AccountData::PartTimeState();
    btnStart->Owner()->SetActive(state == State::eReady);
    btnReward->Owner()->SetActive(state == State::eComplete);
    btnCancel->Owner()->SetActive(state == State::ePartTime);
    objProgress->SetActive(state == State::ePartTime);
    UIEnabler::Set(infoPart, state == State::eReady);
    UIEnabler::Set(carPart, state == State::eReady);
}

Routine PageCarPartTime::ShowState() {
    // The favourite cars are greyed with the rest of the job's terms, so they must be in first.
    co_await Until([this] { return bonusCarList->GetBuildIndex() >= bonusCarList->GetDataCount(); });
    RefreshState_();
    if (AccountData::PartTimeState() == State::ePartTime) {
        const auto total = static_cast<float>(Data::Static().m_nPartTimeHour * SecondsPerHour);
        // Starting at 1 makes the body run at least once, even if the time is already up. With 8
        // hours in total, 28800 seconds, and 7200 left, the gauge stands at 0.75. A remainder
        // below 0 is drawn as 0, so the last pass shows a full gauge before the loop ends.
        for (int left = 1; left >= 1;) {
            left = RemainTime::Get(RemainTime::Type::PartTimeRemain);
            progressGauge->Set(1 - static_cast<float>(std::max(left, 0)) / total);
            progressText->SetText(STR::TIME_HHMMSS(std::max(left, 0)));
            co_await RealSeconds(1);
        }
    }
    // Reads the state afresh, since it may have changed during the countdown. In the other states
    // this simply repeats the first call.
    RefreshState_();
}

// The selector gets two callbacks: ChangeCar only previews the pay inside the selector, while
// SelectCar puts the car in the slot and closes it.
void PageCarPartTime::OpenCarSelector() {
    carSelector->Set(
        AccountData::GetSortedCarListForPartTime(), slotCarUID, [this](int64_t uid) { ChangeCar(uid); },
        [this](int64_t uid) { SelectCar(uid); });
}

void PageCarPartTime::ChangeCar(int64_t uid) { SetReward(carSelectorReward, uid, /*refreshUI*/ false); }

void PageCarPartTime::SelectCar(int64_t uid) {
    SetCar(uid);
    carSelector->Close();
}

void PageCarPartTime::OnStartPartTime() {
    const auto car = AccountData::GetCar(slotCarUID);
    if (!car) return;
    // Computes the pay for the question alone; with no widget and no refresh, nothing on the page
    // changes.
    const VItemInfo pay = SetReward(nullptr, slotCarUID, /*refreshUI*/ false);
    const std::string name = Data::GetItemName(VItemInfo(EItemType::Car, car->m_sID, 1), /*addColor*/ false,
                                               /*showDeltaVal*/ false);
    // The callback holds its own copy of the uid, so a yes applies to the car named in the
    // question even if the slot changes while the box is open.
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0164", STR::Get("UI_0437", name, std::to_string(Data::Static().m_nPartTimeHour)), &pay, /*gain*/ true,
        [carUID = slotCarUID] { StartPartTime(carUID); }, {}, /*important*/ false);
}

void PageCarPartTime::StartPartTime(int64_t carUID) {
    // The player must keep a minimum number of cars: with a minimum of 5, owning 5 is refused and
    // owning 6 goes through. A refusal closes the question first and then gives the reason.
    if (std::ssize(AccountData::CarList()) <= AccountData::LastMinimumCarCount()) {
        PageMgr::Remove<PageMsgBox>();
        return SystemMsg::Add("UI_0405");
    }
    PartTimeRequests::CarPartTime_REQ(carUID);
}

void PageCarPartTime::OnComplete() { PartTimeRequests::CarPartTimeRewardReceipt_REQ(); }

void PageCarPartTime::OnCancel() {
    PageMgr::Add<PageMsgBox>()->SetYesNo("UI_0164", STR::Get("UI_0438"), [] {
        // The time is checked when the player answers, not when the question opens, because the
        // job can finish in between. With time left the cancel is requested; at 0 or less a
        // message is shown and the box is closed.
        if (RemainTime::Get(RemainTime::Type::PartTimeRemain) > 0) return PartTimeRequests::CarPartTimeCancel_REQ();
        SystemMsg::Add("UI_0442");
        PageMgr::Remove<PageMsgBox>();
    });
}
