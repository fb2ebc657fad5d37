#pragma once

#include "data/TableEnums.h"
#include "lists/UIElt.h"
#include "wire/Forward.h"

namespace Tolvenmark {
struct VDictCarGradeInfo;
struct VDictCarInfo;
}  // namespace Tolvenmark

class CarAbilitySet;
class UIEltPartInfo;
class UIGauge;

/// The cell of an owned car in lists and slots. It keeps itself current, and knows when the car may not be picked and
/// why.
class UIEltCarInfo : public UIElt {
public:
    using UIElt::CustomCulling;

    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    bool SetSelect(bool isSelected) override;
    bool GetMultiSelectModeEnable(bool showMsg) override;
    void CustomCulling(bool show) override;
    std::optional<TooltipInfo> GetTooltipInfo() override;

    /// Stands for any car of that grade, as the outcome of an evolution.
    void SetGrade(Tolvenmark::ECarGrade carGrade);
    void RollbackIconTransform();

private:
    void OnCreate() override;
    void OnBegin() override;

    void SetInfo(int64_t uid);
    void SetPartTime(int64_t uid);
    void SetTutorialTags();
    int32_t MaxUpgrade() const;
    /// Each gives the finished message, or nothing when the car passes.
    std::string GradeRefusal() const;
    std::string MaterialRefusal() const;
    bool IsLastCarToSell() const;

    const Tolvenmark::VDictCarInfo* dict = nullptr;
    const Tolvenmark::VDictCarGradeInfo* gradeInfo = nullptr;
    std::shared_ptr<const Tolvenmark::VCarInfo> info;
    Ref<RawImage> grade;
    Ref<UIGauge> upgrade;
    Ref<Graphic> upgradeFill;
    Ref<RectTransform> protect;
    Vector2 oriPos;
    Vector3 oriScale;
};

/// The card that shows one owned car in full.
class CarInfo : public Component {
public:
    void Set(int64_t uid);

private:
    void OnCreate() override;

    Ref<UIEltCarInfo> carImage;
    Ref<RawImage> carGrade;
    Ref<Text> carName;
    Ref<CarAbilitySet> carAbilitySet;
    std::vector<Ref<UIEltPartInfo>> carPartList;  ///< The racer chip, then the parts.
};
