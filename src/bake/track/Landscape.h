#pragma once

#include <array>
#include <optional>
#include <vector>

#include "authoring/TrackField.h"

class Route;
class TrackFile;

/// The land around a track. It gives the generated ground field its hills, shores and colours, and after the export
/// adds a coarse mesh that stands in for the field at a distance and carries it on towards the horizon.
class Landscape {
public:
    Landscape(const TrackFile& file, const Route& route);

    /// Leaves the field built, shaped, painted and with its colliders.
    void Shape(TrackField& field, TrackBrush& brush);
    /// `exported` holds the field's exported meshes.
    void AddDistantLand(Ref<SceneObject> exported, const MaterialPtr& material) const;

    /// Darkens the ground below something that stands on it, for where shadows are no longer drawn.
    void AddShade(Vector2 middle, float radius);
    float ShadeAt(Vector2 place) const;
    bool IsUnderWater(float height) const { return seaLevel && height < *seaLevel; }

private:
    FieldPoint& PointAt(int x, int y) { return points[x + y * width]; }
    int IndexNear(int x, int y) const;
    void SmoothSteps();
    void RaiseHills();
    void SinkSea();
    void DigUnderBridges();
    void Paint();
    void ApplyStrokes(TrackField& field, TrackBrush& brush) const;

    void AddCoarseCell(MeshData& mesh, int x0, int y0, int x1, int y1, bool withSkirt) const;
    uint32_t AddCoarseVertex(MeshData& mesh, int x, int y, float drop) const;
    bool IsFineTile(int x, int y) const;
    void AddWater() const;

    const TrackFile& file;
    const Route& route;
    std::optional<float> seaLevel;
    uint32_t seed = 0;

    // The field's grid, kept because the export destroys it.
    Vector2 origin;
    int width = 0, height = 0;
    std::vector<FieldPoint> points;
    std::vector<float> clearances;
    std::vector<float> shades;
};
