// What the web service says at start-up, given to each of its readers. None may crash, and what they accept is safe.

#include <cstdlib>

#include "account/ServerListInfo.h"
#include "startup/PageLauncher.h"
#include "startup/VPackInfo.h"
#include "startup/VersionChecks.h"

using namespace Tolvenmark;

namespace {

// Only std::invalid_argument passes as a refusal; another exception fails the run.
void ReadAsVersionFile(const std::string& text) {
    try {
        VVersionInfo version;
        version.Read(text, /*installedVersion*/ 1000000);
        version.GetDeveloperLogStr();
    } catch (const std::invalid_argument&) {
    }
}

void ReadAsPackList(const std::string& text) {
    VBundleInfo packs;
    packs.Read(text, "http://host/");
    if (packs.totalDownloadSize < 0) std::abort();
    for (const auto& [name, pack] : packs.dicPack) {
        // The two dots are looked for anywhere, so "a..b" aborts just as "../a" does.
        if (name.find_first_of("/\\") != name.npos || name.find("..") != name.npos) std::abort();
        pack->crc();
    }
}

// Nothing is caught here, so unreadable text must not make Read throw.
void ReadAsAppState(const std::string& text) {
    VVersionInfo version;
    VAppStateInfo().Read(text, version);
}

void ReadAsServerList(const std::string& text) {
    std::optional<ServerListInfo> list = PageLauncher::ReadServerList(text);
    // No list, or a nonzero code, ends the check: the default server has to be among the listed
    // ones only when the code is 0.
    if (!list || list->ReturnCode != 0) return;
    list->AfterLoadData();
    if (!list->dicGameServerList.contains(list->DefaultServer())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // No byte is spent on picking a reader: each gets the same whole text, so one seed serves all
    // four.
    for (const auto read : {ReadAsVersionFile, ReadAsPackList, ReadAsAppState, ReadAsServerList}) read(text);
    return 0;
}
