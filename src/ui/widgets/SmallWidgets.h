#pragma once

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

class Image;
class RawImage;
class Text;

/// A shine that sweeps once over an item slot, and goes away.
class UISpecular : public Component {
public:
    static constexpr float DURATION = 0.5f;
    static void Describe(Type<UISpecular>& type);

    Ref<SceneObject> slot;
    float edgeAdditional = 0;

private:
    void OnBegin() override;
    void EnterSlot();
    Routine Sweep();

    Ref<Image> imgMask;
    Ref<SceneObject> trSpecular;
    Ref<RawImage> specular;
};

/// A flip-book over a sheet of frames, row by row from the top left.
class UITileAnimation : public Component {
public:
    static void Describe(Type<UITileAnimation>& type);

private:
    void Tick() override;

    int numWidth = 1, numHeight = 1;
    float timeGap = 0.02f;
    Ref<RawImage> image;
    int idx = 0;
    float elapsed = 0;
};

/// Slides a picture between two places of its texture.
class UVOffset : public Component {
public:
    static void Describe(Type<UVOffset>& type);
    void SetRate(float rate);

private:
    Ref<RawImage> img;
    Vector2 start, end;
};

/// A radial fill that closes, and then opens the same way round.
class FillRound : public Component {
public:
    static void Describe(Type<FillRound>& type);
    void SetRate(float rate);
    void SetRateSimple(float rate);

private:
    Ref<Image> image;
    bool clockwise = true;
};

/// Shows exactly that part of another image's texture which lies under this one.
class CalcTextureUV : public Component {
public:
    static void Describe(Type<CalcTextureUV>& type);

private:
    void OnActivate() override;

    Ref<RawImage> target;
    Ref<RectTransform> pos;  ///< A spare rectangle inside the target, to measure with.
};

class FPSChecker : public Component {
public:
    static void Describe(Type<FPSChecker>& type);

private:
    void Tick() override;

    Ref<Text> ui;
    float deltaTime = 1 / 60.f;
    int lastFPS = 0;
};

/// Gives a bump-lit image the direction in which this object points as its light.
class BlurBumpLightDir : public Component {
public:
    static void Describe(Type<BlurBumpLightDir>& type);

private:
    void LateTick() override;

    Ref<RawImage> target;
    float ambient = 0;
    float ambientLastSet = -1;
};
