/*
 * Keeps a graphic's mesh and rebuilds it only when asked for it while it is out of date: marked
 * dirty, wanted at another scale, or built against an earlier generation of the glyph atlas. Mesh
 * effects on the same object then alter the result. While active, a graphic is entered in the
 * table of canvas parts, where the raycast finds it. Meshes of hidden objects can be built ahead
 * by showing them for a moment and hiding them again.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/MeshEffects.h"
#include "engine/canvas/Shape.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(Graphic, Component);

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::color)
        .Field("material", &Graphic::material)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

Ref<Canvas> Graphic::GetCanvas() const { return Owner()->GetComponentInParent<Canvas>(); }

const CanvasMesh& Graphic::GetMesh(float pixelsPerUnit) {
    const uint32_t atlasGeneration = GlyphAtlas::Shared().Generation();
    if (!meshIsDirty && builtPixelsPerUnit == pixelsPerUnit && builtAtlasGeneration == atlasGeneration) return mesh;

    static uint64_t builds = 0;
    // The counter is shared by all graphics: if A builds, then B, then A again, they get 1, 2 and
    // 3. A built mesh thus never has version 0, which BuildOnce takes to mean unbuilt.
    meshVersion = ++builds;
    // Cleared, and the atlas generation noted, before building: if the build itself marks the mesh
    // dirty or moves the atlas on, the next call builds again.
    meshIsDirty = false;
    builtPixelsPerUnit = pixelsPerUnit;
    builtAtlasGeneration = atlasGeneration;
    mesh.Clear();
    BuildMesh(mesh);
    // Effects run in component order, each on what the one before it left.
    for (const auto& component : Owner()->OwnedComponents())
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get()); effect && effect->Enabled())
            effect->Modify(mesh);
    return mesh;
}

void Graphic::BuildOnce(float pixelsPerUnit) {
    if (meshVersion != 0) return;
    GetMesh(pixelsPerUnit);
    constexpr size_t quadCorners = 4, quadIndices = 6;
    // Room for one quad, even if the mesh came out empty; reserve never shrinks a larger one.
    mesh.vertices.reserve(quadCorners);
    mesh.indices.reserve(quadIndices);
}

namespace {

// Tells whether an object can be shown briefly without activating other kinds of component. Its
// children are not looked at.
bool HoldsOnlyPictures(const SceneObject& object) {
    return std::ranges::all_of(object.OwnedComponents(), [](const std::unique_ptr<Component>& component) {
        return dynamic_cast<const RectTransform*>(component.get()) || dynamic_cast<const Graphic*>(component.get()) ||
               dynamic_cast<const MeshEffect*>(component.get());
    });
}

}  // namespace

void Graphic::ShowHiddenPictures(const SceneObject& parent, std::vector<Ref<SceneObject>>& shown) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const Ref<SceneObject> child = parent.Child(i);
        if (!child->ActiveSelf()) {
            // Skips all below this child too, since the recursion is not reached.
            if (!HoldsOnlyPictures(*child)) continue;
            child->SetActive(true);
            // The caller must hide every object in this list again.
            shown.push_back(child);
            // Built here too, for a frame leaves out what a group hides.
            if (const Ref<Canvas> canvas = Canvas::RootOf(child))
                for (const Ref<Graphic>& graphic : child->GetComponentsInChildren<Graphic>())
                    graphic->GetMesh(canvas->ScaleFactor());
        }
        ShowHiddenPictures(*child, shown);
    }
}

void Graphic::BuildAhead(SceneObject& part) {
    const bool wasShown = part.ActiveSelf();
    part.SetActive(true);
    std::vector<Ref<SceneObject>> shown;
    ShowHiddenPictures(part, shown);
    // Covers the graphics that were not hidden one by one; a mesh that is still current is
    // returned as it is.
    if (const Ref<Canvas> canvas = Canvas::RootOf(&part))
        for (const Ref<Graphic>& graphic : part.GetComponentsInChildren<Graphic>())
            graphic->GetMesh(canvas->ScaleFactor());
    // Hidden again before the part gets back its own state, so each object ends as it began.
    for (const Ref<SceneObject>& picture : shown) picture->SetActive(false);
    part.SetActive(wasShown);
}

const TexturePtr& Graphic::MainTexture() const { return GlyphAtlas::Shared().GetTexture(); }

void Graphic::TraceOutline(std::vector<Vector2>& outline) const { Shape().Trace(GetRect()->LocalRect(), 0, outline); }

void Graphic::OnActivate() {
    Owner()->GetOrAddComponent<RectTransform>();
    CanvasParts::Edit(*Owner()).graphic = this;
    // Each activation makes the next GetMesh build anew, whatever was built before.
    MarkMeshDirty();
}

void Graphic::OnDeactivate() {
    Ref<Graphic>& entered = CanvasParts::Edit(*Owner()).graphic;
    // Another graphic on the object may have taken the entry since; only its own is removed.
    if (entered.Get() == this) entered = nullptr;
}
