#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Asset.h"

class Pack;

/// A whole text file: a table, a text table, a word list.
class TextAsset : public Asset {
public:
    static constexpr std::string_view Kind = "text";

    explicit TextAsset(std::string content) : text(std::move(content)) {}
    std::string text;
};

/// The mounted packs, and what has been loaded from them. `FindAsset<T>(name)` asks here once a pack is mounted.
/// Names are found whatever their letter case. A damaged asset is logged as an error and counts as absent.
/// Assets that nobody holds are let go when the active scene changes.
class AssetLibrary {
public:
    /// Takes the place of a mounted pack of the same name. Where packs share an asset, the latest one's is used.
    static void Mount(std::shared_ptr<Pack> pack);
    static void UnmountAll();
    static bool IsMounted(std::string_view packName);

    static bool Has(std::string_view kind, std::string_view name);
    static std::shared_ptr<Asset> Load(std::string_view kind, const std::string& name);
    /// The mounted pack whose asset of that name is used, or null.
    static std::shared_ptr<Pack> Provider(std::string_view kind, std::string_view name);
    /// The baked bytes, neither decoded nor kept.
    static std::optional<std::string> ReadBytes(std::string_view kind, std::string_view name);

    /// Makes an asset of baked bytes, without keeping it. Throws when they are damaged or name something absent.
    static std::shared_ptr<Asset> Decode(std::string_view kind, const std::string& name, std::string_view bytes);
    static bool CanDecode(std::string_view kind);

    static void ReleaseUnused();
};

/// An asset that is read and inflated beside the frame. It is done in the next frame, so that runs repeat exactly.
class AssetLoad {
public:
    AssetLoad(std::string_view kind, std::string name);
    ~AssetLoad();

    bool IsDone() const;
    /// Null until done, and when the asset is absent.
    std::shared_ptr<Asset> Result();

private:
    struct Reading;

    std::string kind;
    std::string name;
    int64_t startFrame;
    std::unique_ptr<Reading> reading;
};

/// Teaches the library a kind of asset, from the file of its class:
/// `const RegisterAssetKind kind(Sprite::Kind, [](std::string_view bytes, const std::string& name) { ... });`
struct RegisterAssetKind {
    using Decoder = std::function<std::shared_ptr<Asset>(std::string_view bytes, const std::string& name)>;
    using Finder = std::function<std::shared_ptr<Asset>(const std::string& name)>;

    /// The decoder throws on bytes that it cannot use.
    RegisterAssetKind(std::string_view kind, Decoder decode);
    /// For a kind that keeps its own list, as shaders and fonts do.
    RegisterAssetKind(std::string_view kind, Finder find);
};

/// Is called with each entry of that kind in each pack that is mounted.
struct OnAssetMounted {
    using Listener = std::function<void(const std::string& name, std::string_view bytes)>;
    OnAssetMounted(std::string_view kind, Listener listener);
};
