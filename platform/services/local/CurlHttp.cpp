#include "platform/services/local/CurlHttp.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include <curl/curl.h>
#include <dlfcn.h>

namespace services {
namespace {

// libcurl and the 26 libraries that it brings are loaded with the first request, and kept out of the global
// scope. Each library there lengthens every symbol lookup after it, and the GL driver that opens with the
// window looks up a great many: linked in, they cost the first picture some 15 ms. Opened later, they cost
// about as much once, in the frame of the first request, and most runs make none.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_global_cleanup) globalCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAdd;
    decltype(&curl_multi_remove_handle) multiRemove;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
};

// None if the library isn't there, or lacks a function.
const Curl* curl() {
    static const std::optional<Curl> loaded = []() -> std::optional<Curl> {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Curl found{};
        bool all = true;
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            all = all && function;
        };
        find(found.globalInit, "curl_global_init");
        find(found.globalCleanup, "curl_global_cleanup");
        find(found.multiInit, "curl_multi_init");
        find(found.multiCleanup, "curl_multi_cleanup");
        find(found.multiAdd, "curl_multi_add_handle");
        find(found.multiRemove, "curl_multi_remove_handle");
        find(found.multiPerform, "curl_multi_perform");
        find(found.multiInfoRead, "curl_multi_info_read");
        find(found.easyInit, "curl_easy_init");
        find(found.easyCleanup, "curl_easy_cleanup");
        find(found.easySetopt, "curl_easy_setopt");
        find(found.easyGetinfo, "curl_easy_getinfo");
        return all ? std::optional(found) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace

// Unpacks fetched pictures one at a time on a thread of its own: a big one takes longer than a few frames. A
// job that no request waits for any more is thrown away, unpacked or not.
class CurlHttp::Unpacker {
public:
    struct Job {
        std::string bytes;
        std::optional<engine::Bitmap> bitmap;
        bool done = false;  // under the mutex, like the bitmap until then
    };

    explicit Unpacker(const Decoder& decode) : decode_(decode), thread_([this] { work(); }) {}
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker() {
        {
            const std::scoped_lock lock(mutex_);
            quitting_ = true;
        }
        added_.notify_one();
        thread_.join();
    }

    std::shared_ptr<Job> add(std::string bytes) {
        auto job = std::make_shared<Job>();
        job->bytes = std::move(bytes);
        {
            const std::scoped_lock lock(mutex_);
            jobs_.push_back(job);
        }
        added_.notify_one();
        return job;
    }

    bool done(const Job& job) {
        const std::scoped_lock lock(mutex_);
        return job.done;
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            added_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
            if (quitting_) return;
            const std::shared_ptr<Job> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            std::optional<engine::Bitmap> bitmap;
            try {
                if (job.use_count() > 1) bitmap = decode_(job->bytes);
            } catch (...) {  // too big to hold, say: then it is no picture
            }
            lock.lock();
            job->bitmap = std::move(bitmap);
            job->done = true;
        }
    }

    const Decoder& decode_;
    std::mutex mutex_;
    std::condition_variable added_;
    std::deque<std::shared_ptr<Job>> jobs_;  // under the mutex, like the flag
    bool quitting_ = false;
    std::thread thread_;
};

class CurlHttp::Request : public HttpRequest {
public:
    Request(CurlHttp& http, const std::string& url, bool picture)
        : http_(http), easy_(http.multi_ ? curl()->easyInit() : nullptr), wantsPicture_(picture) {
        constexpr long kMostRedirects = 5;
        constexpr const char* kProtocols = "http,https";
        const auto set = [this](CURLoption option, auto value) {
            return curl()->easySetopt(easy_, option, value) == CURLE_OK;
        };
        const bool begun =
            easy_ && set(CURLOPT_URL, url.c_str()) && set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
            set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) && set(CURLOPT_FOLLOWLOCATION, 1L) &&
            set(CURLOPT_MAXREDIRS, kMostRedirects) && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
            set(CURLOPT_SSL_VERIFYHOST, 2L) &&
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(http.timeOut.count())) && set(CURLOPT_NOSIGNAL, 1L) &&
            set(CURLOPT_QUICK_EXIT, 1L) &&  // calling a request off doesn't wait for its name lookup
            set(CURLOPT_WRITEFUNCTION, &Request::receive) && set(CURLOPT_WRITEDATA, this) &&
            set(CURLOPT_PRIVATE, this) && curl()->multiAdd(http.multi_, easy_) == CURLM_OK;
        done_ = !begun;
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    ~Request() override {
        std::erase(http_.unpacking_, this);
        if (!easy_) return;
        curl()->multiRemove(http_.multi_, easy_);
        curl()->easyCleanup(easy_);
    }

    // A picture goes on to the unpacker, and the request is done when it comes back.
    void finish(CURLcode result) {
        long status = 0;
        curl()->easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        succeeded_ = result == CURLE_OK && status / 100 == 2;
        done_ = !wantsPicture_ || !succeeded_;
        if (done_) return;
        if (!http_.unpacker_) http_.unpacker_ = std::make_unique<Unpacker>(http_.decode_);
        unpacking_ = http_.unpacker_->add(std::move(body_));
        http_.unpacking_.push_back(this);
    }

    // False while its picture is still being unpacked.
    bool takeUnpacked() {
        if (!http_.unpacker_->done(*unpacking_)) return false;
        if (std::optional<engine::Bitmap>& bitmap = unpacking_->bitmap) {
            constexpr float kPixelsPerUnit = 100;
            auto picture = std::make_shared<engine::Picture>();
            picture->name = "fetched picture " + std::to_string(++http_.pictures_);
            picture->bounds =
                engine::Area::around({0, 0}, engine::Vec2(bitmap->width, bitmap->height) / kPixelsPerUnit);
            picture->bitmap = std::move(*bitmap);
            picture_ = std::move(picture);
        }
        unpacking_.reset();
        done_ = true;
        return true;
    }

    bool done() const override { return done_; }
    std::optional<std::string> text() const override {
        return succeeded_ && !wantsPicture_ ? std::optional(body_) : std::nullopt;
    }
    std::shared_ptr<const engine::Picture> picture() const override { return picture_; }

private:
    // Taking less than is offered ends the request with an error.
    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* request) {
        auto& self = *static_cast<Request*>(request);
        if (self.body_.size() + count > self.http_.sizeLimit) return 0;
        self.body_.append(bytes, count);
        return count;
    }

    CurlHttp& http_;
    CURL* easy_;
    bool wantsPicture_;
    std::string body_;
    bool done_ = false;
    bool succeeded_ = false;
    std::shared_ptr<Unpacker::Job> unpacking_;
    std::shared_ptr<const engine::Picture> picture_;
};

CurlHttp::CurlHttp(Decoder decode) : decode_(std::move(decode)) {}

CurlHttp::~CurlHttp() {
    if (!multi_) return;
    curl()->multiCleanup(multi_);
    curl()->globalCleanup();
}

std::unique_ptr<HttpRequest> CurlHttp::get(const std::string& url) {
    return start(url, false);
}

std::unique_ptr<HttpRequest> CurlHttp::getPicture(const std::string& url) {
    return start(url, true);
}

std::unique_ptr<HttpRequest> CurlHttp::start(const std::string& url, bool picture) {
    if (!multi_ && curl() && curl()->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK)
        multi_ = curl()->multiInit();
    return std::make_unique<Request>(*this, url, picture);
}

void CurlHttp::poll() {
    if (!multi_) return;
    curl()->multiPerform(multi_, &underWay_);
    int left = 0;
    while (const CURLMsg* message = curl()->multiInfoRead(multi_, &left)) {
        Request* request = nullptr;
        curl()->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (message->msg == CURLMSG_DONE) request->finish(message->data.result);
    }
    std::erase_if(unpacking_, [](Request* request) { return request->takeUnpacked(); });
}

}  // namespace services
