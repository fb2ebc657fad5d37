#pragma once

#include <set>
#include <unordered_map>

#include "data/Languages.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"

class AssetLoad;
class AudioClip;
class Font;
class Pack;
class SkeletonData;
class Sprite;

/// The asset registry: the game's templates, pictures and sounds by name, whatever its letter case.
/// It also loads the texts and the design tables, and creates the account model.
/// In bundle mode it offers what is in the packs handed to `AddBunle`; in local mode, all that the bake has made.
/// Every getter answers nothing for an asset that is missing.
class AssetMgr : public Component {
public:
    /// A name that the game uses for one of the canvas's fonts.
    struct NamedFont {
        static void Describe(Type<NamedFont>& type);
        std::string name;
        std::string font;
    };

    struct Language : LanguageLoc {
        static void Describe(Type<Language>& type);
    };

    struct Assets {
        static void Describe(Type<Assets>& type);
        const std::vector<std::shared_ptr<TextAsset>>& curLang() const;

        std::vector<std::shared_ptr<TextAsset>> defaultLang;
        std::vector<Language> extraLang;
        std::shared_ptr<TextAsset> banChats;
        std::shared_ptr<TextAsset> banNicks;
    };

    /// From an asset's name in lower case to its pack.
    using AddressMap = std::unordered_map<std::string, std::string>;

    static void Describe(Type<AssetMgr>& type);

    /// For tests and tools: mounts the baked packs and has the registry, texts and tables loaded when it returns.
    static void LoadLocal();

    /// Mounts the pack, in the place of an earlier one of that name.
    static void AddBunle(const std::string& bundleName, std::shared_ptr<Pack> bundle);
    static void ClearBundle();

    /// `array` holds lines of "Name:pack".
    static void ParseAddress(const std::vector<std::string>& array, AddressMap& dic);

    /// The template itself, not a copy. It is kept until `ReleaseCarTemplates`.
    Ref<SceneObject> GetCarTemplate(const std::string& asset) const;
    Ref<SceneObject> InstantiateCar(const std::string& asset, Ref<SceneObject> parent = {}) const;
    /// Lets the car templates go, and with them the meshes and GL objects that only they held. A race calls it as it
    /// ends: the next one builds those of its own cars, so that what stays loaded does not grow with every kind of car
    /// that has raced.
    void ReleaseCarTemplates() const;
    bool HasUI(const std::string& asset) const;
    /// The copy is named exactly `asset`.
    Ref<SceneObject> InstantiateUI(const std::string& asset, Ref<SceneObject> parent = {}) const;
    /// Bundle mode only. When the load is done, `InstantiateUI` has nothing more to read.
    std::shared_ptr<AssetLoad> GetUIAsync(const std::string& asset) const;
    TexturePtr GetMinimap(const std::string& asset) const;
    TexturePtr GetTexture(const std::string& asset) const;
    std::shared_ptr<Sprite> GetSprite(const std::string& asset) const;
    std::shared_ptr<AudioClip> GetAudio(const std::string& asset) const;
    /// A copy, under the stored asset's own name.
    std::shared_ptr<SkeletonData> InstantiateSkeleton(const std::string& asset) const;
    /// A design table's text; empty when there is none.
    static std::string GetTextAsset(const std::string& asset);
    /// `name` must be in lower case.
    Font* GetFont(std::string_view name) const;

    static inline Ref<AssetMgr> obj;
    /// Chosen before the registry's scene is loaded.
    static inline bool useBundle = false;

private:
    /// The names of one kind of asset.
    struct Shelf {
        std::string_view kind;
        std::string_view noun;  ///< What the log calls one.
        AddressMap packs;
    };

    void OnCreate() override;
    void OnDispose() override;

    Routine Load(bool asyncLoad);
    Routine InitAssets_Bundle(bool asyncLoad);
    Routine InitAssets_Editor(bool asyncLoad);
    Routine FillShelves(bool asyncLoad);

    /// Logs what is missing, as far as the mode calls for it.
    static bool Offers(const Shelf& shelf, const std::string& asset);
    template <class T>
    static std::shared_ptr<T> LoadFrom(const Shelf& shelf, const std::string& asset);

    Assets assets;
    std::vector<NamedFont> fonts;
    mutable std::set<std::string> builtCars;

    Shelf cars{"template", "car"};
    Shelf minimaps{"texture", "minimap"};
    Shelf UIs{"template", "page"};
    Shelf audios{"sound", "audio"};
    Shelf textures{"texture", "texture"};
    Shelf sprites{"sprite", "sprite"};
    Shelf skeletons{"skeleton", "skeleton data asset"};
};

/// An authoring aid: swaps what a scene shows while it is worked on for what it shows when saved.
class ActiveBeforeSave : public Component {
public:
    static void Describe(Type<ActiveBeforeSave>& type);

    void LoadScene() { Show(showWhenLoadScene, showWhenSaveScene); }
    void SaveScene() { Show(showWhenSaveScene, showWhenLoadScene); }

private:
    using Objects = std::vector<Ref<SceneObject>>;
    static void Show(const Objects& shown, const Objects& hidden);

    Objects showWhenLoadScene;
    Objects showWhenSaveScene;
};
