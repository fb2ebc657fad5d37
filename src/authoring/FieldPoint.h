#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

/// One point of the ground's grid.
class FieldPoint {
public:
    explicit FieldPoint(Vector3 place = {}) : position(place) {}

    // A previewed stroke changes the point, shows it, and takes the change back.
    void BackupHeight() { heightBackup = position.y, normalBackup = normal; }
    void RestoreHeight() { position.y = heightBackup, normal = normalBackup; }
    void BackupColor() { colorBackup = color; }
    void RestoreColor() { color = colorBackup; }
    void BackupCast() { castBackup = castShadow; }
    void RestoreCast() { castShadow = castBackup; }

    /// Takes a new height, as far as the road nearby lets it.
    void MoveHeightTo(float height) { position.y = Math::Lerp(height, heightPrefer, ratePrefer); }

    bool used = true;
    bool magnet = false;       ///< Bound to the road: no brush moves it.
    bool moved = false;        ///< Placed by hand.
    bool invalidePos = false;  ///< Too far from the road, or on it. A triangle of three such points is not drawn.
    bool recvShadow = false;
    bool castShadow = false;
    float ratePrefer = 0;    ///< How strongly it is held at `heightPrefer`.
    float heightPrefer = 0;  ///< That of the nearest magnet.
    Vector3 origin;          ///< Where it was generated.
    Vector3 position;
    Vector3 posRoadCenter;
    Vector3 normal;
    Color color = Color::Red;  ///< The weights of the three ground textures, and the opacity.
    bool innerRoad = false;
    bool innerFence = false;
    /// The place on the road's edge that it was moved to.
    int idxTrk = -1;
    float rateTrk = -1;

private:
    float heightBackup = 0;
    bool castBackup = false;
    Color colorBackup = Color::Red;
    Vector3 normalBackup;
};
