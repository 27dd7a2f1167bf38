#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Assets.h"

namespace services {

// A request under way. Destroying it calls it off.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;

    virtual bool done() const = 0;

    // For get(): nothing unless it is done, without a transport error and with a status in the 200s.
    virtual std::optional<std::string> text() const = 0;

    // For getPicture(): null likewise, and if the body is no PNG or JPEG.
    virtual std::shared_ptr<const engine::Picture> picture() const = 0;
};

class Http {
public:
    virtual ~Http() = default;

    // Returns at once.
    virtual std::unique_ptr<HttpRequest> get(const std::string& url) = 0;

    // The same for a picture, which is unpacked away from the game's thread: the request is done once it is,
    // and no frame waits on it.
    virtual std::unique_ptr<HttpRequest> getPicture(const std::string& url) = 0;
};

}  // namespace services
