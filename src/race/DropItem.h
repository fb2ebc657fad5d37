#pragma once

#include "engine/scene/Component.h"
#include "track/DropItemType.h"

class Renderer;
struct Bounds;

/// The look that tokens and flights share: it faces the camera, its ring spins, its core swings and its glow blinks.
class SpinningItem : public Component {
public:
    static void Describe(Type<SpinningItem>& type);

protected:
    /// `seconds` lies within the period.
    void Spin(float seconds, float period);
    /// Bursts where the item is, and tints the traced car from that point of its own frame.
    void Burst(DropItemType kind, Vector3 coverPoint) const;

    Ref<SceneObject> trCore, trRing;
    Ref<Renderer> renderer;
};

/// A token on the road, from one of the manager's pools.
class DropItem : public SpinningItem {
public:
    static constexpr float UPPER = 1;  ///< Metres above the road.
    static constexpr int GoldInX4 = 4;

    static void Describe(Type<DropItem>& type);

    /// Stands it, still unseen, between these road edges and so many metres into the lap.
    void Place(float elapsed, float metres, Vector3 leftEdge, Vector3 rightEdge);
    void OnAnimation();
    /// Draws it towards the line of the car, which is `metresAway`.
    void OnMagnet(float metresAway);
    void OnHit();

    DropItemType dropType = DropItemType::Gold;
    float distance = 0;

private:
    void SetVisible(bool visible);
    void _make_fly(int count) const;

    float timeToStart = 0;
    Vector3 left, right;
    Vector3 velocity;
};

/// A collected item that flies up the screen, hangs there, and drops onto the player's car.
class DropItemFly : public SpinningItem {
public:
    static void Describe(Type<DropItemFly>& type);

    /// Without `trStart` it starts where it is, as seen from the camera. `localEnd` is in the car's frame, and `vpBest`
    /// is the apex as a viewport point.
    void Fire(Ref<SceneObject> trStart, Vector3 localEnd, Vector2 vpBest, bool multi);
    /// Fires it over the top of the screen at the roof of a car of that shape. Each of several takes its own way.
    void FireAt(const Bounds& car, Ref<SceneObject> trStart, bool multi);
    /// One frame; true when it has landed.
    bool Fly();
    void AddPosFar(Vector3 offset) { posFar += offset; }

    /// The earliest level time at which another flight may land. Each race starts it at 0.
    static inline float next_end_time = 0;

private:
    void Land() const;

    DropItemType itemType = DropItemType::Gold;
    Ref<SceneObject> start, target;
    Vector3 localStart;  ///< In the camera's frame.
    Vector3 posStart;    ///< The landing point.
    Vector3 posFar;
    float timeStart = 0;
    float timeLength = 1;
    float timeStartRandom = 0;
    float bounceRate = 0.5f;  ///< The share of the flight spent rising.
    float height_by_fov = 0;  ///< Half the view's height at the apex.
};

/// Carries a pickup's burst of particles along with the car for a second.
class DropItemEffect : public Component {
public:
    /// Sets it off for a second from there, with its pick-up's number, effect and speed.
    void Set(int number, std::string_view name, Vector3 speed, Vector3 position);

    Vector3 spd;
    std::string_view effect;
    int uid = 0;

private:
    void Tick() override;

    float timeToStart = 0;
    bool starting = false;
};
