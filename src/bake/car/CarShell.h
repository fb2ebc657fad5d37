#pragma once

#include "bake/car/CarDesign.h"
#include "bake/mesh/MeshBuilder.h"

/// Lofts the bare body of a car: the hull with its wheel arches, and the cabin on top. The origin is on the ground.
class CarShell {
public:
    CarShell(const CarDesign& design, bool detailed) : car(design), fine(detailed) {}

    void AddHull(MeshBuilder& mesh) const;
    void AddCabin(MeshBuilder& mesh) const;

    /// Heights and widths in metres, at so many metres ahead of the middle.
    float Floor(float z) const;
    float Deck(float z) const;
    /// Where the side turns into the deck. Over a wheel it can be the higher of the two.
    float Shoulder(float z) const;
    float HalfWidth(float z) const;
    /// The centre of a wheel on the right.
    Vector3 Hub(bool front) const;

private:
    using Grid = std::vector<std::vector<Vector3>>;

    /// A cut across the hull, whose side begins no lower than `arch`.
    struct Station {
        float z = 0, arch = 0;
    };

    enum class Pane { Screen, Pillar, Post, Window };

    /// A point on the right half of the cabin's outline, and what lies between it and the next.
    struct Rib {
        float across, along;
        Pane pane;
    };

    float ArchRadius() const;
    float FromNearestAxle(float z) const;
    float Overhang(float z) const;
    float Side(float y, float z) const;
    std::vector<Station> Stations() const;
    std::vector<Vector3> Section(Station station) const;
    Grid HullGrid() const;
    void AddArchLip(MeshBuilder& mesh, bool front) const;

    std::vector<Rib> Ribs() const;
    Vector3 OnCabin(const Rib& rib, float level) const;
    void DressPane(MeshBuilder& mesh, Pane pane, bool isFrame) const;

    const CarDesign& car;
    bool fine;
};

/// Sets what the next faces are made of. The colour's alpha is their gloss.
void UseSurface(MeshBuilder& mesh, CarSurface surface, Color color = Color::White);
