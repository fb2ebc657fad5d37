/*
 * Sorts the track packs between the launcher and later requests. Packs of the scenes listed in
 * TrackPacks that have no entry in the preferences wait in `sleepPacks`. A request turns its scene
 * names into the list of waiting packs they need, keeps that in `downloadPacks` beside the
 * caller's callback, and asks the player with a message box. The state is static, so there is one
 * plan at a time and a new request replaces the last one.
 */
#include "startup/TrackDownloader.h"

#include <charconv>

#include "account/AccountDataLevel.h"
#include "data/Data.h"
#include "data/Defines.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/assets/Pack.h"
#include "engine/core/Preferences.h"
#include "engine/core/Trimmed.h"
#include "startup/AssetMgr.h"
#include "startup/PageTrackDownloader.h"
#include "startup/TrackPacks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

using namespace Tolvenmark;

namespace {

constexpr float BytesPerMegabyte = 1 << 20;
constexpr float WholeMegabytesFrom = 10;
constexpr int16_t FirstRaceTrackID = 2;

/// The scene's bit in the masks of the shared packs; 0 for a scene that is never put to sleep.
uint64_t FlagOf(std::string_view scene) {
    // The bit is the place in the list: "clipfield" has index 2 and gets 4. The match is exact, so
    // callers pass a name that went through Pack::Key. Reordering the list changes what the masks
    // in existing pack names mean.
    const auto found = std::ranges::find(TrackPacks::scenes, scene);
    return found == TrackPacks::scenes.end() ? 0 : uint64_t{1} << (found - TrackPacks::scenes.begin());
}

// The text must be hexadecimal to its end, without "0x". "c" gives 12, bits 2 and 3, which are
// "clipfield" and its night scene. Anything else is logged and gives 0, a mask that matches no
// scene.
uint64_t MaskOf(std::string_view text) {
    const std::string_view digits = Trimmed(text);
    uint64_t mask = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), mask, 16);
    if (error == std::errc{} && end == digits.data() + digits.size()) return mask;
    Log::Error("Can not Parse '{}' to unsigned long", text);
    return 0;
}

void AddDayAndNight(std::vector<std::string>& scenes, std::string_view track) {
    scenes.push_back(Pack::Key(track));
    scenes.push_back(Pack::Key(track).append(TrackDownloader::nightSuffix));
}

struct RequestSize {
    int tracks = 0;
    float megabytes = 0;
};

// A shared pack adds to the megabytes but not to the tracks, while day and night scenes count
// separately. A shared pack of 3 MB with a day and a night scene of 4 MB each makes 2 tracks and
// 11 MB.
RequestSize SizeOf(const std::vector<VPackInfo>& packs) {
    RequestSize size;
    for (const VPackInfo& pack : packs) {
        size.tracks += TrackDownloader::IsShared(pack) ? 0 : 1;
        size.megabytes += static_cast<float>(pack.sizeByte) / BytesPerMegabyte;
    }
    return size;
}

}  // namespace

bool TrackDownloader::IsShared(const VPackInfo& packInfo) {
    return packInfo.bundleName.starts_with(TrackPacks::sharedPrefix);
}

// The result points into `packInfo.bundleName`, so it must not outlive that pack. "trkdata.c"
// gives "c" and "scene.trackclipfield" gives "clipfield", with or without the extension; a name
// with neither prefix keeps the rest.
std::string_view TrackDownloader::KeyOf(const VPackInfo& packInfo) {
    std::string_view key = packInfo.bundleName;
    if (key.ends_with(Pack::extension)) key.remove_suffix(Pack::extension.size());
    for (const std::string_view prefix : {TrackPacks::sharedPrefix, TrackPacks::scenePrefix})
        if (key.starts_with(prefix)) return key.substr(prefix.size());
    return key;
}

// Besides answering, this records a pack as sleeping. A scene pack outside the list goes to the
// launcher; a shared one goes on to the check of the preferences.
bool TrackDownloader::IsEnableLauncherDownload(const VPackInfo& packInfo) {
    if (Defines::Defined("full_trk_download")) return true;
    if (!IsShared(packInfo) && !FlagOf(KeyOf(packInfo))) return true;
    // The launcher may run again in the same process, so an earlier entry must not linger.
    OnCompleteDownload(packInfo);
    // VPackInfo::Remember writes this key, so a pack that was loaded once stays with the launcher,
    // which can then notice that it changed.
    if (Preferences::HasKey(packInfo.bundleName)) return true;
    sleepPacks.push_back(packInfo);
    return false;
}

/// The shared packs first, each once, and then the scenes' own.
std::vector<VPackInfo> TrackDownloader::MissingPacks(const std::vector<std::string>& scenes) {
    std::vector<VPackInfo> missing;
    // Day and night scenes can need the same shared pack; adding by name keeps its size from
    // counting twice.
    const auto add = [&missing](const VPackInfo& pack) {
        if (std::ranges::find(missing, pack.bundleName, &VPackInfo::bundleName) == missing.end())
            missing.push_back(pack);
    };
    for (const std::string& scene : scenes) {
        const uint64_t flag = FlagOf(scene);
        // A scene without a bit is logged and matches no shared pack, but the other scenes are
        // still planned.
        if (!flag) Log::Error("Can not found flag '{}'", scene);
        for (const VPackInfo& pack : sleepPacks)
            if (flag && IsShared(pack) && (MaskOf(KeyOf(pack)) & flag)) add(pack);
    }
    for (const std::string& scene : scenes)
        for (const VPackInfo& pack : sleepPacks)
            if (!IsShared(pack) && KeyOf(pack) == scene) add(pack);
    return missing;
}

// A scene outside the list counts as loaded, and testing its flag first keeps MissingPacks from
// logging it as an error.
bool TrackDownloader::IsTrackLoaded(std::string_view sceneName) {
    const std::string scene = Pack::Key(sceneName);
    return !AssetMgr::useBundle || !FlagOf(scene) || MissingPacks({scene}).empty();
}

// False means that packs are not in use: the caller goes on at once and the old plan and callback
// stay as they were. Otherwise the old plan is dropped and the callback replaced before the new
// plan is made.
bool TrackDownloader::_Continue(Callback onComplete) {
    if (!AssetMgr::useBundle) return false;
    downloadPacks.clear();
    onCompleteDownloads = std::move(onComplete);
    return true;
}

void TrackDownloader::Plan(const std::vector<std::string>& scenes) {
    downloadPacks = MissingPacks(scenes);
    for (const VPackInfo& pack : downloadPacks) Log::Info("{} added download list", pack.bundleName);
}

bool TrackDownloader::ContinueOrDownload(std::string_view sceneName, Callback onComplete) {
    const std::string scene = Pack::Key(sceneName);
    if (!_Continue(std::move(onComplete)) || !FlagOf(scene)) return true;
    Plan({scene});
    return _RequestDownload();
}

bool TrackDownloader::ContinueOrDownloadWithNight(std::string_view sceneName, Callback onComplete) {
    if (!_Continue(std::move(onComplete)) || !FlagOf(Pack::Key(sceneName))) return true;
    std::vector<std::string> scenes;
    AddDayAndNight(scenes, sceneName);
    Plan(scenes);
    return _RequestDownload();
}

// The first id without a track ends the walk, so ids must follow one another from
// FirstRaceTrackID. At level 10 with `additionalLv` 2, tracks that require up to level 12 are
// taken.
bool TrackDownloader::ContinueOrDownloadLevel(int additionalLv, Callback onComplete) {
    if (!_Continue(std::move(onComplete))) return true;
    std::vector<std::string> scenes;
    for (int16_t id = FirstRaceTrackID; const VDictTrackInfo* track = Data::Track().GetTrackInfo(id); ++id)
        if (track->m_byReqLevel <= AccountData::Level() + additionalLv) AddDayAndNight(scenes, track->m_strIcon);
    Plan(scenes);
    return _RequestDownload();
}

// Here false also means that nothing is missing, unlike in the other requests. The two counts are
// filled in when only counting and stay 0 otherwise. After a count, the plan and the callback
// remain stored.
bool TrackDownloader::ContinueOrDownloadAll(bool downloadTrk, int& numTrks, float& fMb, Callback onComplete) {
    numTrks = 0;
    fMb = 0;
    if (!_Continue(std::move(onComplete))) return false;
    std::vector<std::string> scenes;
    for (const auto& [id, track] : Data::Track().m_dicTrack)
        if (track.m_strIcon != "LicenseCourse" && track.m_strIcon != "RandomTrack")
            AddDayAndNight(scenes, track.m_strIcon);
    Plan(scenes);
    if (downloadPacks.empty()) return false;
    if (downloadTrk) return _RequestDownload();
    const RequestSize size = SizeOf(downloadPacks);
    numTrks = size.tracks;
    fMb = size.megabytes;
    return true;
}

bool TrackDownloader::_RequestDownload() {
    if (downloadPacks.empty()) return true;
    const auto [tracks, megabytes] = SizeOf(downloadPacks);
    // Small sizes keep one decimal: 9.4 is shown as such, 12.3 as 12.
    const std::string size = STR::Fixed(megabytes, megabytes < WholeMegabytesFrom ? 1 : 0);
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetYesNo("UI_0858", STR::Get("UI_0859", STR::ORANGE(STR::Grouped(tracks)), STR::ORANGE(size)),
                      StartDownload);
    return false;
}

void TrackDownloader::StartDownload() {
    PageMgr::Remove<PageMsgBox>();
    PageMgr::AddAsync<PageTrackDownloader>(/*itsPage*/ true);
}

// Matches by name, since the caller may hold another copy of the pack. Once erased, the pack no
// longer counts as missing for any scene.
void TrackDownloader::OnCompleteDownload(const VPackInfo& packInfo) {
    std::erase_if(sleepPacks, [&](const VPackInfo& pack) { return pack.bundleName == packInfo.bundleName; });
}

void TrackDownloader::OnAllCompleteDownload() {
    // Clearing comes before the callback; done afterwards, it would wipe the plan that the
    // callback may have made.
    downloadPacks.clear();
    // A copy, since the callback may make the next request.
    if (const Callback onComplete = onCompleteDownloads) onComplete();
}
