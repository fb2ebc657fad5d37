#pragma once

#include "data/TableEnums.h"
#include "lobby/garage/InvenSlidePanel.h"

class Text;
class UIEltCarInfo;
class UIEltMoneyInfo;
class UIEltTalkBalloon;

/// The slide-in panel of the two ways of merging cars. In evolution mode a material of the same grade may lift the car
/// to the next grade, with the chance shown; in over-limit mode one of the same model raises its over-limit, with the
/// expected gain, the best outcome and the price shown. The garage sends the request.
class CarEvolutionPanel : public InvenSlidePanel {
public:
    /// The size of the two ends of a gain line.
    static constexpr int BIG_FONT_SIZE = 34;
    static constexpr int CHANCE_SIZE = 22, BONUS_SIZE = 20;
    static constexpr float CHOICE_VOLUME = 1;

    static void Describe(::Type<CarEvolutionPanel>& type);

    /// The mode of the next opening, which the garage sets first.
    static inline bool isEvolutionMode = true;

    /// "B  --[60%]->  B+": the grade, the chance, the grade above.
    static std::string GetEvolutionDesc(float prob, Tolvenmark::ECarGrade curGrade);
    /// "+2  --[100%]->  +3  --[30%]->  +4": the certain levels of an expected gain, then the chance of one more.
    static std::string GetUpgradeDesc(float prob, int16_t curLv);
    /// Whether an expected gain goes a step past its whole levels, by at least 1 %.
    static bool IsOverflow(float prob);

    void Show() override;
    void RefreshMultiSelect(const UIList::IDList& selectedList, bool callForInit) override;
    void SetEvolProbInfo();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void ShowEvolution(const Tolvenmark::VCarInfo& material);
    void ShowOverlimit(const Tolvenmark::VCarInfo& material);
    Ref<SceneObject> ModeButton() const { return isEvolutionMode ? btnEvolution : btnOverlimit; }

    Ref<UIEltMoneyInfo> priceInfo;
    Ref<SceneObject> btnEvolution, btnOverlimit;
    Ref<UIEltCarInfo> mainSlot, matSlot, resultSlot;
    Ref<SceneObject> questionMark;
    Ref<Text> successDesc, probDesc;
    Ref<UIEltTalkBalloon> talkBalloon;
    std::string evolProbInfo;
};
