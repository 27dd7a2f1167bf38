#include "platform/services/local/CurlHttp.h"

#include <curl/curl.h>

namespace services {

class CurlHttp::Request : public HttpRequest {
public:
    Request(CurlHttp& http, const std::string& url) : http_(http), easy_(curl_easy_init()) {
        constexpr long kMostRedirects = 5;
        constexpr const char* kProtocols = "http,https";
        const auto set = [this](CURLoption option, auto value) {
            return curl_easy_setopt(easy_, option, value) == CURLE_OK;
        };
        const bool begun =
            easy_ && set(CURLOPT_URL, url.c_str()) && set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
            set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) && set(CURLOPT_FOLLOWLOCATION, 1L) &&
            set(CURLOPT_MAXREDIRS, kMostRedirects) && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
            set(CURLOPT_SSL_VERIFYHOST, 2L) &&
            set(CURLOPT_TIMEOUT_MS, static_cast<long>(http.timeOut.count())) && set(CURLOPT_NOSIGNAL, 1L) &&
            set(CURLOPT_QUICK_EXIT, 1L) &&  // calling a request off doesn't wait for its name lookup
            set(CURLOPT_WRITEFUNCTION, &Request::receive) && set(CURLOPT_WRITEDATA, this) &&
            set(CURLOPT_PRIVATE, this) && curl_multi_add_handle(http.multi_, easy_) == CURLM_OK;
        done_ = !begun;
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    ~Request() override {
        curl_multi_remove_handle(http_.multi_, easy_);
        curl_easy_cleanup(easy_);
    }

    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        done_ = true;
        succeeded_ = result == CURLE_OK && status / 100 == 2;
    }

    bool done() const override { return done_; }
    std::optional<std::string> text() const override {
        return succeeded_ ? std::optional(body_) : std::nullopt;
    }

    std::shared_ptr<const engine::Picture> picture() const override {
        auto bitmap = succeeded_ ? http_.decode_(body_) : std::nullopt;
        if (!bitmap) return nullptr;
        constexpr float kPixelsPerUnit = 100;
        auto picture = std::make_shared<engine::Picture>();
        picture->name = "fetched picture " + std::to_string(++http_.pictures_);
        picture->bounds =
            engine::Area::around({0, 0}, engine::Vec2(bitmap->width, bitmap->height) / kPixelsPerUnit);
        picture->bitmap = std::move(*bitmap);
        return picture;
    }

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
    std::string body_;
    bool done_ = false;
    bool succeeded_ = false;
};

CurlHttp::~CurlHttp() {
    if (!multi_) return;
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::unique_ptr<HttpRequest> CurlHttp::get(const std::string& url) {
    if (!multi_ && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
    return std::make_unique<Request>(*this, url);
}

void CurlHttp::poll() {
    if (!multi_) return;
    curl_multi_perform(multi_, &underWay_);
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        Request* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (message->msg == CURLMSG_DONE) request->finish(message->data.result);
    }
}

}  // namespace services
