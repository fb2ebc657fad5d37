#pragma once

#include "lists/UIElt.h"
#include "lobby/garage/InvenSlidePanel.h"

namespace Tolvenmark {
struct VDictCarColor;
}

/// Repaints the selected car: a swatch for every colour of the table, a preview on the turning model, and the price.
class CarColorPanel : public InvenSlidePanel {
public:
    static constexpr float RISE_SECONDS = 0.3f;
    static constexpr Vector3 RAISED{0, 0.3f, 0};
    static constexpr float DIMMED_ALPHA = 0.33f;

    static void Describe(Type<CarColorPanel>& type);

    void SetCar(int64_t carUID) override;
    void Show() override;
    void Hide() override;
    void SelectColor(int64_t id);
    void OnCarPaint();
    void CarPaint();

private:
    void OnCreate() override;
    void OnBegin() override;
    /// Brings the car's own colour into view, once the strip has its swatch.
    Routine ScrollToCarColor();

    Ref<RectTransform> touchScroll;
    Ref<UIList> colorList;
    Ref<UIEltMoneyInfo> priceInfo;
    Ref<SceneObject> btnColor;
};

/// A swatch of one row of the colour table.
class UIEltCarColor : public UIElt {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;

private:
    const Tolvenmark::VDictCarColor* info = nullptr;
};

/// For the authoring tools: gives a car model's paint slots copies of their own, so that each model can be recoloured.
class CarColorMaterialCreator : public Component {
public:
    void SetColor();
};
