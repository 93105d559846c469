#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace KIVO {

/// A list of handlers, each with an owner. `Raise` calls a snapshot of the list in order, so a handler may
/// subscribe, unsubscribe, destroy its owner or destroy the event. An exception in a handler goes to the raiser.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Owner owner, Handler handler) {
        std::erase_if(_entries, [](const auto& entry) { return !entry->owner.IsAlive(); });
        _entries.push_back(std::make_shared<const Entry>(std::move(owner), std::move(handler)));
    }

    /// `changed.Subscribe(this, &Banner::OnChanged)`
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(T* owner, Method method) {
        Subscribe(Owner(owner), [owner, method](Args... args) { (owner->*method)(args...); });
    }

    /// Removes every handler of this owner.
    void Unsubscribe(const Owner& owner) {
        std::erase_if(_entries, [&](const auto& entry) { return entry->owner == owner; });
    }

    void Clear() { _entries.clear(); }

    bool HasSubscribers() const {
        for (const auto& entry : _entries) {
            if (entry->owner.IsAlive()) return true;
        }
        return false;
    }

    void Raise(Args... args) const {
        RaiseThrough([](const auto& call) { call(); }, args...);
    }

    /// Raises the event with each call wrapped by `through`, which may for instance catch what a handler throws.
    template <class Wrapper>
    void RaiseThrough(const Wrapper& through, Args... args) const {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (entry->owner.IsAlive()) through([&] { entry->handler(args...); });
        }
    }

private:
    struct Entry {
        Owner owner;
        Handler handler;
    };
    std::vector<std::shared_ptr<const Entry>> _entries;
};

/// A single callback with an owner: `Load(id, {this, [this](bool ok) { ... }})`. Calling it does nothing when it is
/// empty or its owner is gone.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(Owner owner, std::function<void(Args...)> function)
        : _owner(std::move(owner)), _function(std::move(function)) {}
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Callback(T* owner, Method method)
        : _owner(owner), _function([owner, method](Args... args) { (owner->*method)(args...); }) {}

    explicit operator bool() const { return _function && _owner.IsAlive(); }

    void operator()(Args... args) const {
        if (!*this) return;
        const auto function = _function;  // the callback may replace itself
        function(std::forward<Args>(args)...);
    }

private:
    Owner _owner;
    std::function<void(Args...)> _function;
};

}  // namespace KIVO
