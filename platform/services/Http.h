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
};

class TextRequest : public HttpRequest {
public:
    // Nothing unless it is done, without a transport error and with a status in the 200s.
    virtual std::optional<std::string> text() const = 0;
};

class PictureRequest : public HttpRequest {
public:
    // Null likewise, and if the body is no PNG or JPEG, or one too big to unpack.
    virtual std::shared_ptr<const engine::Picture> picture() const = 0;
};

class Http {
public:
    virtual ~Http() = default;

    // Returns at once. A body longer than `longest` bytes fails the request as soon as it is seen to be.
    virtual std::unique_ptr<TextRequest> get(const std::string& url, std::size_t longest) = 0;

    // The same for a picture that is drawn over `drawnSize`, in units. It is unpacked away from the game's
    // thread, and shrunk there to at most `pixels`, the most that it needs to look as sharp as a shipped
    // picture of its size: the request is done once it is, and no frame waits on it.
    virtual std::unique_ptr<PictureRequest> getPicture(const std::string& url, engine::Vec2 drawnSize,
                                                       engine::Vec2 pixels) = 0;
};

}  // namespace services
