#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "startup/VPackInfo.h"

/// Keeps the packs of the tracks out of the first download, and asks the player for them when they are needed.
///
/// A request answers true when the caller may go on at once. Otherwise `onComplete` runs after the download, or never
/// if the player declines or it fails. Scene names may be in any letter case.
class TrackDownloader {
public:
    using Callback = std::function<void()>;
    using VPackInfo = Tolvenmark::VPackInfo;
    static constexpr std::string_view nightSuffix = "(night)";

    /// False puts the pack to sleep until a request needs it.
    static bool IsEnableLauncherDownload(const VPackInfo& packInfo);
    static bool IsTrackLoaded(std::string_view sceneName);

    static bool ContinueOrDownload(std::string_view sceneName, Callback onComplete);
    static bool ContinueOrDownloadWithNight(std::string_view sceneName, Callback onComplete);
    /// Every track that is open so many levels above the player's.
    static bool ContinueOrDownloadLevel(int additionalLv, Callback onComplete);
    /// Without `downloadTrk` it only counts, and answers whether anything is missing. With it, it answers false.
    static bool ContinueOrDownloadAll(bool downloadTrk, int& numTrks, float& fMb, Callback onComplete);

    // For the download page

    static void StartDownload();
    static void OnCompleteDownload(const VPackInfo& packInfo);
    static void OnAllCompleteDownload();
    static bool IsShared(const VPackInfo& packInfo);
    /// The name of a track's scene, or the mask of a shared pack.
    static std::string_view KeyOf(const VPackInfo& packInfo);

    static inline std::vector<VPackInfo> downloadPacks;
    static inline Callback onCompleteDownloads;

private:
    static bool _Continue(Callback onComplete);
    static std::vector<VPackInfo> MissingPacks(const std::vector<std::string>& scenes);
    static void Plan(const std::vector<std::string>& scenes);
    static bool _RequestDownload();

    static inline std::vector<VPackInfo> sleepPacks;
};
