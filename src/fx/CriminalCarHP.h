#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class CarDriving;
class Graphic;
class RawImage;
class Text;
class CarCamera;

/// The health bar above the escape car of a police chase. Its colour tells how many take-downs remain.
class CriminalCarHP : public Component {
public:
    static void Describe(Type<CriminalCarHP>& type);

    void Register(Ref<CarDriving> escapeCar);
    void SetLevel(int remainCnt);
    /// Eases the bar to the health that the race reports.
    void RefreshHP();
    void Hide(float delay);

    Ref<CarCamera> camera;

private:
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override { animating = twinkle = false; }
    void Tick() override;
    void UpdateAnchor(bool inner);
    void HoldInSafeBand(Vector2 point);
    Routine ChangeHP();
    Routine TwinkleFinish();
    Routine _Hide(float delay);

    Ref<Graphic> gauge, triangle, filled, portrait;
    Ref<RawImage> picture;  ///< Inside the frame `portrait`.
    Ref<Text> rollOver, textName;
    Ref<CanvasGroup> cgCanvas;

    Ref<CarDriving> car;
    Vector3 offsetCar;
    float rateHPBegin = 1;  ///< The level shown.
    float rateHPEnd = 1;
    bool animating = false;
    bool twinkle = false;
};
