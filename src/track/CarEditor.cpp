/*
 * Draws a car's setup and a driver's aim as debug lines, with balls, boxes and mesh outlines all
 * built from single segments. CarEditor reads what it shows from the CarPhysic it was given and
 * draws nothing without one. CarDriving's own view shows the points that its steering left behind
 * in traceTarget and the handle fields, so those are as recent as the last trace.
 */
#include "track/CarEditor.h"

#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/HandleInput.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(CarEditor, Component);

namespace {

constexpr Color Cyan{0, 1, 1, 1};
constexpr float LightRadius = 0.15f;
constexpr float SuspensionGuideHeight = 3;
constexpr int CircleSegments = 16;

/// A marker is a small ball.
struct Icon {
    Color color;
    float radius;
};
constexpr Icon IconSmallGreen{Color::Green, 0.05f};
constexpr Icon IconSmallGreenLight{{0.6f, 1, 0.6f, 1}, 0.05f};
constexpr Icon IconSmallBlue{Color::Blue, 0.05f};
constexpr Icon IconSphereGreen{Color::Green, 0.25f};
constexpr Icon IconSphereBlue{Color::Blue, 0.25f};
constexpr Icon IconSpherePurple{{0.6f, 0.2f, 0.9f, 1}, 0.25f};

// Three circles stand in for a ball, in the planes xy, yz and zx. The last step comes round to the
// first point, which closes the circle.
void DrawSphere(Vector3 middle, float radius, Color color) {
    for (int axis = 0; axis < 3; ++axis) {
        const auto pointAt = [&](int step) {
            const float angle = 2 * Math::Pi * static_cast<float>(step) / CircleSegments;
            Vector3 point = middle;
            point[axis] += radius * std::cos(angle);
            point[(axis + 1) % 3] += radius * std::sin(angle);
            return point;
        };
        for (int step = 0; step < CircleSegments; ++step) DebugLines::Add(pointAt(step), pointAt(step + 1), color);
    }
}

void DrawIcon(Vector3 place, Icon icon) { DrawSphere(place, icon.radius, icon.color); }

void DrawBox(Vector3 middle, Quaternion rotation, Vector3 extents) {
    // Bits 1, 2 and 4 choose the sign on x, y and z, so corner 5 is right, low and front: (1, -1,
    // 1).
    const auto corner = [&](int bits) {
        const Vector3 signs(bits & 1 ? 1 : -1, bits & 2 ? 1 : -1, bits & 4 ? 1 : -1);
        return middle + rotation * Vector3::Scale(extents, signs);
    };
    // Corners that differ in one bit share an edge. Drawing only from the end where that bit is
    // clear gives the 12 edges once each.
    for (int from = 0; from < 8; ++from)
        for (const int axisBit : {1, 2, 4})
            if (!(from & axisBit)) DebugLines::Add(corner(from), corner(from | axisBit), Color::Green);
}

void DrawSubMesh(Ref<SceneObject> object, int subMesh) {
    const Ref<MeshRenderer> renderer = object && object->ActiveSelf() ? object->GetComponent<MeshRenderer>() : nullptr;
    // A part that is missing, switched off or without a mesh is skipped, and so is a submesh index
    // out of range, such as -1.
    if (!renderer || !renderer->SharedMesh() || subMesh < 0 || subMesh >= renderer->SharedMesh()->SubMeshCount())
        return;
    const MeshData& mesh = renderer->SharedMesh()->Data();
    const std::vector<uint32_t>& indices = mesh.subMeshes[subMesh];
    for (size_t i = 0; i < indices.size(); ++i) {
        // The third corner leads back to the first, so indices 3, 4 and 5 join 3-4, 4-5 and 5-3.
        // The list has to hold whole triples, or at() throws.
        const size_t next = i % 3 == 2 ? i - 2 : i + 1;
        DebugLines::Add(object->TransformPoint(mesh.positions.at(indices[i])),
                        object->TransformPoint(mesh.positions.at(indices.at(next))), Color::Green);
    }
}

}  // namespace

void CarEditor::Describe(Type<CarEditor>& type) {
    type.Field("_carPhysic", &CarEditor::_carPhysic).Field("showBoundGizom", &CarEditor::showBoundGizom);
    type.Field("showMaterialGizmo", &CarEditor::showMaterialGizmo);
}

void CarEditor::OnDrawEditorView() const {
    if (!_carPhysic) return;
    const SceneObject& car = *_carPhysic->Owner();
    if (showBoundGizom)
        DrawBox(car.TransformPoint(_carPhysic->bounds.Center()), car.Rotation(), _carPhysic->bounds.Extents());
    DrawLights();
    if (showMaterialGizmo) {
        DrawSubMesh(_carPhysic->body->Find("HD"), _carPhysic->idxMaterialBackLight);
        DrawSubMesh(_carPhysic->body->Find("SD"), _carPhysic->idxMaterialBackLightSD);
    }
    if (_carPhysic->driftPivot) DrawSuspension();
}

void CarEditor::DrawLights() const {
    // One light is stored for each end and the mirror flips its x, so (0.7, 0.5, 2) is also drawn
    // at (-0.7, 0.5, 2).
    for (const Vector3 mirror : {Vector3::One, Vector3(-1, 1, 1)}) {
        DrawSphere(Owner()->TransformDirection(Vector3::Scale(_carPhysic->headLight, mirror)), LightRadius, Cyan);
        DrawSphere(Owner()->TransformDirection(Vector3::Scale(_carPhysic->backLight, mirror)), LightRadius, Color::Red);
    }
}

void CarEditor::DrawSuspension() const {
    const SceneObject& car = *_carPhysic->Owner();
    const Vector3 anchor = car.LocalPosition() + car.Up() * SuspensionGuideHeight;
    const Vector3 top = _carPhysic->freeTop - car.LocalPosition();
    // Taking the part along the car's up out of top leaves only the sideways lean. Anchor, lean
    // and top then form a right triangle whose legs are drawn below.
    const Vector3 lean = top - MathV::ALIVE(car.Up(), top);
    DrawIcon(anchor, IconSmallGreen);
    DrawIcon(anchor + top, IconSmallGreenLight);
    DrawIcon(anchor + lean, IconSmallBlue);
    DebugLines::Add(anchor + lean, anchor, Color::Green);
    DebugLines::Add(anchor + lean, anchor + top, Color::Green);
    DrawSphere(anchor, 1, Color::Green);
}

/// Where the driver aims, how it swerves, and how the finger is measured.
void CarDriving::OnDrawEditorView() const {
    if (!race) return;
    // shunLast is flat: its y goes to the world's z, and the marker floats 1 above the car's
    // position.
    const Vector3 swerve = Car().LocalPosition() + Vector3(shunLast.x, 1, shunLast.y);
    DrawIcon(traceTarget, IconSphereGreen);
    DrawIcon(swerve, IconSpherePurple);
    DebugLines::Add(traceTarget, swerve, Color::White);
    // The handle fields are filled while the player steers by finger, so the finger's guides are
    // drawn only then.
    if (identity != Identity::Control || !handle || !handle->accelated()) return;

    const Vector3 finger = handle_center + handle_wanted;
    // The two edges are where the finger would be at a rateHandle of -1 and 1.
    for (const Vector3 edge : {handle_center - handle_right, handle_center + handle_right}) {
        DrawIcon(edge, IconSphereBlue);
        DebugLines::Add(edge, finger, Color::White);
    }
    DrawIcon(finger, IconSphereGreen);
    // Adding handle_offset lifts the point from the camera's axis to the car's height, which gives
    // the spot _trace_by_handle starts its aim from.
    DrawIcon(finger + handle_offset, IconSphereGreen);
    DebugLines::Add(finger, finger + handle_offset, Color::White);
}
