#pragma once

#include <optional>
#include <vector>

#include "engine/math/Shapes.h"
#include "engine/render/ByLayer.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// A second base for a component that wants to hear about the drawing of its own object. A disabled one hears only
/// `OnVisible` and `OnInvisible`.
class DrawListener {
public:
    /// The first camera has begun to see the object's renderer.
    virtual void OnVisible() {}
    virtual void OnInvisible() {}
    /// This camera sees the object's renderer and is about to draw it.
    virtual void OnWillDraw(const Camera&) {}
    /// Around the drawing of the object's camera; its image effects come later.
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}

protected:
    ~DrawListener() = default;
};

/// The base of everything that cameras cull and draw. A subclass that overrides `OnActivate` or `OnDeactivate` calls
/// the one here.
class Renderer : public Component {
public:
    static void Describe(Type<Renderer>& type);

    /// The materials as they are: changing one changes it for all who share it. Null when there is none.
    MaterialPtr SharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    const std::vector<MaterialPtr>& SharedMaterials() const { return materials; }
    void SetSharedMaterial(MaterialPtr material);
    /// A list kept elsewhere is copied into the renderer's own, which keeps its room: changing materials makes nothing.
    void SetSharedMaterials(const std::vector<MaterialPtr>& value) { materials = value; }
    void SetSharedMaterials(std::vector<MaterialPtr>&& value) { materials = std::move(value); }

    /// Materials that only this renderer uses: the first call replaces each by a copy named "... (Instance)".
    MaterialPtr OwnMaterial();
    const std::vector<MaterialPtr>& OwnMaterials();

    /// Whether a camera saw it in the last frame. There for tests, which watch culling by it.
    bool IsVisible() const { return visible; }

    virtual Bounds WorldBounds() const = 0;
    /// Adds its calls for a camera that sees its bounds, or for that camera's shadows.
    virtual void Submit(const Camera& camera, DrawList& list) = 0;

    bool castShadows = true;  ///< only opaque materials do
    bool receiveShadows = true;
    bool useLightProbes = true;
    int sortingOrder = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    /// For a renderer whose bounds follow only its object's place and one mesh: that mesh, while the object is static.
    /// Culling then keeps a copy of the bounds until a static object moves or the mesh changes.
    virtual const Mesh* FixedBoundsMesh() const { return nullptr; }
    /// To be called when `FixedBoundsMesh` gives another mesh.
    void ForgetBounds();

    std::vector<MaterialPtr> materials;

private:
    friend class CameraPass;
    friend class CullIndex;
    friend class DetailGroup;
    friend class Graphics;
    friend class StaticBatcher;

    struct BoundsCopy {
        Bounds bounds;
        bool kept = false;
        bool indexed = false;  ///< by `CullIndex`
        uint32_t staticRevision = 0;
        uint32_t meshEdits = 0;
    };

    /// Changes whenever a copy is kept or given up, also with its renderer.
    static inline uint32_t keptRevision = 0;

    static ByLayer<Renderer, BoundsCopy>& EnabledByLayer();
    /// Its world bounds, from the copy while they cannot have changed.
    static const Bounds& CulledBounds(const Renderer& renderer, BoundsCopy& copy);

    void MakeOwn(size_t slot);
    bool HasOpaqueMaterial() const;
    /// Whether another component of its object hears the drawing: most have none to tell.
    bool HasDrawListeners() const;
    void MarkSeen();
    /// Tells those that no camera has marked since the last call that they are out of sight.
    static void SettleVisibility();
    void SetVisible(bool value);

    std::vector<std::weak_ptr<Material>> ownCopies;
    int listIndex = -1;
    int sightIndex = -1;
    bool visible = false;
    bool seen = false;
    bool hiddenByDetail = false;
    int detailListings = 0;  ///< by enabled groups
    int detailLevel = 0;     ///< its level's place in the last group that listed it, the finest 0
    mutable std::optional<uint32_t> listenersRevision;
    mutable bool hasDrawListeners = false;
};
