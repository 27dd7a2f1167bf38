#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <SDL.h>
#include <httplib.h>
#include <sys/prctl.h>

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
constexpr std::size_t kMostBytes = std::size_t{4} << 20U;  // of a picture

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

// While it lives, SDL's allocations that the service's threads make, and that are still held. Those of more
// than `most` bytes fail, as when memory runs out.
class ServicesSdlAllocations {
public:
    explicit ServicesSdlAllocations(std::size_t most) {
        SDL_malloc_func allocating = nullptr;
        SDL_calloc_func allocatingZeroed = nullptr;
        SDL_realloc_func reallocating = nullptr;
        SDL_free_func releasing = nullptr;
        SDL_GetMemoryFunctions(&allocating, &allocatingZeroed, &reallocating, &releasing);
        mostBytes = most;
        allocate = allocating;
        allocateZeroed = allocatingZeroed;
        reallocate = reallocating;
        release = releasing;
        SDL_SetMemoryFunctions(
            [](std::size_t bytes) {
                return refused(bytes) ? nullptr : taken(allocate.load()(bytes), nullptr);
            },
            [](std::size_t count, std::size_t bytes) {
                return refused(count * bytes) ? nullptr : taken(allocateZeroed.load()(count, bytes), nullptr);
            },
            [](void* block, std::size_t bytes) {
                return refused(bytes) ? nullptr : taken(reallocate.load()(block, bytes), block);
            },
            [](void* block) {
                taken(nullptr, block);
                release.load()(block);
            });
    }
    ServicesSdlAllocations(const ServicesSdlAllocations&) = delete;
    ServicesSdlAllocations& operator=(const ServicesSdlAllocations&) = delete;
    ~ServicesSdlAllocations() { SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release); }

    std::size_t count() const {
        const std::scoped_lock lock(mutex);
        return held.size();
    }

private:
    static bool onTheServicesThreads() {
        std::array<char, 16> name{};
        prctl(PR_GET_NAME, name.data());
        const std::string_view named(name.data());
        return named == "decoder" || named == "network";
    }
    static bool refused(std::size_t bytes) { return bytes > mostBytes && onTheServicesThreads(); }
    // Each block that SDL holds, and the one that it no longer holds.
    static void* taken(void* block, void* before) {
        const std::scoped_lock lock(mutex);
        const bool was = held.erase(before) > 0;
        if (block && (was || onTheServicesThreads())) held.insert(block);
        return block;
    }

    static inline std::mutex mutex;
    static inline std::set<void*> held;
    // Read on SDL's every call, on any thread.
    static inline std::atomic<std::size_t> mostBytes = 0;
    static inline std::atomic<SDL_malloc_func> allocate = nullptr;
    static inline std::atomic<SDL_calloc_func> allocateZeroed = nullptr;
    static inline std::atomic<SDL_realloc_func> reallocate = nullptr;
    static inline std::atomic<SDL_free_func> release = nullptr;
};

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
        serve("/longest", std::string(kLongestText, 'x'));
        serve("/vast", std::string(png).replace(16, 4, "\x01\x01\x01\x01"));
        serve("/lying", lyingJpeg(4000));
        // Pictures of the most bytes that are taken, and of a byte more, made so by what follows their end.
        serve("/heaviest", png + std::string(kMostBytes - png.size(), '\0'));
        serve("/heavier", png + std::string(kMostBytes + 1 - png.size(), '\0'));
        server.Get("/largest", [](const auto&, auto& response) {
            static const std::string largest = timberkin::png(kLongestTaken, kLongestTaken);
            response.set_content(largest, "image/png");
        });
        server.Get("/counted",
                   [png](const auto&, auto& response) { response.set_content(png, "image/png"); });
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
        server.set_logger([this](const auto& request, const auto&) {
            const std::scoped_lock lock(servedMutex);
            ++served[request.path];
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

    int timesServed(const std::string& path) {
        const std::scoped_lock lock(servedMutex);
        return served[path];
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::chrono::milliseconds hangTimeOut = 15s;
    std::atomic<int> hanging = 0;
    std::atomic<bool> stopping = false;
    std::mutex servedMutex;
    std::map<std::string, int> served;  // by path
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
    ASSERT_TRUE(entry().CpTexture);
    const Picture& picture = *entry().CpTexture;
    EXPECT_THAT(picture.bounds.size(), IsAt(1.2, 1.2));
    EXPECT_EQ(picture.bitmap->width, 192);
    EXPECT_EQ(picture.bitmap->height, 192);
}

// The catalogue's request for the picture goes on when the menu goes, and the menu shows the picture when it
// comes back.
TEST_F(Promotion, LeavingTheMenuWhileItsPictureIsUnpackedIsSafe) {
    openMenu("/largest", "/link");
    ASSERT_TRUE(waitFor([this] { return timesServed("/largest") == 1; }));
    game->load("scene1");
    finishRequests();
    ASSERT_TRUE(entry().CpTexture);
    game->load("mainmenu");
    EXPECT_TRUE(game->canPress("tile"));
}

// The tile waits for the catalogue's requests rather than making its own: each of an entry's addresses is
// fetched once, and a picture unpacked once, whether it is taken or refused.
TEST_F(Promotion, EachAddressIsFetchedOnce) {
    for (const char* picture : {"/counted", "/garbage", "/error", "/lying"}) {
        SCOPED_TRACE(picture);
        {
            const std::scoped_lock lock(servedMutex);
            served.clear();
        }
        openMenu(picture, "/link");
        finishRequests();
        finishRequests();  // and any that a tile makes once the catalogue's have ended
        game->load("mainmenu");
        finishRequests();
        EXPECT_EQ(game->canPress("tile"), picture == std::string("/counted"));
        EXPECT_EQ(timesServed(picture), 1);
        EXPECT_EQ(timesServed("/link"), 2) << "as status and link";
    }
}

// SDL keeps some state for each thread that it has had something to say to, such as that it has no memory
// for a picture's pixels: the threads on which pictures are unpacked let go of theirs as the game goes.
TEST_F(Promotion, QuittingLeavesNoneOfSdlsStateForTheServicesThreads) {
    const ServicesSdlAllocations held(1U << 20U);
    openMenu("/largest", "/link");
    finishRequests();
    EXPECT_FALSE(game->canPress("tile"));
    game.reset();
    EXPECT_EQ(held.count(), 0) << "blocks that SDL holds for the service's threads";
}

// The catalogue's requests go on when the menu goes, and the game quits at once in the middle of their
// handshakes.
TEST_F(Promotion, LeavingTheMenuAsItsHttpsRequestsBeginIsSafe) {
    const Silent silent;
    const std::string address = concat("https://127.0.0.1:", silent.port, "/");
    openMenu(address + "picture", address + "link");
    game->load("scene1");
    ASSERT_TRUE(waitFor([&] { return silent.greeted == 3; }));  // the catalogue's
    const auto quitting = std::chrono::steady_clock::now();
    game.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - quitting, 1s);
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

TEST_F(Promotion, APictureOfTheMostBytesIsTaken) {
    openMenu("/heaviest", "/link");
    finishRequests();
    EXPECT_TRUE(game->canPress("tile"));
}

TEST_F(Promotion, ATextOfTheLongestIsTaken) {
    openMenu("/picture", "/longest");
    finishRequests();
    EXPECT_EQ(entry().shouldShow.size(), kLongestText);
}

TEST_F(Promotion, APictureThatDoesNotDecodeLeavesTheOldOne) {
    for (const char* address : {"/garbage", "/link", "/vast", "/lying", "/heavier"}) {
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

// A child taps again and again. The link opens once, and again only a while later: by then the child has
// been away in the browser, or has tapped on for a couple of seconds.
TEST_F(Promotion, QuickTapsOnTheTileOpenItsLinkOnce) {
    openMenu("/picture", "/link");
    finishRequests();
    const Vec2 tile = game->position("tile");
    for (int tap = 0; tap < 20; ++tap) {  // 50 ms apart
        game->press(tile);
        game->release();
        game->frame();
    }
    EXPECT_THAT(game->urls(), ElementsAre("https://example.com/game"));
    game->wait(2);
    game->tap("tile");
    EXPECT_THAT(game->urls(), ElementsAre("https://example.com/game"));
}

TEST_F(Promotion, PlayGoesOnAndQuittingIsSafeWhileTheServerHangs) {
    openMenu("/hang", "/hang");
    ASSERT_TRUE(waitFor([this] { return hanging == 3; }));
    EXPECT_TRUE(playUntil(*game, "scene1"));
    EXPECT_FALSE(game->services().http.idle());
}

}  // namespace
}  // namespace timberkin
