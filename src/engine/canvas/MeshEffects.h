#pragma once

#include "engine/canvas/CanvasMesh.h"
#include "engine/scene/Component.h"

/// Changes the mesh of the graphic beside it after each build, in the order of the components.
class MeshEffect : public Component {
public:
    virtual void Modify(CanvasMesh& mesh) = 0;

protected:
    void OnActivate() override { MarkMeshDirty(); }
    void OnDeactivate() override { MarkMeshDirty(); }
    void MarkMeshDirty();
};

/// A copy in one colour behind the graphic.
class Shadow : public MeshEffect {
public:
    static void Describe(Type<Shadow>& type);

    void SetColor(Color value);
    Vector2 Distance() const { return distance; }
    void SetDistance(Vector2 value);

    void Modify(CanvasMesh& mesh) override;

protected:
    void AddCopiesBehind(CanvasMesh& mesh, std::initializer_list<Vector2> offsets) const;

private:
    Color color{0, 0, 0, 0.5f};
    Vector2 distance{1, -1};
};

/// A shadow towards all four corners.
class Outline : public Shadow {
public:
    void Modify(CanvasMesh& mesh) override;
};

/// Multiplies the graphic by a colour that changes from its top to its bottom, or from left to right.
class Fade : public MeshEffect {
public:
    static void Describe(Type<Fade>& type);

    void Modify(CanvasMesh& mesh) override;

private:
    Color from = Color::White;
    Color to{1, 1, 1, 0};
    bool horizontal = false;
};
