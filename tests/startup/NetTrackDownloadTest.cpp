/*
 * Runs the track downloader against a small HTTP server on this machine, through the same boxes
 * and pages a player sees. The fixture offers pack records to the launcher check, and those it
 * turns away become the downloads that scenes later ask for. A request returns true when nothing
 * is needed, and otherwise opens a box and calls back only after everything has arrived.
 */
#include <httplib.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/core/Preferences.h"
#include "startup/PageTrackDownloader.h"
#include "startup/TrackDownloader.h"
#include "ui/AccountPageTest.h"
#include "ui/PageMsgBox.h"

/// Serves one small pack under any name, except for the night of Octopus.
class NetTrackDownload : public AccountPageTest {
protected:
    NetTrackDownload() {
        AssetMgr::useBundle = true;
        for (const auto& file : std::filesystem::directory_iterator(Content::Folder() / "packs"))
            if (file.path().filename().string().starts_with("ui."))
                AssetMgr::AddBunle(file.path().filename().string(), Pack::Open(file.path()));
        // One pack answers for every name, so a single checksum fits all records; the 404 makes
        // one scene fail halfway through a request.
        server.Get("/.*", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path.find("octopus(night)") == std::string::npos)
                return response.set_content(pack, "application/zip");
            response.status = 404;
        });
        // The port is chosen by the system and bound before the thread starts, so the address is
        // complete by the time any test uses it.
        folder = fmt::format("http://127.0.0.1:{}/", server.bind_to_any_port("127.0.0.1"));
        serving = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~NetTrackDownload() override {
        // Listening ends only on this call, so joining first would wait forever.
        server.stop();
        serving.join();
        AssetLibrary::UnmountAll();  // the small pack took the names of shipped ones
    }

    bool IsForLauncher(const std::string& name) const {
        // The record gives a size of 1 << 20 bytes, so a pack counts as exactly 1 MB in the sums
        // below.
        return TrackDownloader::IsEnableLauncherDownload(
            {folder, name + ".pack", std::to_string(Pack::Checksum(pack)), 1 << 20});
    }

    static void AcceptAndWait() {
        StepSeconds(0.5f);
        TapOn(Page::Obj<PageMsgBox>(), "Board/BtnYes");
        // Waits first for the download page to open and then for it to close; waiting for the
        // close alone would succeed before the download had begun.
        for (const bool isOpen : {true, false}) {
            ASSERT_TRUE(StepUntil(
                [isOpen] {
                    // The server works in real time while the test steps as fast as it can, so
                    // each step leaves it a moment.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return static_cast<bool>(Page::Obj<PageTrackDownloader>()) == isOpen;
                },
                /*limitSeconds*/ 300));
            if (!isOpen) return;
            StepSeconds(0.3f);
            // A quick download may have closed the page during the last 0.3 s.
            if (const auto page = Page::Obj<PageTrackDownloader>()) Inspect(page, "track-download");
        }
    }

    const std::string pack = Pack::Zip({{"text/Note", "note"}});
    httplib::Server server;
    std::thread serving;
    std::string folder;
};

TEST_F(NetTrackDownload, FetchesWhatASceneNeedsAndGoesOnOnlyWhenAllHasArrived) {
    // This stored entry marks the speedway as already owned, so its pack goes to the launcher,
    // unlike that of Octopus.
    Preferences::SetString("scene.trackspeedway.pack", "1");
    for (const char* name : {"ui.lobby", "scene.tracklicensecourse", "scene.trackspeedway"})
        EXPECT_TRUE(IsForLauncher(name));
    for (const char* name : {"scene.trackoctopus", "scene.trackoctopus(night)", "trkdata.30000", "trkdata.3"})
        EXPECT_FALSE(IsForLauncher(name));
    int tracks = 0, continued = 0;
    float megabytes = 0;
    EXPECT_TRUE(TrackDownloader::ContinueOrDownloadAll(false, tracks, megabytes, {}));
    // Four packs were turned away, 4 MB together, but only the two scenes among them count as
    // tracks.
    EXPECT_EQ(std::pair(tracks, megabytes), std::pair(2, 4.f));
    EXPECT_TRUE(TrackDownloader::IsTrackLoaded("Speedway"));

    EXPECT_FALSE(TrackDownloader::ContinueOrDownloadWithNight("Octopus", [&] { ++continued; }));
    // Two scenes and one data pack make 3 MB.
    EXPECT_THAT(Read(Page::Obj<PageMsgBox>()), testing::HasSubstr("2 (3.0 MB)"));
    AcceptAndWait();
    EXPECT_THAT(Read(Page::Obj<PageMsgBox>()), testing::HasSubstr("Octopus(Night)"));
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(TrackDownloader::IsTrackLoaded("Octopus(Night)"));
    EXPECT_TRUE(TrackDownloader::IsTrackLoaded("Speedway")) << "what the failed request left is another scene's";
    PressBack();
    StepSeconds(0.5f);

    EXPECT_FALSE(TrackDownloader::ContinueOrDownload("CarnivalExpress", [&] { ++continued; }));
    AcceptAndWait();
    EXPECT_EQ(continued, 1);
    // Nothing is left to fetch, so the answer is immediate and the empty callback is not needed.
    EXPECT_TRUE(TrackDownloader::ContinueOrDownload("CarnivalExpress", {}));
    EXPECT_EQ(Preferences::GetInt("trkdata.3.packVer", 0), 1);
}
