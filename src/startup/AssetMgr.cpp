/*
 * Keeps the registry of which pack holds which asset, and hands out cars, pages, pictures, sounds
 * and texts by name. A single instance survives scene changes; its `Load` fills the shelves from
 * the address lists, then sets up texts, data and account in that order. Most getters ask `Offers`
 * first and return null for what it refuses. In bundle mode an asset is offered only once its pack
 * has been added through `AddBunle`; otherwise being listed is enough.
 */
#include "startup/AssetMgr.h"

#include <sstream>

#include "account/AccountData.h"
#include "data/Data.h"
#include "data/Dict.h"
#include "data/STR.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "net/VP2PClient.h"
#include "startup/AssetAddresses.h"
#include "startup/PageLauncher.h"
#include "ui/SceneOrder.h"
#include "ui/SkeletonData.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(AssetMgr, Component);
REGISTER_COMPONENT(ActiveBeforeSave, Component);

namespace {

// Keyed by the pack names that the address lists use. It lives outside the component, so disposing
// of `AssetMgr` leaves the packs in place until `ClearBundle`.
std::unordered_map<std::string, std::shared_ptr<Pack>> dicBundles;

// A missing list yields no lines, so its shelf simply gets nothing from it.
std::vector<std::string> AddressLines(std::string_view list) {
    std::istringstream text(AssetLibrary::ReadBytes(TextAsset::Kind, AssetAddresses::TextName(list)).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

/// What the registry lacks stands out in red in the debug log.
void LogMiss(std::string_view message) { Log::Warning("{}", STR::RED(message)); }

// Only reports the gaps; the null entries stay in the list.
template <class T>
void VALIDATE(const std::vector<T>& entries, std::string_view container) {
    for (size_t index = 0; index < entries.size(); ++index)
        if (!entries[index]) Log::Error("{}[{}] = null in AssetMgr", container, index);
}

}  // namespace

void AssetMgr::NamedFont::Describe(Type<NamedFont>& type) {
    type.Field("name", &NamedFont::name).Field("font", &NamedFont::font);
}

void AssetMgr::Language::Describe(Type<Language>& type) {
    type.Field("natCode", &Language::natCode).Field("textAssets", &Language::textAssets);
}

void AssetMgr::Assets::Describe(Type<Assets>& type) {
    type.Field("defaultLang", &Assets::defaultLang)
        .Field("extraLang", &Assets::extraLang)
        .Field("banChats", &Assets::banChats)
        .Field("banNicks", &Assets::banNicks);
}

// Falls back to the default texts when no extra language matches. `Languages::InitNatCode` has to
// run first, and the reference returned points into `assets`.
const std::vector<std::shared_ptr<TextAsset>>& AssetMgr::Assets::curLang() const {
    const auto language = std::ranges::find(extraLang, Languages::curNatCode, &LanguageLoc::natCode);
    return language == extraLang.end() ? defaultLang : language->textAssets;
}

void AssetMgr::Describe(Type<AssetMgr>& type) {
    type.Order(sceneSingletonOrder).Field("assets", &AssetMgr::assets).Field("fonts", &AssetMgr::fonts);
}

void AssetMgr::LoadLocal() {
    MountBakedContent();
    // With an instance already there, only the mounting above is done.
    if (obj) return;
    // The next line uses `obj`, so this relies on `OnCreate` having run by the time the call
    // returns.
    Scenes::LoadNow("PackAssetMgr", SceneMode::Additive);
    // The usual table load takes a few dozen frames even when nothing else is spread out.
    obj->StopAllRoutines();
    // Drops whatever the stopped load had begun, then reads the tables in one go.
    Data::Destroy();
    Data::LoadNow(GetTextAsset);
}

void AssetMgr::OnCreate() {
    // A second instance, say from a scene loaded again, removes its own object and leaves the
    // first in charge.
    if (obj) return Destroy(Owner());
    obj = this;
    Owner()->KeepAcrossScenes();
    Start(Load(static_cast<bool>(Page::Obj<PageLauncher>())));
}

void AssetMgr::OnDispose() {
    // A rejected duplicate ends here too and must not tear down the data the real instance still
    // serves.
    if (obj.Get() != this) return;
    obj = nullptr;
    STR::Destroy();
    Data::Destroy();
    AccountData::Destroy();
    VNetClient::Clear();
    VChatClient::Clear();
    VP2PClient::Clear();
}

// Spreads the work over frames when `asyncLoad` is set. The language code comes first because
// `curLang` depends on it, and the shelves are filled before the texts and data are set up.
Routine AssetMgr::Load(bool asyncLoad) {
    if (asyncLoad) co_await NextFrame();
    Languages::InitNatCode();
    if (asyncLoad) co_await NextFrame();
    if (useBundle) {
        co_await InitAssets_Bundle(asyncLoad);
    } else {
        co_await InitAssets_Editor(asyncLoad);
    }
    VALIDATE(assets.curLang(), "curLang");
    co_await STR::Init(asyncLoad, assets.curLang(), assets.banNicks, assets.banChats, /*fillColorMapper*/ true);
    Data::Init(GetTextAsset);
    AccountData::Init();
    Dict::asyncLoad = asyncLoad;
    // Started as a routine of its own, so the end of `Load` does not mean that the tables are
    // ready.
    Start(Data::LoadData());
}

Routine AssetMgr::InitAssets_Bundle(bool asyncLoad) {
    Log::Info("Init AssetMgr with Bundle Mode");
    co_await FillShelves(asyncLoad);
}

Routine AssetMgr::InitAssets_Editor(bool asyncLoad) {
    Log::Info("Init AssetMgr with Editor Mode");
    // The address lists are read through `AssetLibrary`, so the baked content is mounted before
    // they are parsed.
    MountBakedContent();
    co_await FillShelves(asyncLoad);
}

Routine AssetMgr::FillShelves(bool asyncLoad) {
    // Audios and musics share one shelf, so a name in both is reported as repeated and the audios
    // entry wins.
    const std::pair<std::string_view, Shelf*> lists[] = {
        {"cars", &cars},     {"minimaps", &minimaps}, {"UIs", &UIs},         {"audios", &audios},
        {"musics", &audios}, {"textures", &textures}, {"sprites", &sprites}, {"skeletons", &skeletons}};
    for (const auto& [list, shelf] : lists) {
        ParseAddress(AddressLines(list), shelf->packs);
        if (asyncLoad) co_await NextFrame();
    }
}

void AssetMgr::ParseAddress(const std::vector<std::string>& array, AddressMap& dic) {
    for (const std::string& line : array) {
        const size_t nameEnd = line.find(AssetAddresses::separator);
        if (nameEnd == std::string::npos) {
            Log::Error("The asset address '{}' names no pack", line);
            continue;
        }
        const size_t packStart = nameEnd + 1;
        // "car:packA" files "car" under "packA". Without a second separator the count runs past
        // the end and `substr` takes the rest of the line; with one, as in "car:packA:x", the tail
        // is dropped.
        const std::string pack = line.substr(packStart, line.find(AssetAddresses::separator, packStart) - packStart);
        // `emplace` keeps the first entry, so a repeated name does not change its pack.
        if (!dic.emplace(Pack::Key(line.substr(0, nameEnd)), pack).second)
            Log::Error("The asset address '{}' repeats a name", line);
    }
}

void AssetMgr::AddBunle(const std::string& bundleName, std::shared_ptr<Pack> bundle) {
    // Mounting comes first because the move below empties `bundle`.
    AssetLibrary::Mount(bundle);
    dicBundles[bundleName] = std::move(bundle);
}

// Forgets the packs here without unmounting them from `AssetLibrary`. In bundle mode `Offers`
// refuses everything until packs are added again.
void AssetMgr::ClearBundle() { dicBundles.clear(); }

// Tells only whether the page is listed, not whether its pack has been added.
bool AssetMgr::HasUI(const std::string& asset) const { return UIs.packs.contains(Pack::Key(asset)); }

// In bundle mode an unlisted name or a pack not yet added is refused silently, and only a pack
// that lacks its listed asset is logged. Outside it, an unlisted name is logged and a listed one
// is accepted unchecked.
bool AssetMgr::Offers(const Shelf& shelf, const std::string& asset) {
    const auto address = shelf.packs.find(Pack::Key(asset));
    if (address == shelf.packs.end()) {
        if (!useBundle) LogMiss(fmt::format("Can not found {} '{}'", shelf.noun, asset));
        return false;
    }
    if (!useBundle) return true;
    const auto bundle = dicBundles.find(address->second);
    if (bundle == dicBundles.end()) return false;
    if (bundle->second->Find(Pack::EntryName(shelf.kind, asset))) return true;
    LogMiss(fmt::format("Can not found {} from {}", asset, bundle->first));
    return false;
}

template <class T>
std::shared_ptr<T> AssetMgr::LoadFrom(const Shelf& shelf, const std::string& asset) {
    return Offers(shelf, asset) ? FindAsset<T>(asset) : nullptr;
}

Ref<SceneObject> AssetMgr::GetCarTemplate(const std::string& asset) const {
    if (!Offers(cars, asset)) return nullptr;
    // Noted so that `ReleaseCarTemplates` can forget exactly the templates asked for since the
    // last release.
    builtCars.insert(asset);
    return Templates::Find(asset);
}

void AssetMgr::ReleaseCarTemplates() const {
    for (const std::string& car : builtCars) Templates::Forget(car);
    builtCars.clear();
}

Ref<SceneObject> AssetMgr::InstantiateCar(const std::string& asset, Ref<SceneObject> parent) const {
    const Ref<SceneObject> car = GetCarTemplate(asset);
    return car ? Instantiate(car, parent) : nullptr;
}

Ref<SceneObject> AssetMgr::InstantiateUI(const std::string& asset, Ref<SceneObject> parent) const {
    const Ref<SceneObject> page = Offers(UIs, asset) ? Templates::Find(asset) : nullptr;
    const Ref<SceneObject> copy = page ? Instantiate(page, parent) : nullptr;
    if (copy) copy->SetName(asset);
    return copy;
}

// Works in bundle mode only, so a caller must be ready for null even when the page is listed.
std::shared_ptr<AssetLoad> AssetMgr::GetUIAsync(const std::string& asset) const {
    if (useBundle) return Offers(UIs, asset) ? std::make_shared<AssetLoad>(UIs.kind, asset) : nullptr;
    LogMiss(fmt::format("Cannot async load '{}'(Not using bundle mode)", asset));
    return nullptr;
}

TexturePtr AssetMgr::GetMinimap(const std::string& asset) const { return LoadFrom<Texture>(minimaps, asset); }
TexturePtr AssetMgr::GetTexture(const std::string& asset) const { return LoadFrom<Texture>(textures, asset); }
SpritePtr AssetMgr::GetSprite(const std::string& asset) const { return LoadFrom<Sprite>(sprites, asset); }
AudioClipPtr AssetMgr::GetAudio(const std::string& asset) const { return LoadFrom<AudioClip>(audios, asset); }

// Each call makes a new copy, so a caller can change its members without touching those of the
// stored one.
std::shared_ptr<SkeletonData> AssetMgr::InstantiateSkeleton(const std::string& asset) const {
    const auto stored = LoadFrom<SkeletonData>(skeletons, asset);
    return stored ? std::make_shared<SkeletonData>(*stored) : nullptr;
}

// Goes straight to the library, past the shelves. A missing text is logged and comes back empty,
// so callers cannot tell it from an empty one.
std::string AssetMgr::GetTextAsset(const std::string& asset) {
    std::optional<std::string> text = AssetLibrary::ReadBytes(TextAsset::Kind, asset);
    if (!text) LogMiss(fmt::format("Cannot found TextAsset '{}'", asset));
    return std::move(text).value_or("");
}

// `name` is compared with the result of `Pack::Key`, so it has to be in that form already.
Font* AssetMgr::GetFont(std::string_view name) const {
    const auto named = std::ranges::find(fonts, name, [](const NamedFont& font) { return Pack::Key(font.name); });
    return named == fonts.end() ? nullptr : Font::Find(named->font);
}

void ActiveBeforeSave::Describe(Type<ActiveBeforeSave>& type) {
    type.Field("showWhenLoadScene", &ActiveBeforeSave::showWhenLoadScene)
        .Field("showWhenSaveScene", &ActiveBeforeSave::showWhenSaveScene);
}

// Hiding comes second, so an object in both lists ends up inactive.
void ActiveBeforeSave::Show(const Objects& shown, const Objects& hidden) {
    for (const Ref<SceneObject> object : shown) object->SetActive(true);
    for (const Ref<SceneObject> object : hidden) object->SetActive(false);
}
