/*
 * Builds a unit quad while a scene is edited, and lets animations fade or brighten the material
 * that it draws with. The first call of OnEditorSelected adds the renderer; later calls apply the
 * fields that have changed since. The saved pivots record the last pivot applied. SetRate and
 * SetBright need that renderer, and write to its shared material, so other users of the material
 * change too.
 */
#include "fx/Plane.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Plane, Component);

namespace {

const PropertyId tintId = "_TintColor";
/// Particle shaders double their tint.
constexpr float opaqueTintAlpha = 0.5f;
// Corners 0 and 1 are the ends of the diagonal that both triangles of BaseQuad share.
constexpr std::array<Vector3, 4> baseCorners{{{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}}};

MeshPtr BaseQuad() {
    MeshData quad;
    for (const Vector3 corner : baseCorners) {
        quad.positions.push_back(corner);
        quad.normals.push_back(Vector3::Back);
        quad.uv[0].push_back(corner.XY() + Vector2::One / 2);
    }
    quad.subMeshes = {{0, 1, 2, 1, 0, 3}};
    return std::make_shared<Mesh>(std::move(quad), "Quad");
}

}  // namespace

void Plane::Describe(Type<Plane>& type) {
    type.Field("existInProject", &Plane::existInProject);
    type.Field("pivotX", &Plane::pivotX).Field("pivotY", &Plane::pivotY);
    type.Field("pivotXSaved", &Plane::pivotXSaved).Field("pivotYSaved", &Plane::pivotYSaved);
    type.Operation("SetRate", &Plane::SetRate).Operation("SetBright", &Plane::SetBright);
}

// A rate of 1 stores an alpha of 0.5, which the shader's doubling makes opaque.
void Plane::SetRate(float rate) {
    if (const MaterialPtr material = GetComponent<MeshRenderer>()->SharedMaterial())
        material->SetColor(tintId, material->GetColor(tintId).WithAlpha(rate * opaqueTintAlpha));
}

// The rate isn't clamped, so one above 1 goes brighter than white.
void Plane::SetBright(float rate) {
    if (const MaterialPtr material = GetComponent<MeshRenderer>()->SharedMaterial())
        material->SetMainColor(Color::LerpUnclamped(Color::Black, Color::White, rate));
}

void Plane::OnEditorSelected() {
    Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = Owner()->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Material::Create("Particles/Alpha Blended"));
        renderer->SharedMaterial()->name = "Material(Instance)";
        renderer->SetMesh(BaseQuad());
        // A pivot or material chosen beforehand waits for the next call.
        return;
    }
    if (existInProject) renderer->SetSharedMaterial(std::exchange(existInProject, nullptr));
    if (pivotX == pivotXSaved && pivotY == pivotYSaved) return;

    if (pivotX == PivotX::Center && pivotY == PivotY::Center)
        renderer->SetMesh(BaseQuad());
    else if (renderer->SharedMesh())
        renderer->SetMesh(PivotedCopy(*BaseQuad()));
    pivotXSaved = pivotX;
    pivotYSaved = pivotY;
}

MeshPtr Plane::PivotedCopy(const Mesh& quad) const {
    const MeshPtr copy = quad.Copy();
    copy->name = fmt::format("Quad({},{})", EnumName(pivotX), EnumName(pivotY));
    // Left is -1, so the middle moves to x = 0.5 and the quad spans 0 to 1, with its left edge on
    // the origin.
    const Vector3 middle(-0.5f * ToInt(pivotX), 0.5f * ToInt(pivotY), 0);
    for (Vector3& corner : copy->Edit().positions) corner += middle;
    return copy;
}
