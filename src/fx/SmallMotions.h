#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Renderer.h"

class LineRenderer;

NAMED_ENUM(EulerAxis, int32_t, AxisX, AxisY, AxisZ);

/// Flips through the tiles of its material's picture, from the top left, while a camera sees it.
class TileAnimation : public Component, public DrawListener {
public:
    static void Describe(Type<TileAnimation>& type);

    void OnVisible() override;
    void OnInvisible() override { isTiling = false; }

private:
    void OnDeactivate() override { isTiling = false; }
    void _get_material();
    Routine _Tiling();

    float speed = 1;  ///< Tiles a second.
    int numX = 1, numY = 1;
    bool isTiling = false;
    MaterialPtr material;
    Vector2 offset;  ///< The size of a tile.
};

/// Spins its object while a camera sees it.
class Rotater : public Component, public DrawListener {
public:
    static void Describe(Type<Rotater>& type);

    void OnVisible() override;
    void OnInvisible() override { isRotate = false; }

private:
    void OnDeactivate() override { isRotate = false; }
    Routine _Rotating();

    EulerAxis axis = EulerAxis::AxisX;
    float speed = 1;  ///< Degrees a second.
    bool isRotate = false;
};

/// A ring that grows, fades and falls behind its moving parent, and then destroys itself.
class WaveExplosion : public Component {
public:
    static void Describe(Type<WaveExplosion>& type);

private:
    void OnActivate() override { timeStart = Time::Level() + delay; }
    void OnBegin() override;
    void LateTick() override;

    Vector3 lastScale;
    float lifeTime = 1;
    float delay = 0;
    float timeStart = 0;
    Vector3 startScale, startLocalPos, startPos;
    Ref<LineRenderer> line;
};

/// Draws a share of the curve between the middle two of four points, with its own object riding at the tip.
class CurvedLine : public Component {
public:
    static void Describe(Type<CurvedLine>& type);

    void SetRate(float rateTo);
    void SetAlpha(float alpha);

private:
    std::array<Vector3, 4> points{{{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}}};
    int numLine = 100;
    float rate = 1;
    Vector2 tweenRate{0, 1};  ///< What `SetRate` makes of 0 and of 1.
    float texcoordByLength = 1;
    Ref<LineRenderer> line;
};
