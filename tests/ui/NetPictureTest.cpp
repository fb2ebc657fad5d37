/*
 * Checks UITextureFromURL against a real HTTP server on the local machine. The server runs on its
 * own thread and counts the pictures it serves, and a picture's width tells which address it came
 * from. Tests set addresses, call Settle and then look at the texture.
 */
#include <httplib.h>

#include "engine/assets/WebRequest.h"
#include "engine/canvas/Image.h"
#include "engine/render/Texture.h"
#include "support/WorldTest.h"
#include "ui/widgets/UITextureFromURL.h"

/// Serves "/N" as a picture N pixels wide.
class NetPictures : public WorldTest {
protected:
    NetPictures() {
        server.Get(R"(/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++served;
            response.set_content(Bitmap(std::stoi(request.matches[1]), 1).EncodePng(), "image/png");
        });
        // A valid picture followed by 3 MiB of spaces, so that its size in bytes is the reason to
        // refuse it.
        server.Get("/huge", [](const auto&, auto& response) {
            response.set_content(Bitmap(1, 1).EncodePng() + std::string(3 << 20, ' '), "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // The port is already bound, so Address is valid before the thread starts to listen.
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping ends the listening call; otherwise joining the thread would wait forever.
    ~NetPictures() override { server.stop(); }

    std::string Address(std::string_view path) const { return fmt::format("http://127.0.0.1:{}/{}", port, path); }
    static Ref<RawImage> NewImage() { return Spawn("Picture: {width: 9, +RawImage: {}}")->GetComponent<RawImage>(); }

    static void Settle() {
        // The first step lets requests start, and the later ones let finished downloads reach
        // their images.
        Step();
        while (WebRequest::CountUnderWay() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step(3);
    }

    httplib::Server server;
    std::atomic<int> served = 0;
    int port = 0;
    // Declared last, so it is joined before the server it uses is destroyed.
    std::jthread thread;
};

TEST_F(NetPictures, OneDownloadServesAllAndACacheHitEndsAnOlderOne) {
    const auto first = NewImage(), second = NewImage();
    for (const auto image : {first, second}) UITextureFromURL::Set(image, Address("3"));
    Settle();
    EXPECT_EQ(served, 1);
    EXPECT_EQ(second->GetTexture()->Width(), 3);

    // The picture for "3" is already held, so the later call is answered first. The download of
    // "7" must not replace it when it arrives.
    UITextureFromURL::Set(first, Address("7"));
    UITextureFromURL::Set(first, Address("3"));
    Settle();
    EXPECT_EQ(first->GetTexture()->Width(), 3);
}

TEST_F(NetPictures, OnlySmallPicturesFromTheWebAreShown) {
    for (const std::string& address : {Address("huge"), Address("absent"), std::string("file:///etc/hostname")}) {
        const auto image = NewImage();
        UITextureFromURL::Set(image, address, [] { ADD_FAILURE(); });
        Settle();
        EXPECT_FALSE(image->GetTexture()) << address;
    }
}
