#pragma once

#include <array>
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
    /// What Text builds for one character: a glyph's quad at most.
    struct Quad {
        std::string character;
        std::array<CanvasVertex, 4> vertices;
        std::array<uint32_t, 6> indices;
        size_t vertexCount = 0, indexCount = 0;
        Color color;
        Rect area;
        float fontSize = 0;
        float pixelsPerUnit = 0;
    };
    /// A digit's ten and a few more, held in place so that a counter's changes in the middle of a race make nothing.
    static constexpr size_t cachedCount = 12;

    void BuildMesh(CanvasMesh& mesh) override;
    void OnAppPause(bool) override { Forget(); }
    void Forget();

    std::array<Quad, cachedCount> cached;
    size_t nextReplaced = 0;
    uint32_t cachedGeneration = 0;
};
