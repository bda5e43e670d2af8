#pragma once
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// A static multicast event. A handler is (subscriber, member function): unsubscribing
// with the same pair removes the last entry added for it. The same handler may be in
// the list twice and is then called twice. Raising walks a snapshot of the list (copy
// on write), so a handler that subscribes or unsubscribes during a raise changes only
// the next raise. A handler that throws is logged and the raise goes on with the rest:
// one broken listener must not silence the others.
template <class... Args> class Event {
public:
    template <class T> void Subscribe(T* subscriber, void (T::*method)(Args...))
    {
        auto next = std::make_shared<std::vector<Handler>>(handlers_ ? *handlers_ : std::vector<Handler>{});
        next->push_back({subscriber, Key(method), [subscriber, method](Args... args) { (subscriber->*method)(args...); }});
        handlers_ = std::move(next);
    }

    template <class T> void Unsubscribe(T* subscriber, void (T::*method)(Args...))
    {
        if (!handlers_) return;
        auto key = Key(method);
        for (size_t i = handlers_->size(); i-- > 0;) {
            const Handler& h = (*handlers_)[i];
            if (h.subscriber == subscriber && h.method == key) {
                auto next = std::make_shared<std::vector<Handler>>(*handlers_);
                next->erase(next->begin() + long(i));
                handlers_ = std::move(next);
                return;
            }
        }
    }

    void Raise(Args... args) const
    {
        auto snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) {
            try {
                h.call(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("An event handler failed: ") + e.what());
            } catch (...) {
                Log::Error("An event handler failed with an unknown error");
            }
        }
    }

    size_t count() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_.reset(); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M> static MethodKey Key(M method)
    {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer larger than expected");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    struct Handler {
        const void* subscriber;
        MethodKey method;
        std::function<void(Args...)> call;
    };
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace engine
