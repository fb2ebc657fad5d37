/*
 * Fetches packs and their checksum list from a local web server and checks how orders left in a
 * shared folder change what it serves. The fixture fills a temporary folder, and the server and
 * the orders both work on that folder, so an order shows in the next request without any call
 * between them. The tests compare the served bytes with the list, because the two must keep
 * matching when a pack is altered.
 */
#include "standin/WebServer.h"

#include <gmock/gmock.h>

#include "engine/assets/Content.h"
#include "engine/assets/Pack.h"
#include "engine/assets/WebRequest.h"
#include "support/TempFolder.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class NetWebStandIn : public testing::Test {
protected:
    NetWebStandIn() {
        const std::filesystem::path packs = folder.Path() / Content::packFolder;
        Files::WriteAtomically(packs / "cars.pack", pack);
        // The line for other.pack has no file behind it. It shows that the lines of other packs
        // pass through unchanged.
        Files::WriteAtomically(packs / Content::checksumList, ListLine(pack) + "other.pack,1,2\n");
        Files::WriteAtomically(folder.Path() / "private.pack", "private");
    }

    static std::string ListLine(const std::string& bytes) {
        return fmt::format("cars.pack,{},{}\n", Pack::Checksum(bytes), bytes.size());
    }

    // Waits for the request to end. A failed request gives nullopt, which keeps it apart from an
    // empty body.
    std::optional<std::string> Get(const std::string& path) const {
        const WebRequest request(web.BaseAddress() + path);
        while (!request.IsDone()) std::this_thread::yield();
        if (request.Failed()) return std::nullopt;
        return request.Body();
    }

    const std::string pack = Pack::Zip({{"text/name", "Comet 2000"}});
    // The folder is declared before the orders and the server, so it is made first and removed
    // last. The files are written after the server has been built, so it must look for them when
    // asked.
    const TempFolder folder;
    const WebOrders orders{folder.Path()};
    StandIn::WebServer web{folder.Path(), folder.Path(), {}};
};

TEST_F(NetWebStandIn, PublishesAChangedPackThatStillOpensInTheNextVolume) {
    EXPECT_EQ(Get("NewPack_1/cars.pack"), pack);
    orders.Give("change-pack", "cars.pack");

    EXPECT_THAT(*Get("CinderVault.txt?nocache=7"), HasSubstr("PackVolume<2>"));
    const std::string changed = *Get("NewPack_2/cars.pack");
    EXPECT_NE(Pack::Checksum(changed), Pack::Checksum(pack));
    EXPECT_EQ(Get("NewPack_2/Android_CRC.txt"), ListLine(changed) + "other.pack,1,2\n");
    EXPECT_EQ(Pack::FromBytes("cars.pack", changed)->Read("text/name"), "Comet 2000");
    // Only the two pack downloads are recorded, not the text file or the checksum list.
    EXPECT_THAT(orders.FetchedPacks(), ElementsAre("cars.pack", "cars.pack"));
}

TEST_F(NetWebStandIn, CarriesABrokenCopyOfATableInTheCommonPackAndListsIt) {
    const std::filesystem::path packs = folder.Path() / Content::packFolder;
    const std::string common = Pack::Zip({{"ui/PageMain", "page"}});
    Files::WriteAtomically(packs / "ui.common.pack", common);
    Files::WriteAtomically(packs / Content::checksumList,
                           fmt::format("ui.common.pack,{},{}\n", Pack::Checksum(common), common.size()));
    // The common pack holds no table of its own, so the broken copy is made from the one in the
    // built-in pack. Its row "1, Clip, 3" is cut after the first column and keeps only the 1.
    Files::WriteAtomically(folder.Path() / Content::builtInPack,
                           Pack::Zip({{"text/xls.Track", "ID\tName\tLap\n1\tClip\t3\n"}}));
    orders.Give("break-table", "xls.Track");

    const std::string broken = *Get("NewPack_1/ui.common.pack");
    const std::shared_ptr<Pack> opened = Pack::FromBytes("ui.common.pack", broken);
    EXPECT_EQ(opened->Read("ui/PageMain"), "page");
    EXPECT_EQ(opened->Read("text/xls.Track"), "ID\tName\tLap\n1\n");
    EXPECT_EQ(Get("NewPack_1/Android_CRC.txt"),
              fmt::format("ui.common.pack,{},{}\n", Pack::Checksum(broken), broken.size()));

    orders.Give("reset");
    EXPECT_EQ(Get("NewPack_1/ui.common.pack"), common);
}

TEST_F(NetWebStandIn, MisbehavesOnlyWhileOrderedTo) {
    orders.Give("fail", "cars.pack");
    EXPECT_FALSE(Get("NewPack_1/cars.pack"));
    EXPECT_TRUE(Get("CheckAppState.aspx"));

    orders.Give("reset");
    orders.Give("stall", ".pack");
    // The server sends at least half of the pack and then holds the rest back. The other page must
    // still be answered while this request hangs.
    const WebRequest stalled(web.BaseAddress() + "NewPack_1/cars.pack");
    while (stalled.BytesReceived() < std::ssize(pack) / 2) std::this_thread::yield();
    EXPECT_TRUE(Get("CheckAppState.aspx"));
    EXPECT_FALSE(stalled.IsDone());
}

TEST_F(NetWebStandIn, ServesNothingOutsideThePackFolder) {
    // The first two paths hide "../" behind percent codes. The file exists one level above the
    // packs, so a failure means refusal and not a missing file.
    for (const char* path : {"NewPack_1/..%2Fprivate.pack", "NewPack_1/%2E%2E/private.pack", "private.pack"})
        EXPECT_FALSE(Get(path)) << path;
}

}  // namespace
