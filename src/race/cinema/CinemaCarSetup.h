#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

/// A show car of a cut-scene: its paint, and the pose of its body and wheels, which the timeline's properties set.
///
/// The car's children are "Body", whose materials named "Gradient..." take the paint, and wheels named "Wheel..."
/// whose names end in FL, FR, RL or RR.
class CinemaCarSetup : public Component {
public:
    static void Describe(Type<CinemaCarSetup>& type);

    /// Poses the car and turns its wheels. The maker calls it after its animators.
    void OnUpdate();

    Color color{0, 0, 0, 1};
    float steering = 0;    ///< degrees of the front wheels
    float driftAngle = 0;  ///< degrees of the body off its heading
    float wheelSpeed = 1;
    Vector3 forward, up;
    float angleWheel = 0;  ///< degrees
    std::vector<Ref<SceneObject>> wheels;

private:
    void OnCreate() override { _ImportWheels(); }
    void OnBegin() override;

    void _ImportWheels();
    void Paint() const;
    void SpinWheels();
    void PoseWheel(SceneObject& wheel) const;

    /// Before the frame loop has begun the car, it is being previewed where the scene is authored.
    bool isPlaying = false;
};
