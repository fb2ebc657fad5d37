#pragma once

#include "lists/PopupWindow.h"
#include "lists/UIElt.h"

class TextFit;
class UIEltAffinity;
class UIList;
namespace Tolvenmark {
struct VAffinityPresentInfo;
struct VDictAffinityPresentInfo;
struct VDictNpcInfo;
}  // namespace Tolvenmark

/// One kind of present, with how many the player holds.
class UIEltPresentInfo : public UIElt {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    void refreshItem(int64_t uid);

private:
    void OnBegin() override;
    void OnDispose() override;

    const Tolvenmark::VDictAffinityPresentInfo* infoDict = nullptr;
    std::shared_ptr<Tolvenmark::VAffinityPresentInfo> info;
};

/// The presents for one character: buy them with blue, and give them one at a time for the affinity they bring.
class NpcPresent : public PopupWindow {
public:
    /// The most that one purchase may bring.
    static constexpr int MAX_COUNT_PRESENT = 99;

    static void Describe(Type<NpcPresent>& type);
    /// Whether blue enough for that many is held; says so when it is not.
    static bool CanAfford(int count, int16_t price);
    /// How many more of that present the player may buy at once.
    static int MostToBuy(int held);

    void Set(int64_t idNpc);
    void SelectItem(int64_t uid);
    void ChangeAffinity(int64_t id);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnClickPresent();
    void OnClickBuyNow();
    void Purchase();
    int Held() const;

    Ref<UIList> listPresentItems;
    Ref<UIEltPresentInfo> presentInfo;
    Ref<UIEltAffinity> npcInfo;
    Ref<TextFit> textSelTitle;
    Ref<Text> textIncrease;
    Ref<SceneObject> btnPresent, btnBuy;
    uint8_t selNpcID = 0;
    std::shared_ptr<Tolvenmark::VAffinityPresentInfo> selPresentInfo;
    const Tolvenmark::VDictAffinityPresentInfo* selPresentInfoDict = nullptr;
};

/// A character's name, age, nationality, team and story so far.
class NpcProfileInfo : public Component {
public:
    static void Describe(Type<NpcProfileInfo>& type);
    void Set(const Tolvenmark::VDictNpcInfo& infoDict);

private:
    Ref<Text> textName, textAge, textNationaility, textAffiliation;
    Ref<TextFit> textDesc;
};
