#pragma once

#include "engine/assets/WebRequest.h"
#include "engine/scene/Component.h"
#include "startup/VersionChecks.h"

class TextAsset;
struct ProgressBox;

/// Asks the service at start, and again from the lobby, whether this client is current and may run, and brings the
/// application and its packs up to date for the launcher. It outlives scenes.
class VersionUpdater : public Component {
public:
    static void Describe(Type<VersionUpdater>& type);

    static int32_t curApkVer() { return obj->curApkVerTag.IntVal(); }
    static std::string curApkVerStr() { return obj->curApkVerTag.appVerStr(); }
    /// The version file has been read, and the pack list too where it is wanted.
    static bool ready();
    static bool ExistDownload() { return !obj->versionInfo->newestVer || obj->bundleInfo.totalDownloadSize > 0; }
    static const std::string& ServerListURL() { return obj->versionInfo->serverListURL; }
    static bool IsServerOff() { return obj->versionInfo->serverOff; }
    static const std::string& serverOffMsg() { return obj->versionInfo->serverOffNotice; }
    static bool IsBlockApp() { return obj->appStateInfo.isBlockApp && !IsAdminPass(); }
    static const std::string& appOffMsg() { return obj->appStateInfo.strBlockAppMsg; }
    static bool IsAdminPass() { return obj->versionInfo->adminPass; }
    static std::string adminLogStr() { return obj->versionInfo->GetDeveloperLogStr(); }

    // The launcher's steps. Each may end in `StopMsgBox`.
    Routine CheckBlockApp();
    Routine CheckNewApk(ProgressBox* progressBox);
    Routine CheckNewBundle(ProgressBox* progressBox);
    /// Stops the launcher with a box whose button quits.
    static void StopMsgBox(const std::string& content);
    static void ApplicationQuit();

    /// The lobby's periodic check.
    Routine CheckNewVersion();

    static inline Ref<VersionUpdater> obj;
    static inline WebRequest::Priority wwwPriority = WebRequest::Priority::Normal;

    /// A re-check replaces it only by one that was read.
    std::shared_ptr<Tolvenmark::VVersionInfo> versionInfo = std::make_shared<Tolvenmark::VVersionInfo>();
    Tolvenmark::VBundleInfo bundleInfo;
    Tolvenmark::VAppStateInfo appStateInfo;

private:
    void OnCreate() override;
    void OnBegin() override { Start(CheckAtStart()); }

    Routine CheckAtStart();
    void PrepareCachedPacks() const;
    void EndPlay(const std::string& notice);
    static Routine ExitTimer();

    void OpenMarketLink();
    Routine DownloadApk(ProgressBox* progressBox);
    Routine LoadBundleFromCacheOrDownload(ProgressBox* progressBox, Tolvenmark::VBundleInfo::Packs dicPack);

    std::shared_ptr<TextAsset> taVersionApk;
    Tolvenmark::VTag curApkVerTag{"AppVer", 0};
};

/// Restarts the application when a player who has fallen behind does not go back to the launcher himself.
class VersionRestarter : public Component {
    void OnBegin() override { Start(RestartLater()); }
    static Routine RestartLater();
};

namespace Tolvenmark {

class BundleUtil {
public:
    /// Stores a downloaded package and, when it is signed like this application, hands it to the installer.
    static void RunBytes(std::string_view bytes);
};

}  // namespace Tolvenmark
