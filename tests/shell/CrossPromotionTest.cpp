#include <atomic>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "shell/CrossPromotion.h"
#include "tests/Pictures.h"
#include "tests/TestGame.h"
#include "tools/benchmark/Loopback.h"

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

constexpr int kLongestTaken = 2048;
constexpr std::size_t kLongestText = std::size_t{64} << 10U;

// A server on this machine that takes connections and never answers: a request to it waits in its TLS set-up,
// once it has sent its greeting.
class Silent {
public:
    Silent() : listener_(benchmark::listenOnLoopback(port)), thread_([this] { serve(); }) {}
    Silent(const Silent&) = delete;
    Silent& operator=(const Silent&) = delete;
    ~Silent() {
        stopping_ = true;
        thread_.join();
        for (const pollfd& open : open_) close(open.fd);
    }

    int port = 0;
    std::atomic<int> greeted = 0;  // connections that have sent something

private:
    void serve() {
        std::vector<bool> heard(1, true);
        while (!stopping_) {
            if (poll(open_.data(), open_.size(), 10) <= 0) continue;
            for (std::size_t i = 0; i < open_.size(); ++i) {
                if ((open_[i].revents & POLLIN) == 0 || heard[i]) continue;
                heard[i] = true;
                ++greeted;
            }
            if ((open_[0].revents & POLLIN) != 0) {
                if (const int connection = accept(listener_, nullptr, nullptr); connection >= 0) {
                    open_.push_back({connection, POLLIN, 0});
                    heard.push_back(false);
                }
            }
            for (std::size_t i = 1; i < open_.size(); ++i) {
                if (heard[i]) open_[i].events = 0;
            }
        }
    }

    int listener_ = -1;
    // The listener first, then the connections; the serving thread's until it ends.
    std::vector<pollfd> open_{{listener_, POLLIN, 0}};
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

// What this thread has read from files and sockets, in bytes.
long readByThisThread() {
    std::ifstream io("/proc/thread-self/io");
    std::string word;
    long bytes = 0;
    while (io >> word && word != "rchar:") {
    }
    io >> bytes;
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
        serve("/long", std::string(kLongestText + 1, 'x'));
        serve("/vast", std::string(png).replace(16, 4, "\x01\x01\x01\x01"));
        serve("/lying", lyingJpeg(4000));
        server.Get("/largest", [](const auto&, auto& response) {
            static const std::string largest = timberkin::png(kLongestTaken, kLongestTaken);
            response.set_content(largest, "image/png");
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

// A picture is unpacked away from the frames, shrunk there to the pixels that a shipped picture of the tile's
// size has, and the tile shows it once that is done.
TEST_F(Promotion, TheLargestPictureShowsOnceUnpackedAtTheSizeOfItsTile) {
    openMenu("/largest", "/link");
    EXPECT_FALSE(game->canPress("tile"));
    finishRequests();
    EXPECT_TRUE(game->canPress("tile"));
    const Picture& picture = *entry().CpTexture;
    EXPECT_THAT(picture.bounds.size(), IsAt(1.2, 1.2));
    EXPECT_EQ(picture.bitmap->width, 192);
    EXPECT_EQ(picture.bitmap->height, 192);
}

// The tile's own request for its picture goes with the menu while the picture is being unpacked, and the
// catalogue's goes on: the menu shows that one when it comes back.
TEST_F(Promotion, LeavingTheMenuWhileItsPictureIsUnpackedIsSafe) {
    openMenu("/largest", "/link");
    // The catalogue's and the tile's: one after the other, which takes far longer than the frame between
    // their arrivals.
    ASSERT_TRUE(waitFor([this] { return game->services().http.unpacking() == 2; }));
    game->load("scene1");
    finishRequests();
    ASSERT_TRUE(entry().CpTexture);
    game->load("mainmenu");
    EXPECT_TRUE(game->canPress("tile"));
}

TEST_F(Promotion, AFailedRequestLeavesTheEntryAsItWas) {
    hangTimeOut = 200ms;
    for (const char* address : {"/error", "/nothing", "/huge", "/long", "/hang", "/to-a-file",
                                "file:///etc/passwd", "", "http://127.0.0.1:1/"}) {
        SCOPED_TRACE(address);
        openMenu(address, address, concat("Link: '", kOwnLink, "'"));
        finishRequests();
        EXPECT_EQ(entry().Link, kOwnLink);
        EXPECT_EQ(entry().shouldShow, "");
        EXPECT_FALSE(game->canPress("tile"));
    }
}

TEST_F(Promotion, APictureThatDoesNotDecodeLeavesTheOldOne) {
    for (const char* address : {"/garbage", "/link", "/vast", "/lying"}) {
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

// Each entry holds a picture and two texts, and starts three requests: a catalogue may have a hundred.
TEST_F(Promotion, ACatalogueOfMoreThanAHundredEntriesIsRefusedAtItsLine) {
    const auto catalogue = [](int entries) {
        std::string text = "- cpManager:\n    _links:\n";
        for (int i = 0; i < entries; ++i) text += "      - {name: game" + std::to_string(i) + "}\n";
        return Files{{"scenes/shell/catalogue.yaml", text}};
    };
    EXPECT_NO_THROW(TestGame(catalogue(100)).load("mainmenu"));
    EXPECT_THAT([&] { TestGame(catalogue(101)).load("mainmenu"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("scenes/shell/catalogue.yaml:103: ")));
}

// Reading the certificates of a bundle takes longer than a frame: another thread reads them, once for every
// request. While all five requests begin, the game's thread reads much less than one bundle more than it
// does for the same menu over plain HTTP.
TEST_F(Promotion, TheCertificatesAreReadAwayFromTheGame) {
    constexpr long kBundle = 200'000;  // bytes, about
    const Silent silent;
    const auto readToOpen = [&](const std::string& scheme) {
        const long before = readByThisThread();
        const std::string address = concat(scheme, "://127.0.0.1:", silent.port, "/");
        openMenu(address + "picture", address + "link");
        const int greeted = silent.greeted;
        EXPECT_TRUE(waitFor([&] { return silent.greeted == greeted + 5; }));
        EXPECT_FALSE(game->services().http.idle());
        return readByThisThread() - before;
    };
    const long plain = readToOpen("http");
    const long secure = readToOpen("https");
    EXPECT_LT(secure - plain, kBundle / 4);
    game.reset();
}

TEST_F(Promotion, PlayGoesOnAndQuittingIsSafeWhileTheServerHangs) {
    openMenu("/hang", "/hang");
    ASSERT_TRUE(waitFor([this] { return hanging == 5; }));
    EXPECT_TRUE(playUntil(*game, "scene1"));
    EXPECT_FALSE(game->services().http.idle());
}

}  // namespace
}  // namespace timberkin
