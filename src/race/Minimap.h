#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class CarDriving;
class Minimap;
class RawImage;

/// One car's marker on the minimap.
class MiniPoint {
public:
    MiniPoint(const Minimap& map, Ref<CarDriving> owner);
    void Update(float mapSize);

    Ref<CarDriving> car;
    Ref<RawImage> image;

private:
    Color color = Color::Red;
    bool looser2grey = false;  ///< It is grey while its car is behind the player's.
    bool isGrey = false;
    bool isDisconnected = false;
};

/// The map of the track in a corner of the race's display, with a marker for each racer and ghost.
class Minimap : public Component {
public:
    static constexpr float FADEIN_TIME = 1.6f;

    static void Describe(Type<Minimap>& type);
    static inline Ref<Minimap> single;

    /// Sets up the picture and the markers, once the race has its cars.
    void Prepare();
    void Show();
    void Hide();
    void ReplaceOwner(Ref<CarDriving> before, Ref<CarDriving> after);

    /// Its material uncovers the picture as the alpha of its colour falls from 1 to 0.
    Ref<RawImage> image;
    TexturePtr point, ghost;
    float size = 100;
    std::vector<MiniPoint> list;
    bool rotate = false;  ///< The camera's heading is kept pointing up.

private:
    void OnCreate() override;
    void OnDispose() override;
    void LateTick() override;

    void SetCovered(float share);
    Routine Reveal();
    Routine HideNextFrame();
};

/// The track export's hook for the minimap. The picture is drawn by the bake, so nothing is left for it to do.
class MinimapMaker : public Component {
public:
    static constexpr float LINE_WIDTH = 0.08f;
    void Create() {}
};
