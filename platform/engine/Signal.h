#pragma once

#include <functional>
#include <map>

namespace engine {

// An event with any number of handlers, called in the order they were added.
template <class... Arguments>
class Signal {
public:
    using Handler = std::function<void(Arguments...)>;

    // Returns the number by which the handler can be removed.
    int add(Handler handler) { return handlers_.emplace(++last_, std::move(handler)).first->first; }
    void remove(int number) { handlers_.erase(number); }

    void raise(Arguments... arguments) const {
        const auto handlers = handlers_;  // a handler may add and remove handlers
        for (const auto& [number, handler] : handlers) handler(arguments...);
    }

private:
    std::map<int, Handler> handlers_;
    int last_ = 0;
};

}  // namespace engine
