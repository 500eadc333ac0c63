#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

template <class T = void>
class Promise;

/// The text of a rejection, for logs and toasts.
std::string MessageOf(const std::exception_ptr& error);

namespace detail {

/// Shared by a promise and its copies. A rejection that no handler took is reported as a fault when the last copy
/// goes.
struct PromiseStateBase : std::enable_shared_from_this<PromiseStateBase> {
    enum class Status { Pending, Resolved, Rejected };
    Status status = Status::Pending;
    std::exception_ptr error;
    bool handled = false;
    /// A rejection that a catch handler has dealt with, passed on down the chain.
    bool caught = false;
    std::vector<std::function<void()>> callbacks;

    ~PromiseStateBase();
    void Settle(Status result);
};

template <class T>
struct PromiseState : PromiseStateBase {
    std::optional<T> value;
};
template <>
struct PromiseState<void> : PromiseStateBase {};

template <class T>
struct PromiseValue {
    using type = T;
};
template <class T>
struct PromiseValue<Promise<T>> {
    using type = T;
};

template <class>
inline constexpr bool kIsPromise = false;
template <class T>
inline constexpr bool kIsPromise<Promise<T>> = true;

WaitFor StashCondition(std::function<bool()> condition);

}  // namespace detail

/// A result that arrives later: resolved with a value or rejected with an exception. Handlers run at the moment it
/// settles, or at once when it already has. An exception in a handler rejects the promise that the handler made.
template <class T>
class Promise {
public:
    using State = detail::PromiseState<T>;
    using Status = detail::PromiseStateBase::Status;

    Promise() : state_(std::make_shared<State>()) {}

    template <class V = T>
    requires(!std::is_void_v<V>) static Promise Resolved(V value) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    static Promise Resolved() requires std::is_void_v<T> {
        Promise promise;
        promise.Resolve();
        return promise;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }
    static Promise Rejected(const std::string& message) {
        return Rejected(std::make_exception_ptr(std::runtime_error(message)));
    }

    template <class V = T>
    requires(!std::is_void_v<V>) void Resolve(V value) const {
        if (!IsPending()) return;
        state_->value = std::move(value);
        state_->Settle(Status::Resolved);
    }
    void Resolve() const requires std::is_void_v<T> {
        if (IsPending()) state_->Settle(Status::Resolved);
    }
    void Reject(std::exception_ptr error) const {
        if (!IsPending()) return;
        state_->error = std::move(error);
        state_->Settle(Status::Rejected);
    }
    void Reject(const std::string& message) const { Reject(std::make_exception_ptr(std::runtime_error(message))); }

    bool IsPending() const { return state_->status == Status::Pending; }
    bool IsResolved() const { return state_->status == Status::Resolved; }
    bool IsRejected() const { return state_->status == Status::Rejected; }
    /// The value of a resolved promise.
    const auto& Value() const requires(!std::is_void_v<T>) { return *state_->value; }
    const std::exception_ptr& Error() const { return state_->error; }

    /// `onResolve` takes the value (or nothing) and may return a value, nothing or another promise.
    template <class F>
    auto Then(F onResolve) const {
        return ThenImpl(std::move(onResolve));
    }
    /// Bound to `owner`: when it is gone by then, the handler is dropped and the new promise never settles.
    template <class F>
    auto Then(const Object& owner, F onResolve) const {
        return ThenImpl(std::move(onResolve), Handle<Object>(&owner), true);
    }
    /// `onReject` takes the error's message as `const std::string&`, or the `std::exception_ptr`. The promise it
    /// makes stays rejected, as handled, so that later `Then` handlers are skipped and `Finally` still runs.
    template <class F>
    Promise<T> Catch(F onReject) const;
    template <class F>
    Promise<T> Catch(const Object& owner, F onReject) const;
    /// Runs on either result and passes it on.
    template <class F>
    Promise<T> Finally(F onSettled) const;

    /// Resolves when all have, with their values in order; rejects with the first rejection.
    static Promise<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> All(std::vector<Promise> promises);

    /// For `co_await` in a routine: waits until the promise settles.
    WaitFor Settled() const {
        return detail::StashCondition([state = state_] { return state->status != Status::Pending; });
    }

private:
    template <class>
    friend class Promise;

    /// A handler that waits is kept by the state it waits on, so it holds that state only weakly: a promise that
    /// never settles must not keep itself alive through its own handlers. Settling keeps the state alive until every
    /// handler has run.
    void OnSettled(std::function<void()> callback) const {
        if (IsPending()) {
            state_->callbacks.push_back(std::move(callback));
        } else {
            callback();
        }
    }

    template <class F>
    auto ThenImpl(F onResolve, Handle<Object> owner = {}, bool bound = false) const;

    std::shared_ptr<State> state_;
};

namespace detail {

/// Calls `f` with the value of a settled, resolved state, or with nothing.
template <class T, class F>
decltype(auto) CallWithValue(F& f, PromiseState<T>& state) {
    if constexpr (std::is_void_v<T>) {
        return f();
    } else {
        return f(*state.value);
    }
}

/// Settles `target` with what `work` gives, which may be a value, nothing, or a promise to follow.
template <class Target, class Work>
void SettleWith(const Promise<Target>& target, Work work) {
    try {
        using Result = decltype(work());
        if constexpr (kIsPromise<Result>) {
            Result inner = work();
            inner.Then([target](auto&&... value) { target.Resolve(std::forward<decltype(value)>(value)...); })
                .Catch([target](std::exception_ptr error) { target.Reject(std::move(error)); });
        } else if constexpr (std::is_void_v<Result>) {
            work();
            target.Resolve();
        } else {
            target.Resolve(work());
        }
    } catch (...) {
        target.Reject(std::current_exception());
    }
}

template <class F>
void CallRejectHandler(F& onReject, const std::exception_ptr& error) {
    if constexpr (std::is_invocable_v<F, std::exception_ptr>) {
        onReject(error);
    } else {
        onReject(MessageOf(error));
    }
}

}  // namespace detail

template <class T>
template <class F>
auto Promise<T>::ThenImpl(F onResolve, Handle<Object> owner, bool bound) const {
    using Raw = decltype(detail::CallWithValue<T>(onResolve, *state_));
    using Next = Promise<typename detail::PromiseValue<std::remove_cvref_t<Raw>>::type>;
    Next next;
    state_->handled = true;
    OnSettled([weak = std::weak_ptr<State>(state_), next, onResolve = std::move(onResolve), owner, bound]() mutable {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || (bound && !owner)) return;
        if (state->status == Status::Rejected) {
            next.state_->caught = state->caught;
            next.Reject(state->error);
            return;
        }
        detail::SettleWith(next, [&]() -> decltype(auto) { return detail::CallWithValue<T>(onResolve, *state); });
    });
    return next;
}

template <class T>
template <class F>
Promise<T> Promise<T>::Catch(F onReject) const {
    Promise<T> next;
    state_->handled = true;
    OnSettled([weak = std::weak_ptr<State>(state_), next, onReject = std::move(onReject)]() mutable {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        if (state->status == Status::Resolved) {
            if constexpr (std::is_void_v<T>) {
                next.Resolve();
            } else {
                next.Resolve(*state->value);
            }
            return;
        }
        try {
            detail::CallRejectHandler(onReject, state->error);
            // A handled rejection is over; the chain goes on as a failure that nobody must handle again.
            next.state_->caught = true;
            next.Reject(state->error);
        } catch (...) {
            next.Reject(std::current_exception());
        }
    });
    return next;
}

template <class T>
template <class F>
Promise<T> Promise<T>::Catch(const Object& owner, F onReject) const {
    Handle<Object> handle(&owner);
    return Catch([handle, onReject = std::move(onReject)](std::exception_ptr error) mutable {
        if (handle) detail::CallRejectHandler(onReject, error);
    });
}

template <class T>
template <class F>
Promise<T> Promise<T>::Finally(F onSettled) const {
    Promise<T> next;
    state_->handled = true;
    OnSettled([weak = std::weak_ptr<State>(state_), next, onSettled = std::move(onSettled)]() mutable {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        try {
            onSettled();
        } catch (...) {
            next.Reject(std::current_exception());
            return;
        }
        if (state->status == Status::Rejected) {
            // Finally passes a rejection on without handling it.
            next.state_->caught = state->caught;
            next.Reject(state->error);
        } else if constexpr (std::is_void_v<T>) {
            next.Resolve();
        } else {
            next.Resolve(*state->value);
        }
    });
    return next;
}

template <class T>
auto Promise<T>::All(std::vector<Promise> promises)
    -> Promise<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> {
    using Values = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    Promise<Values> all;
    if (promises.empty()) {
        if constexpr (std::is_void_v<T>) {
            all.Resolve();
        } else {
            all.Resolve(Values{});
        }
        return all;
    }
    // The handlers hold the values gathered so far, never the promises themselves: a promise that never settles
    // must not keep itself alive through its own handler.
    struct Gathered {
        std::size_t left = 0;
        std::vector<std::optional<std::conditional_t<std::is_void_v<T>, int, T>>> values;
    };
    auto gathered = std::make_shared<Gathered>();
    gathered->left = promises.size();
    gathered->values.resize(promises.size());
    for (std::size_t i = 0; i < promises.size(); ++i) {
        const Promise& promise = promises[i];
        promise.state_->handled = true;
        promise.OnSettled([all, gathered, i, state = std::weak_ptr<State>(promise.state_)] {
            const std::shared_ptr<State> settled = state.lock();
            if (!settled) return;
            if (settled->status == Status::Rejected) {
                all.Reject(settled->error);
                return;
            }
            if constexpr (!std::is_void_v<T>) gathered->values[i] = *settled->value;
            if (--gathered->left > 0) return;
            if constexpr (std::is_void_v<T>) {
                all.Resolve();
            } else {
                Values values;
                for (auto& value : gathered->values) values.push_back(std::move(*value));
                all.Resolve(std::move(values));
            }
        });
    }
    return all;
}

}  // namespace engine
