/*
 * Prepares the upgrade of the selected part or chip and forecasts its result. Show checks the
 * target and sets the candidates and the pick limit before the base class slides the panel in.
 * RefreshMultiSelect then recomputes count, cost and expected gain from the current pick, and
 * UpgradeEffect plays the outcome when the reply handler calls it through the shared pointer.
 */
#include "lobby/garage/PartUpgradePanel.h"

#include <cmath>

#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "data/Data.h"
#include "data/DictPart.h"
#include "data/GarageOdds.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/CarEvolutionPanel.h"
#include "lobby/garage/Inventory.h"
#include "lobby/garage/UIEltPartInfo.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIEffect.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PartUpgradePanel, InvenSlidePanel);

namespace {

constexpr int ChanceSize = 40, ChanceSizeStep = 5, ChanceDigits = 3;

// Ids whose record is gone are skipped, so the result can be shorter than the pick.
std::vector<int16_t> LevelsOf(const UIList::IDList& uids, bool isPart) {
    std::vector<int16_t> levels;
    for (const int64_t uid : uids)
        if (const auto item = AccountData::GetPartBase(uid, isPart)) levels.push_back(item->m_sUpgLv);
    return levels;
}

}  // namespace

void PartUpgradePanel::Describe(::Type<PartUpgradePanel>& type) {
    type.Field("templateSuccess", &PartUpgradePanel::templateSuccess)
        .Field("templateFail", &PartUpgradePanel::templateFail)
        .Field("count", &PartUpgradePanel::count)
        .Field("price", &PartUpgradePanel::price)
        .Field("successProb", &PartUpgradePanel::successProb)
        .Field("btnUpgrade", &PartUpgradePanel::btnUpgrade)
        .Field("talkBalloon", &PartUpgradePanel::talkBalloon)
        .Field("btnAutoUpgrade", &PartUpgradePanel::btnAutoUpgrade);
}

int PartUpgradePanel::ChanceTextSize(float prob) {
    // Adding 1 keeps 0 out of the logarithm and counts exact powers of ten correctly; prob must
    // not be negative. A prob of 1 gives log10(101), so 3 digits and size 40, while 10 gives
    // log10(1001), so 4 digits and size 35.
    const int digits = static_cast<int>(std::ceil(std::log10(prob * 100 + 1)));
    return ChanceSize - ChanceSizeStep * std::max(0, digits - ChanceDigits);
}

void PartUpgradePanel::OnCreate() {
    InvenSlidePanel::OnCreate();
    single = this;
    partSlot = Any::Child<UIEltPartInfo>(this, "PartSlot/Slot");
    partSlot->SetButtonEnable(false);
    partSlot->SetAlpha(0);  // the slot shows only the part's icon and level
    if (btnAutoUpgrade) btnAutoUpgrade->Owner()->SetActive(false);
}

void PartUpgradePanel::OnDispose() {
    if (single.Get() == this) single = nullptr;
}

void PartUpgradePanel::Show() {
    // Fixed here for as long as the panel is up, so later refreshes read the same kind of record.
    isPart = inven->IsPartTab();
    const auto target = AccountData::GetPartBase(inven->GetCurSelectedID(), isPart);
    // The check tells the player the reason itself, and the panel stays down.
    if (!target || !AccountData::CheckPartUpgrade(target->m_nUID, isPart, /*showMsg*/ true)) return;
    SetDesc(STR::Get("UI_0054", Inventory::GetInvenTypeName(isPart)));
    partSlot->Bind(ListItem(target));
    partSlot->RegistDelegate();
    maxSelectCount = MAX_MATERIALS;
    *listShowID = AccountData::GetPartList(target->m_byPartType, isPart);
    InvenSlidePanel::Show();
}

void PartUpgradePanel::RefreshMultiSelect(const UIList::IDList& selectedList, bool) {
    const auto target = AccountData::GetPartBase(inven->GetCurSelectedID(), isPart);
    if (!target) return;
    const int picked = static_cast<int>(selectedList.size());
    // At the top level there is no row for the next one, so the button is disabled and the gain
    // shown is 0.
    const bool hasNext = Data::Part().GetPartLvInfo(static_cast<int16_t>(target->m_sUpgLv + 1), isPart) != nullptr;
    UIEnabler::Set(btnUpgrade, hasNext && picked > 0, /*exceptButton*/ false);
    count->SetText(
        fmt::format("{} / {}", STR::ORANGE(STR::SIZE(STR::Grouped(picked), COUNT_SIZE)), STR::Grouped(maxSelectCount)));

    const std::vector<int16_t> levels = LevelsOf(selectedList, isPart);
    const int32_t gold = GarageOdds::PartUpgradeGold(isPart, target->m_sUpgLv, levels);
    // This is an expected number of levels and not a chance, so it may pass 1.
    const float prob =
        hasNext ? GarageOdds::ExpectedLevelGain(isPart, target->m_sUpgLv, GarageOdds::PartMaterialValue(isPart, levels))
                : 0;
    price->Set(EItemType::Gold, gold, -1, /*showPlus*/ false, /*black*/ true);
    successProb->SetFontSize(static_cast<float>(ChanceTextSize(prob)));
    successProb->SetText(STR::Percent(prob));
    // The balloon speaks up only when more than one level is expected.
    if (prob > 1)
        talkBalloon->Show(CarEvolutionPanel::GetUpgradeDesc(prob, target->m_sUpgLv));
    else
        talkBalloon->Hide(/*immediately*/ false);
}

void PartUpgradePanel::UpgradeEffect(bool success) {
    const Ref<SceneObject> source = success ? templateSuccess : templateFail;
    const std::string sound = success ? "inforcesuccess" : "Inforcefail";
    // Without a template the result is still heard.
    if (!source) return void(Audio::Play(sound, RESULT_VOLUME));
    // The burst removes itself once its particles have died out.
    UIEffect::Create(partSlot->Owner(), source, sound, RESULT_VOLUME);
    // Once renamed, a burst that is still playing is not mistaken for the next one by this lookup.
    if (const Ref<SceneObject> effect = partSlot->Owner()->Find("Effect"))
        effect->SetName(success ? "EffSuccess" : "EffFail");
}
