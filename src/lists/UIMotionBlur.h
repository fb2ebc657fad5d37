#pragma once

#include "engine/scene/Component.h"

class Graphic;

/// A trail of fading copies behind a moving widget, where it was a moment ago.
class UIMotionBlur : public Component {
public:
    static void Describe(Type<UIMotionBlur>& type);

    void AddPos(Vector2 pos) { poses.emplace_back(pos, Time::Real()); }
    /// Needs two samples.
    Vector2 GetPos(float timeWanted) const;

private:
    void OnBegin() override;
    void LateTick() override;

    float blurTime = 0.1f;
    Ref<RectTransform> rectTransform;
    std::vector<Ref<Graphic>> images;
    std::vector<Vector3> poses;  ///< The position, and as z the real time.
};
