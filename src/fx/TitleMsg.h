#pragma once

#include <map>
#include <optional>

#include "engine/effects/SolidText.h"

class Camera;
class MeshRenderer;

/// The solid words and digits of the race's messages, made as the scene loads so that none is made during the race.
/// The messages ask for a word by its English name, and it reads in the player's language.
class TextMeshPresets : public Component {
public:
    /// A preset that reads the text of a key of the text table.
    struct Word {
        static void Describe(Type<Word>& type);

        std::string preset, text;
    };

    static void Describe(Type<TextMeshPresets>& type);

    /// Null for a text that is no preset.
    MeshPtr GetPreset(std::string_view key) const;
    /// The new object has no parent.
    Ref<SceneObject> InstantiateFromPreset(std::string objName, std::string_view presetName) const;

    static inline Ref<TextMeshPresets> single;

private:
    void OnCreate() override;

    std::vector<std::string> presets;
    std::vector<Word> words;
    SolidTextStyle style;
    float digitSize = 1;  ///< Of single glyphs, which have fixed places to fill on the lap board.
    MaterialPtr defaultMaterial, defaultEdgeMaterial;
    std::map<std::string, MeshPtr, std::less<>> dicPresets;
};

/// A large title, such as "GO", that swings in, scrolls and fades out in real time. Active only while it shows.
class TitleMsg : public Component {
public:
    static void Describe(Type<TitleMsg>& type);

    void Show(std::string_view text);
    void ShowDelayed(std::string_view text, float delay);

    /// The face of its letters, as the view draws them.
    Ref<MeshRenderer> Letters() const { return renderText; }

private:
    void Tick() override;
    void FitToView();
    Routine BeginAfter(float delay);
    void SetAlpha(float alpha);
    void SetDrawn(bool drawn);

    float PIVOT = 16;  ///< The x about which it swings.
    Ref<MeshRenderer> renderText, renderShadow;
    Ref<Camera> view;
    std::optional<float> lettersScale;  ///< as the template sizes them, for a word that fits
    float elapsed = 0;                  ///< Negative while a delayed title waits.
};
