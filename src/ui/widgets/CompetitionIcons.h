#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class RawImage;
class Shadow;

/// An icon of the lobby that moves by itself. It stands still behind pages, and starts the later the further right
/// its holder is.
class CompetitionIcon : public Component {
protected:
    virtual void Animate(float deltaSeconds) = 0;

    float elapsed = -3;

private:
    void Tick() override;
};

/// The clan battle's: a red and a blue emblem that orbit each other.
class IconCB : public CompetitionIcon {
public:
    static constexpr float DURATION = 0.8f;
    static constexpr float ANGLE_DURATION = 4.6f;
    static void Describe(Type<IconCB>& type);

private:
    void Animate(float deltaSeconds) override;
    void SwapSides();

    Ref<CanvasGroup> cg;
    Ref<RawImage> imgRed, imgBlue;
    bool isRed2Right = true;
    float angleElpased = 0, rotateElapsed = 0;
};

/// The clan grand prix's: a globe that settles and keeps turning.
class IconCGP : public CompetitionIcon {
public:
    static void Describe(Type<IconCGP>& type);

protected:
    void OnBegin() override;
    void Animate(float deltaSeconds) override;

private:
    Ref<RawImage> globe;
    Ref<SceneObject> activate;
    bool showGlobe = false;
    float scroll = 0;
};

/// A pair of mirrored feathers. They fly to where the template put the right one, and sway there.
struct IconWGPPiece {
    static void Describe(Type<IconWGPPiece>& type);

    void Init();
    void UpdateMain(float seconds);
    void UpdateFeather(float seconds);

    Ref<RawImage> leftImage, rightImage;
    Ref<Shadow> leftShadow, rightShadow;
    float placeAngle = 0, featherAngle = 0;
    float lastRadius = 0, lastScale = 1;
};

/// The world grand prix's: the globe in a wreath of feathers.
class IconWGP : public IconCGP {
public:
    static void Describe(Type<IconWGP>& type);

private:
    void OnBegin() override;
    void Animate(float deltaSeconds) override;

    std::vector<IconWGPPiece> pieces;
};
