#pragma once

#include "lists/UIElt.h"
#include "wire/Forward.h"

namespace Tolvenmark {
struct VDictPartInfo;
}

class Image;
class Inventory;

/// The cell of a part or a racer chip: its icon and level, and whether a car carries it.
class UIEltPartInfo : public UIElt {
public:
    using UIElt::CustomCulling;

    static void Describe(Type<UIEltPartInfo>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    bool SetSelect(bool isSelected) override {
        return SetSelectMultiSelect(isSelected) && UIElt::SetSelect(isSelected);
    }
    /// Whether it may be used up in an upgrade.
    bool GetMultiSelectModeEnable(bool showMsg) override;
    void CustomCulling(bool show) override;

    /// Marks a slot that has not been opened.
    void ShowExpand(bool show);
    /// Follows the account's changes to items of the kind that it shows now.
    void RegistDelegate();

private:
    void OnCreate() override;
    void OnBegin() override;

    void UnregistDelegate();
    void SetInfo(int64_t uid);
    void RefreshColor();
    void RefreshSubSelect(int64_t carUID);
    void LevelUp(int64_t uid);
    bool IsEquipped() const;

    bool isPart = true;
    const Tolvenmark::VDictPartInfo* dict = nullptr;
    std::shared_ptr<const Tolvenmark::VPartBaseInfo> info;
    Ref<RawImage> equipped;
    Ref<SceneObject> expand;
    Color oriColor;
    Ref<SceneObject> effLevelUp;
};

/// One of the six slots of the garage's car: the racer chip's (0) or a part's. It is locked, empty or filled, and flies
/// to the front, with its parent, while parts are being chosen.
class UIEltPartEquipSlot : public UIEltBase {
public:
    void Init(Ref<Inventory> inventory, bool holdsPart, uint8_t index);
    void Set(int64_t car);
    void OnChangeSelected(int64_t selectedUID, bool selectedIsPart);
    void SetFrameAlpha(float alpha);
    void OnSelect() override;
    void Front(Vector3 pos);
    void Back();

private:
    void OnCreate() override;
    void OnBegin() override;

    bool IsOpen() const;
    void SetCar(int64_t uid);
    void SetPart(int64_t uid);
    /// Notes what is shown, and glints at the front when that has changed.
    void Remember(std::shared_ptr<const Tolvenmark::VPartBaseInfo> part, const Tolvenmark::VDictPartInfo* row);
    void ExpandPartSlot() const;
    void TweenAnim(Vector3 pos, float slotAlpha, float scale, bool reverseDelay);

    Ref<Inventory> inven;
    bool isPart = true;
    uint8_t equipIdx = 0;
    int64_t carUID = -1, partUID = -1;
    Ref<Image> slot;
    Ref<SceneObject> selected, outline, expand;
    Vector3 oriPos;
    float oriAlpha = 1, oriScale = 1;
    bool front = false;
    std::shared_ptr<const Tolvenmark::VPartBaseInfo> lastInfo;
    const Tolvenmark::VDictPartInfo* lastDict = nullptr;
};
