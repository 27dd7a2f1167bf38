#include "platform/services/local/CurlHttp.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <type_traits>

#include <curl/curl.h>
#include <dlfcn.h>
#include <glm/common.hpp>

#include "platform/content/Library.h"
#include "platform/sdl/Worker.h"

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

// A fetched picture on its way through the worker, which throws it away, unpacked or not, once no request
// waits for it any more.
struct CurlHttp::Unpacking {
    std::string bytes;
    int width = 0;
    int height = 0;
    std::optional<engine::Bitmap> bitmap;  // the worker's until it is done
    std::atomic<bool> done = false;
};

// One GET under way, of either kind.
class CurlHttp::Transfer {
public:
    Transfer(CurlHttp& http, const std::string& url) : http_(http), easy_(http.multi() ? curl()->easyInit() : nullptr) {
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
            // The certificates then come from the bundle alone, which is read once and kept for every
            // request after: with a folder as well, each request would read the whole bundle again, in
            // the frame in which it meets its server.
            set(CURLOPT_CAPATH, static_cast<const char*>(nullptr)) &&
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(http.timeOut.count())) && set(CURLOPT_NOSIGNAL, 1L) &&
            set(CURLOPT_QUICK_EXIT, 1L) &&  // calling a request off doesn't wait for its name lookup
            set(CURLOPT_WRITEFUNCTION, &Transfer::receive) && set(CURLOPT_WRITEDATA, this) &&
            set(CURLOPT_PRIVATE, this) && curl()->multiAdd(http.multi_, easy_) == CURLM_OK;
        ended_ = !begun;
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    virtual ~Transfer() {
        if (!easy_) return;
        curl()->multiRemove(http_.multi_, easy_);
        curl()->easyCleanup(easy_);
    }

    void end(CURLcode result) {
        long status = 0;
        curl()->easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        succeeded_ = result == CURLE_OK && status / 100 == 2;
        ended_ = true;
        ended();
    }

protected:
    virtual void ended() {}

    CurlHttp& http_;
    std::string body_;
    bool ended_ = false;
    bool succeeded_ = false;

private:
    // Taking less than is offered ends the request with an error.
    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        if (self.body_.size() + count > self.http_.sizeLimit) return 0;
        self.body_.append(bytes, count);
        return count;
    }

    CURL* easy_;
};

class CurlHttp::TextTransfer final : public TextRequest, public Transfer {
public:
    using Transfer::Transfer;

    bool done() const override { return ended_; }
    std::optional<std::string> text() const override { return succeeded_ ? std::optional(body_) : std::nullopt; }
};

// Its picture goes on to the worker, and the request is done when it comes back.
class CurlHttp::PictureTransfer final : public PictureRequest, public Transfer {
public:
    PictureTransfer(CurlHttp& http, const std::string& url, engine::Vec2 drawnSize)
        : Transfer(http, url), drawnSize_(drawnSize) {}
    PictureTransfer(const PictureTransfer&) = delete;
    PictureTransfer& operator=(const PictureTransfer&) = delete;
    ~PictureTransfer() override { std::erase(http_.unpacking_, this); }

    bool done() const override { return ended_ && !unpacking_; }
    std::shared_ptr<const engine::Picture> picture() const override { return picture_; }

    // False while its picture is still being unpacked.
    bool takeUnpacked() {
        if (!unpacking_->done) return false;
        if (std::optional<engine::Bitmap>& bitmap = unpacking_->bitmap) {
            auto picture = std::make_shared<engine::Picture>();
            picture->name = "fetched picture " + std::to_string(++http_.pictures_);
            picture->bounds = engine::Area::around({0, 0}, drawnSize_);
            picture->bitmap = std::make_shared<const engine::Bitmap>(std::move(*bitmap));
            picture_ = std::move(picture);
        }
        unpacking_.reset();
        return true;
    }

private:
    void ended() override {
        if (!succeeded_) return;
        unpacking_ = std::make_shared<Unpacking>();
        unpacking_->bytes = std::exchange(body_, {});
        const engine::Vec2 pixels = glm::round(drawnSize_ * content::kBakedPerUnit);
        unpacking_->width = std::max(1, static_cast<int>(pixels.x));
        unpacking_->height = std::max(1, static_cast<int>(pixels.y));
        if (!http_.worker_) http_.worker_ = std::make_unique<sdl::Worker>();
        http_.worker_->add([&decode = http_.decode_, weak = std::weak_ptr(unpacking_)] {
            const std::shared_ptr<Unpacking> job = weak.lock();
            if (!job) return;
            try {
                job->bitmap = decode(job->bytes, job->width, job->height);
            } catch (...) {  // too big to hold, say: then it is no picture
            }
            job->bytes = {};
            job->done = true;
        });
        http_.unpacking_.push_back(this);
    }

    engine::Vec2 drawnSize_;
    std::shared_ptr<Unpacking> unpacking_;
    std::shared_ptr<const engine::Picture> picture_;
};

CurlHttp::CurlHttp(Decoder decode) : decode_(std::move(decode)) {}

CurlHttp::~CurlHttp() {
    if (!multi_) return;
    curl()->multiCleanup(multi_);
    curl()->globalCleanup();
}

void* CurlHttp::multi() {
    if (!multi_ && curl() && curl()->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK)
        multi_ = curl()->multiInit();
    return multi_;
}

std::unique_ptr<TextRequest> CurlHttp::get(const std::string& url) {
    return std::make_unique<TextTransfer>(*this, url);
}

std::unique_ptr<PictureRequest> CurlHttp::getPicture(const std::string& url, engine::Vec2 drawnSize) {
    return std::make_unique<PictureTransfer>(*this, url, drawnSize);
}

void CurlHttp::poll() {
    if (!multi_) return;
    curl()->multiPerform(multi_, &underWay_);
    int left = 0;
    while (const CURLMsg* message = curl()->multiInfoRead(multi_, &left)) {
        Transfer* transfer = nullptr;
        curl()->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE) transfer->end(message->data.result);
    }
    std::erase_if(unpacking_, [](PictureTransfer* transfer) { return transfer->takeUnpacked(); });
}

}  // namespace services
