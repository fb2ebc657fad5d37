#pragma once

#include "engine/scene/Component.h"

class CarPhysic;

/// Guide lines for setting up a car: its box, its lights and, in a race, the top of its suspension.
class CarEditor : public Component {
public:
    static void Describe(Type<CarEditor>& type);

    void Init() { _carPhysic = nullptr; }
    void SetCarPhysic(Ref<CarPhysic> phy) { _carPhysic = phy; }
    /// Adds the guides to the next frame's debug lines.
    void OnDrawEditorView() const;

    bool showBoundGizom = true;
    bool showMaterialGizmo = false;

private:
    void DrawLights() const;
    void DrawSuspension() const;

    Ref<CarPhysic> _carPhysic;
};
