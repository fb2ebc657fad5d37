/*
 * Fetches and reads the version file, the pack list and the application's state. Each answer goes
 * through WWWDownloader::Download, which hands the body to a reader and sets `ready` at the end,
 * whether that worked or not; a waiter must therefore look at `error` too. The version comes
 * first, because the state check needs its server address and admin pass, and may in turn change
 * that pass and the store link.
 */
#include "startup/VersionChecks.h"

#include <nlohmann/json.hpp>

#include "data/Defines.h"
#include "data/Parse.h"
#include "data/STR.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/assets/WebRequest.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Trimmed.h"
#include "startup/TrackDownloader.h"
#include "startup/VPackInfo.h"

namespace Tolvenmark {
namespace {

using Json = nlohmann::json;

constexpr float patienceSeconds = 60;

// The name becomes part of the pack's address and its key in the preferences, so path separators
// and ".." are refused.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// Fields after the third are ignored. The checksum is tested here because VPackInfo::crc throws on
// one that is no number. At 2^40 bytes a pack, more than eight million lines fit in the 64-bit
// total.
bool IsWellFormed(const std::vector<std::string_view>& fields) {
    // The size's bound keeps the sum of all from overflowing.
    constexpr int64_t largestPackBytes = int64_t{1} << 40;
    if (fields.size() < 3 || !IsPlainFileName(fields[0]) || !TextTools::ToNumber<uint32_t>(fields[1])) return false;
    const std::optional<int64_t> size = TextTools::ToNumber<int64_t>(fields[2]);
    return size && *size >= 0 && *size <= largestPackBytes;
}

// A number or a flag becomes its JSON spelling, so 5 gives "5"; an object or an array throws.
std::string AsText(const Json& value) {
    if (value.is_structured()) throw std::invalid_argument("expected a text");
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Accepts 1, true and "true" alike. A null turns into the text "null" and throws.
bool AsFlag(const Json& value) {
    if (value.is_number()) return value != 0;
    const std::string text = Pack::Key(AsText(value));
    if (text != "true" && text != "false") throw std::invalid_argument("expected true or false");
    return text == "true";
}

}  // namespace

// The address and the reader are taken by value, so they live in the routine's own frame while it
// waits.
Routine WWWDownloader::Download(std::string url, std::function<void(const std::string&)> read) {
    ready = false;
    try {
        if (!Device::IsWebAddress(url)) throw std::runtime_error("This is no web address");
        const WebRequest www(url);
        const float giveUpAt = Time::Real() + patienceSeconds;
        co_await Until([&] { return www.IsDone() || Time::Real() > giveUpAt; });
        // Asks the request and not the clock, so an answer that arrives just as the time runs out
        // still counts.
        if (!www.IsDone()) throw std::runtime_error("Timed out");
        if (www.Failed()) throw std::runtime_error(www.Error());
        // Runs inside the try and before `error` is cleared: whatever the reader throws fails the
        // download.
        read(www.Body());
        error = false;
    } catch (const std::system_error& failure) {
        // std::system_error also derives from std::exception, so this handler must stay first for
        // storage failures to be told apart.
        Log::Error("Failed to keep what was downloaded {}|{}", failure.what(), url);
        error = storageFailed = true;
    } catch (const std::exception& failure) {
        Log::Error("Failed to download {}|{}", failure.what(), url);
        error = true;
    }
    ready = true;
}

Routine VVersionInfo::GetVersion(int32_t installedVersion) {
    const std::string url = BundlePath::urlVerFile();
    Log::Info("Get latest version file : {}", url);
    // The reader refers to this routine's parameter, which stays alive because the download is
    // awaited here.
    co_await Download(url, [&](const std::string& text) { Read(text, installedVersion); });
}

void VVersionInfo::Read(const std::string& text, int32_t installedVersion) {
    VersionFile file;
    file.ReadStr(text);
    const int32_t storedVolume = Preferences::GetInt(lastPackVolumeKey, -1);

    version = VVersion(file._AppVer.IntVal());
    packVolume = file._packVolume.IntVal();
    apkLink = file.GetApkLink(BundlePath::eSTORE);
    // An installation newer than the published version uses the QA packs and servers. With 120
    // published, 121 sets `overVersion` and `newestVer`, 120 sets `newestVer` alone, and 119 sets
    // neither.
    overVersion = version.nVersion() < installedVersion;
    newestVer = installedVersion >= version.nVersion();
    newestPack = storedVolume == packVolume;
    packPath = overVersion ? file.packVolumnPathQA() : file.packVolumnPath();
    serverListURL = (overVersion ? file._serverListURL_QA : file._serverListURL).Value();

    adminPass = std::ranges::count(Settings::Current().developerDeviceIds, Device::UniqueId()) > 0;
    serverOffNotice = file._serverOff.Value();
    // A listed developer device passes although the notice is there, and then the notice stays as
    // the file has it.
    serverOff = !serverOffNotice.empty() && !adminPass;
    if (serverOff) serverOffNotice = Parse::ConvertKoreanTimeToLocal(Parse::GetStringByNatLanguage(serverOffNotice));

    Log::Info("Version (Now: {}|{}, Pack: {}|{}, Server: {})", STR::WHITE(std::to_string(installedVersion)),
              STR::YELLOW(file._AppVer.Value()), STR::WHITE(std::to_string(storedVolume)),
              STR::YELLOW(file._packVolume.Value()), serverOff ? STR::GRAY("OFF") : STR::GREEN("ON"));
    // The flags are replaced only when neither the application nor the packs need an update; until
    // then the present ones stay.
    if (!CheckNewest()) return;
    Defines::Clear();
    // Kept in a variable because the split pieces point into it.
    const std::string flags = file._define.Value();
    for (const std::string_view flag : TextTools::Split(flags, ",")) Defines::Add(std::string(flag));
}

std::string VVersionInfo::GetDeveloperLogStr() const {
    return STR::GRAY("[Version] " + STR::YELLOW(version.m_strVersion()) + "\n[PackPath] " + STR::WHITE(packPath) +
                     "\nPackVolume: " + STR::PURPLE(std::to_string(packVolume)) + "\n[ApkLink] " + STR::WHITE(apkLink) +
                     "\noverVersion: " + STR::BOOL(overVersion) + "\nnewestVer: " + STR::BOOL(newestVer) +
                     "\nnewestPack: " + STR::BOOL(newestPack) + "\nadminPass: " + STR::BOOL(adminPass) +
                     "\nserverOff: " + STR::BOOL(serverOff) + "\n[serverListURL] " + STR::YELLOW(serverListURL));
}

Routine VBundleInfo::DownloadCRC(std::string packPath) {
    Log::Info("Download CRC file");
    co_await Download(packPath + std::string(Content::checksumList), [&](const std::string& list) {
        Read(list, packPath);
        // Sleeping packs are not in `dicPack`, so the launcher must have at least one pack of its
        // own for the download to succeed.
        if (dicPack.empty()) throw std::runtime_error("The list names no pack");
    });
}

// Fills the maps afresh. A line "a,123,500" goes into `dicPack`; if the remembered checksum is
// 122, or there is none, it also goes into `dicChanged` and adds 500 to the total.
void VBundleInfo::Read(std::string list, const std::string& packPath) {
    totalDownloadSize = 0;
    dicPack.clear();
    dicChanged.clear();
    std::erase(list, '\r');
    const std::vector<std::string_view> lines = TextTools::Split(list, "\n");
    for (size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].empty()) continue;
        const std::vector<std::string_view> fields = TextTools::Split(lines[index], ",");
        if (!IsWellFormed(fields)) {
            Log::Error("Fail to parse CRC file! (line:{})", index);
            continue;
        }
        const auto pack = std::make_shared<VPackInfo>(packPath, std::string(fields[0]), std::string(fields[1]),
                                                      *TextTools::ToNumber<int64_t>(fields[2]));
        // The first test also puts a pack to sleep, and must come before the insertion so that a
        // sleeping pack enters neither map. A repeated name fails to insert and is not counted
        // again.
        if (!TrackDownloader::IsEnableLauncherDownload(*pack) || !dicPack.emplace(pack->bundleName, pack).second)
            continue;
        if (!pack->isDirty()) continue;
        // Both maps share this one object, so the pack's cacheVersion() rises in either, from 3 to
        // 4 for instance.
        pack->mustAddVersion = true;
        dicChanged.emplace(pack->bundleName, pack);
        totalDownloadSize += pack->sizeByte;
    }
}

Routine VAppStateInfo::GetAppState(std::shared_ptr<VVersionInfo> versionInfo) {
    co_await Until([&] { return versionInfo->ready; });
    co_await Download(versionInfo->serverListURL + "CheckAppState.aspx", [&](const std::string& json) {
        // For a device that already has the pass, the answer is ignored and `isBlockApp` keeps its
        // value.
        if (!versionInfo->adminPass) Read(json, *versionInfo);
    });
}

void VAppStateInfo::Read(const std::string& json, VVersionInfo& versionInfo) {
    try {
        const Json answer = Json::parse(json);
        strBlockAppMsg = Trimmed(Parse::GetStringByNatLanguage(AsText(answer.at("strMsg"))));
        // An empty conversion leaves the message as it was.
        if (std::string local = Parse::ConvertKoreanTimeToLocal(strBlockAppMsg); !local.empty()) strBlockAppMsg = local;
        isBlockApp = AsFlag(answer.at("bIsBlockApp"));
        // The pass is granted without clearing `isBlockApp`, so whoever reads that must look at
        // the pass too. A blocked player without it also loses the store link.
        if (AsFlag(answer.at("bIsWhite")))
            versionInfo.adminPass = true;
        else if (isBlockApp)
            versionInfo.apkLink.clear();
    } catch (const std::exception& failure) {
        // Not thrown on, so an unreadable answer does not count as a failed download.
        Log::Error("wwwGMTool ex : {} - {}", versionInfo.serverListURL, failure.what());
    }
}

}  // namespace Tolvenmark
