#pragma once

#include "authoring/TrackPoint.h"
#include "engine/scene/Component.h"

class Camera;
class Guides;
class TrackBuilder;

/// The edit cursor, on the builder's child "Pivot": it stands on the selected control point, and takes that point
/// along when it is moved. Each setter rebuilds the road if it changes anything.
class TrackPivot : public Component {
public:
    enum class EditNav { None, Forward, Reverse };

    void RefreshCursor();
    /// Wraps round the loop.
    void SetCursor(int c);
    /// `pos` is in pixels from the top left of the camera's view.
    void SetCursorByMousePos(Vector2 pos, const Camera& camera);

    void SetAngle(int degrees) { Set(&TrackPoint::angle, degrees); }
    void SetLeft(int lanes) { Set(&TrackPoint::left, lanes); }
    void SetRight(int lanes) { Set(&TrackPoint::right, lanes); }
    void SetLeftFence(float metres) { Set(&TrackPoint::leftFence, metres); }
    void SetRightFence(float metres) { Set(&TrackPoint::rightFence, metres); }
    void SetNavigator(float nav, bool half, bool reverse);

    void OnDrawSelected(Guides& guides);

    Ref<TrackBuilder> owner;
    EditNav editNav = EditNav::None;
    int cursor = -1;

private:
    template <class V>
    void Set(V TrackPoint::* attribute, V value) {
        if (std::exchange(Selected().*attribute, value) != value) Rebuild();
    }
    TrackPoint& Selected() const;
    void Rebuild() const;
    void DrawMarker(Guides& guides, float rate, std::string_view icon) const;
};
