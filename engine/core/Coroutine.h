// Timed sequences as C++20 coroutines. A sequence is started on a Behaviour
// (startCoroutine(run())); its first step runs at once, then it waits:
//   co_await nextFrame();  co_await seconds(2);  co_await realSeconds(0.5f);
//   co_await endOfFrame(); co_await asyncOp;      co_await otherSequence();
// It keeps running while its behaviour is disabled and ends when its object is deactivated or
// destroyed: a step that deactivates its own object finishes and the sequence ends at its next wait.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace hv {

class Behaviour;
struct CoroutineTask;

// Result of an asynchronous operation, such as a scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    void setProgress(float p) { progress_ = p; }
    void finish() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};
using AsyncOp = std::shared_ptr<AsyncOperation>;

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Async, Child };
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frame = 0;  // frame in which the wait began
    AsyncOp op;
};
// The sequence being stepped right now (set by the scheduler around each resume).
CoroutineTask* currentTask();
void setWait(WaitKind kind, double until, AsyncOp op = nullptr);
}  // namespace detail

class Coroutine {
public:
    struct promise_type {
        std::exception_ptr error;
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a sequence runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitAwaiter {
    detail::WaitKind kind;
    double amount;
    AsyncOp op;
    bool await_ready() const noexcept { return kind == detail::WaitKind::Async && op && op->isDone(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0, nullptr}; }
inline WaitAwaiter seconds(float s) { return {detail::WaitKind::Seconds, s, nullptr}; }
inline WaitAwaiter realSeconds(float s) { return {detail::WaitKind::RealSeconds, s, nullptr}; }
inline WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame, 0, nullptr}; }
inline WaitAwaiter waitFor(AsyncOp op) { return {detail::WaitKind::Async, 0, std::move(op)}; }
inline WaitAwaiter operator co_await(const AsyncOp& op) { return waitFor(op); }

// Handle to a started sequence, for stopCoroutine.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<CoroutineTask> t) : task_(std::move(t)) {}
    bool running() const;
    std::weak_ptr<CoroutineTask> task_;
};

}  // namespace hv
