#include "platform/services/local/CurlHttp.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <curl/curl.h>
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace services {
namespace {

// libcurl and the 26 libraries that it brings are loaded with the first request, and kept out of the global
// scope. Each library there lengthens every symbol lookup after it, and the GL driver that opens with the
// window looks up a great many: linked in, they cost the first picture some 15 ms. Opened later, and on the
// network's own thread, they cost the frames nothing, and most runs make no request.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_global_cleanup) globalCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAdd;
    decltype(&curl_multi_remove_handle) multiRemove;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
};

// Finds functions in a library that is open: all of them, or it says that it can't.
class Finder {
public:
    explicit Finder(void* library) : library_(library) {}

    template <class Function>
    void operator()(Function& function, const char* name) {
        function = library_ ? reinterpret_cast<Function>(dlsym(library_, name)) : nullptr;
        all_ = all_ && function;
    }
    bool foundAll() const { return all_; }

private:
    void* library_;
    bool all_ = true;
};

// None if the library isn't there, or lacks a function.
const Curl* curl() {
    static const std::optional<Curl> loaded = []() -> std::optional<Curl> {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Curl found{};
        Finder find(library);
        find(found.globalInit, "curl_global_init");
        find(found.globalCleanup, "curl_global_cleanup");
        find(found.multiInit, "curl_multi_init");
        find(found.multiCleanup, "curl_multi_cleanup");
        find(found.multiAdd, "curl_multi_add_handle");
        find(found.multiRemove, "curl_multi_remove_handle");
        find(found.multiPerform, "curl_multi_perform");
        find(found.multiPoll, "curl_multi_poll");
        find(found.multiInfoRead, "curl_multi_info_read");
        find(found.easyInit, "curl_easy_init");
        find(found.easyCleanup, "curl_easy_cleanup");
        find(found.easySetopt, "curl_easy_setopt");
        find(found.easyGetinfo, "curl_easy_getinfo");
        return find.foundAll() ? std::optional(found) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// The most bytes of headers that a reply may have, with those of the replies that redirect it and the
// trailers that follow a body in chunks. libcurl bounds headers, but keeps every trailer.
constexpr std::size_t kMostHeaderBytes = std::size_t{64} << 10U;

// So that each shows by name among the game's threads.
void name(const char* thread) {
    pthread_setname_np(pthread_self(), thread);
}

}  // namespace

// One request on its way: set up on the game's thread, carried out on the network's, its picture unpacked on
// the decoder's, and answered in poll(). It passes from thread to thread under the mutex, and only the thread
// that holds it touches it, but for `calledOff`, which any may ask.
struct CurlHttp::Exchange {
    std::string url;
    std::size_t longest = 0;
    long timeOutMs = 0;
    std::string certificates;
    std::optional<engine::Vec2> drawnSize;  // for a picture
    int width = 0;                          // the most pixels that a picture keeps
    int height = 0;
    std::stop_source calledOff;  // its request has gone, or the service is going

    CURL* easy = nullptr;  // while libcurl carries it out
    std::size_t headerBytes = 0;
    std::string body;
    bool succeeded = false;
    std::optional<engine::Bitmap> bitmap;

    // The game's, from when poll() has answered it.
    bool answered = false;
    std::shared_ptr<const engine::Picture> picture;
};

// The thread on which libcurl works: it takes each request that is handed over, runs them all at once, and
// sleeps in between until a socket, one of libcurl's timers or the game has something for it.
class CurlHttp::Network {
public:
    explicit Network(CurlHttp& http) : http_(http), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (wake_ < 0) throw std::system_error(errno, std::generic_category(), "no way to wake the network");
        try {
            thread_ = std::thread([this] {
                name("network");
                run();
                if (http_.leaving_) http_.leaving_();
            });
        } catch (...) {
            close(wake_);
            throw;
        }
    }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    ~Network() {
        {
            const std::scoped_lock lock(http_.mutex_);
            quitting_ = true;
        }
        wake();
        thread_.join();
        close(wake_);
    }

    void handOver(Exchanges& exchange) {
        {
            const std::scoped_lock lock(http_.mutex_);
            handedOver_.splice(handedOver_.end(), exchange);
        }
        wake();
    }

    // No libcurl here: the game's thread calls it.
    void wake() const {
        const std::uint64_t once = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &once, sizeof once);
    }

private:
    void run() {
        const Curl* lib = curl();
        CURLM* multi = nullptr;
        if (lib && lib->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
            multi = lib->multiInit();
            if (multi) serve(*lib, multi);
            if (multi) lib->multiCleanup(multi);
            lib->globalCleanup();
        }
        // Without libcurl every request fails, as soon as it comes.
        Exchanges taken;
        while (takeHandedOver(taken)) {
            while (!taken.empty()) http_.answer(taken, taken.begin());
            waitForWaking(nullptr, nullptr);
        }
    }

    void serve(const Curl& lib, CURLM* multi) {
        Exchanges underWay;  // those that libcurl carries out
        Exchanges taken;
        while (takeHandedOver(taken)) {
            while (!taken.empty()) {
                underWay.splice(underWay.end(), taken, taken.begin());
                const auto at = std::prev(underWay.end());
                Exchange& exchange = **at;
                exchange.easy = lib.easyInit();
                if (!exchange.easy || !begin(lib, multi, exchange))
                    end(lib, multi, underWay, at, std::nullopt);
            }
            for (auto at = underWay.begin(); at != underWay.end();) {
                const auto here = at++;
                if ((*here)->calledOff.stop_requested()) end(lib, multi, underWay, here, std::nullopt);
            }
            int running = 0;
            lib.multiPerform(multi, &running);
            int left = 0;
            while (const CURLMsg* message = lib.multiInfoRead(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                const auto done = std::ranges::find_if(
                    underWay, [&](const auto& exchange) { return exchange->easy == message->easy_handle; });
                if (done != underWay.end()) end(lib, multi, underWay, done, message->data.result);
            }
            waitForWaking(&lib, multi);
        }
        while (!underWay.empty()) end(lib, multi, underWay, underWay.begin(), std::nullopt);
    }

    // False once the service is going.
    bool takeHandedOver(Exchanges& taken) {
        const std::scoped_lock lock(http_.mutex_);
        taken.splice(taken.end(), handedOver_);
        return !quitting_;
    }

    // Until a socket is ready, one of libcurl's timers is due, or the game wakes the network: libcurl waits
    // no longer than its next timer, and with nothing to do the thread sleeps until it is woken.
    void waitForWaking(const Curl* lib, CURLM* multi) const {
        if (lib) {
            curl_waitfd woken{wake_, CURL_WAIT_POLLIN, 0};
            lib->multiPoll(multi, &woken, 1, std::numeric_limits<int>::max(), nullptr);
        } else {
            pollfd woken{wake_, POLLIN, 0};
            ::poll(&woken, 1, -1);
        }
        std::uint64_t times = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake_, &times, sizeof times);
    }

    // Verification on, http and https only (for redirects too, which libcurl holds to the same), and a time
    // to give up. Certificates come from one file: libcurl then reads it once and keeps what it read for
    // every later handshake, where a folder beside it is read again for each.
    static bool begin(const Curl& lib, CURLM* multi, Exchange& exchange) {
        CURL* easy = exchange.easy;
        const auto set = [&](CURLoption option, auto value) {
            return lib.easySetopt(easy, option, value) == CURLE_OK;
        };
        char* systemFile = nullptr;
        lib.easyGetinfo(easy, CURLINFO_CAINFO, &systemFile);
        const bool oneFile = !exchange.certificates.empty() || (systemFile && *systemFile);
        constexpr long kMostRedirects = 5;
        constexpr long kCertificatesKeptSeconds = 24L * 60 * 60;
        constexpr const char* kProtocols = "http,https";
        // The two that every server must take, and the cheapest by far: a server that would rather have a
        // bigger curve otherwise makes the game spend ten times as long on each handshake.
        constexpr const char* kKeyExchanges = "X25519:P-256";
        return set(CURLOPT_URL, exchange.url.c_str()) && set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
               set(CURLOPT_FOLLOWLOCATION, 1L) && set(CURLOPT_MAXREDIRS, kMostRedirects) &&
               set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L) &&
               (exchange.certificates.empty() || set(CURLOPT_CAINFO, exchange.certificates.c_str())) &&
               (!oneFile || set(CURLOPT_CAPATH, static_cast<const char*>(nullptr))) &&
               set(CURLOPT_CA_CACHE_TIMEOUT, kCertificatesKeptSeconds) &&
               set(CURLOPT_SSL_EC_CURVES, kKeyExchanges) &&
               set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.longest)) &&
               set(CURLOPT_TIMEOUT_MS, exchange.timeOutMs) && set(CURLOPT_NOSIGNAL, 1L) &&
               set(CURLOPT_QUICK_EXIT, 1L) &&  // calling a request off doesn't wait for its name lookup
               set(CURLOPT_HEADERFUNCTION, &Network::heard) && set(CURLOPT_HEADERDATA, &exchange) &&
               set(CURLOPT_WRITEFUNCTION, &Network::receive) && set(CURLOPT_WRITEDATA, &exchange) &&
               lib.multiAdd(multi, easy) == CURLM_OK;
    }

    // Sends the request's answer on its way: to the decoder if it is a picture that came.
    void end(const Curl& lib, CURLM* multi, Exchanges& underWay, Exchanges::iterator at,
             std::optional<CURLcode> result) {
        Exchange& exchange = **at;
        if (exchange.easy) {
            long status = 0;
            lib.easyGetinfo(exchange.easy, CURLINFO_RESPONSE_CODE, &status);
            exchange.succeeded = result == CURLE_OK && status / 100 == 2;
            lib.multiRemove(multi, exchange.easy);
            lib.easyCleanup(std::exchange(exchange.easy, nullptr));
        }
        if (!exchange.succeeded) exchange.body = {};
        if (exchange.succeeded && exchange.drawnSize) {
            http_.unpack(underWay, at);
        } else {
            http_.answer(underWay, at);
        }
    }

    // Each line of the headers and trailers, counted; past the most, the request fails.
    static std::size_t heard(char* /*line*/, std::size_t /*one*/, std::size_t count, void* data) {
        auto& exchange = *static_cast<Exchange*>(data);
        exchange.headerBytes += count;
        return exchange.headerBytes > kMostHeaderBytes ? 0 : count;
    }

    // Taking less than is offered ends the request with an error.
    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* data) {
        auto& exchange = *static_cast<Exchange*>(data);
        std::string& body = exchange.body;
        const std::size_t longest = exchange.longest;
        if (body.size() + count > longest) return 0;
        try {
            if (body.empty()) {  // room for all that is said to come, so that it isn't copied as it grows
                curl_off_t length = -1;
                curl()->easyGetinfo(exchange.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
                if (length > 0) body.reserve(std::min(static_cast<std::size_t>(length), longest));
            }
            body.append(bytes, count);
        } catch (...) {  // no memory for it: then it didn't come
            return 0;
        }
        return count;
    }

    CurlHttp& http_;
    int wake_;
    Exchanges handedOver_;  // both under the mutex
    bool quitting_ = false;
    std::thread thread_;
};

// A request as the game holds it: done once poll() has answered its exchange, which is called off if the
// request goes before that.
template <class Request>
class CurlHttp::Held : public Request {
public:
    Held(CurlHttp& http, std::shared_ptr<Exchange> exchange) : http_(http), exchange_(std::move(exchange)) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() override { http_.callOff(*exchange_); }

    bool done() const override { return exchange_->answered; }

protected:
    const Exchange& exchange() const { return *exchange_; }

private:
    CurlHttp& http_;
    std::shared_ptr<Exchange> exchange_;
};

class CurlHttp::TextTransfer final : public Held<TextRequest> {
public:
    using Held::Held;

    std::optional<std::string> text() const override {
        return done() && exchange().succeeded ? std::optional(exchange().body) : std::nullopt;
    }
};

class CurlHttp::PictureTransfer final : public Held<PictureRequest> {
public:
    using Held::Held;

    std::shared_ptr<const engine::Picture> picture() const override {
        return done() ? exchange().picture : nullptr;
    }
};

CurlHttp::CurlHttp(Decoder decode, std::function<void()> leaving)
    : decode_(std::move(decode)), leaving_(std::move(leaving)) {}

// The network goes first, since it hands pictures on to the decoder.
CurlHttp::~CurlHttp() {
    network_.reset();
    {
        const std::scoped_lock lock(mutex_);
        quitting_ = true;
        if (unpacking_) unpacking_->calledOff.request_stop();
    }
    unpackingWanted_.notify_all();
    if (decoder_.joinable()) decoder_.join();
}

CurlHttp::Exchanges CurlHttp::prepared(const std::string& url, std::size_t longest) const {
    Exchanges exchange{std::make_shared<Exchange>()};
    Exchange& made = *exchange.front();
    made.url = url;
    made.longest = std::min(longest, sizeLimit);
    made.timeOutMs = static_cast<long>(timeOut.count());
    made.certificates = certificates;
    return exchange;
}

// The threads that a request needs, started if they aren't yet. A thread that can't start now may with a
// later request.
bool CurlHttp::started(bool decoding) {
    try {
        if (!network_) network_ = std::make_unique<Network>(*this);
        if (decoding && !decoder_.joinable()) {
            decoder_ = std::thread([this] {
                name("decoder");
                unpackAll();
                if (leaving_) leaving_();
            });
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Everything that the request needs is made before it is counted and handed over; without the threads it
// needs, it fails at once.
template <class Transfer>
std::unique_ptr<Transfer> CurlHttp::handOver(Exchanges exchange, bool decoding) {
    auto request = std::make_unique<Transfer>(*this, exchange.front());
    if (!started(decoding)) {
        exchange.front()->answered = true;
        return request;
    }
    ++outstanding_;
    network_->handOver(exchange);
    return request;
}

std::unique_ptr<TextRequest> CurlHttp::get(const std::string& url, std::size_t longest) {
    return handOver<TextTransfer>(prepared(url, longest), false);
}

std::unique_ptr<PictureRequest> CurlHttp::getPicture(const std::string& url, engine::Vec2 drawnSize,
                                                     engine::Vec2 pixels) {
    Exchanges exchange = prepared(url, sizeLimit);
    Exchange& picture = *exchange.front();
    picture.drawnSize = drawnSize;
    picture.width = std::max(1, static_cast<int>(pixels.x));
    picture.height = std::max(1, static_cast<int>(pixels.y));
    return handOver<PictureTransfer>(std::move(exchange), true);
}

void CurlHttp::callOff(Exchange& exchange) {
    if (exchange.answered) return;
    exchange.calledOff.request_stop();
    network_->wake();
}

void CurlHttp::answer(Exchanges& from, Exchanges::iterator exchange) {
    const std::scoped_lock lock(mutex_);
    answered_.splice(answered_.end(), from, exchange);
}

void CurlHttp::unpack(Exchanges& from, Exchanges::iterator exchange) {
    {
        const std::scoped_lock lock(mutex_);
        toUnpack_.splice(toUnpack_.end(), from, exchange);
    }
    unpackingWanted_.notify_one();
}

// A picture that no request waits for any more is let go of, unpacked or not, and one that is being unpacked
// as the service goes stops at once.
void CurlHttp::unpackAll() {
    Exchanges working;
    std::unique_lock lock(mutex_);
    while (true) {
        unpackingWanted_.wait(lock, [this] { return quitting_ || !toUnpack_.empty(); });
        if (quitting_) return;
        working.splice(working.end(), toUnpack_, toUnpack_.begin());
        Exchange& exchange = *working.front();
        unpacking_ = &exchange;
        lock.unlock();
        try {
            if (!exchange.calledOff.stop_requested())
                exchange.bitmap =
                    decode_(exchange.body, exchange.width, exchange.height, exchange.calledOff.get_token());
        } catch (...) {  // too big to hold, say: then it is no picture
        }
        exchange.body = {};
        lock.lock();
        unpacking_ = nullptr;
        answered_.splice(answered_.end(), working);
    }
}

// One at a time, so that each is answered once even if making a picture runs out of memory.
void CurlHttp::poll() {
    if (!network_) return;
    {
        const std::scoped_lock lock(mutex_);
        if (answering_.empty()) std::swap(answering_, answered_);
    }
    while (!answering_.empty()) {
        Exchange& exchange = *answering_.front();
        if (exchange.drawnSize && exchange.bitmap) {
            auto picture = std::make_shared<engine::Picture>();
            picture->name = "fetched picture " + std::to_string(++pictures_);
            picture->bounds = engine::Area::around({0, 0}, *exchange.drawnSize);
            picture->bitmap = std::make_shared<const engine::Bitmap>(std::move(*exchange.bitmap));
            exchange.picture = std::move(picture);
        }
        exchange.answered = true;
        --outstanding_;
        answering_.pop_front();
    }
}

}  // namespace services
