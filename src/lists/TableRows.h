#pragma once

#include "lists/UIListSlideManager.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
struct VAchieveInfo;
struct VDictAchieveInfo;
struct VDictCGPInfo;
struct VDictChargeInfo;
}  // namespace Tolvenmark

// Rows for the lines of design tables. Unless said otherwise, an item is a pointer to the const line.

/// An offer of premium currency for real money.
class UIEltChargeBlue : public UIElt {
public:
    static void Describe(Type<UIEltChargeBlue>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override { info = obj.As<const Tolvenmark::VDictChargeInfo*>(); }
    void Set() override;
    /// Empty without a bonus.
    std::string getBonusText() const;

private:
    const Tolvenmark::VDictChargeInfo* info = nullptr;
    Ref<Text> textBonus;
};

/// A full tank of one kind of fuel. Its item is the `EItemType`.
class UIEltChargeFuel : public UIElt {
public:
    int64_t GetID() const override { return ToInt(type); }
    void SetObj(const ListItem& obj) override { type = obj.As<Tolvenmark::EItemType>(); }
    void Set() override;

private:
    Tolvenmark::EItemType type{};
};

/// A level of the clan grand prix, locked until the clan is high enough.
class UIEltCGPLevel : public UIElt {
public:
    static void Describe(Type<UIEltCGPLevel>& type);

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override { info = obj.As<const Tolvenmark::VDictCGPInfo*>(); }
    void Set() override;
    void OnClickReqOpen();
    void OnOpenLimitClanLv();

private:
    bool IsUnlocked() const;

    const Tolvenmark::VDictCGPInfo* info = nullptr;
    Ref<Text> textLv, textTargetPoint;
    Ref<UIButton> btnReqOpen;
    Ref<SceneObject> objIcon, objLock;
};

/// An achievement, the player's or the clan's, with the progress made on it.
class UIEltBaseAchievement : public UIEltSlide {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override { infoDict = obj.As<const Tolvenmark::VDictAchieveInfo*>(); }
    void Set() override { setDictInfo(); }

    bool isComplete() const;
    const std::shared_ptr<Tolvenmark::VAchieveInfo>& GetInfo() const { return info; }
    const Tolvenmark::VDictAchieveInfo* GetDictInfo() const { return infoDict; }
    bool IsFinishedAchieve() const { return isFinishAchieve; }

    /// The achievement table that this row belongs to.
    virtual std::vector<const Tolvenmark::VDictAchieveInfo*> getDict() const = 0;
    virtual void OnClickState() = 0;

protected:
    void OnCreate() override;
    /// Finds `info` and `isFinishAchieve` for `infoDict`.
    virtual void setDictInfo() = 0;

    std::shared_ptr<Tolvenmark::VAchieveInfo> info;
    const Tolvenmark::VDictAchieveInfo* infoDict = nullptr;
    Ref<Text> textTitle, textState;
    bool isFinishAchieve = false;
};
