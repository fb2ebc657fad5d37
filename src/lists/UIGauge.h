#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class Image;
class Text;

/// A bar with the child "Fill", and optionally "Fill2" for a preview and "Text" for the value.
class UIGauge : public Component {
public:
    enum class TextFormat { Val_Max, Rate };

    static void Describe(Type<UIGauge>& type);

    void Set(float rate) { Set(GetFill(), rate); }
    void SetEx(float rate);
    void Set(Ref<Image> target, float rate);
    /// With a `textID`, the value is that text's parameter.
    void Set(float val, float max, TextFormat format = TextFormat::Val_Max, std::string_view textID = {});

    /// The borders of the frame's sprite, below which a fill that is not empty never shrinks.
    float GetMinWidth() const;
    Ref<Image> GetFill();
    Color GetFillColor();
    void SetFillColor(Color col);

private:
    /// Also runs on first use, since a hidden gauge may be set.
    void OnCreate() override;

    bool right_to_left = false;
    Ref<Image> fill, fill2, image;
    Ref<Text> text;
    float width = 0;
};
