#pragma once
// A notification any number of handlers subscribe to ("played", "stopped"). Handlers run in
// the order they subscribed; subscribing the same code twice runs it twice. Handlers added
// or removed while it notifies take effect from the next notification.
#include <functional>
#include <utility>
#include <vector>

namespace zelvo::engine {

template <class... Args>
class Notifier {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t count() const { return handlers_.size(); }

    void Notify(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& [id, fn] : snapshot) {
            if (fn) fn(args...);
        }
    }

    // `notifier += handler` reads like the event subscriptions game code expects.
    Notifier& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace zelvo::engine
