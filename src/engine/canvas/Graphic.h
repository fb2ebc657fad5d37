#pragma once

#include "engine/canvas/CanvasMesh.h"
#include "engine/render/Forward.h"
#include "engine/scene/RectTransform.h"

class Canvas;

/// Something drawn on a canvas, one to an object. Its mesh is built when it is first seen and after each change.
/// A subclass that overrides a hook calls this class's.
class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    Color GetColor() const { return color; }
    void SetColor(Color value) { Change(color, value); }
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }
    /// Multiplies the finished mesh: how a control shows that it is pressed without losing its colour.
    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }

    /// Null draws with the shader "UI/Default".
    const MaterialPtr& GetMaterial() const { return material; }
    void SetMaterial(MaterialPtr value) { Change(material, value); }

    /// Whether it takes touches. Its alpha plays no part.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// A culled graphic keeps its mesh, but is neither drawn nor touched. Its mesh is built all the same where it is
    /// first seen, so that uncovering it makes nothing.
    bool IsCulled() const { return culled; }
    void SetCulled(bool value) { culled = value; }

    /// The nearest canvas at or above it.
    Ref<Canvas> GetCanvas() const;

    void MarkMeshDirty() { meshIsDirty = true; }
    /// The mesh in the object's own space, with every effect applied, sharp at so many pixels to the unit.
    const CanvasMesh& GetMesh(float pixelsPerUnit);
    /// Builds the mesh unless it has been built before, with room for a quad at least: one that is empty at first,
    /// such as a line yet to grow, has room for what it shows next.
    void BuildOnce(float pixelsPerUnit);
    /// Shows each hidden object below a shown one that holds pictures and nothing else, and builds their meshes, so
    /// that a frame draws what a screen shows only later and nothing else changes; lists them, to be hidden again.
    static void ShowHiddenPictures(const SceneObject& parent, std::vector<Ref<SceneObject>>& shown);
    /// Builds the meshes of a part, its hidden pictures' too, as they will first show, and leaves it as it was: for a
    /// part that no frame draws before a screen shows it. Its components are made on this first activation; they
    /// begin only when it is first shown.
    static void BuildAhead(SceneObject& part);
    /// Changes with every build, and is never the same for two graphics.
    uint64_t MeshVersion() const { return meshVersion; }

    /// The glyph atlas, unless overridden; `GlyphAtlas::WhiteUv` is solid in it.
    virtual const TexturePtr& MainTexture() const;
    /// The convex, clockwise outline that a mask cuts to.
    virtual void TraceOutline(std::vector<Vector2>& outline) const;
    virtual bool IsHitAt(Vector2 local) const { return GetRect()->LocalRect().Contains(local); }
    /// Whether it is moved to whole pixels while it is neither scaled nor turned.
    virtual bool SnapsToPixels() const { return false; }
    /// Whether the mesh would look the same without its texture.
    virtual bool IsSolid() const { return false; }

protected:
    /// Fills an empty mesh.
    virtual void BuildMesh(CanvasMesh& mesh) = 0;
    /// Of the mesh being built.
    float PixelsPerUnit() const { return builtPixelsPerUnit; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnRectChanged() override { MarkMeshDirty(); }

    template <class Value>
    bool Change(Value& field, const Value& value) {
        if (field == value) return false;
        field = value;
        MarkMeshDirty();
        return true;
    }

    bool raycastTarget = true;

private:
    Color color = Color::White;
    Color tint = Color::White;
    MaterialPtr material;
    bool culled = false;

    CanvasMesh mesh;
    bool meshIsDirty = true;
    float builtPixelsPerUnit = 1;
    uint32_t builtAtlasGeneration = 0;
    uint64_t meshVersion = 0;
};
