/*
 * Downloads packs from an HTTP server on a thread of its own and checks the results, the errors
 * and the files kept on disk. The first part of a path picks how the server behaves, and the last
 * names the pack in the cache. The cache lies under a temporary profile folder, set before the
 * first fetch. The served counter tells a download from a cache hit.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/assets/Pack.h"
#include "engine/assets/PackFetch.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

/// Serves `pack` under any name; /cut/ drops the line half-way and /stall/ hangs there.
class NetDownload : public testing::Test {
protected:
    NetDownload() {
        Device::Current().profileFolder = profile.Path();
        server.Get("/(whole|cut|stall)/.*", [this](const httplib::Request& request, httplib::Response& response) {
            ++served;
            // Announces the full size even when half is sent, so the client can tell that a cut
            // body is incomplete.
            response.set_content_provider(
                pack.size(), "application/zip",
                [this, way = request.matches[1].str()](size_t, size_t, httplib::DataSink& sink) {
                    sink.write(pack.data(), way == "whole" ? pack.size() : pack.size() / 2);
                    // Blocks for as long as over is false, which keeps the connection open with
                    // half the pack delivered.
                    if (way == "stall") over.wait(false);
                    return way == "whole";
                });
        });
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        // Waits until the server runs, so that the destructor's stop has a running server to end.
        Await([this] { return server.is_running(); });
    }

    ~NetDownload() override {
        // Must come before stop and join: a handler still stalled would keep the server's thread
        // from ending, and join would wait for it.
        over = true;
        over.notify_all();
        server.stop();
        serving.join();
    }

    // Sets no time limit, so the condition has to come true eventually.
    static void Await(const std::function<bool()>& condition) {
        while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}/{}", port, path); }

    std::unique_ptr<PackFetch> Fetch(std::string_view path, int version, uint32_t expectedCrc) const {
        auto fetch = std::make_unique<PackFetch>(Url(path), version, expectedCrc);
        Await([&] { return fetch->IsDone(); });
        return fetch;
    }

    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(profile.Path()))
            if (entry.is_regular_file()) files.push_back(entry);
        return files;
    }

    const std::string pack = Pack::Zip({{"text/Rules", "keep left"}});
    // Computed from pack, so it must stay declared below it.
    const uint32_t crc = Pack::Checksum(pack);
    TempFolder profile;
    std::atomic<int> served = 0;
    std::atomic<bool> over = false;
    httplib::Server server;
    int port = 0;
    std::thread serving;
};

TEST_F(NetDownload, FailsWithAReasonAndNoBody) {
    const std::tuple<std::string, int64_t, std::string> cases[] = {{Url("absent"), 1000, "404"},
                                                                   {Url("whole/a"), 10, "longer than 10"},
                                                                   {Url("cut/a"), 1000, "partial"},
                                                                   {"file:///etc/passwd", 100000, "protocol"}};
    for (const auto& [url, maxBytes, reason] : cases) {
        const WebRequest request(url, {.maxBytes = maxBytes});
        request.Wait();
        EXPECT_NE(request.Error().find(reason), std::string::npos) << url << ": " << request.Error();
        EXPECT_EQ(request.Body(), "");
    }
}

TEST_F(NetDownload, ShowsProgressAndCanBeAbandoned) {
    {
        const PackFetch fetch(Url("stall/a.pack"), 1, crc);
        Await([&] { return fetch.Progress() > 0; });
        // With a pack of 151 bytes the server sends 75, a progress of 0.497; the tolerance covers
        // such rounding.
        EXPECT_NEAR(fetch.Progress(), 0.5f, 0.01f);
        EXPECT_EQ(fetch.BytesDownloaded(), std::ssize(pack) / 2);
        EXPECT_EQ(WebRequest::CountUnderWay(), 1);
        EXPECT_TRUE(Application::IsBusy());
    }
    // Checked without waiting, so the fetch's destructor must itself have ended the request.
    EXPECT_EQ(WebRequest::CountUnderWay(), 0);
    EXPECT_FALSE(Application::IsBusy());
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(NetDownload, KeepsOneCopyByNameVersionAndChecksum) {
    EXPECT_EQ(Fetch("whole/a.pack", 1, crc)->BytesDownloaded(), std::ssize(pack));

    // The server has no route for this path, so only the cached copy can answer; the folders
    // before the name do not count.
    const auto cached = Fetch("another/volume/a.pack", 1, crc);
    EXPECT_EQ(cached->Result()->Read("text/Rules"), "keep left");
    EXPECT_EQ(cached->BytesDownloaded(), 0);
    EXPECT_EQ(served, 1);

    Fetch("whole/a.pack", 2, crc);
    EXPECT_EQ(served, 2);
    // Version 2 took the place of version 1 instead of lying beside it.
    ASSERT_EQ(KeptFiles().size(), 1u);

    // The spoiled file no longer matches the checksum, so the fetch has to download the pack a
    // third time.
    Files::WriteAtomically(KeptFiles()[0], "rot");
    EXPECT_TRUE(Fetch("whole/a.pack", 2, crc)->Result());
    EXPECT_EQ(served, 3);
}

TEST_F(NetDownload, ReadsAPackFromTheCacheAfterItsFileIsGone) {
    const auto downloaded = Fetch("whole/a.pack", 1, crc);
    const auto cached = Fetch("whole/a.pack", 1, crc);
    for (const fs::path& file : KeptFiles()) fs::remove(file);
    for (const PackFetch* fetch : {downloaded.get(), cached.get()})
        EXPECT_EQ(fetch->Result()->Read("text/Rules"), "keep left");
}

TEST_F(NetDownload, HasCachedPacksReadyAheadAndLeavesTheRestToTheirFetch) {
    Fetch("whole/sound.pack", 1, crc);
    Fetch("whole/rotten.pack", 1, crc);
    for (const fs::path& file : KeptFiles())
        if (file.filename().string().starts_with("rotten")) Files::WriteAtomically(file, "rot");

    PackCache::Prepare(
        {{Url("whole/sound.pack"), 1, crc}, {Url("whole/rotten.pack"), 1, crc}, {Url("whole/absent.pack"), 1, crc}});
    Await([] { return !Application::IsBusy(); });
    EXPECT_EQ(served, 2) << "preparing downloads nothing";

    // Made directly and not through Fetch, which would wait: a prepared pack must be done at once.
    const PackFetch sound(Url("whole/sound.pack"), 1, crc);
    ASSERT_TRUE(sound.IsDone());
    EXPECT_EQ(sound.Result()->Read("text/Rules"), "keep left");
    for (const char* name : {"whole/rotten.pack", "whole/absent.pack"})
        EXPECT_EQ(Fetch(name, 1, crc)->Result()->Read("text/Rules"), "keep left") << name;
    // Two downloads filled the cache, and the rotten and absent packs each needed one more.
    EXPECT_EQ(served, 4);
}

TEST_F(NetDownload, LeavesTheCacheSoundAfterABadDownload) {
    Fetch("whole/a.pack", 1, crc);
    const auto before = KeptFiles();
    // One transfer breaks off, the other arrives whole but fails its checksum. Asking for version
    // 2 keeps the cached version 1 from answering.
    for (const auto& fetch : {Fetch("cut/a.pack", 2, crc), Fetch("whole/a.pack", 2, crc + 1)}) {
        EXPECT_TRUE(fetch->Failed());
        EXPECT_FALSE(fetch->Result());
    }
    EXPECT_EQ(KeptFiles(), before);
}

TEST_F(NetDownload, KeepsOddNamesInsideTheCacheAndTheCacheWithinItsSize) {
    PackCache::SetMaxBytes(2 * std::ssize(pack));
    for (const char* name : {"whole/x/..", "whole/..%2F..%2Fout", "whole/..\\out"})
        EXPECT_TRUE(Fetch(name, 1, crc)->Result()) << name;
    // Three packs were fetched with room for two, so one had to go.
    EXPECT_EQ(KeptFiles().size(), 2u);
    for (const fs::path& file : KeptFiles()) EXPECT_EQ(file.parent_path(), PackCache::Folder());
}

}  // namespace
