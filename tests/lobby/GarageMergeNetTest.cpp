#include "account/AccountDataCar.h"
#include "account/AccountDataOwned.h"
#include "engine/core/Time.h"
#include "lobby/GarageFixture.h"
#include "lobby/PageMain.h"
#include "lobby/garage/CarModelViewer.h"
#include "lobby/garage/PartUpgradePanel.h"
#include "ui/PageMsgBox.h"

namespace {

/// The garage's result effects over a real exchange with the stand-in.
class NetGarageMerges : public NetGarage {
protected:
    static bool TouchesOn() { return Page::Obj<PageMain>()->raycaster.enabled(); }
    Ref<SceneObject> ViewerRoot() const { return garage->GetModelViewer()->rotateRoot; }

    /// Over-limits the selected car with another of its model, and waits for the reply to be handled.
    void OverLimit(int64_t car, int64_t material) {
        garage->OnSelectCar(car);
        Settle();
        garage->ShowCarOverlimitPanel();
        Settle();
        Cars()->SelectElt(material);
        garage->CarOverlimit();
        AwaitAnswer(Tolvenmark::EEventID::eCarOverLimit_REQ);
        Step();
    }
};

TEST_F(NetGarageMerges, HoldTheLobbysTouchesOnRealTimeForTheWholeEffectAndHandThemBack) {
    Seed("car 10 A 0 1");
    Seed("car 10 A");
    Seed("upgrade-points 10000");
    Enter();
    const IDs cars = CarsOfGrade(Tolvenmark::ECarGrade::A);
    ASSERT_EQ(cars.size(), 2u);
    const int64_t target = AccountData::GetCar(cars[0])->m_byOverLimitCnt == 1 ? cars[0] : cars[1];
    OverLimit(target, target == cars[0] ? cars[1] : cars[0]);
    Time::SetScale(0);  // the effect keeps its pace whatever the game's time does
    Step(2);
    ASSERT_TRUE(ViewerRoot()->Find("GlowGroup"));
    EXPECT_FALSE(TouchesOn());

    Page::Obj<PageMain>()->raycaster.SetRaycaster(true);  // as something else might, halfway
    StepSeconds(1.5f);
    EXPECT_FALSE(TouchesOn());
    EXPECT_TRUE(ViewerRoot()->Find("GlowGroup"));
    StepSeconds(1.6f);
    Time::SetScale(1);
    EXPECT_FALSE(ViewerRoot()->Find("GlowGroup"));
    const Ref<SceneObject> effect = ViewerRoot()->Find("Effect");
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->ActiveSelf());
    ASSERT_TRUE(Page::Obj<PageMsgBox>());
    PageMgr::Remove<PageMsgBox>();
    Settle();
    EXPECT_TRUE(TouchesOn());

    // The effect's instance outlives a change of car.
    garage->OnSelectCar(AccountData::CarList().front()->m_nUID == target ? AccountData::CarList().back()->m_nUID
                                                                         : AccountData::CarList().front()->m_nUID);
    Settle();
    EXPECT_TRUE(ViewerRoot()->Find("Effect"));
}

TEST_F(NetGarageMerges, HandTheTouchesBackWhenTheEvolvedCarIsNotThere) {
    Enter();
    garage->CarEvolutionSelectCar(/*a car the account lacks*/ 987'654);  // which turns the touches off first
    EXPECT_TRUE(TouchesOn());
    Settle();
    EXPECT_TRUE(TouchesOn());
    EXPECT_FALSE(Page::Obj<PageMsgBox>());
}

TEST_F(NetGarageMerges, TheUpgradePanelShowsTheOutcomeOverThePartAndClearsItAway) {
    Seed("part 1 2");
    Seed("part 1 1");
    Enter();
    inventory->OnSelectTab(EInvenType::Part);
    Settle();
    garage->ShowPartUpgradePanel();
    Settle();
    const Ref<PartUpgradePanel> panel = PartUpgradePanel::single;
    ASSERT_TRUE(panel && panel->IsShow());
    const Ref<SceneObject> slot = panel->Owner()->Find("PartSlot/Slot");
    for (const bool success : {false, true}) {
        panel->UpgradeEffect(success);
        EXPECT_TRUE(slot->Find(success ? "EffSuccess" : "EffFail")) << success;
        StepSeconds(1.5f);  // longer than any of its particles live
        EXPECT_FALSE(slot->Find(success ? "EffSuccess" : "EffFail")) << success;
    }
}

}  // namespace
