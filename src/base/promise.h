#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/lifetime.h"

namespace KIVO {

template <class T = void>
class Promise;

/// Rejects the promise of a `Then` step that could not run because its owner was gone, so that the chain still ends.
class OwnerGoneException : public std::runtime_error {
public:
    OwnerGoneException() : std::runtime_error("The owner of the operation is gone") {}
};

namespace Detail {

template <class Result>
struct PromiseFor {
    using Type = Promise<Result>;
};
template <class T>
struct PromiseFor<Promise<T>> {
    using Type = Promise<T>;
};

struct PromiseProgress {
    bool IsDone() const { return done; }

    bool done = false;
    std::exception_ptr error;
};

}  // namespace Detail

/// The result of an operation that ends later: resolved with a value or rejected with an exception, once. Copies share
/// one result. Each step returns the promise of its own outcome; its function may return a value, nothing or a
/// promise, and what it throws rejects that outcome. A step runs at once when the promise is settled already, and never
/// after its owner is gone. Main thread only.
template <class T>
class Promise {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    /// Pending.
    Promise() : _state(std::make_shared<State>()) {}

    static Promise Resolved(Stored value = {}) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    /// Takes an exception or a `std::exception_ptr`.
    template <class Error>
    static Promise Rejected(Error error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }
    /// The outcome of `function`, which is called now: what it throws becomes a rejection.
    template <class Function>
    static Promise Try(Function function) {
        Promise promise;
        promise.SettleWith(function);
        return promise;
    }

    /// Only the first `Resolve` or `Reject` counts.
    void Resolve(Stored value = {}) const {
        if (IsDone()) return;
        _state->value.emplace(std::move(value));
        Finish();
    }
    void Reject(std::exception_ptr error) const {
        if (IsDone()) return;
        _state->error = std::move(error);
        Finish();
    }
    template <std::derived_from<std::exception> Error>
    void Reject(Error error) const {
        Reject(std::make_exception_ptr(std::move(error)));
    }

    bool IsDone() const { return _state->done; }
    bool IsResolved() const { return _state->value.has_value(); }
    bool IsRejected() const { return _state->error != nullptr; }
    /// Throws the rejection, or `std::bad_optional_access` while pending.
    const Stored& Value() const {
        if (IsRejected()) std::rethrow_exception(_state->error);
        return _state->value.value();
    }
    std::exception_ptr Error() const { return _state->error; }
    /// For routines: `co_await promise.Settled()`.
    std::shared_ptr<const Detail::PromiseProgress> Settled() const { return _state; }

    /// `onResolved` takes the value, or nothing. A rejection passes by.
    template <class Function>
    auto Then(Owner owner, Function onResolved) const {
        typename Detail::PromiseFor<decltype(CallWithValue(onResolved))>::Type next;
        WhenDone([owner, onResolved, next](const Promise& done) mutable {
            if (done.IsRejected()) return next.Reject(done.Error());
            if (!owner.IsAlive()) return next.Reject(OwnerGoneException());
            next.SettleWith([&] { return done.CallWithValue(onResolved); });
        });
        return next;
    }

    /// `onRejected` takes a `const Caught&` and may `throw;` it on; a value and other exceptions pass by. It returns
    /// what stands in for the value, or nothing, which makes the rest of the chain one without a value.
    template <class Caught = std::exception, class Function>
    auto Catch(Owner owner, Function onRejected) const {
        using Result = std::invoke_result_t<Function&, const Caught&>;
        constexpr bool DROPS_VALUE = std::same_as<typename Detail::PromiseFor<Result>::Type, Promise<>>;
        std::conditional_t<DROPS_VALUE, Promise<>, Promise> next;
        WhenDone([owner, onRejected, next](const Promise& done) mutable {
            if (done.IsResolved() || !owner.IsAlive()) return next.SettleAs(done);
            next.SettleWith([&]() -> Result {
                try {
                    std::rethrow_exception(done.Error());
                } catch (const Caught& error) {
                    return onRejected(error);
                }
            });
        });
        return next;
    }

    /// Runs `action` on either outcome, which then passes by.
    template <class Function>
    Promise Finally(Owner owner, Function action) const {
        Promise next;
        WhenDone([owner, action, next](const Promise& done) mutable {
            next.SettleWith([&] {
                if (owner.IsAlive()) action();
                return done;
            });
        });
        return next;
    }

private:
    template <class>
    friend class Promise;

    struct State : Detail::PromiseProgress {
        std::optional<Stored> value;
        std::vector<std::function<void(const Promise&)>> steps;
    };

    void Finish() const {
        const Promise self = *this;  // a step may destroy the handle that this was called on
        _state->done = true;
        for (const auto& step : std::exchange(_state->steps, {})) step(self);
    }

    void WhenDone(std::function<void(const Promise&)> step) const {
        if (IsDone()) return step(Promise(*this));
        _state->steps.push_back(std::move(step));
    }

    template <class Function>
    auto CallWithValue(Function& function) const {
        if constexpr (std::is_invocable_v<Function&>) {
            return function();
        } else {
            return function(std::as_const(*_state->value));
        }
    }

    template <class U>
    void SettleAs(const Promise<U>& done) const {
        if (done.IsRejected()) return Reject(done.Error());
        if constexpr (std::is_void_v<T>) {
            Resolve();
        } else {
            Resolve(done.Value());
        }
    }

    template <class Function>
    void SettleWith(Function&& function) const {
        using Result = decltype(function());
        try {
            if constexpr (std::is_void_v<Result>) {
                function();
                Resolve();
            } else if constexpr (std::same_as<typename Detail::PromiseFor<Result>::Type, Result>) {
                function().WhenDone([self = *this](const Result& done) { self.SettleAs(done); });
            } else {
                Resolve(function());
            }
        } catch (...) {
            Reject(std::current_exception());
        }
    }

    std::shared_ptr<State> _state;
};

/// Resolves when all have, or rejects with the first rejection.
inline Promise<> All(const std::vector<Promise<>>& promises) {
    const Promise<> all;
    const auto pending = std::make_shared<size_t>(promises.size());
    if (promises.empty()) all.Resolve();
    for (const Promise<>& promise : promises) {
        promise
            .Then(Owner::Forever(),
                  [all, pending] {
                      if (--*pending == 0) all.Resolve();
                  })
            .Catch(Owner::Forever(), [all](const std::exception&) { all.Reject(std::current_exception()); });
    }
    return all;
}

/// The same with the values, in the order of `promises`.
template <class T>
Promise<std::vector<T>> All(const std::vector<Promise<T>>& promises) {
    const auto slots = std::make_shared<std::vector<std::optional<T>>>(promises.size());
    std::vector<Promise<>> filled;
    for (size_t i = 0; i < promises.size(); ++i) {
        filled.push_back(promises[i].Then(Owner::Forever(), [slots, i](const T& value) { (*slots)[i] = value; }));
    }
    return All(filled).Then(Owner::Forever(), [slots] {
        std::vector<T> values;
        for (std::optional<T>& slot : *slots) values.push_back(std::move(*slot));
        return values;
    });
}

}  // namespace KIVO
