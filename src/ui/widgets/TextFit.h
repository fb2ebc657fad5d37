#pragma once

#include <map>

#include "engine/canvas/Text.h"

/// Sizes a text's rectangle, and a frame around it, to the text.
class TextFit : public Component {
public:
    static constexpr float Off = -1;

    static void Describe(Type<TextFit>& type);

    const std::string& GetText() { return CheckBase().GetText(); }
    void SetText(std::string_view value);
    Color GetColor() { return CheckBase().GetColor(); }
    void SetColor(Color value) { CheckBase().SetColor(value); }
    float FontSize() { return CheckBase().FontSize(); }
    void SetFontSize(float value) { CheckBase().SetFontSize(value); }
    float preferedWidth() { return CheckBase().PreferredWidth(); }
    float preferedHeight() { return CheckBase().PreferredHeight(); }

    void Fit();
    Text& CheckBase();

    Vector2 minSize{Off, Off};
    Ref<RectTransform> parentFrame;
    Vector2 parentFrameDelta{Off, Off};  ///< How much larger than the text the frame is.

private:
    void OnCreate() override;
    void OnBegin() override { Fit(); }
    void OnActivate() override { CheckBase().SetEnabled(true); }
    void OnDeactivate() override;
    float MeasureWidth();

    Ref<Text> textBase;
    bool isCachedText = false;
    std::map<std::string, float> cachedWidth;
};

/// Replaces the text beside it, a key, by that key's words, and goes away.
class TextLocalizer : public Component {
    void OnCreate() override;
};

/// A text for single, ever-changing characters, such as the digits of a counter: each one's quad is built once.
class TextCached : public Text {
private:
    struct Quad {
        CanvasMesh mesh;
        Color color;
        Rect area;
        float fontSize;
        float pixelsPerUnit;
    };

    void BuildMesh(CanvasMesh& mesh) override;
    void OnAppPause(bool) override { cached.clear(); }

    std::map<std::string, Quad> cached;
    uint32_t cachedGeneration = 0;
};
