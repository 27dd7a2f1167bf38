#include <atomic>
#include <thread>

#include <SDL_image.h>
#include <httplib.h>

#include "platform/sdl/Handles.h"
#include "shell/CrossPromotion.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOwnLink = "https://example.com/own";

struct Link {
    std::string body;
    bool opens;
};
const std::vector<Link> kLinks{
    {"market://details?id=a.b", true},
    {"HTTP://example.com/;$(true)", true},
    {"file:///etc/passwd", false},
    {"javascript://%0aalert(1)", false},
    {"--help https://example.com", false},
    {"https://example.com/\nrm -rf ~", false},
    {"<html>Not found</html>", false},
    {std::string("https://a.b/\0c", 14), false},
    {"https://", false},
    {"", false},
};

// A PNG of one colour, as wide and high as the catalogue takes.
std::string largestPicture() {
    constexpr int kSide = 2048;
    const sdl::Handle<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 90, 160, 60, 255));
    std::string bytes(std::size_t{1} << 20, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (IMG_SavePNG_RW(surface.get(), stream, 0) == 0)
        bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    return bytes;
}

// The shipped menu with one catalogue entry, whose addresses lead to a server on this machine.
class Promotion : public testing::Test {
protected:
    Promotion() {
        const std::string png = *shippedContent()("art/common/arrow.png", content::kWholeFile);
        serve("/picture", png);
        serve("/link", " https://example.com/game\r\n");
        serve("/garbage", png.substr(0, 100));
        for (int i = 0; i < std::ssize(kLinks); ++i) serve(concat("/link", i), kLinks[i].body);
        serve("/huge", std::string(5'000'000, 'x'));
        serve("/vast", std::string(png).replace(16, 4, "\x01\x01\x01\x01"));
        server.Get("/largest", [this](const auto&, auto& response) {
            static const std::string largest = largestPicture();
            response.set_content(largest, "image/png");
            ++largestSent;
        });
        server.Get("/error", [png](const auto&, auto& response) {
            response.status = 500;
            response.set_content(png, "image/png");
        });
        server.Get("/moved", [](const auto&, auto& response) { response.set_redirect("/link"); });
        server.Get("/to-a-file",
                   [](const auto&, auto& response) { response.set_redirect("file:///etc/passwd"); });
        server.Get("/hang", [this](const auto&, auto&) {
            ++hanging;
            while (!stopping) std::this_thread::sleep_for(5ms);
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Promotion() override {
        game.reset();
        stopping = true;
        server.stop();
        thread.join();
    }

    void serve(const std::string& path, const std::string& body) {
        server.Get(path, [body](const auto&, auto& response) { response.set_content(body, "text/plain"); });
    }
    std::string url(const std::string& path) const {
        return path.starts_with('/') ? concat("http://127.0.0.1:", port, path) : path;
    }

    void openMenu(const std::string& picture, const std::string& link, const std::string& more = "") {
        const std::string catalogue =
            concat("- cpManager: {_links: [{statusUrl: '", url(link), "', TextUrl: '", url(link),
                   "', ImageUrl: '", url(picture), "', ", more, "}]}");
        game.reset();
        game.emplace(Files{{"scenes/shell/catalogue.yaml", catalogue}});
        game->services().http.timeOut = link == "/hang" ? hangTimeOut : 15s;
        game->load("mainmenu");
    }

    // The server runs on the real clock, so these frames take real time.
    bool waitFor(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 20'000 && !condition(); ++frame) {
            game->frame();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
    void finishRequests() {
        ASSERT_TRUE(waitFor([this] { return game->services().http.idle(); }));
        game->frame();
    }

    static Links& entry() { return cpManager::instance->_links.front(); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::chrono::milliseconds hangTimeOut = 15s;
    std::atomic<int> hanging = 0;
    std::atomic<int> largestSent = 0;
    std::atomic<bool> stopping = false;
    std::optional<TestGame> game;
};

TEST_F(Promotion, ATileShowsItsPictureAndOpensItsLink) {
    openMenu("/picture", "/moved");
    EXPECT_FALSE(game->canPress("tile"));
    finishRequests();
    game->tap("tile");
    EXPECT_THAT(game->urls(), ElementsAre("https://example.com/game"));
    EXPECT_THAT(entry().shouldShow, HasSubstr("example.com"));

    game->tap("tileBadge");
    EXPECT_TRUE(game->object("promotion").active());

    game->load("mainmenu");
    EXPECT_TRUE(game->canPress("tile"));
    EXPECT_TRUE(game->services().http.idle());
}

// A picture is unpacked away from the frames, and the tile shows it once that is done. A menu that is left
// while its pictures are on their way or being unpacked takes them with it.
TEST_F(Promotion, TheLargestPictureShowsOnceUnpackedAndLeavingMeanwhileIsSafe) {
    openMenu("/largest", "/link");
    ASSERT_TRUE(waitFor([this] { return largestSent == 2; }));  // for the catalogue and for the tile
    game->wait(0.1);
    game.reset();

    openMenu("/largest", "/link");
    EXPECT_FALSE(game->canPress("tile"));
    finishRequests();
    EXPECT_TRUE(game->canPress("tile"));
    EXPECT_THAT(entry().CpTexture->bounds.size(), IsAt(20.48, 20.48));
}

TEST_F(Promotion, AFailedRequestLeavesTheEntryAsItWas) {
    hangTimeOut = 200ms;
    for (const char* address : {"/error", "/nothing", "/huge", "/hang", "/to-a-file", "file:///etc/passwd",
                                "", "http://127.0.0.1:1/"}) {
        SCOPED_TRACE(address);
        openMenu(address, address, concat("Link: '", kOwnLink, "'"));
        finishRequests();
        EXPECT_EQ(entry().Link, kOwnLink);
        EXPECT_EQ(entry().shouldShow, "");
        EXPECT_FALSE(game->canPress("tile"));
    }
}

TEST_F(Promotion, APictureThatDoesNotDecodeLeavesTheOldOne) {
    for (const char* address : {"/garbage", "/link", "/vast"}) {
        openMenu(address, "/link", "CpTexture: common/arrow");
        finishRequests();
        EXPECT_EQ(entry().CpTexture->name, "common/arrow") << address;
    }
}

TEST_F(Promotion, OnlyWebAndStoreAddressesAreOpened) {
    for (int i = 0; i < std::ssize(kLinks); ++i) {
        openMenu("/picture", concat("/link", i));
        finishRequests();
        game->tap("tile");
        EXPECT_THAT(game->logged(), Contains("link is " + kLinks[i].body));
        EXPECT_EQ(game->urls().size(), kLinks[i].opens ? 1 : 0) << kLinks[i].body;
    }
}

TEST_F(Promotion, PlayGoesOnAndQuittingIsSafeWhileTheServerHangs) {
    openMenu("/hang", "/hang");
    ASSERT_TRUE(waitFor([this] { return hanging == 5; }));
    EXPECT_TRUE(playUntil(*game, "scene1"));
    EXPECT_FALSE(game->services().http.idle());
}

}  // namespace
}  // namespace timberkin
