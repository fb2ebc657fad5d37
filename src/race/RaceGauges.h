#pragma once

#include "engine/math/Color.h"
#include "fx/UIRaceEffector.h"

class CarPhysic;
class Graphic;
class RawImage;
class Text;

/// The booster gauge: a bar as long as the traced car's booster, then a piece for each half second of extra charge.
/// It runs on real time.
class Booster : public UIRaceEffector {
public:
    static void Describe(Type<Booster>& type);

    /// Builds the gauge for the traced car.
    void Show(float delay) override;

private:
    void LateTick() override;
    void BuildPieces(float count);
    void FollowCharge();
    void Twinkle();
    void AnimateFire();
    void BlinkWhenFull();

    Color startGauge, endGauge;  ///< Of the first and the last piece.
    Color startFilled, endFilled;
    Ref<RectTransform> rtGauge, rtFilled;
    Ref<RawImage> fire;
    Ref<Graphic> fireShadow, title, fullline;
    Ref<Text> boost;
    Ref<Image> first, filled;

    Ref<CarPhysic> target;
    std::vector<Ref<Image>> pieces, filledPieces;
    float maxFilled = 0;
    float lastFilled = 0, lastAdditional = 0;
    float twinkle = 0, twinkleFull = 0;
    int idxFireTile = 0;
    float elapsedFireTile = 0;
    float fireBright = 0;
};

/// A panel that shows a place in the race.
class Position : public UIRaceEffector {
public:
    static void Describe(Type<Position>& type);

    /// `pos` counts from 0.
    void SetNumber(int pos);

    Ref<Text> number;
};
