#pragma once

#include <memory>
#include <string>
#include <string_view>

/// Shared content: a mesh, material, picture, sound, font or text. Held by `std::shared_ptr`.
/// A class that templates may name declares `static constexpr std::string_view Kind = "mesh";`.
class Asset {
public:
    virtual ~Asset() = default;

    std::string name;
};

/// Where scenes and templates get what they name. The packs provide one; tests and the bake may put in their own.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// Null when there is no such asset. The kinds "template" and "scene" give a `Document`.
    virtual std::shared_ptr<Asset> Find(std::string_view kind, const std::string& name) = 0;

    /// The source in use; until one is set, one that has nothing.
    static AssetSource& Current();
    /// Gives back the source that was in use, for whoever sets one for a while.
    static std::shared_ptr<AssetSource> SetCurrent(std::shared_ptr<AssetSource> source);
};

template <class T>
std::shared_ptr<T> FindAsset(const std::string& name) {
    return std::dynamic_pointer_cast<T>(AssetSource::Current().Find(T::Kind, name));
}
