#include "platform/services/local/CurlHttp.h"

#include <algorithm>
#include <list>
#include <optional>
#include <utility>

#include <curl/curl.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace services {
namespace {

// libcurl and the 26 libraries that it brings are loaded with the first request, and kept out of the global
// scope. Each library there lengthens every symbol lookup after it, and the GL driver that opens with the
// window looks up a great many: linked in, they cost the first picture some 15 ms. Opened later, and on the
// line's own thread, they cost the frames nothing, and most runs make no request.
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

}  // namespace

// One request on its way: set up on the game's thread, carried out on the line's, its picture unpacked on the
// decoder's, and answered in poll(). It passes from thread to thread under the mutex, and only the thread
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

    std::string body;
    bool succeeded = false;
    std::optional<engine::Bitmap> bitmap;

    // The game's, from when poll() has answered it.
    bool answered = false;
    std::shared_ptr<const engine::Picture> picture;
};

// The thread on which libcurl works: it takes each request that is handed over, runs them all at once, and
// sleeps in between until a socket or the game has something for it.
class CurlHttp::Line {
public:
    explicit Line(CurlHttp& http) : http_(http), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        thread_ = std::thread([this] {
            run();
            if (http_.leaving_) http_.leaving_();
        });
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() {
        {
            const std::scoped_lock lock(http_.mutex_);
            quitting_ = true;
        }
        wake();
        thread_.join();
        if (wake_ >= 0) close(wake_);
    }

    void handOver(std::shared_ptr<Exchange> exchange) {
        {
            const std::scoped_lock lock(http_.mutex_);
            handedOver_.push_back(std::move(exchange));
        }
        wake();
    }

    // No libcurl here: the game's thread calls it.
    void wake() const {
        const std::uint64_t once = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &once, sizeof once);
    }

private:
    struct Transfer {
        std::shared_ptr<Exchange> exchange;
        CURL* easy = nullptr;
    };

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
            for (std::shared_ptr<Exchange>& exchange : taken) http_.answer(std::move(exchange));
            taken.clear();
            waitForWaking(nullptr, nullptr);
        }
    }

    void serve(const Curl& lib, CURLM* multi) {
        std::list<Transfer> transfers;  // which stay where they are: libcurl holds their addresses
        Exchanges taken;
        while (takeHandedOver(taken)) {
            for (std::shared_ptr<Exchange>& exchange : taken) {
                CURL* easy = lib.easyInit();
                Transfer& transfer = transfers.emplace_back(Transfer{std::move(exchange), easy});
                if (!easy || !begin(lib, multi, transfer)) end(lib, multi, transfer, std::nullopt);
            }
            taken.clear();
            for (Transfer& transfer : transfers) {
                if (transfer.exchange && transfer.exchange->calledOff.stop_requested())
                    end(lib, multi, transfer, std::nullopt);
            }
            int running = 0;
            lib.multiPerform(multi, &running);
            int left = 0;
            while (const CURLMsg* message = lib.multiInfoRead(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                lib.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                end(lib, multi, *transfer, message->data.result);
            }
            transfers.remove_if([](const Transfer& transfer) { return !transfer.exchange; });
            waitForWaking(&lib, multi);
        }
        for (Transfer& transfer : transfers) end(lib, multi, transfer, std::nullopt);
    }

    // False once the service is going.
    bool takeHandedOver(Exchanges& taken) {
        const std::scoped_lock lock(http_.mutex_);
        std::swap(taken, handedOver_);
        return !quitting_;
    }

    // Until a socket is ready, a transfer's time is up, or the game wakes the line.
    void waitForWaking(const Curl* lib, CURLM* multi) const {
        constexpr int kLongestSleepMs = 1000;
        if (lib) {
            curl_waitfd woken{wake_, CURL_WAIT_POLLIN, 0};
            lib->multiPoll(multi, &woken, 1, kLongestSleepMs, nullptr);
        } else {
            pollfd woken{wake_, POLLIN, 0};
            ::poll(&woken, 1, kLongestSleepMs);
        }
        std::uint64_t times = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake_, &times, sizeof times);
    }

    // Verification on, http and https only, redirects among them, and a time to give up.
    static bool begin(const Curl& lib, CURLM* multi, Transfer& transfer) {
        const Exchange& exchange = *transfer.exchange;
        const auto set = [&](CURLoption option, auto value) {
            return lib.easySetopt(transfer.easy, option, value) == CURLE_OK;
        };
        constexpr long kMostRedirects = 5;
        constexpr long kCertificatesKeptSeconds = 24L * 60 * 60;
        constexpr const char* kProtocols = "http,https";
        return set(CURLOPT_URL, exchange.url.c_str()) && set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
               set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) && set(CURLOPT_FOLLOWLOCATION, 1L) &&
               set(CURLOPT_MAXREDIRS, kMostRedirects) && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
               set(CURLOPT_SSL_VERIFYHOST, 2L) &&
               (exchange.certificates.empty() || set(CURLOPT_CAINFO, exchange.certificates.c_str())) &&
               set(CURLOPT_CA_CACHE_TIMEOUT, kCertificatesKeptSeconds) &&
               set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.longest)) &&
               set(CURLOPT_TIMEOUT_MS, exchange.timeOutMs) && set(CURLOPT_NOSIGNAL, 1L) &&
               set(CURLOPT_QUICK_EXIT, 1L) &&  // calling a request off doesn't wait for its name lookup
               set(CURLOPT_WRITEFUNCTION, &Line::receive) && set(CURLOPT_WRITEDATA, &transfer) &&
               set(CURLOPT_PRIVATE, &transfer) && lib.multiAdd(multi, transfer.easy) == CURLM_OK;
    }

    // Sends the request's answer on its way: to the decoder if it is a picture that came.
    void end(const Curl& lib, CURLM* multi, Transfer& transfer, std::optional<CURLcode> result) {
        if (!transfer.exchange) return;
        Exchange& exchange = *transfer.exchange;
        if (transfer.easy) {
            long status = 0;
            lib.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            exchange.succeeded = result == CURLE_OK && status / 100 == 2;
            lib.multiRemove(multi, transfer.easy);
            lib.easyCleanup(std::exchange(transfer.easy, nullptr));
        }
        if (!exchange.succeeded) exchange.body = {};
        if (exchange.succeeded && exchange.drawnSize) {
            http_.unpack(std::move(transfer.exchange));
        } else {
            http_.answer(std::move(transfer.exchange));
        }
    }

    // Taking less than is offered ends the request with an error.
    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* data) {
        auto& transfer = *static_cast<Transfer*>(data);
        std::string& body = transfer.exchange->body;
        const std::size_t longest = transfer.exchange->longest;
        if (body.size() + count > longest) return 0;
        try {
            if (body.empty()) {  // room for all that is said to come, so that it isn't copied as it grows
                curl_off_t length = -1;
                curl()->easyGetinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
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

// The line goes first, since it hands pictures on to the decoder.
CurlHttp::~CurlHttp() {
    line_.reset();
    {
        const std::scoped_lock lock(mutex_);
        quitting_ = true;
        if (unpacking_) unpacking_->calledOff.request_stop();
    }
    unpackingWanted_.notify_all();
    if (decoder_.joinable()) decoder_.join();
}

std::shared_ptr<CurlHttp::Exchange> CurlHttp::handOver(const std::string& url, std::size_t longest) {
    auto exchange = std::make_shared<Exchange>();
    exchange->url = url;
    exchange->longest = std::min(longest, sizeLimit);
    exchange->timeOutMs = static_cast<long>(timeOut.count());
    exchange->certificates = certificates;
    ++outstanding_;
    if (!line_) line_ = std::make_unique<Line>(*this);
    return exchange;
}

std::unique_ptr<TextRequest> CurlHttp::get(const std::string& url, std::size_t longest) {
    std::shared_ptr<Exchange> exchange = handOver(url, longest);
    auto request = std::make_unique<TextTransfer>(*this, exchange);
    line_->handOver(std::move(exchange));
    return request;
}

std::unique_ptr<PictureRequest> CurlHttp::getPicture(const std::string& url, engine::Vec2 drawnSize,
                                                     engine::Vec2 pixels) {
    std::shared_ptr<Exchange> exchange = handOver(url, sizeLimit);
    exchange->drawnSize = drawnSize;
    exchange->width = std::max(1, static_cast<int>(pixels.x));
    exchange->height = std::max(1, static_cast<int>(pixels.y));
    if (!decoder_.joinable()) {
        decoder_ = std::thread([this] {
            unpackAll();
            if (leaving_) leaving_();
        });
    }
    auto request = std::make_unique<PictureTransfer>(*this, exchange);
    line_->handOver(std::move(exchange));
    return request;
}

void CurlHttp::callOff(Exchange& exchange) {
    if (exchange.answered) return;
    exchange.calledOff.request_stop();
    line_->wake();
}

void CurlHttp::answer(std::shared_ptr<Exchange> exchange) {
    const std::scoped_lock lock(mutex_);
    answered_.push_back(std::move(exchange));
}

void CurlHttp::unpack(std::shared_ptr<Exchange> exchange) {
    {
        const std::scoped_lock lock(mutex_);
        toUnpack_.push_back(std::move(exchange));
    }
    unpackingWanted_.notify_one();
}

// A picture that no request waits for any more is let go of, unpacked or not, and one that is being unpacked
// as the service goes stops at once.
void CurlHttp::unpackAll() {
    std::unique_lock lock(mutex_);
    while (true) {
        unpackingWanted_.wait(lock, [this] { return quitting_ || !toUnpack_.empty(); });
        if (quitting_) return;
        std::shared_ptr<Exchange> exchange = std::move(toUnpack_.front());
        toUnpack_.pop_front();
        unpacking_ = exchange.get();
        lock.unlock();
        try {
            if (!exchange->calledOff.stop_requested())
                exchange->bitmap = decode_(exchange->body, exchange->width, exchange->height,
                                           exchange->calledOff.get_token());
        } catch (...) {  // too big to hold, say: then it is no picture
        }
        exchange->body = {};
        lock.lock();
        unpacking_ = nullptr;
        answered_.push_back(std::move(exchange));
    }
}

void CurlHttp::poll() {
    if (!line_) return;
    {
        const std::scoped_lock lock(mutex_);
        std::swap(answering_, answered_);
    }
    for (const std::shared_ptr<Exchange>& exchange : answering_) {
        if (exchange->drawnSize && exchange->bitmap) {
            auto picture = std::make_shared<engine::Picture>();
            picture->name = "fetched picture " + std::to_string(++pictures_);
            picture->bounds = engine::Area::around({0, 0}, *exchange->drawnSize);
            picture->bitmap = std::make_shared<const engine::Bitmap>(std::move(*exchange->bitmap));
            exchange->picture = std::move(picture);
        }
        exchange->answered = true;
        --outstanding_;
    }
    answering_.clear();
}

}  // namespace services
