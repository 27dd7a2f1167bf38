#include "platform/services/local/CurlHttp.h"

#include <algorithm>
#include <atomic>
#include <optional>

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
    decltype(&curl_version_info) versionInfo;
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
        find(found.multiInfoRead, "curl_multi_info_read");
        find(found.easyInit, "curl_easy_init");
        find(found.easyCleanup, "curl_easy_cleanup");
        find(found.easySetopt, "curl_easy_setopt");
        find(found.easyGetinfo, "curl_easy_getinfo");
        find(found.versionInfo, "curl_version_info");
        return find.foundAll() ? std::optional(found) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// The few functions of OpenSSL that hand libcurl certificates read beforehand. OpenSSL's own types stay
// behind pointers.
struct Ssl {
    void* (*storeNew)();
    int (*storeLoadFile)(void* store, const char* file);
    int (*storeSetFlags)(void* store, unsigned long flags);
    void (*storeFree)(void* store);
    void (*contextSetStore)(void* context, void* store);
};

// None unless libcurl checks certificates with OpenSSL 3, which it has opened already.
const Ssl* ssl() {
    static const std::optional<Ssl> loaded = []() -> std::optional<Ssl> {
        const curl_version_info_data* version = curl()->versionInfo(CURLVERSION_NOW);
        if (!version || !version->ssl_version ||
            !std::string_view(version->ssl_version).starts_with("OpenSSL/3"))
            return std::nullopt;
        Ssl found{};
        Finder crypto(dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD));
        crypto(found.storeNew, "X509_STORE_new");
        crypto(found.storeLoadFile, "X509_STORE_load_file");
        crypto(found.storeSetFlags, "X509_STORE_set_flags");
        crypto(found.storeFree, "X509_STORE_free");
        Finder tls(dlopen("libssl.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD));
        tls(found.contextSetStore, "SSL_CTX_set1_cert_store");
        return crypto.foundAll() && tls.foundAll() ? std::optional(found) : std::nullopt;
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

// The certificates that every request checks its server against. Reading them takes longer than a frame, so
// the worker reads them, once, while the first requests wait.
struct CurlHttp::Certificates {
    std::string bundle;     // the file that libcurl would read them from
    void* store = nullptr;  // OpenSSL's, once read; null if they couldn't be: then libcurl reads them itself
    std::atomic<bool> read = false;

    Certificates() = default;
    Certificates(const Certificates&) = delete;
    Certificates& operator=(const Certificates&) = delete;
    ~Certificates() {
        if (store) ssl()->storeFree(store);
    }

    // Called by libcurl as it sets up a connection.
    static CURLcode hand(CURL* /*easy*/, void* context, void* certificates) {
        ssl()->contextSetStore(context, static_cast<Certificates*>(certificates)->store);
        return CURLE_OK;
    }
};

// One GET under way, of either kind.
class CurlHttp::Transfer {
public:
    Transfer(CurlHttp& http, const std::string& url, std::size_t longest)
        : http_(http),
          longest_(std::min(longest, http.sizeLimit)),
          easy_(http.multi() ? curl()->easyInit() : nullptr) {
        constexpr long kMostRedirects = 5;
        constexpr const char* kProtocols = "http,https";
        const bool configured =
            easy_ && set(CURLOPT_URL, url.c_str()) && set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
            set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) && set(CURLOPT_FOLLOWLOCATION, 1L) &&
            set(CURLOPT_MAXREDIRS, kMostRedirects) && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
            set(CURLOPT_SSL_VERIFYHOST, 2L) &&
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(http.timeOut.count())) && set(CURLOPT_NOSIGNAL, 1L) &&
            set(CURLOPT_QUICK_EXIT, 1L) &&  // calling a request off doesn't wait for its name lookup
            set(CURLOPT_WRITEFUNCTION, &Transfer::receive) && set(CURLOPT_WRITEDATA, this) &&
            set(CURLOPT_PRIVATE, this);
        if (!configured) {
            ended_ = true;
        } else if (http.certificates_ && !http.certificates_->read) {
            http.waiting_.push_back(this);
        } else {
            begin();
        }
    }

    // Once the certificates have been read.
    void begin() {
        const Certificates* certificates = http_.certificates_.get();
        const auto certificatesSet = [&] {
            if (!certificates) return true;
            if (!certificates->store) return set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
            return set(CURLOPT_CAINFO, static_cast<const char*>(nullptr)) &&
                   set(CURLOPT_CAPATH, static_cast<const char*>(nullptr)) &&
                   set(CURLOPT_SSL_CTX_FUNCTION, &Certificates::hand) &&
                   set(CURLOPT_SSL_CTX_DATA, certificates);
        };
        ended_ = !certificatesSet() || curl()->multiAdd(http_.multi_, easy_) != CURLM_OK;
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    virtual ~Transfer() {
        std::erase(http_.waiting_, this);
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
    std::size_t longest_;
    std::string body_;
    bool ended_ = false;
    bool succeeded_ = false;

private:
    template <class Value>
    bool set(CURLoption option, Value value) {
        return curl()->easySetopt(easy_, option, value) == CURLE_OK;
    }

    // Taking less than is offered ends the request with an error.
    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        if (self.body_.size() + count > self.longest_) return 0;
        if (self.body_.empty()) {  // room for all that is said to come, so that it isn't copied as it grows
            curl_off_t length = -1;
            curl()->easyGetinfo(self.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0) self.body_.reserve(std::min(static_cast<std::size_t>(length), self.longest_));
        }
        self.body_.append(bytes, count);
        return count;
    }

    CURL* easy_;
};

class CurlHttp::TextTransfer final : public TextRequest, public Transfer {
public:
    using Transfer::Transfer;

    bool done() const override { return ended_; }
    std::optional<std::string> text() const override {
        return succeeded_ ? std::optional(body_) : std::nullopt;
    }
};

// Its picture goes on to the worker, and the request is done when it comes back.
class CurlHttp::PictureTransfer final : public PictureRequest, public Transfer {
public:
    PictureTransfer(CurlHttp& http, const std::string& url, engine::Vec2 drawnSize)
        : Transfer(http, url, http.sizeLimit), drawnSize_(drawnSize) {}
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
        http_.worker().add([&decode = http_.decode_, weak = std::weak_ptr(unpacking_)] {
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
    if (!multi_ && curl() && curl()->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
        multi_ = curl()->multiInit();
        if (multi_) readCertificates();
    }
    return multi_;
}

// Without OpenSSL, or without a bundle, libcurl reads the certificates for each request itself.
void CurlHttp::readCertificates() {
    CURL* easy = curl()->easyInit();
    const char* bundle = nullptr;
    if (easy) curl()->easyGetinfo(easy, CURLINFO_CAINFO, &bundle);
    if (bundle && ssl()) {
        certificates_ = std::make_shared<Certificates>();
        certificates_->bundle = bundle;
        worker().add([certificates = certificates_] {
            // The chain is checked as libcurl checks it with its own: trusting the bundle's certificates
            // first, and any of them as the end of a chain.
            constexpr unsigned long kTrustedFirst = 0x8000;
            constexpr unsigned long kPartialChain = 0x80000;
            void* store = ssl()->storeNew();
            if (store && (ssl()->storeLoadFile(store, certificates->bundle.c_str()) != 1 ||
                          ssl()->storeSetFlags(store, kTrustedFirst | kPartialChain) != 1)) {
                ssl()->storeFree(std::exchange(store, nullptr));
            }
            certificates->store = store;
            certificates->read = true;
        });
    }
    if (easy) curl()->easyCleanup(easy);
}

sdl::Worker& CurlHttp::worker() {
    if (!worker_) worker_ = std::make_unique<sdl::Worker>();
    return *worker_;
}

std::unique_ptr<TextRequest> CurlHttp::get(const std::string& url, std::size_t longest) {
    return std::make_unique<TextTransfer>(*this, url, longest);
}

std::unique_ptr<PictureRequest> CurlHttp::getPicture(const std::string& url, engine::Vec2 drawnSize) {
    return std::make_unique<PictureTransfer>(*this, url, drawnSize);
}

void CurlHttp::poll() {
    if (!multi_) return;
    if (!waiting_.empty() && certificates_->read) {
        for (Transfer* transfer : std::exchange(waiting_, {})) transfer->begin();
    }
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
