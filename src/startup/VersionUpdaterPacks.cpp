#include <deque>

#include "data/STR.h"
#include "engine/assets/PackFetch.h"
#include "engine/canvas/Text.h"
#include "engine/core/Preferences.h"
#include "startup/AssetMgr.h"
#include "startup/PageLauncher.h"
#include "startup/TKPlugin.h"
#include "startup/VPackInfo.h"
#include "startup/VersionUpdater.h"
#include "ui/PageMsgBox.h"

using namespace Tolvenmark;

namespace {

constexpr size_t fetchesAtOnce = 4;
constexpr double bytesPerMegabyte = 1 << 20;
constexpr double wholeMegabytesFrom = 10;

/// With at most one decimal, and none when that would be 0.
std::string Megabytes(int64_t bytes, bool whole = false) {
    const double megabytes = bytes / bytesPerMegabyte;
    return STR::Decimal(whole ? std::round(megabytes) : std::round(megabytes * 10) / 10);
}

/// The launcher's estimate of the time left, from a smoothed speed.
class RemainingTime {
public:
    explicit RemainingTime(Ref<Text> label) : label(label) {
        label ? Log::Info("TimeRemaining Component Exist") : Log::Error("TimeRemaining Component Not Exist");
    }

    ~RemainingTime() {
        if (label) label->Owner()->SetActive(false);
    }

    void Update(int64_t received, int64_t total) {
        countdown -= Time::UnscaledDelta();
        if (!label || received <= 0 || countdown >= 0) return;
        countdown = refreshSeconds;
        const double sample = (Time::RealExact() - startTime) / received;
        if (secondsPerByte == 0) Log::Info("First Down Speed {}", sample);
        secondsPerByte = secondsPerByte == 0 ? sample : secondsPerByte + (sample - secondsPerByte) * smoothing;
        Show(static_cast<int64_t>(secondsPerByte * std::max<int64_t>(0, total - received)));
    }

private:
    static constexpr float refreshSeconds = 0.2f;
    static constexpr double smoothing = 0.4;
    static constexpr int64_t maxMinutes = 60;

    void Show(int64_t seconds) {
        const int64_t minutes = std::min(maxMinutes, seconds / 60);
        label->SetText(fmt::format("REMAINING TIME {:0{}}:{:02}", minutes, minutes >= 1 ? 2 : 1, seconds % 60));
        if (!label->Owner()->ActiveSelf()) Log::Info("TimeRemaining Component Activate!!");
        label->Owner()->SetActive(true);
    }

    Ref<Text> label;
    double startTime = Time::RealExact();
    float countdown = refreshSeconds;
    double secondsPerByte = 0;
};

struct Fetch {
    explicit Fetch(const VPackInfo& pack)
        : pack(pack),
          cacheVersion(pack.cacheVersion()),
          transfer(pack.url, cacheVersion, pack.crc(), VersionUpdater::wwwPriority) {}

    void Register() const {
        Log::Info("Downloaded: {}", transfer.Url());
        pack.Remember(cacheVersion);
        AssetMgr::AddBunle(pack.bundleName, transfer.Result());
    }

    const VPackInfo& pack;
    const int cacheVersion;
    PackFetch transfer;
};

int64_t BytesDownloaded(const std::deque<Fetch>& group) {
    int64_t bytes = 0;
    for (const Fetch& fetch : group) bytes += fetch.transfer.BytesDownloaded();
    return bytes;
}

void ShowBytes(ProgressBox& box, int64_t received, int64_t total) {
    const bool whole = total / bytesPerMegabyte >= wholeMegabytesFrom;
    received = std::min(received, total);  // an unchanged pack that has left the cache is not in the total
    box.UpdateProgress(
        fmt::format("{} ({}/{}MB)", STR::Get("LAUNCHER_01"), Megabytes(received, whole), Megabytes(total, whole)),
        static_cast<float>(received) / static_cast<float>(total));
}

}  // namespace

/// Reading the packs that this device already holds needs no consent, so it is done while the movie plays.
void VersionUpdater::PrepareCachedPacks() const {
    std::vector<PackCache::Copy> copies;
    for (const auto& [name, pack] : bundleInfo.dicPack)
        copies.push_back({pack->url, pack->cacheVersion(), pack->crc()});
    PackCache::Prepare(copies);
}

Routine VersionUpdater::CheckNewBundle(ProgressBox* progressBox) {
    co_await Until([this] { return bundleInfo.ready; });
    if (bundleInfo.error) {
        co_await Until([=] { return progressBox->showProgress; });
        co_return StopMsgBox(bundleInfo.ErrorText("LAUNCHER_06"));
    }
    if (bundleInfo.totalDownloadSize > 0) {
        const std::string size = STR::ORANGE(Megabytes(bundleInfo.totalDownloadSize) + " MB");
        PageMgr::Add<PageMsgBox>()->SetYesNo("TEXT_CINDER_VAULT", STR::Get("LAUNCHER_04", size), PageMgr::GoBack,
                                             Page::ExitApp, /*important*/ true);
        co_await Until([] { return !Page::Obj<PageMsgBox>(); });
    }
    TKPlugin::FirstTimeExperience("StartPackDownload");
    co_await LoadBundleFromCacheOrDownload(progressBox, bundleInfo.dicPack);
    TKPlugin::FirstTimeExperience("StartPackLoad");
    progressBox->Restart();
}

Routine VersionUpdater::LoadBundleFromCacheOrDownload(ProgressBox* progressBox, VBundleInfo::Packs dicPack) {
    co_await Until(PackCache::IsReady);
    const Ref<PageLauncher> launcher = Page::Obj<PageLauncher>();
    progressBox->ShowIcon(0);
    AssetMgr::ClearBundle();
    co_await NextFrame();

    RemainingTime remaining(launcher ? launcher->remaining : nullptr);
    const int64_t total = bundleInfo.totalDownloadSize;
    int64_t received = 0;
    for (size_t first = 0; first < dicPack.size(); first += fetchesAtOnce) {
        std::deque<Fetch> group;
        for (size_t index = first; index < std::min(first + fetchesAtOnce, dicPack.size()); ++index)
            group.emplace_back(*dicPack.nth(index)->second);

        while (!std::ranges::all_of(group, &PackFetch::IsDone, &Fetch::transfer)) {
            total > 0 ? ShowBytes(*progressBox, received + BytesDownloaded(group), total)
                      : progressBox->UpdateProgress("LAUNCHER_03", (first + 1.f) / dicPack.size());
            remaining.Update(received + BytesDownloaded(group), total);
            co_await NextFrame();
        }
        if (const auto failed = std::ranges::find_if(group, &PackFetch::Failed, &Fetch::transfer);
            failed != group.end()) {
            Log::Warning("{}: {}", failed->transfer.Url(), failed->transfer.Error());
            co_return StopMsgBox(STR::Get("LAUNCHER_09", failed->transfer.Url()));
        }
        for (const Fetch& fetch : group) fetch.Register();
        received += BytesDownloaded(group);
    }
    Preferences::SetInt(VVersionInfo::lastPackVolumeKey, versionInfo->packVolume);
    Preferences::Save();
    progressBox->UpdateProgress("LAUNCHER_03", 1);
    co_await NextFrame();
}
