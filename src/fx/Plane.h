#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// A textured quad with a chosen pivot, which animations can fade or brighten.
class Plane : public Component {
public:
    NESTED_ENUM(PivotX, int32_t, Left = -1, Center = 0, Right = 1);
    NESTED_ENUM(PivotY, int32_t, Top = -1, Center = 0, Bottom = 1);

    static void Describe(Type<Plane>& type);

    void SetRate(float rate);
    void SetBright(float rate);

    /// For authoring: makes the quad on the first call, and brings it up to date with the fields on later ones.
    void OnEditorSelected();

    MaterialPtr existInProject;  ///< Takes the place of the generated material, once.
    PivotX pivotX = PivotX::Center;
    PivotY pivotY = PivotY::Center;

private:
    MeshPtr PivotedCopy(const Mesh& quad) const;

    PivotX pivotXSaved = PivotX::Center;
    PivotY pivotYSaved = PivotY::Center;
};
