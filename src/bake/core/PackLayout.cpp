/*
 * Assigns catalog entries to packs by their source folders and by the references found in the
 * trial load. The Planner's constructor follows the references to learn what the built-in pack
 * needs, what is needed outside the tracks, and which track scenes use each part. LayOut then goes
 * through the catalog once, using those sets to name a pack for each entry and writing the address
 * lists on the way. The layout holds pointers into the catalog, which must outlive it.
 */
#include "bake/core/PackLayout.h"

#include "data/TextTools.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "startup/AssetAddresses.h"
#include "startup/TrackPacks.h"

namespace {

using Keys = std::set<std::string>;

/// The folders between content/ and the source.
std::vector<std::string> FoldersOf(const CatalogEntry& entry) {
    // "content/cars/taxi/body.png" gives "cars" and "taxi", and the folder
    // "content/tracks/octopus" gives "tracks" and "octopus". A file directly in content gives
    // "content", so the answer is never empty and callers may take its first element.
    const std::string key = Pack::Key(entry.source);
    const std::vector<std::string_view> cut = TextTools::SplitEnded(key, "/");
    std::vector<std::string> folders(cut.begin(), cut.end());
    if (std::filesystem::path(entry.source).has_extension()) folders.pop_back();
    if (!folders.empty()) folders.erase(folders.begin());
    if (folders.empty()) folders.push_back("content");
    return folders;
}

bool IsBuiltIn(const CatalogEntry& entry) {
    static const Keys folders = {"scenes", "shaders", "tables", "text"};
    return folders.contains(FoldersOf(entry)[0]);
}

bool IsFromTracks(const CatalogEntry& entry) { return FoldersOf(entry)[0] == "tracks"; }
bool IsTrackScene(const CatalogEntry& entry) { return IsFromTracks(entry) && entry.kind == "scene"; }

/// What a track is made of, as opposed to its scene and to the pictures of it that menus show.
bool IsTrackPart(const CatalogEntry& entry) {
    // A part with a list of its own is not a track part, since it can be asked for without loading
    // the track.
    return IsFromTracks(entry) && !IsTrackScene(entry) && entry.list.empty();
}

/// The scene "TrackOctopus(Night)" is known to the download planner as "octopus(night)".
std::string BareSceneName(const CatalogEntry& scene) {
    constexpr std::string_view prefix = "track";
    const std::string name = Pack::Key(scene.name);
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

std::string ScenePack(const std::string& bareName) { return std::string(TrackPacks::scenePrefix) + bareName; }

std::string ListOf(const CatalogEntry& entry) {
    // A list given by the job wins. Without one, a track's asset is in no list, and an empty
    // answer means that the asset gets no address.
    if (!entry.list.empty() || IsFromTracks(entry)) return entry.list;
    const std::vector<std::string> folders = FoldersOf(entry);
    if (entry.kind == "template") return folders[0] == "cars" ? "cars" : "UIs";
    if (entry.kind == "sound") return folders.size() > 1 && folders[1] == "music" ? "musics" : "audios";
    if (entry.kind == "texture" || entry.kind == "sprite" || entry.kind == "skeleton") return entry.kind + 's';
    return "";
}

class Planner {
public:
    Planner(const Catalog& allAssets, const References& allReferences) : catalog(allAssets), references(allReferences) {
        for (const auto& [key, entry] : catalog.Entries()) {
            // What a built-in asset refers to must be built in as well, at any depth.
            if (IsBuiltIn(entry)) Reach(key, builtIn);
            // An asset of a track may also be needed by something outside the tracks. It must then
            // not go into a pack that is named after scenes.
            if (!IsFromTracks(entry) || !entry.list.empty()) Reach(key, neededOutsideTracks);
            if (!IsTrackScene(entry)) continue;
            Keys parts;
            Reach(key, parts);
            // The scene itself is among its parts, which does no harm as PackOf deals with scenes
            // first.
            for (const std::string& part : parts) scenesByPart[part].insert(BareSceneName(entry));
        }
    }

    PackLayout LayOut() const {
        PackLayout layout;
        PackContents& shipped = layout[std::string(Content::builtInPack)];
        for (const auto& [key, entry] : catalog.Entries()) {
            // An asset from another folder that a built-in one needs goes into the built-in pack
            // here and, further down, into its own pack too. Assets from the built-in folders stop
            // at the next check and are in the built-in pack alone.
            if (builtIn.contains(key)) shipped.assets.push_back(&entry);
            // Only the atlas is made of those.
            if (IsBuiltIn(entry) || entry.kind == "atlaspart") continue;
            const std::string pack = PackOf(key, entry) + std::string(Pack::extension);
            layout[pack].assets.push_back(&entry);
            if (const std::string list = ListOf(entry); !list.empty())
                shipped.extras[Pack::EntryName(TextAsset::Kind, AssetAddresses::TextName(list))] +=
                    entry.name + AssetAddresses::separator + pack + '\n';
        }
        // A zip file cannot be empty.
        shipped.extras.try_emplace(Pack::EntryName(TextAsset::Kind, AssetAddresses::TextName("UIs")));
        return layout;
    }

private:
    void Reach(const std::string& key, Keys& reached) const {
        // The key is inserted before its references are followed, so assets that refer to each
        // other in a circle do not recurse for ever.
        if (!reached.insert(key).second || !references.contains(key)) return;
        for (const std::string& next : references.at(key)) Reach(next, reached);
    }

    std::string PackOf(const std::string& key, const CatalogEntry& entry) const {
        if (IsTrackScene(entry)) return ScenePack(BareSceneName(entry));
        // A part that no scene reaches, or that something outside the tracks needs, falls through
        // to the pack of its folder, "tracks".
        if (IsTrackPart(entry) && scenesByPart.contains(key) && !neededOutsideTracks.contains(key))
            return PackForScenes(scenesByPart.at(key));
        const std::vector<std::string> folders = FoldersOf(entry);
        // A source in cars/taxi/wheels goes to "cars.taxi": deeper folders do not split a pack
        // further.
        return folders.size() > 1 && !IsFromTracks(entry) ? folders[0] + '.' + folders[1] : folders[0];
    }

    static std::string PackForScenes(const Keys& scenes) {
        if (scenes.size() == 1) return ScenePack(*scenes.begin());
        uint64_t mask = 0;
        for (const std::string& scene : scenes) {
            const auto known = std::ranges::find(TrackPacks::scenes, scene);
            if (known == TrackPacks::scenes.end()) return "tracks";  // a scene that every player has from the start
            // Each scene sets the bit of its position in the list. Scenes at positions 1 and 4
            // give 2 + 16 = 18, written "12" in hexadecimal after the prefix. Parts used by the
            // same scenes thus share a pack, and reordering the list renames the shared packs.
            mask |= uint64_t{1} << (known - TrackPacks::scenes.begin());
        }
        return fmt::format("{}{:x}", TrackPacks::sharedPrefix, mask);
    }

    const Catalog& catalog;
    const References& references;
    Keys builtIn;
    Keys neededOutsideTracks;
    std::map<std::string, Keys> scenesByPart;
};

}  // namespace

PackLayout LayOutPacks(const Catalog& catalog, const References& references) {
    return Planner(catalog, references).LayOut();
}
