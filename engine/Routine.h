#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::Engine {

// A resumable timed routine, written as a C++20 coroutine:
//
//     Routine GameBoard::Countdown() {
//         while (currentLimit > 0) { co_await WaitForSeconds{1.0f}; --currentLimit; }
//     }
//
// Start it with Behaviour::StartCoroutine. A routine can await another one: `co_await Sub();`
// runs Sub at once and goes on when it ends. Write routines as member functions taking their
// arguments by value: a coroutine lambda's captures die with the lambda.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    struct NestedAwaiter {
        HandleType child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    // The awaited temporary owns the child's frame until the parent goes on.
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle}; }

private:
    friend class Scheduler;
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    HandleType handle;
};

// Resumes on the first frame at or after the given number of seconds (never the same frame).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineState {
    Scheduler* scheduler = nullptr;
    std::uint32_t id = 0;
    Behaviour* owner = nullptr;
    Routine root;
    std::coroutine_handle<> current;
    double wakeTime = 0.0;
    std::uint64_t wakeFrame = 0;
    std::function<bool()> until;
    bool finished = false;
    bool stopped = false;
    bool running = false;
};

// Runs every started routine; owned by the World and ticked once a frame.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine, Behaviour* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // The frame being run and its time; set by the World before any behaviour code runs.
    void BeginFrame(std::uint64_t frame, double now);
    void Tick();
    double Now() const { return now; }
    std::uint64_t Frame() const { return frame; }

    // When the earliest waiting routine wants to run; nullopt when none waits on time.
    std::optional<double> NextWakeTime() const;
    // Some routine waits for the next frame or for a condition.
    bool HasFrameWaiters() const;

    // Errors escaping a routine end it and are reported here (the default writes to stderr).
    std::function<void(const std::exception_ptr&)> onError;

private:
    void Resume(RoutineState& state);
    void Compact();
    RoutineState* Find(RoutineHandle handle) const;

    std::vector<std::unique_ptr<RoutineState>> states;
    std::uint32_t nextId = 1;
    std::uint64_t frame = 0;
    double now = 0.0;
    bool needsCompact = false;
};

} // namespace Tavrel::Engine
