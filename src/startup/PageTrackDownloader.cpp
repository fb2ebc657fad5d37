/*
 * Works through the packs in `TrackDownloader::downloadPacks` and shows how many of their bytes
 * have arrived. `OnBegin` queues them, and `Tick` moves them into `_Download` routines until both
 * the queue and the running fetches are empty. After a short delay the page then closes, and
 * `OnDispose` reports completion. A failure or a cancel stops further packs from starting and ends
 * in a message box instead.
 */
#include "startup/PageTrackDownloader.h"

#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/widgets/TextFit.h"

REGISTER_COMPONENT(PageTrackDownloader, Page);

namespace {

// Text and marker at once: `_RefreshProgress` recognises a night track by this ending of its
// displayed name.
constexpr std::string_view NightLabel = "(Night)";
constexpr float CancelSeconds = 1;
constexpr float FinishSeconds = 0.5f;

}  // namespace

void PageTrackDownloader::Describe(::Type<PageTrackDownloader>& type) {
    type.Field("weatherIcon", &PageTrackDownloader::weatherIcon)
        .Field("trackName", &PageTrackDownloader::trackName)
        .Field("percentage", &PageTrackDownloader::percentage)
        .Field("gauge", &PageTrackDownloader::gauge)
        .Field("objProgressGroup", &PageTrackDownloader::objProgressGroup)
        .Field("iconDay", &PageTrackDownloader::iconDay)
        .Field("iconNight", &PageTrackDownloader::iconNight)
        .Field("objCancel", &PageTrackDownloader::objCancel)
        .Operation("Cancel", &PageTrackDownloader::Cancel);
}

std::string PageTrackDownloader::_Bundle2TrackName(const VPackInfo& pack) {
    const std::string_view scene = TrackDownloader::KeyOf(pack);
    // If stripping the suffix changes the key, the pack is the night form of a track, which is
    // looked up under the shorter key and labelled.
    const std::string icon = AnyStatic::RemoveLast(scene, TrackDownloader::nightSuffix);
    const auto* track = Data::Track().GetTrackInfoByName(icon);
    if (track) return track->m_strName.Text().append(icon == scene ? "" : NightLabel);
    Log::Error("Can not found track '{}'", icon);
    return "Unknown Track";
}

void PageTrackDownloader::OnBegin() {
    Page::OnBegin();
    for (const VPackInfo& pack : TrackDownloader::downloadPacks) {
        waiting.push_back(pack);
        totalBytes += pack.sizeByte;
        // Shared packs count towards the bytes but add no name, so a request of shared packs alone
        // keeps the fixed text set below.
        if (!TrackDownloader::IsShared(pack)) trkNames.push_back(_Bundle2TrackName(pack));
    }
    if (!trkNames.empty()) return;
    trackName->SetText("Download Textures..");
    weatherIcon->Owner()->SetActive(false);
}

void PageTrackDownloader::OnDispose() {
    Page::OnDispose();
    // A cancel during the closing delay leaves `waitClose` set, so `canceled` has to be checked
    // too before completion is reported.
    if (waitClose && !canceled) return TrackDownloader::OnAllCompleteDownload();
    // The options count what is still missing, whatever has happened.
    if (const auto recount = TrackDownloader::onCompleteDownloads; recount && Obj("PageOption")) recount();
}

void PageTrackDownloader::Tick() {
    if (canceled) return;
    _RefreshProgress();
    if (occurError) return;
    if (downloading.size() < MAX_DOWNLOADS && !waiting.empty()) {
        // At most one download starts per tick. The routine owns a copy of the pack, so its queue
        // entry can go at once.
        Start(_Download(waiting.front()));
        waiting.pop_front();
    }
    if (waitClose || occurError || !downloading.empty() || !waiting.empty()) return;
    objCancel->SetActive(false);
    // While the cache is not ready, later ticks ask again. `_WaitClose` sets `waitClose`, which
    // stops them from starting it twice.
    if (PackCache::IsReady()) Start(_WaitClose());
}

void PageTrackDownloader::_RefreshProgress() {
    int64_t bytes = recvBytes;
    for (const auto& [name, fetch] : downloading) bytes += fetch.BytesDownloaded();
    // An empty total counts as complete, which also avoids dividing by zero.
    const float ratio = totalBytes > 0 ? Math::Clamp01(static_cast<float>(bytes) / static_cast<float>(totalBytes)) : 1;
    gauge->SetWidth(ratio * MAX_GAUGE);
    percentage->SetText(STR::Percent(ratio));
    if (trkNames.empty()) return;

    // The name follows the bytes, not the pack in transit: with 3 names, a ratio of 0.5 gives
    // index 1, and a ratio of 1 gives 3, which is cut to 2.
    const auto reached = static_cast<size_t>(ratio * static_cast<float>(trkNames.size()));
    const std::string& name = trkNames[std::min(reached, trkNames.size() - 1)];
    if (name == lastShowBundleName) return;
    lastShowBundleName = name;
    trackName->SetText(name);
    weatherIcon->SetTexture(name.ends_with(NightLabel) ? iconNight : iconDay);
}

Routine PageTrackDownloader::_Download(VPackInfo pack) {
    objCancel->SetActive(true);
    objProgressGroup->SetActive(true);
    const int cacheVersion = pack.version + 1;
    // A `std::map` keeps references to its elements valid while other packs come and go, so
    // `fetch` lasts across the wait.
    const PackFetch& fetch = downloading.try_emplace(pack.bundleName, pack.url, cacheVersion, pack.crc()).first->second;
    co_await Until([&fetch] { return fetch.IsDone(); });
    // The result is taken before the erase below destroys the fetch.
    const std::shared_ptr<Pack> bundle = fetch.Result();
    downloading.erase(pack.bundleName);

    if (bundle) {
        recvBytes += pack.sizeByte;
        AssetMgr::AddBunle(pack.bundleName, bundle);
        Log::Info("Succesfuly downloaded '{}'", pack.bundleName);
        pack.Remember(cacheVersion);
        TrackDownloader::OnCompleteDownload(pack);
    } else if (!std::exchange(occurError, true)) {
        co_await ReportFailure(TrackDownloader::IsShared(pack)
                                   ? fmt::format("TEXTURE({})", TrackDownloader::KeyOf(pack))
                                   : _Bundle2TrackName(pack));
    }
}

Routine PageTrackDownloader::ReportFailure(std::string label) {
    objCancel->SetActive(false);
    // `_Download` has erased its own failed fetch by now, so this waits just for the others.
    co_await Until([this] { return downloading.empty() && PackCache::IsReady(); });
    CloseWithMessage(STR::Get("UI_0861") + "\n" + label);
}

void PageTrackDownloader::Cancel() {
    canceled = true;
    objCancel->SetActive(false);
    trackName->SetText("Cancel Download..");
    // The routines go first: each looks at its fetch.
    StopAllRoutines();
    downloading.clear();
    // Started after `StopAllRoutines`, which would otherwise stop this one as well.
    Start(_Cancel());
}

Routine PageTrackDownloader::_Cancel() {
    co_await RealSeconds(CancelSeconds);
    CloseWithMessage("UI_0860");
}

Routine PageTrackDownloader::_WaitClose() {
    waitClose = true;
    co_await RealSeconds(FinishSeconds);
    ClosePage();
}

void PageTrackDownloader::CloseWithMessage(const std::string& content) {
    ClosePage();
    if (const auto box = PageMgr::Add<PageMsgBox>()) box->SetConfirm("TEXT_CINDER_VAULT", content);
}
