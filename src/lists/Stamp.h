#pragma once

#include "engine/scene/Component.h"

class Graphic;

/// A seal that slams down on a board and shakes it. It runs on real time.
class Stamp : public Component {
public:
    static constexpr float FADE_TIME = 0.12f;
    static constexpr float REST_TIME = 0.12f;
    static constexpr float ZOOM_TIME = 0.1f;
    static constexpr float QUAKE_TIME = 0.1f;
    static constexpr float ZOOM_START = 1.5f;
    static constexpr float ZOOM_END = 0.8f;
    static constexpr float QUAJE_END = 0.9f;  ///< The board's smallest scale.

    static void Describe(Type<Stamp>& type);
    void Fire(float delay);

private:
    Routine Slam(float delay);

    Ref<Graphic> stamp;
    Ref<RectTransform> rtBoard;
};
