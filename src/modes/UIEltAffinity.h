#pragma once

#include "lists/UIElt.h"
#include "wire/AffinityRecords.h"

class UIEltItemSlot;
class UIGauge;
namespace Tolvenmark {
struct VDictAffinityRewardEltInfo;
struct VDictAffinityRewardInfo;
}  // namespace Tolvenmark

/// One character: portrait, step and points towards the next, or a lock until the character has been met.
class UIEltAffinity : public UIElt {
public:
    static constexpr Color BlueBar{0, 55 / 255.f, 144 / 255.f, 1}, BlueBarEnd{120 / 255.f, 210 / 255.f, 1, 1};
    static constexpr Color FullBar{1, 0, 0, 1}, FullBarEnd{1, 164 / 255.f, 0, 1};

    static void Describe(Type<UIEltAffinity>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    /// Refuses a character not yet met, and says how to meet them.
    bool SetSelect(bool isSelected) override;
    void RefreshInfo(int64_t uid);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void ShowBar(float rate, bool full);

    const Tolvenmark::VDictAffinityRewardInfo* infoDictGroup = nullptr;
    bool showGaugeNum = true;
    Ref<Text> textLevel, textAffinityValue;
    Ref<SceneObject> rtLock;
    Ref<UIGauge> progress;
};

/// One condition of a step: so many of a present, or another character at a step.
class UIEltAffinityReqSlot : public UIElt {
public:
    int64_t GetID() const override { return GetIdx(); }
    void SetObj(const ListItem& obj) override { info = obj.As<Tolvenmark::VAffinityStepRequireInfo>(); }
    void Set() override;

private:
    void OnCreate() override;

    Tolvenmark::VAffinityStepRequireInfo info;
    Ref<RawImage> iconAffinity;
    Ref<Text> textAffinityStep;
};

/// What one step of a character pays: up to two items, one of which may be a lasting stat. Greyed once passed.
class UIEltAffinityReward : public UIElt {
public:
    /// The character and the step, as the list holds them.
    struct StepOf {
        int16_t npcID = 0;
        const Tolvenmark::VDictAffinityRewardEltInfo* step = nullptr;
    };

    static void Describe(Type<UIEltAffinityReward>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void SetReward(int idx);

private:
    void OnCreate() override;
    void RegistRewardUI(const std::string& addName);

    const Tolvenmark::VDictAffinityRewardEltInfo* dictReward = nullptr;
    std::shared_ptr<Tolvenmark::VAffinityCharacterInfo> info;
    Ref<Text> textStep;
    Ref<SceneObject> objEnableLoop;
    int16_t idCharacter = 0;
    std::vector<Ref<UIEltItemSlot>> rewardItem;
    std::vector<Ref<Text>> rewardItemName;
    std::vector<std::shared_ptr<Tolvenmark::VItemInfo>> rewardItemsInfo;
    /// Where the first name stands in the template, from which an empty step moves it.
    Vector2 firstNamePosition;
    Vector2 firstNameSize;  ///< The template's, before a lone first name widens.
};
