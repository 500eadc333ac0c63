#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Behaviour;

namespace detail {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, ScaledTime, RealTime, Condition, Routine };
    Kind kind = Kind::Frame;
    std::int64_t frame = 0;
    double until = 0;
    std::function<bool()> condition;
    std::uint64_t routine = 0;
};

struct RoutinePromise;

/// Where a routine's waits and nested routines go: the routine runner of the world.
struct RoutineContext {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    RoutineWait wait;
};

struct RoutinePromise {
    RoutineContext* context = nullptr;

    auto get_return_object() { return std::coroutine_handle<RoutinePromise>::from_promise(*this); }
    // The first slice runs inside the start call, once the runner has set the context.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

}  // namespace detail

/// A sequence that spans frames: a C++20 coroutine owned by a behaviour, started with `Behaviour::StartRoutine`.
/// Routines take their arguments by value and are never lambdas, since the routine outlives the call that made it.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting a routine starts it under the same owner and waits until it ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle waiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// Names a running routine so that it can be stopped or awaited. Empty when the routine has ended.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const;
    bool await_ready() const noexcept { return !*this; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

/// A wait as awaited by `co_await`. It is trivially destructible on purpose: g++ 12 destroys some temporaries of a
/// `co_await` expression twice, so nothing with a destructor may live in one.
struct WaitFor {
    detail::RoutineWait::Kind kind;
    double value = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitFor>);

/// The next frame's routine step.
WaitFor NextFrame();
/// The end of this frame, after drawing.
WaitFor EndOfFrame();
/// After the next physics step, which does not come while time is stopped.
WaitFor NextPhysicsStep();
/// Scaled seconds: they stand still while the time scale is 0.
WaitFor Seconds(float seconds);
/// Real seconds: they pass while the game is frozen.
WaitFor RealSeconds(float seconds);

namespace detail {
/// Keeps a condition with the running routine until it suspends.
WaitFor StashCondition(std::function<bool()> condition);
}  // namespace detail

/// Waits until a condition holds, testing it once a frame from the next frame on. Only a routine may call it. The
/// condition must be a named object: a lambda written inside the `co_await` expression would have g++ 12 destroy its
/// captures twice, so temporaries are refused.
template <class Condition>
requires std::is_lvalue_reference_v<Condition&&> WaitFor Until(Condition&& condition) {
    return detail::StashCondition(condition);
}
template <class Condition>
requires(!std::is_lvalue_reference_v<Condition&&>) WaitFor Until(Condition&& condition)
= delete;

/// Waits while a condition holds.
template <class Condition>
requires std::is_lvalue_reference_v<Condition&&> WaitFor While(Condition&& condition) {
    return detail::StashCondition([condition] { return !condition(); });
}
template <class Condition>
requires(!std::is_lvalue_reference_v<Condition&&>) WaitFor While(Condition&& condition)
= delete;

}  // namespace engine
