#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include <dlfcn.h>
#include <httplib.h>
#include <netdb.h>

#include "platform/sdl/Images.h"
#include "platform/sdl/Worker.h"
#include "platform/services/local/CurlHttp.h"
#include "tests/FailingAllocations.h"
#include "tests/Pictures.h"
#include "tests/TestGame.h"
#include "tools/benchmark/Loopback.h"

// A name whose lookup hangs, as one may on a network that has gone: until the test lets it go, or for ten
// seconds. Every other name is looked up as usual. It stands in for the system's own for the whole program,
// libcurl's lookups included.
namespace {
constexpr const char* kHangingName = "lookup-hangs.test";
std::mutex lookupMutex;
std::condition_variable lookupLetGo;
bool lookupsLetGo = false;
std::atomic<int> lookupsHanging = 0;
}  // namespace

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* req, addrinfo** pai) {
    if (name && std::string_view(name) == kHangingName) {
        ++lookupsHanging;
        std::unique_lock lock(lookupMutex);
        lookupLetGo.wait_for(lock, std::chrono::seconds(10), [] { return lookupsLetGo; });
        --lookupsHanging;
        return EAI_AGAIN;
    }
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return system(name, service, req, pai);
}

namespace timberkin {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongestText = std::size_t{64} << 10U;

// The certificates and keys that the build makes for the tests' servers, each signed by itself: `loopback`
// for 127.0.0.1, `elsewhere` for another name.
std::string certificate(const std::string& name) {
    return std::string(TIMBERKIN_TEST_CERTIFICATES "/") + name + ".pem";
}
std::string key(const std::string& name) {
    return std::string(TIMBERKIN_TEST_CERTIFICATES "/") + name + ".key";
}

// A web server on this machine, over HTTPS with the certificate of that name, or over plain HTTP without one.
class Served {
public:
    explicit Served(const std::string& name = "")
        : server_(name.empty()
                      ? std::make_unique<httplib::Server>()
                      : std::make_unique<httplib::SSLServer>(certificate(name).c_str(), key(name).c_str())),
          scheme_(name.empty() ? "http" : "https") {
        server_->set_keep_alive_max_count(1);  // so that it stops at once
        server_->Get("/text",
                     [](const auto&, auto& response) { response.set_content("words", "text/plain"); });
        server_->Get("/picture", [](const auto&, auto& response) {
            static const std::string picture = png(64, 64);
            response.set_content(picture, "image/png");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;
    ~Served() {
        server_->stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return concat(scheme_, "://127.0.0.1:", port_, path); }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

using Connection = benchmark::Loopback::Connection;

// A reply's status line and headers, and the start of a body in chunks, whose end and trailers follow.
constexpr const char* kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nwords\r\n0\r\n";

// Header lines of 1 KB, one after another, up to about `bytes`.
std::string headerLines(std::size_t bytes) {
    std::string lines;
    for (int i = 0; lines.size() + 1024 <= bytes; ++i)
        lines += concat("X-Line-", 1000 + i, ": ", std::string(1008, 'x'), "\r\n");
    return lines;
}

// The line of a thread of this process, by its name, in a file of its own in /proc, such as "rchar" in "io".
long countOf(const std::string& thread, const std::string& file, const std::string& key) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string named;
        std::getline(comm, named);
        if (named != thread) continue;
        std::ifstream counts(task.path() / file);
        for (std::string line; std::getline(counts, line);) {
            if (line.starts_with(key + ":")) return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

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

// The service as the game has it, polled as the frames poll it.
class Http : public testing::Test {
protected:
    template <class Request>
    Request& answered(Request& request) {
        for (const auto until = Clock::now() + 20s; !request.done() && Clock::now() < until;) {
            http.poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(request.done());
        return request;
    }

    std::optional<std::string> text(const std::string& url, std::size_t longest = kLongestText) {
        return answered(*http.get(url, longest)).text();
    }

    std::atomic<std::thread::id> unpackedOn;
    services::CurlHttp::Decoder decoder = [this](std::string_view bytes, int width, int height,
                                                 std::stop_token stop) {
        unpackedOn = std::this_thread::get_id();
        return sdl::decodeFetchedImage(bytes, width, height, std::move(stop));
    };
    services::CurlHttp http{decoder, sdl::leaveThread};
};

// Verification is on for both the chain and the name: a certificate counts only if it is trusted and made out
// to the server's address.
TEST_F(Http, AServerIsTrustedOnlyWithACertificateForItsAddress) {
    const Served loopback("loopback");
    const Served elsewhere("elsewhere");
    struct Case {
        const char* what;
        const Served& server;
        std::string trusted;
        bool taken;
    };
    const std::vector<Case> cases{
        {"a certificate signed by itself", loopback, "", false},
        {"the same, trusted", loopback, certificate("loopback"), true},
        {"a trusted certificate for another name", elsewhere, certificate("elsewhere"), false},
    };
    for (const Case& served : cases) {
        http.certificates = served.trusted;
        EXPECT_EQ(text(served.server.url("/text")),
                  served.taken ? std::optional<std::string>("words") : std::nullopt)
            << served.what;
    }
}

// The system's certificates are read once, however many handshakes follow: here each is refused, as a
// server's certificate signed by itself is.
TEST_F(Http, TheSystemsCertificatesAreReadOnce) {
    const Served server("loopback");
    const auto systemFile = std::filesystem::file_size("/etc/ssl/certs/ca-certificates.crt");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(server.url("/text")), std::nullopt);
    const long read = countOf("network", "io", "rchar");
    EXPECT_GT(read, systemFile);
    EXPECT_LT(read, systemFile * 3 / 2) << "bytes read by the network's thread";
}

// libcurl works on a thread of its own, handshakes, certificates and all, and so does the decoder: the game's
// thread reads none of it.
TEST_F(Http, TheGamesThreadOnlyHandsRequestsOverAndTakesTheirAnswers) {
    const Served server("loopback");
    http.certificates = certificate("loopback");
    const long before = readByThisThread();
    std::vector<std::unique_ptr<services::HttpRequest>> requests;
    requests.reserve(4);
    for (int i = 0; i < 3; ++i) requests.push_back(http.get(server.url("/text"), kLongestText));
    requests.push_back(http.getPicture(server.url("/picture"), {1, 1}, {16, 16}));
    for (const auto& request : requests) answered(*request);
    const long read = readByThisThread() - before;

    EXPECT_EQ(static_cast<services::TextRequest&>(*requests.front()).text(), "words");
    const auto picture = static_cast<services::PictureRequest&>(*requests.back()).picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->bitmap->width, 16);
    EXPECT_NE(unpackedOn.load(), std::this_thread::get_id());
    EXPECT_LT(read, 256) << "bytes read by the game's thread";
}

// A server may say anything about what it sends. A body said to be too long is refused as soon as that is
// said, before any of it comes.
TEST_F(Http, ATextIsTakenUpToItsLimitAndNoFurther) {
    const auto length = [](std::size_t bytes) { return "Content-Length: " + std::to_string(bytes) + "\r\n"; };
    const auto reply = [](const std::string& header, std::size_t body) {
        return concat("HTTP/1.1 200 OK\r\n", header, "Connection: close\r\n\r\n", std::string(body, 'x'));
    };
    struct Case {
        const char* what;
        std::string reply;
        bool taken;
        bool held = false;  // the connection, once that is sent
    };
    const std::vector<Case> cases{
        {"the longest, as said", reply(length(kLongestText), kLongestText), true},
        {"a byte more, as said", reply(length(kLongestText + 1), kLongestText + 1), false},
        {"a byte more, unsaid", reply("", kLongestText + 1), false},
        {"a terabyte said, and a few bytes", reply(length(1'000'000'000'000), 5), false},
        {"a terabyte said, and nothing sent", reply(length(1'000'000'000'000), 0), false, true},
        {"a byte more said, and nothing sent", reply(length(kLongestText + 1), 0), false, true},
    };
    http.timeOut = 5s;
    for (const Case& said : cases) {
        const benchmark::Loopback server([&](Connection& connection) {
            if (connection.send(said.reply) && said.held) connection.hold();
        });
        const auto asked = Clock::now();
        std::optional<std::string> body;
        EXPECT_NO_THROW(body = text(server.url("/")));
        EXPECT_EQ(body.has_value(), said.taken) << said.what;
        EXPECT_LT(Clock::now() - asked, 2s) << said.what;
        if (body) {
            EXPECT_EQ(body->size(), kLongestText);
        }
    }
}

// A decode that its request no longer waits for stops, as the decoder is asked to; so the game never waits
// for one as it quits.
TEST(HttpDecoding, StopsOnceNobodyWaitsForIt) {
    const Served server;
    std::atomic<bool> unpacking = false;
    std::atomic<bool> stopped = false;
    auto http =
        std::make_unique<services::CurlHttp>([&](std::string_view, int, int, const std::stop_token& stop) {
            unpacking = true;
            for (const auto until = Clock::now() + 20s; !stop.stop_requested() && Clock::now() < until;)
                std::this_thread::sleep_for(1ms);
            stopped = stop.stop_requested();
            return std::optional<Bitmap>();
        });
    auto request = http->getPicture(server.url("/picture"), {1, 1}, {16, 16});
    for (const auto until = Clock::now() + 20s; !unpacking && Clock::now() < until;) {
        http->poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(unpacking);
    const auto quitting = Clock::now();
    request.reset();
    http.reset();
    EXPECT_LT(Clock::now() - quitting, 500ms);
    EXPECT_TRUE(stopped);
}

// The headers, with the trailers that may follow a body in chunks, are bounded together as a body is; a
// server that sends trailers without end is cut off at that bound.
TEST_F(Http, HeadersAndTrailersAreTakenUpToTheirLimit) {
    constexpr std::size_t kUnderTheLimit = std::size_t{60} << 10U;
    constexpr std::size_t kOverTheLimit = std::size_t{70} << 10U;
    struct Case {
        const char* what;
        std::size_t headers;
        std::size_t trailers;
        bool endless;
        bool taken;
    };
    const std::vector<Case> cases{
        {"headers under the limit", kUnderTheLimit, 0, false, true},
        {"trailers under the limit", 0, kUnderTheLimit, false, true},
        {"headers over the limit", kOverTheLimit, 0, false, false},
        {"headers and trailers over it together", kUnderTheLimit, kUnderTheLimit, false, false},
        {"trailers without end", 0, 0, true, false},
    };
    http.timeOut = 5s;
    for (const Case& said : cases) {
        const benchmark::Loopback server([&](Connection& connection) {
            const std::string start = kChunked;
            const std::size_t status = start.find("\r\n") + 2;
            if (!connection.send(start.substr(0, status) + headerLines(said.headers) + start.substr(status)))
                return;
            if (!connection.send(headerLines(said.trailers))) return;
            for (long sent = 0; said.endless && sent < (1L << 30) && connection.send(headerLines(4096));
                 sent += 4096) {
            }
            connection.send("\r\n");
        });
        const auto asked = Clock::now();
        EXPECT_EQ(text(server.url("/")), said.taken ? std::optional<std::string>("words") : std::nullopt)
            << said.what;
        EXPECT_LT(Clock::now() - asked, 2s) << said.what;
        // What the system's buffers between the two may hold, and no more.
        EXPECT_LT(server.sent, 64L << 20) << said.what;
    }
}

// Five redirects are followed, and no more; only to http and https, and a request for anything else reaches
// nothing.
TEST_F(Http, RedirectsAreFollowedFiveTimesAmongWebAddressesOnly) {
    const benchmark::Loopback elsewhere([](Connection&) {});  // an FTP server, say
    const auto redirect = [](const std::string& to) {
        return concat("HTTP/1.1 302 Found\r\nLocation: ", to, "\r\nContent-Length: 0\r\n\r\n");
    };
    const benchmark::Loopback server([&](Connection& connection) {
        const std::string& path = connection.path();
        if (path.starts_with("/hops/")) {
            const int hops = std::stoi(path.substr(6));
            connection.send(hops == 0 ? "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nwords"
                                      : redirect(concat("/hops/", hops - 1)));
        } else {
            connection.send(redirect(elsewhere.url(path, path.substr(1))));
        }
    });
    struct Case {
        std::string url;
        bool taken;
        int asked;  // of the server
    };
    const std::vector<Case> cases{
        {server.url("/hops/5"), true, 6},     {server.url("/hops/6"), false, 6},
        {server.url("/hops/1000"), false, 6}, {elsewhere.url("/", "ftp"), false, 0},
        {server.url("/ftp"), false, 1},       {server.url("/gopher"), false, 1},
        {server.url("/telnet"), false, 1},
    };
    for (const Case& asked : cases) {
        const int before = server.connections;
        EXPECT_EQ(text(asked.url), asked.taken ? std::optional<std::string>("words") : std::nullopt)
            << asked.url;
        EXPECT_EQ(server.connections - before, asked.asked) << asked.url;
    }
    EXPECT_EQ(elsewhere.connections, 0);
}

// A request called off ends there and then, whatever its server does or its name's lookup, and so does the
// service: neither waits for the time to give up.
TEST_F(Http, ARequestCalledOffEndsAtOnce) {
    // Called off once the server has the request: one called off as it connects never reaches the holding.
    std::atomic<bool> asked = false;
    const benchmark::Loopback silent([&](Connection& connection) {
        asked = true;
        connection.hold();
    });
    {
        std::unique_lock lock(lookupMutex);
        lookupsLetGo = false;
    }
    const std::string hangingUrl = concat("http://", kHangingName, "/");
    const std::vector<std::pair<std::string, std::function<bool()>>> cases{
        {silent.url("/"), [&] { return asked.load(); }},
        {hangingUrl, [&] { return lookupsHanging == 1; }},
    };
    for (const auto& [url, begun] : cases) {
        auto request = http.get(url, kLongestText);
        for (const auto until = Clock::now() + 5s; !begun() && Clock::now() < until;)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(begun()) << url;
        const auto calledOff = Clock::now();
        request.reset();
        while (!http.idle() && Clock::now() - calledOff < 3s) {
            http.poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(http.idle()) << url;
        EXPECT_LT(Clock::now() - calledOff, 2s) << url;
    }
    for (const auto until = Clock::now() + 5s; !silent.hungUp && Clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(silent.hungUp);

    // As the game quits, while a lookup still hangs.
    auto quitting = std::make_unique<services::CurlHttp>(services::CurlHttp::Decoder());
    auto hanging = quitting->get(hangingUrl, kLongestText);
    for (const auto until = Clock::now() + 5s; lookupsHanging < 2 && Clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(lookupsHanging, 2);
    const auto quit = Clock::now();
    hanging.reset();
    quitting.reset();
    EXPECT_LT(Clock::now() - quit, 2s);
    {
        const std::scoped_lock lock(lookupMutex);
        lookupsLetGo = true;
    }
    lookupLetGo.notify_all();
    for (const auto until = Clock::now() + 10s; lookupsHanging > 0 && Clock::now() < until;)
        std::this_thread::sleep_for(1ms);
}

// With nothing to do, libcurl's thread sleeps until the game hands it a request.
TEST_F(Http, TheNetworkSleepsWhileNothingIsAsked) {
    const Served server;
    EXPECT_EQ(text(server.url("/text")), "words");
    const long before = countOf("network", "status", "voluntary_ctxt_switches");
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(countOf("network", "status", "voluntary_ctxt_switches") - before, 0)
        << "times the network's thread woke";
}

// Running out of memory anywhere on the service's threads fails that request, never the game; and on the
// game's thread as a request is made, throws there with nothing left counted. Each allocation fails in turn.
TEST_F(Http, RunningOutOfMemoryFailsTheRequestAndNothingElse) {
    if (!FailingAllocations::kPossible) GTEST_SKIP() << "allocations can't be made to fail here";
    const Served server;
    EXPECT_EQ(text(server.url("/text")), "words");  // both threads started, libcurl loaded
    const std::string picture = server.url("/picture");
    using Made = std::pair<std::unique_ptr<services::HttpRequest>, std::function<bool()>>;  // and its answer
    const std::vector<std::function<Made()>> requests{
        [&]() -> Made {
            auto request = http.get(server.url("/text"), kLongestText);
            auto* asked = request.get();
            return {std::move(request), [asked] { return asked->text() == "words"; }};
        },
        [&]() -> Made {
            auto request = http.getPicture(picture, {1, 1}, {16, 16});
            auto* asked = request.get();
            return {std::move(request), [asked] { return asked->picture() != nullptr; }};
        },
    };
    bool failedEach = true;
    for (const auto& make : requests) {
        failedEach = true;
        for (long nth = 0; failedEach && nth < 1000; ++nth) {
            Made made;
            {
                const FailingAllocations failing(nth, {"network", "decoder"});
                made = make();
                answered(*made.first);
                failedEach = failing.failed();
            }
            if (!failedEach) {
                EXPECT_TRUE(made.second()) << "with every allocation made";
            }
        }
        EXPECT_FALSE(failedEach) << "allocations fail without end";
    }

    failedEach = true;
    for (long nth = 0; failedEach && nth < 1000; ++nth) {
        services::CurlHttp fresh(decoder, sdl::leaveThread);
        std::unique_ptr<services::PictureRequest> request;
        {
            const FailingAllocations failing(nth);
            try {
                request = fresh.getPicture(picture, {1, 1}, {16, 16});
            } catch (const std::bad_alloc&) {
            }
            failedEach = failing.failed();
        }
        for (const auto until = Clock::now() + 5s; !fresh.idle() && Clock::now() < until;) {
            fresh.poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(fresh.idle()) << "the allocation numbered " << nth << " failed";
        if (request) {
            EXPECT_TRUE(request->done()) << nth;
        }
        if (!failedEach) {
            EXPECT_TRUE(request && request->picture()) << "with every allocation made";
        }
    }
}
}  // namespace
}  // namespace timberkin
