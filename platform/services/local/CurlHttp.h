#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/Http.h"

namespace services {

// HTTP and HTTPS on libcurl, with certificates checked. It works only inside poll(), and never waits there;
// a picture is unpacked on a thread of its own. It must outlive its requests.
class CurlHttp : public Http {
public:
    using Decoder = std::function<std::optional<engine::Bitmap>(std::string_view bytes)>;

    std::chrono::milliseconds timeOut{15'000};
    std::size_t sizeLimit = std::size_t{4} << 20U;

    explicit CurlHttp(Decoder decode);
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    std::unique_ptr<HttpRequest> get(const std::string& url) override;
    std::unique_ptr<HttpRequest> getPicture(const std::string& url) override;

    // Once a frame.
    void poll();

    // No request was under way at the last poll, nor a picture being unpacked.
    bool idle() const { return underWay_ == 0 && unpacking_.empty(); }

private:
    class Request;
    class Unpacker;

    std::unique_ptr<HttpRequest> start(const std::string& url, bool picture);

    Decoder decode_;
    void* multi_ = nullptr;  // made by the first request: most runs have none
    int underWay_ = 0;
    int pictures_ = 0;
    std::vector<Request*> unpacking_;     // those whose picture is on the unpacker's thread
    std::unique_ptr<Unpacker> unpacker_;  // started with the first picture that comes
};

}  // namespace services
