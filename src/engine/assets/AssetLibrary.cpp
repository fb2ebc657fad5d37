/*
 * Finds assets by kind and name in the mounted packs, decodes them and keeps them in a cache.
 * Static registration objects first fill a table of decoders, finders and mount listeners. Load
 * asks a kind's finder if it has one, then the cache, and then LoadEntry, which reads from the
 * newest pack that has the entry. AssetLoad reads ahead on another thread but decodes through the
 * same LoadEntry. Scene changes trigger the release of assets that only the cache still holds.
 */
#include "engine/assets/AssetLibrary.h"

#include <future>
#include <utility>

#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/core/Heap.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace {

constexpr int releaseOrder = 900;

// The maps compare with std::less<> so that a string_view can be looked up without making a
// string. Listeners are in a list because one kind may have several.
struct Kinds {
    std::map<std::string, RegisterAssetKind::Decoder, std::less<>> decoders;
    std::map<std::string, RegisterAssetKind::Finder, std::less<>> finders;
    std::vector<std::pair<std::string, OnAssetMounted::Listener>> mountListeners;
};

// A static inside a function is made on first use, so registration objects in other source files
// can call this before the statics of this file are set up.
Kinds& KnownKinds() {
    static Kinds kinds;
    return kinds;
}

struct Library : AssetSource {
    std::shared_ptr<Asset> Find(std::string_view kind, const std::string& name) override {
        return AssetLibrary::Load(kind, name);
    }

    // In the order of mounting; PackWith searches from the back.
    std::vector<std::shared_ptr<Pack>> packs;
    // Null marks an entry that is being decoded or that gave no asset.
    std::unordered_map<std::string, std::shared_ptr<Asset>> loaded;
    std::string releasedForScene;
    bool releaseDue = false;
};

const std::shared_ptr<Library>& TheLibrary() {
    // Never destroyed: assets hand their memory back to GL and the sound device, whose statics may go first.
    static const auto& library = *new std::shared_ptr(std::make_shared<Library>());
    return library;
}

/// The cache's place for what was loaded already, found without making a string: a race finds its sounds by name many
/// times a frame. Null when it was never asked for.
const std::shared_ptr<Asset>* Kept(std::string_view kind, std::string_view name) {
    // One buffer for each thread, whose memory is reused between calls.
    thread_local std::string key;
    // Has to match what Pack::Key makes of the entry, because LoadEntry stores under that. Kind
    // "scene" and name "Garage" give "scene/garage".
    key.assign(kind).append("/").append(name);
    for (char& letter : key)
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    const auto& loaded = TheLibrary()->loaded;
    const auto kept = loaded.find(key);
    // Null means not in the cache, while a pointer to an empty shared_ptr means that loading was
    // tried already. Load returns the second without trying again.
    return kept == loaded.end() ? nullptr : &kept->second;
}

std::shared_ptr<Pack> PackWith(const std::string& entry) {
    const auto& packs = TheLibrary()->packs;
    // Searching backwards lets a pack mounted later override the entries of earlier ones.
    const auto found = std::find_if(packs.rbegin(), packs.rend(), [&](const auto& pack) { return pack->Find(entry); });
    return found == packs.rend() ? nullptr : *found;
}

std::vector<std::string> NamesIn(const Pack& pack, std::string_view kind) {
    const std::string prefix = Pack::EntryName(kind, "");
    std::vector<std::string> names;
    for (const std::string& entry : pack.Entries())
        if (entry.starts_with(prefix)) names.push_back(entry.substr(prefix.size()));
    return names;
}

void LogDamage(std::string_view entry, const std::exception& error) {
    Log::Error("Cannot load {}: {}", entry, error.what());
}

/// For bytes that could not be read. The built-in pack ships with the program and nothing fetches it again, so the
/// game cannot go on without any of it.
void ReportDamage(const Pack& pack, std::string_view entry, const std::exception& error) {
    LogDamage(entry, error);
    if (pack.Name() == Content::builtInPack) Application::Fail(Content::DamagedMessage(error.what()));
}

// Hands each listener the bytes of the pack's entries of its kind. A failed read goes to
// ReportDamage, which may stop the game, but a listener that throws is only logged, and the next
// name follows.
void Announce(const Pack& pack) {
    for (const auto& [kind, listener] : KnownKinds().mountListeners) {
        for (const std::string& name : NamesIn(pack, kind)) {
            const std::string entry = Pack::EntryName(kind, name);
            std::string bytes;
            try {
                bytes = pack.Read(entry);
            } catch (const std::exception& error) {
                ReportDamage(pack, entry, error);
                continue;
            }
            try {
                listener(name, bytes);
            } catch (const std::exception& error) {
                LogDamage(entry, error);
            }
        }
    }
}

// The caller supplies `read`, so that bytes fetched ahead of time take the same way through the
// cache and the error handling as bytes read now.
std::shared_ptr<Asset> LoadEntry(std::string_view kind, const std::string& entry,
                                 const std::function<std::string(const Pack&)>& read) {
    auto& loaded = TheLibrary()->loaded;
    const std::string key = Pack::Key(entry);
    if (const auto kept = loaded.find(key); kept != loaded.end()) return kept->second;
    const std::shared_ptr<Pack> pack = PackWith(entry);
    // Nothing is cached here, so a pack mounted later can still provide the entry.
    if (!pack) return nullptr;
    loaded[key] = nullptr;  // an asset that names itself finds nothing, and a damaged one is logged once
    std::string bytes;
    try {
        bytes = read(*pack);
    } catch (const std::exception& error) {
        ReportDamage(*pack, entry, error);
        return nullptr;
    }
    try {
        // Takes the name as the pack spells it, without the kind and the slash: for "scene/Garage"
        // it skips 5 + 1 characters and leaves "Garage".
        const auto asset = AssetLibrary::Decode(kind, pack->Find(entry)->substr(kind.size() + 1), bytes);
        return loaded[key] = asset;
    } catch (const std::exception& error) {
        LogDamage(entry, error);
        return nullptr;
    }
}

std::shared_ptr<Asset> DecodeDocument(std::string_view bytes, const std::string& name) {
    return std::make_shared<Document>(Node::FromBinary(bytes, name));
}

const RegisterAssetKind templates("template", DecodeDocument);
const RegisterAssetKind scenes("scene", DecodeDocument);
const RegisterAssetKind texts(TextAsset::Kind, [](std::string_view bytes, const std::string&) {
    return std::make_shared<TextAsset>(std::string(bytes));
});

// Assets go first, so that the memory they free can be among the pages returned.
void ReleaseAndReturnPages() {
    AssetLibrary::ReleaseUnused();
    Heap::ReturnFreePages();
}

// What the scenes that were left held goes before the next one makes its own.
const OnScenesFreed releasingFirst(ReleaseAndReturnPages);

// What the hooks of a scene change destroyed is only freed at the end of the frame that loads the next scene, so what
// they held is let go in the frame after.
const FrameSystem releasing(FramePhase::Input, releaseOrder, [] {
    Library& library = *TheLibrary();
    // Tested before the flag is set below, so the release comes one run after a new scene name is
    // seen: the run that notices the change only sets the flag, and the next one releases.
    if (std::exchange(library.releaseDue, false)) ReleaseAndReturnPages();
    if (library.releasedForScene == Scenes::ActiveName()) return;
    library.releasedForScene = Scenes::ActiveName();
    library.releaseDue = true;
});

// A new world has shown no scene yet, so the first one it loads frees nothing that was found before it.
const OnWorldReset forget([] {
    Library& library = *TheLibrary();
    library.releasedForScene.clear();
    library.releaseDue = false;
});

}  // namespace

void AssetLibrary::Mount(std::shared_ptr<Pack> pack) {
    Library& library = *TheLibrary();
    // A pack replaces a mounted one of the same name.
    std::erase_if(library.packs, [&](const auto& mounted) { return mounted->Name() == pack->Name(); });
    // Forgets cached assets and failures under the new pack's entries, so that the next Load reads
    // them anew. Whoever holds an old asset keeps it.
    for (const std::string& entry : pack->Entries()) library.loaded.erase(Pack::Key(entry));
    library.packs.push_back(pack);
    AssetSource::SetCurrent(TheLibrary());
    // Comes last, so that a listener which loads assets already finds the new pack.
    Announce(*pack);
}

void AssetLibrary::UnmountAll() {
    TheLibrary()->packs.clear();
    TheLibrary()->loaded.clear();
}

bool AssetLibrary::IsMounted(std::string_view packName) {
    return std::ranges::any_of(TheLibrary()->packs, [&](const auto& pack) { return pack->Name() == packName; });
}

// Looks only at the packs, so kinds served by a finder are not considered.
bool AssetLibrary::Has(std::string_view kind, std::string_view name) {
    return PackWith(Pack::EntryName(kind, name)) != nullptr;
}

std::shared_ptr<Asset> AssetLibrary::Load(std::string_view kind, const std::string& name) {
    const auto& finders = KnownKinds().finders;
    // A finder has the last word for its kind: even when it returns null, cache and packs are not
    // asked.
    if (const auto finder = finders.find(kind); finder != finders.end()) return finder->second(name);
    if (const std::shared_ptr<Asset>* kept = Kept(kind, name)) return *kept;
    const std::string entry = Pack::EntryName(kind, name);
    return LoadEntry(kind, entry, [&](const Pack& pack) { return pack.Read(entry); });
}

std::shared_ptr<Pack> AssetLibrary::Provider(std::string_view kind, std::string_view name) {
    return PackWith(Pack::EntryName(kind, name));
}

// Reads anew at each call, without cache or decoder. Gives no value when no pack has the entry or
// when reading throws a PackError.
std::optional<std::string> AssetLibrary::ReadBytes(std::string_view kind, std::string_view name) {
    const std::string entry = Pack::EntryName(kind, name);
    const auto pack = PackWith(entry);
    try {
        if (pack) return pack->Read(entry);
    } catch (const PackError& error) {
        ReportDamage(*pack, entry, error);
    }
    return {};
}

std::shared_ptr<Asset> AssetLibrary::Decode(std::string_view kind, const std::string& name, std::string_view bytes) {
    if (!CanDecode(kind)) throw PackError(fmt::format("no class reads assets of the kind '{}'", kind));
    std::shared_ptr<Asset> asset = KnownKinds().decoders.find(kind)->second(bytes, name);
    // Set after decoding, so a decoder has to use the name it is passed.
    if (asset) asset->name = name;
    return asset;
}

bool AssetLibrary::CanDecode(std::string_view kind) { return KnownKinds().decoders.contains(kind); }

void AssetLibrary::ReleaseUnused() {
    // Letting a material go may leave its textures unused.
    while (std::erase_if(TheLibrary()->loaded, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

struct AssetLoad::Reading {
    // Shared, because get() may then be called again if Result is.
    std::shared_future<std::string> bytes;
};

AssetLoad::AssetLoad(std::string_view assetKind, std::string assetName)
    : kind(assetKind), name(std::move(assetName)), startFrame(Time::Frame()) {
    const std::string entry = Pack::EntryName(kind, name);
    const std::shared_ptr<Pack> pack = PackWith(entry);
    // An entry that is cached already needs no reading. The task holds its own copy of the pack
    // pointer, so unmounting the pack cannot destroy it during the read.
    if (pack && !TheLibrary()->loaded.contains(Pack::Key(entry)))
        reading =
            std::make_unique<Reading>(std::async(std::launch::async, [pack, entry] { return pack->Read(entry); }));
}

// Defined here, where Reading is complete. Destroying the last future of std::async waits for the
// read to end.
AssetLoad::~AssetLoad() = default;

// Goes by the frame and not by the state of the read, so Result may still have to wait in get().
bool AssetLoad::IsDone() const { return Time::Frame() != startFrame; }

std::shared_ptr<Asset> AssetLoad::Result() {
    if (!IsDone()) return nullptr;
    if (!reading) return AssetLibrary::Load(kind, name);
    // An exception from the reading thread comes out of get() and is handled in LoadEntry. If the
    // entry was loaded in the meantime, the cached asset is returned and these bytes are not used.
    return LoadEntry(kind, Pack::EntryName(kind, name), [this](const Pack&) { return reading->bytes.get(); });
}

RegisterAssetKind::RegisterAssetKind(std::string_view kind, Decoder decode) {
    // emplace keeps the first decoder registered for a kind and ignores later ones.
    KnownKinds().decoders.emplace(kind, std::move(decode));
}

RegisterAssetKind::RegisterAssetKind(std::string_view kind, Finder find) {
    KnownKinds().finders.emplace(kind, std::move(find));
}

OnAssetMounted::OnAssetMounted(std::string_view kind, Listener listener) {
    // Only packs mounted from now on are announced to the listener.
    KnownKinds().mountListeners.emplace_back(kind, std::move(listener));
}
