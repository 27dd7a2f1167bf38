#include <atomic>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "platform/sdl/Images.h"
#include "platform/sdl/Worker.h"
#include "platform/services/local/CurlHttp.h"
#include "tests/Pictures.h"
#include "tests/TestGame.h"
#include "tools/benchmark/Loopback.h"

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
    services::CurlHttp http{[this](std::string_view bytes, int width, int height, std::stop_token stop) {
                                unpackedOn = std::this_thread::get_id();
                                return sdl::decodeFetchedImage(bytes, width, height, std::move(stop));
                            },
                            sdl::leaveThread};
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

// A server may say anything about what it sends.
TEST_F(Http, ATextIsTakenUpToItsLimitAndNoFurther) {
    const auto length = [](std::size_t bytes) { return "Content-Length: " + std::to_string(bytes) + "\r\n"; };
    const auto reply = [](const std::string& header, std::size_t body) {
        return concat("HTTP/1.1 200 OK\r\n", header, "Connection: close\r\n\r\n", std::string(body, 'x'));
    };
    struct Case {
        const char* what;
        std::string reply;
        bool taken;
    };
    const std::vector<Case> cases{
        {"the longest, as said", reply(length(kLongestText), kLongestText), true},
        {"a byte more, as said", reply(length(kLongestText + 1), kLongestText + 1), false},
        {"a byte more, unsaid", reply("", kLongestText + 1), false},
        {"a terabyte said, and a few bytes", reply(length(1'000'000'000'000), 5), false},
    };
    for (const Case& said : cases) {
        const benchmark::Loopback server([&](const std::string&) { return said.reply; });
        std::optional<std::string> body;
        EXPECT_NO_THROW(body = text(server.url("/")));
        EXPECT_EQ(body.has_value(), said.taken) << said.what;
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

}  // namespace
}  // namespace timberkin
