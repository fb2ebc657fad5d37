#pragma once

#include <array>
#include <map>
#include <set>
#include <span>

#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

/// How one material slot looks at night.
struct NightTexCouple {
    static void Describe(Type<NightTexCouple>& type);

    MaterialPtr material;  ///< By day.
    TexturePtr glowTexture;
    bool luminous = false;
};

/// Marks a renderer whose materials change at night, with one couple for each of its slots.
class TrackNightMapper : public Component {
public:
    static void Describe(Type<TrackNightMapper>& type);

    /// Puts the day materials back.
    void Restore();

    std::vector<NightTexCouple> couples;
};

/// Turns a track's day scene into its night scene. All renderers that one maker converts share their night materials.
class TrackNightMaker {
public:
    enum class ShaderType { Unknown = -1, Normal, Cutout, Reflective };
    using ShaderNames = std::array<std::string_view, 3>;

    static constexpr std::string_view FORCE_REPLACE_FROM = "Lit Glossy";
    static constexpr std::string_view FORCE_REPLACE_TO = "Lit";
    static constexpr std::array<std::string_view, 3> COLLECT_NAMES{"_SpeedTree", "_Events", "_Etc"};
    static constexpr ShaderNames LUMINOUS_SHADER_NAMES{"Track/Night (Luminous)", "Track/NightCutout (Luminous)",
                                                       "Track/NightReflective (Luminous)"};
    static constexpr ShaderNames GLOW_SHADER_NAMES{"Track/Night (Glow)", "Track/NightCutout (Glow)",
                                                   "Track/NightReflective (Glow)"};
    static constexpr ShaderNames LUMINOUS_GLOW_SHADER_NAMES{
        "Track/Night (LuminousGlow)", "Track/NightCutout (LuminousGlow)", "Track/NightReflective (LuminousGlow)"};

    /// The scenery groups' names, before the export or after it.
    static std::set<std::string> GetCollectNames(bool inEditor);
    /// Switches the objects named "(Night)", and before the export those named "(Light)". The list, if any, gathers
    /// them.
    static void ActiveNightObject(Ref<SceneObject> target, bool nightMode, bool inEditor,
                                  std::vector<Ref<SceneObject>>* nightObjects = nullptr);
    void ActiveNightMapper(const TrackNightMapper& mapper);
    /// Takes the sun's highlight off materials, which saves its cost.
    static void ReplaceMobileSpecular(std::span<const Ref<Renderer>> renderers);

private:
    using Cache = std::map<MaterialPtr, MaterialPtr>;

    MaterialPtr _Material(const MaterialPtr& origin, const TexturePtr& glow, bool luminous);
    static ShaderType _ShaderToConvert(const Material& material);

    Cache dicGlowCached, dicLuminousCached, dicLuminousGlowCached;
};

/// Sits on a group of trees, and replaces each that has levels of detail by its first true mesh.
class TreeConverter : public Component {
public:
    void Convert();
};
