#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/Http.h"

namespace sdl {
class Worker;
}

namespace services {

// HTTP and HTTPS on libcurl, with certificates checked. It works only inside poll(), and never waits there:
// the certificates are read, and each picture unpacked, on a thread of its own. It must outlive its requests.
class CurlHttp : public Http {
public:
    // A picture's pixels, shrunk to at most `width` by `height` pixels; nothing if the bytes are no picture
    // that may be unpacked.
    using Decoder =
        std::function<std::optional<engine::Bitmap>(std::string_view bytes, int width, int height)>;

    std::chrono::milliseconds timeOut{15'000};
    std::size_t sizeLimit = std::size_t{4} << 20U;  // for any body

    explicit CurlHttp(Decoder decode);
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    std::unique_ptr<TextRequest> get(const std::string& url, std::size_t longest) override;
    std::unique_ptr<PictureRequest> getPicture(const std::string& url, engine::Vec2 drawnSize) override;

    // Once a frame.
    void poll();

    // No request was under way at the last poll, nor waiting to begin, nor a picture being unpacked.
    bool idle() const { return underWay_ == 0 && waiting_.empty() && unpacking_.empty(); }

    // How many of the pictures that have come are being unpacked.
    std::size_t unpacking() const { return unpacking_.size(); }

private:
    class Transfer;
    class TextTransfer;
    class PictureTransfer;
    struct Unpacking;
    struct Certificates;

    void* multi();  // made for the first request: most runs have none
    void readCertificates();
    sdl::Worker& worker();

    Decoder decode_;
    void* multi_ = nullptr;
    int underWay_ = 0;
    int pictures_ = 0;
    std::shared_ptr<Certificates> certificates_;  // none if libcurl reads them itself
    std::vector<Transfer*> waiting_;              // for the certificates
    std::vector<PictureTransfer*> unpacking_;     // those whose picture is on the worker's thread
    std::unique_ptr<sdl::Worker> worker_;  // started with the first picture that comes; last to be made,
                                           // first to go
};

}  // namespace services
