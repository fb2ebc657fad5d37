// The steps that check whether an object of the scene held still: a cut-scene's first pose before its start key.

#include "playtest/ObjectPath.h"
#include "playtest/Playtest.h"

namespace {

constexpr float heldMetres = 0.001f;
constexpr float heldDegrees = 0.01f;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

std::map<std::string, Pose>& Poses() {
    static std::map<std::string, Pose> poses;
    return poses;
}

Pose PoseOf(Ref<SceneObject> object) { return {object->Position(), object->Rotation()}; }

float DegreesBetween(Quaternion a, Quaternion b) {
    float degrees = 0;
    Vector3 axis;
    (a.Inverse() * b).Normalized().ToAngleAxis(degrees, axis);
    return std::min(degrees, 360 - degrees);
}

void MarkPose(Playtest&, const Step& step) { Poses()[step.Word(0)] = PoseOf(RequireByPath(step.Word(0))); }

/// `expect-pose PATH held|moved`: the object stands and faces as it did when marked, or no longer does.
void ExpectPose(Playtest& play, const Step& step) {
    const std::string& expected = step.Word(1);
    if (expected != "held" && expected != "moved") throw StepFailure("it held or moved");
    const auto marked = Poses().find(step.Word(0));
    if (marked == Poses().end()) throw StepFailure(step.Word(0) + " was not marked before");
    play.Retry([&] {
        const Pose now = PoseOf(RequireByPath(step.Word(0)));
        const float metres = Vector3::Distance(now.position, marked->second.position);
        const float degrees = DegreesBetween(now.rotation, marked->second.rotation);
        const bool held = metres <= heldMetres && degrees <= heldDegrees;
        if (held != (expected == "held"))
            throw StepFailure(fmt::format("it has gone {:.3f} m and turned {:.2f} degrees", metres, degrees));
    });
}

const StepKind markPose("mark-pose PATH", 1, 1, MarkPose);
const StepKind expectPose("expect-pose PATH held|moved", 2, 2, ExpectPose);

}  // namespace
