#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Forward.h"

class Renderer;

/// A renderer's materials, kept for the time that it wears others.
class MaterialSaver {
public:
    explicit MaterialSaver(std::vector<MaterialPtr> mats) : savedMaterials(std::move(mats)) {}

    int count() const { return static_cast<int>(savedMaterials.size()); }
    const MaterialPtr& GetMaterial(int idx) const { return savedMaterials.at(idx); }
    const std::string& GetShaderName(int idx) const;
    const std::string& GetMaterialName(int idx) const;
    void Recover(Renderer& renderer) const;

private:
    std::vector<MaterialPtr> savedMaterials;
};

/// One family of stand-in shaders: a replacement for some shaders, and `standard` for the rest.
class ShaderCouple {
public:
    explicit ShaderCouple(std::string_view nameShader);

    void Add(std::string prev, std::string_view next);

    ShaderPtr standard;
    std::map<std::string, ShaderPtr, std::less<>> couples;
};

/// Makes the materials that draw a car's meshes as a ghost, under a cover, or see-through.
/// The keys are "magmaflow", "inchant", "ghost" and "transparent"; any other gives no materials, or false.
class ShaderReplacer {
public:
    using Materials = std::vector<MaterialPtr>;

    static void Init();
    /// Forgets the shaders that `Init` found, so that the next one finds them again in the packs mounted then.
    static void Forget();

    /// The slots without a replacement share one material.
    static Materials Replace(std::string_view key, const MaterialSaver& src);
    /// Every slot gets a material of its own, with the saved one's values.
    static Materials ReplaceCopyProperties(std::string_view key, const MaterialSaver& src);
    static bool _Replace(std::string_view key, const MaterialSaver& src, Materials& dsts);
    static bool _ReplaceCopyProperties(std::string_view key, const MaterialSaver& src, Materials& dsts);

private:
    static const ShaderCouple* Family(std::string_view key);

    static inline bool init = false;
    static inline std::map<std::string, ShaderCouple, std::less<>> dicReplacer;
};
