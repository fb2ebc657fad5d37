#pragma once

#include "engine/scene/Component.h"

class Image;
class Text;
class UITweenGroup;

/// The launcher's gauge, which sums one progress over weighted parts.
struct ProgressBox {
    static void Describe(Type<ProgressBox>& type);

    void Restart();
    /// `rate` is the share of the whole that the next part covers.
    void NewPart(float rate);
    /// The text gets the whole gauge's percentage as its parameter.
    void UpdateProgress(std::string_view strID, float partProgress);
    void ShowIcon(size_t idx);

    Ref<UITweenGroup> tweenGroup;
    Ref<SceneObject> root;
    Ref<Text> desc;
    Ref<Image> gauge;
    std::vector<Ref<SceneObject>> iconList;

    bool showProgress = false;  ///< Its entrance has finished.
    float progress = 0;
    float lastProgress = 0;
    float curPartRate = 1;
};
