#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/services/Http.h"

namespace services {

// HTTP and HTTPS on libcurl, with certificates checked. It works only inside poll(), and never waits there.
// It must outlive its requests.
class CurlHttp : public Http {
public:
    using Decoder = std::function<std::optional<engine::Bitmap>(std::string_view bytes)>;

    std::chrono::milliseconds timeOut{15'000};
    std::size_t sizeLimit = std::size_t{4} << 20U;

    explicit CurlHttp(Decoder decode) : decode_(std::move(decode)) {}
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    std::unique_ptr<HttpRequest> get(const std::string& url) override;

    // Once a frame.
    void poll();

    // No request was under way at the last poll.
    bool idle() const { return underWay_ == 0; }

private:
    class Request;

    Decoder decode_;
    void* multi_ = nullptr;  // made by the first request: most runs have none
    int underWay_ = 0;
    int pictures_ = 0;
};

}  // namespace services
