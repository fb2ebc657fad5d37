/*
 * Checks how startup reads what its services answer: the version file, the pack list, the app
 * state and the server list, mostly from text written in the test and once from a local HTTP
 * server. The verdicts also depend on state kept on the device, such as the stored pack volume,
 * the pack checksums, the settings and the profile folder, so the cases set that state before they
 * read. Expected error logs are claimed with errors.Take, which matches by text and gives the
 * number found.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "account/ServerListInfo.h"
#include "data/Defines.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "startup/PageLauncher.h"
#include "startup/VPackInfo.h"
#include "startup/VersionChecks.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"

using namespace Tolvenmark;

namespace {

using ServiceAnswers = WorldTest;

// Keeps the container's own order. The pack list case relies on this to check that packs stay in
// file order, since same.pack before changed.pack is not alphabetical.
std::vector<std::string> NamesOf(const VBundleInfo::Packs& packs) {
    std::vector<std::string> names;
    for (const auto& [name, pack] : packs) names.push_back(name);
    return names;
}

TEST_F(ServiceAnswers, VersionFileTakesOnlyExactTagLines) {
    // The rows fit one rule: the tag must open the line in its exact case, and the value lies
    // between the last '<' and the last '>'. So "<a<b>" gives "b", while "<x><y" gives nothing
    // because its last '<' comes after its last '>'. When a tag is repeated, the later line wins.
    const std::pair<const char*, const char*> cases[] = {
        {"ServerOff<closed>note", "closed"},
        {"ServerOff<a<b>", "b"},
        {"ServerOff< a>b >\r\n", " a>b "},
        {"ServerOff<1>\nServerOff<2>", "2"},
        {" ServerOff<x>", ""},
        {"serveroff<x>", ""},
        {"ServerOff<x><y", ""},
    };
    for (const auto& [text, value] : cases) {
        VersionFile file;
        file.ReadStr(text);
        EXPECT_EQ(file._serverOff.Value(), value) << text;
    }
    // Number tags throw instead of falling back to a default: 1.0 is no integer, the second value
    // is empty, and 2147483648 is one more than a signed 32-bit integer holds.
    for (const char* malformed : {"AppVer<1.0>", "PackVolume<>", "AppVer<2147483648>"})
        EXPECT_THROW(VersionFile().ReadStr(malformed), std::invalid_argument) << malformed;
}

TEST_F(ServiceAnswers, VersionFileReadsBackWhatItWrote) {
    const TempFolder folder;
    VersionFile written, read;
    written.ReadStr("PackPath<http://host/>\nPackVolume< 12 >\nPackVolume_QA<3>");
    // The folder "new" does not exist yet, so writing the file has to create it.
    written.CreateVersionFile(folder.Path() / "new" / "version.txt", "1.2.3");
    read.ReadVersionFile(folder.Path() / "new" / "version.txt");

    // The version packs into one integer as 1 * 1000000 + 2 * 10000 + 3 = 1020003. The file name
    // below shows the same digits in groups, 1.02.0003.
    EXPECT_EQ(read._AppVer.IntVal(), 1020003);
    EXPECT_EQ(read.packVolumnPath(), "http://host/NewPack_12/");
    EXPECT_EQ(read.packVolumnPathQA(), "http://host/Pack_3/");
    EXPECT_EQ(read.GetApkFileName(EBranch::PUB, EStore::PlayStore, ""), "CinderVault.1.02.0003.PLAYSTORE.PUB.apk");
}

TEST_F(ServiceAnswers, AVersionFileThatCannotBeReadKeepsWhatWasReadBefore) {
    const TempFolder folder;
    // A folder takes the place of the file, so the path exists but cannot be read as text. That is
    // an error and keeps the 7, unlike the missing file further down, which resets the volume to
    // 0.
    std::filesystem::create_directories(folder.Path() / "taken");
    VersionFile file;
    file.ReadStr("PackVolume<7>");
    file.ReadVersionFile(folder.Path() / "taken");
    EXPECT_EQ(errors.Take("cannot be read"), 1);
    EXPECT_EQ(file._packVolume.IntVal(), 7);

    file.ReadVersionFile(folder.Path() / "missing.txt");
    EXPECT_EQ(file._packVolume.IntVal(), 0) << "a file that is not there gives the defaults";
}

TEST_F(ServiceAnswers, OnlyACurrentClientTakesTheFlagsAndOnlyANewerOneTheTrialAddresses) {
    const std::string file =
        "AppVer<200>\nPackVolume<5>\nPackVolume_QA<6>\nPackPath<p/>\nServerListURL<live/>\nServerListURL_QA<trial/>\n"
        "Define<a, b>";
    // The file asks for version 200 and volume 5. An older client is never current, an equal one
    // only if its stored volume is 5 too, and a newer one is current even with volume 4. Only the
    // newer one gets the QA volume and server list.
    const struct {
        int installed, storedVolume;
        bool current;
        const char *packPath, *servers;
    } cases[] = {{199, 5, false, "p/NewPack_5/", "live/"},
                 {200, 4, false, "p/NewPack_5/", "live/"},
                 {200, 5, true, "p/NewPack_5/", "live/"},
                 {201, 4, true, "p/Pack_6/", "trial/"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("version {}, volume {}", each.installed, each.storedVolume));
        // The flags are shared by the whole process, so a flag set for one row would otherwise
        // still be defined in the next.
        Defines::Clear();
        Preferences::SetInt("LastPackVol", each.storedVolume);
        VVersionInfo info;
        info.Read(file, each.installed);
        EXPECT_EQ(info.CheckNewest(), each.current);
        EXPECT_EQ(Defines::Defined("a"), each.current);
        EXPECT_FALSE(Defines::Defined("b"));
        EXPECT_EQ(info.packPath, each.packPath);
        EXPECT_EQ(info.serverListURL, each.servers);
    }
}

TEST_F(ServiceAnswers, OnlyADeviceListedInTheSettingsFilePassesAStoppedService) {
    const TempFolder folder;
    for (const bool listed : {true, false}) {
        Settings settings;
        // The device's own id comes second, so a match has to be found beyond the first entry.
        settings.developerDeviceIds = {"another", listed ? Device::UniqueId() : "a third"};
        settings.Save(folder.Path() / "settings.json");
        Settings::Current() = Settings::Load(folder.Path() / "settings.json");

        VVersionInfo info;
        info.Read("ServerOff<closed>", 0);
        // The pass cancels the stop: with the same "ServerOff" text, serverOff stays false for a
        // listed device.
        EXPECT_EQ(info.adminPass, listed);
        EXPECT_EQ(info.serverOff, !listed);
    }
}

// A new install on a full disk cannot keep its device id, which the version check reads.
TEST_F(ServiceAnswers, AVersionFileThatCannotBeKeptBlamesTheDeviceAndNotTheConnection) {
    httplib::Server server;
    server.Get("/CinderVault.txt", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("AppVer<1>\nPackVolume<1>\n", "text/plain");
    });
    // Binding before the thread starts makes the port known in time for the base address below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    Settings::Current().urlBase = fmt::format("http://127.0.0.1:{}/", port);
    const TempFolder folder;
    // A plain file cannot contain a folder, so a profile folder placed beneath it can never be
    // created. This makes storing fail without filling a disk.
    Files::WriteAtomically(folder.Path() / "file", "");
    const auto runner = SceneObject::Create("Runner")->AddComponent<CanvasGroup>();

    for (const bool writable : {true, false}) {
        Device::Current().profileFolder = writable ? folder.Path() : folder.Path() / "file" / "profile";
        VVersionInfo info;
        runner->Start(info.GetVersion(0));
        // Frames at about their own pace, so that the check's patience is not used up before the answer can come.
        for (int frame = 0; frame < 1000 && !info.ready; ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(info.ready);
        EXPECT_EQ(info.error, !writable);
        EXPECT_EQ(info.ErrorText("LAUNCHER_07"), writable ? "LAUNCHER_07" : "LAUNCHER_STORAGE");
    }
    // Two rounds ran, but only the one with the unwritable folder may log this.
    EXPECT_EQ(errors.Take("Failed to keep what was downloaded"), 1);
    Device::Current().profileFolder.clear();
    server.stop();
    // The thread sits in listen_after_bind until the server is stopped, so joining before stop
    // would wait forever.
    serving.join();
}

TEST_F(ServiceAnswers, PackListCountsChangedPacksAndSkipsMalformedOrUnsafeLines) {
    Preferences::SetString("same.pack", "7");
    Preferences::SetString("changed.pack", "7");
    VBundleInfo list;
    // Seven lines are bad: too few fields, a checksum one past the 32-bit maximum, a size that is
    // no number, and four names that could leave the pack folder. The extra field after
    // changed.pack is ignored, and scene.trackoctopus.pack is left out without an error.
    list.Read(
        "same.pack,7,100\r\n\nchanged.pack,8,20,more\nnew.pack,4294967295,3\nscene.trackoctopus.pack,1,5000\n"
        "short.pack,1\nwide.pack,4294967296,1\nsize.pack,1,x\n../up.pack,1,1\na/b.pack,1,1\na\\b.pack,1,1\n..,1,1",
        "http://host/");

    EXPECT_EQ(NamesOf(list.dicPack), (std::vector<std::string>{"same.pack", "changed.pack", "new.pack"}));
    EXPECT_EQ(NamesOf(list.dicChanged), (std::vector<std::string>{"changed.pack", "new.pack"}));
    // Only packs whose checksum differs from the stored one count: 20 for changed.pack and 3 for
    // new.pack, but not the 100 of same.pack.
    EXPECT_EQ(list.totalDownloadSize, 23);
    EXPECT_EQ(errors.Take("(line:5)"), 1);
    EXPECT_EQ(errors.Take("Fail to parse CRC file!"), 6);
}

TEST_F(ServiceAnswers, ABlockTakesTheUpdateLinkUnlessTheClientIsWhiteListed) {
    // Flags may come as booleans, numbers or text in any case: 2 blocks, and "FALSE" is not white.
    // In the fourth row bIsWhite is missing, so reading fails after the block was taken but before
    // the link is dropped.
    const struct {
        const char* json;
        bool blocked, pass, keepsLink, readable;
    } cases[] = {{R"({"strMsg":"","bIsBlockApp":false,"bIsWhite":0})", false, false, true, true},
                 {R"({"strMsg":5,"bIsBlockApp":2,"bIsWhite":"FALSE"})", true, false, false, true},
                 {R"({"strMsg":"","bIsBlockApp":true,"bIsWhite":"True"})", true, true, true, true},
                 {R"({"strMsg":"","bIsBlockApp":true})", true, false, true, false},
                 {"[]", false, false, true, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.json);
        VVersionInfo version;
        version.apkLink = "link";
        VAppStateInfo state;
        state.Read(each.json, version);
        EXPECT_EQ(state.isBlockApp, each.blocked);
        EXPECT_EQ(version.adminPass, each.pass);
        EXPECT_EQ(!version.apkLink.empty(), each.keepsLink);
        EXPECT_EQ(errors.Take("wwwGMTool ex : "), each.readable ? 0 : 1);
    }
}

TEST_F(ServiceAnswers, ServerListIsTakenOnlyWhenItsServersCanBeReached) {
    // Applies the change as a JSON merge patch: null removes a member, and an array replaces the
    // old one whole. So {"ReturnCode":null} tests an absent code, which reads as -1.
    const auto read = [](const char* change) {
        auto answer = nlohmann::json::parse(R"({"ReturnCode":0,"MaxServer":2,"RecommendServer":1,
            "GameServerList":[{"DBIdx":2,"Port":65535},{"DBIdx":1}],"DBList":[{"DBIdx":1},{"DBIdx":2}]})");
        answer.merge_patch(nlohmann::json::parse(change));
        return PageLauncher::ReadServerList(answer.dump());
    };
    EXPECT_EQ(read("{}").value().DefaultServer(), 1);
    EXPECT_EQ(read(R"({"RecentConnectServer":2})").value().DefaultServer(), 2);
    // Server 3 is not in the list, so the recent choice is ignored and the recommended server 1 is
    // used.
    EXPECT_EQ(read(R"({"RecentConnectServer":3})").value().DefaultServer(), 1);
    EXPECT_EQ(read(R"({"ReturnCode":null})").value().ReturnCode, -1);
    // Each row breaks the valid answer in one place: no database list, a recommended server that
    // is not listed, a server count that is too high, a repeated index, and a second server
    // without its game server entry.
    for (const char* fault : {R"({"DBList":null})", R"({"RecommendServer":3})", R"({"MaxServer":70000})",
                              R"({"DBList":[{"DBIdx":1},{"DBIdx":1}]})", R"({"GameServerList":[{"DBIdx":1}]})"})
        EXPECT_FALSE(read(fault)) << fault;
    EXPECT_FALSE(PageLauncher::ReadServerList("<html>"));
}

}  // namespace
