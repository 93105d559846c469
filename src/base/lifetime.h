#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace KIVO {

/// The base of everything that others may outlive: it can be the target of a `Ref` and the `Owner` of a callback.
/// A copy is a new thing with a life of its own. For the main thread only.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }

    bool IsAlive() const { return *_alive; }

protected:
    ~Tracked() { EndLife(); }

    /// Turns every handle null now, ahead of the destructor.
    void EndLife() { *_alive = false; }

private:
    friend class Owner;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// A member or a local that owns callbacks on behalf of code that is not `Tracked` itself.
class Lifetime final : public Tracked {};

/// Whom a callback belongs to. The callback does not run once its owner is gone. Pass `this`.
class Owner {
public:
    /// Nobody: an owner that is already gone.
    Owner() = default;
    Owner(const Tracked* tracked) : _alive(tracked ? tracked->_alive : nullptr) {}
    Owner(const Tracked& tracked) : _alive(tracked._alive) {}

    /// For a callback that captures nothing that can end.
    static Owner Forever() {
        static const auto* const forever = new Lifetime;
        return forever;
    }

    bool IsAlive() const { return _alive && *_alive; }
    const void* Identity() const { return _alive.get(); }
    bool operator==(const Owner&) const = default;

private:
    std::shared_ptr<bool> _alive;
};

class NullReferenceException : public std::logic_error {
public:
    NullReferenceException() : std::logic_error("A null or destroyed reference was used") {}
};

/// A handle that turns null when its target is destroyed, and throws when it is used null.
/// `T` may be incomplete where the handle is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _owner(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _owner.IsAlive() ? _target : nullptr; }
    T* operator->() const {
        if (!_owner.IsAlive()) throw NullReferenceException();
        return _target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return _owner.IsAlive(); }
    operator Owner() const { return _owner; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* _target = nullptr;
    Owner _owner;
};

}  // namespace KIVO
