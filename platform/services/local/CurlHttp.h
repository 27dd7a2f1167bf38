#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <thread>

#include "platform/services/Http.h"

namespace services {

// HTTP and HTTPS on libcurl, with certificates checked. libcurl runs on a thread of its own, where it opens,
// shakes hands and reads certificates, and each picture is unpacked on another: the game's thread only hands
// requests over and takes their answers back, in poll(), and never waits there. It must outlive its requests.
class CurlHttp : public Http {
public:
    // A picture's pixels, shrunk to at most `width` by `height` pixels; nothing if the bytes are no picture
    // that may be unpacked, or if `stop` is asked for before it is done.
    using Decoder = std::function<std::optional<engine::Bitmap>(std::string_view bytes, int width, int height,
                                                                std::stop_token stop)>;

    std::chrono::milliseconds timeOut{15'000};
    std::size_t sizeLimit = std::size_t{4} << 20U;  // for any body
    // A file of the certificates that servers are checked against, in place of the system's. For a test's
    // server.
    std::string certificates;

    // Each of the service's threads calls `leaving`, if given, on its way out: whatever the decoder calls may
    // keep some state for each thread.
    explicit CurlHttp(Decoder decode, std::function<void()> leaving = {});
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    std::unique_ptr<TextRequest> get(const std::string& url, std::size_t longest) override;
    std::unique_ptr<PictureRequest> getPicture(const std::string& url, engine::Vec2 drawnSize,
                                               engine::Vec2 pixels) override;

    // Once a frame: the requests that have ended since are done.
    void poll();

    // Every request has been answered, or called off and let go of.
    bool idle() const { return outstanding_ == 0; }

private:
    struct Exchange;
    class Network;
    template <class Request>
    class Held;
    class TextTransfer;
    class PictureTransfer;
    // Each exchange is made in a list of its own on the game's thread, and moves from list to list by
    // splicing, so that no thread of the service allocates to pass one on.
    using Exchanges = std::list<std::shared_ptr<Exchange>>;

    Exchanges prepared(const std::string& url, std::size_t longest) const;
    bool started(bool decoding);
    template <class Transfer>
    std::unique_ptr<Transfer> handOver(Exchanges exchange, bool decoding);
    void callOff(Exchange& exchange);
    void answer(Exchanges& from, Exchanges::iterator exchange);  // on either thread
    void unpack(Exchanges& from, Exchanges::iterator exchange);  // on the network's thread
    void unpackAll();                                            // the decoder's thread

    Decoder decode_;
    std::function<void()> leaving_;
    int outstanding_ = 0;  // handed over, and not yet answered in poll()
    int pictures_ = 0;

    // Each thread's hold on the mutex is as short as moving a pointer or two.
    std::mutex mutex_;
    Exchanges answered_;   // those under the mutex
    Exchanges answering_;  // poll()'s own, swapped with answered_
    Exchanges toUnpack_;
    Exchange* unpacking_ = nullptr;
    bool quitting_ = false;
    std::condition_variable unpackingWanted_;

    std::unique_ptr<Network> network_;  // started with the first request
    std::thread decoder_;               // started with the first picture asked for
};

}  // namespace services
