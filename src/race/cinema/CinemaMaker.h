#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

class CinemaAnimator;
class CinemaCarSetup;
class UITweenGroup;

/// The clock of a cut-scene. The scene shows its first pose until the operator presses Space or the back-quote key;
/// from then on the timeline runs, and never ends: each animator holds its last pose after its window.
class CinemaMaker : public Component {
public:
    static void Describe(Type<CinemaMaker>& type);

    /// Poses every animator, then every car, for `elapsed`, and turns the camera towards the look-at point.
    void Simulate();

    // Authoring commands: the scene stores what they find.

    /// Lists every animator below the maker, hidden ones too, in the order of the hierarchy, and the timeline's length.
    void ImportAnimator();
    /// Lists every show car below the maker, hidden ones too.
    void ImportCar();

    float elapsed = 0;  ///< seconds since the start key
    float length = 0;
    float offsetMusic = 0;
    /// None at all poses nothing; an empty list still poses the cars and the camera.
    std::optional<std::vector<Ref<CinemaAnimator>>> animators;
    std::vector<Ref<CinemaCarSetup>> cars;
    Ref<UITweenGroup> activeTween;  ///< shown a while after the start
    Ref<SceneObject> cameraTransform;
    Vector3 lookat;
    float upAngle = 0;  ///< degrees of roll about the view
    bool ready = false;
    float timeStart = 0;  ///< level time of the start key; 0 until then

private:
    void OnBegin() override;
    void Tick() override;

    bool StartKeyPressed() const;
    Routine ShowTweenLater();
    void TurnCamera();
};
