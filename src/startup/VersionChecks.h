#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/scene/Routine.h"
#include "startup/VersionFile.h"

// The three questions that the game asks the web service before it loads anything.
namespace Tolvenmark {

struct VPackInfo;

/// One question, and whether it has been answered.
class WWWDownloader {
public:
    /// Turns true only once the answer has been read, so that nobody acts on half of it.
    bool ready = false;
    bool error = false;
    /// The answer came, but what it asked to keep could not be written on this device.
    bool storageFailed = false;

    /// What the player is told of the error: that text, unless it was this device's storage that failed.
    std::string ErrorText(const std::string& otherwise) const { return storageFailed ? "LAUNCHER_STORAGE" : otherwise; }

protected:
    /// Hands the body to `read`, which may throw to fail the download.
    Routine Download(std::string url, std::function<void(const std::string& body)> read);
};

/// The version file, as it bears on this installation.
class VVersionInfo : public WWWDownloader {
public:
    static constexpr const char* lastPackVolumeKey = "LastPackVol";

    Routine GetVersion(int32_t installedVersion);
    void Read(const std::string& text, int32_t installedVersion);
    bool CheckNewest() const { return overVersion || (newestVer && newestPack); }
    std::string GetDeveloperLogStr() const;

    VVersion version;
    int32_t packVolume = -1;
    std::string apkLink;
    std::string packPath;
    std::string serverListURL;
    bool newestVer = false;
    bool overVersion = false;
    bool newestPack = false;
    bool serverOff = false;
    std::string serverOffNotice;
    bool adminPass = false;
};

/// The packs that the launcher handles, and which of them have changed since they were last loaded.
class VBundleInfo : public WWWDownloader {
public:
    using Packs = OrderedMap<std::string, std::shared_ptr<VPackInfo>>;

    Routine DownloadCRC(std::string packPath);
    /// A malformed line is logged and skipped. Of two lines for one pack, the first counts.
    void Read(std::string list, const std::string& packPath);

    int64_t totalDownloadSize = 0;
    Packs dicPack;
    Packs dicChanged;
};

/// Whether this application may run at all.
class VAppStateInfo : public WWWDownloader {
public:
    Routine GetAppState(std::shared_ptr<VVersionInfo> versionInfo);
    /// An unreadable answer is logged; what was taken from it before the fault stays.
    void Read(const std::string& json, VVersionInfo& versionInfo);

    std::string strBlockAppMsg;
    bool isBlockApp = false;
};

}  // namespace Tolvenmark
