/*
 * Runs timed coroutines on one thread of control, driven by BeginFrame and then Tick. Start wraps
 * a routine in a RoutineState and runs it to its first wait; each wait writes its wake frame, time
 * or condition into that state, and Tick resumes the states that are due. Nested routines share
 * the state of their root, whose current handle points at the innermost one. Ended states are only
 * marked at first, and Compact destroys them later.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace Tavrel::Engine {

namespace {
// Time comparisons forgive the rounding of many small frame steps adding up.
constexpr double kTimeEpsilon = 1e-7;

void ReportToStderr(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine failed with an unknown error\n");
    }
}
} // namespace

// An ending child makes its parent current and passes control straight to it. A root marks the
// state finished and returns control to Resume. The frame stays suspended here, so its stored
// error can still be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

// The child takes over the parent's state, so its waits are the ones Tick sees. If A awaits B,
// current is B until B ends, and only then A again.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(HandleType parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) state->current = child;
    return child;
}

void WaitForSeconds::await_suspend(Routine::HandleType h) const noexcept {
    RoutineState* state = h.promise().state;
    // Even a wait of 0 seconds skips to the next frame. With Now() at 10.0 and 0.5 seconds, the
    // wake time is 10.5.
    state->wakeFrame = state->scheduler->Frame() + 1;
    state->wakeTime = state->scheduler->Now() + static_cast<double>(seconds);
    state->until = nullptr;
}

void NextFrame::await_suspend(Routine::HandleType h) const noexcept {
    RoutineState* state = h.promise().state;
    state->wakeFrame = state->scheduler->Frame() + 1;
    state->wakeTime = state->scheduler->Now();
    state->until = nullptr;
}

void WaitUntil::await_suspend(Routine::HandleType h) const {
    RoutineState* state = h.promise().state;
    state->wakeFrame = state->scheduler->Frame() + 1;
    state->wakeTime = state->scheduler->Now();
    // The condition is first tested on a later frame, even if it holds already.
    state->until = condition;
}

Scheduler::Scheduler() : onError(ReportToStderr) {}

Scheduler::~Scheduler() {
    // Frames are destroyed newest first so that nothing a later routine holds outlives it.
    while (!states.empty()) states.pop_back();
}

RoutineHandle Scheduler::Start(Routine routine, Behaviour* owner) {
    // An empty or ended routine gives the handle with id 0, which Find treats as no routine.
    if (!routine.Valid() || routine.Done()) return {};
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->id = nextId++;
    // On wraparound 0 is skipped, since it means no routine.
    if (nextId == 0) nextId = 1;
    state->owner = owner;
    state->root = std::move(routine);
    // Must be set before the first resume: the waits use the state without a null check.
    state->root.handle.promise().state = state.get();
    state->current = state->root.handle;
    // The state lives on the heap, so this reference holds even if the routine starts others and
    // the vector grows.
    RoutineState& ref = *state;
    states.push_back(std::move(state));
    Resume(ref);  // runs at once, up to its first wait
    return RoutineHandle{ref.id};
}

RoutineState* Scheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& s : states) {
        if (s->id == handle.id) return s.get();
    }
    return nullptr;
}

// Only marks the state, because a routine may stop itself while its frame is executing. Such a
// routine still runs on to its next wait.
void Scheduler::Stop(RoutineHandle handle) {
    if (RoutineState* s = Find(handle)) {
        s->stopped = true;
        needsCompact = true;
    }
}

void Scheduler::StopAllOf(const Behaviour* owner) {
    // Null stands for routines without an owner, and those are not stopped as a group.
    if (!owner) return;
    for (auto& s : states) {
        if (s->owner == owner) {
            s->stopped = true;
            needsCompact = true;
        }
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    RoutineState* s = Find(handle);
    return s && !s->finished && !s->stopped;
}

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(states.begin(), states.end(),
                                                  [](const auto& s) { return !s->finished && !s->stopped; }));
}

void Scheduler::BeginFrame(std::uint64_t f, double t) {
    frame = f;
    now = t;
}

void Scheduler::Resume(RoutineState& state) {
    // While this is set, Tick will not resume the routine again and Compact will not destroy its
    // frame.
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.finished) {
        needsCompact = true;
        // An error in a nested routine is rethrown in its parent at the await, so one that nobody
        // catches ends up in the root's promise.
        if (auto& error = state.root.handle.promise().error; error && onError) onError(error);
    }
}

void Scheduler::Tick() {
    // Routines started during the loop have already run to their first wait and are left for the
    // next tick. The index stays usable when the vector grows.
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *states[i];
        if (s.finished || s.stopped || s.running) continue;
        if (s.wakeFrame > frame) continue;
        if (s.until) {
            if (!s.until()) continue;
            // Ten steps of 0.1 add up to just under 1.0; the tolerance lets a one second wait end
            // on that tenth step instead of a frame later.
            s.until = nullptr;
        } else if (s.wakeTime > now + kTimeEpsilon) {
            continue;
        }
        Resume(s);
    }
    Compact();
}

void Scheduler::Compact() {
    if (!needsCompact) return;
    // Cleared before any frame is destroyed, so a Stop called from a destructor sets it again for
    // the next Compact.
    needsCompact = false;
    // Pull the ended states out first: destroying a frame may stop or start other routines.
    std::vector<std::unique_ptr<RoutineState>> ended;
    // Stable, so the remaining routines keep their start order, which Tick and the destructor
    // follow.
    auto keep = std::stable_partition(states.begin(), states.end(),
                                      [](const auto& s) { return s->running || !(s->finished || s->stopped); });
    std::move(keep, states.end(), std::back_inserter(ended));
    states.erase(keep, states.end());
    ended.clear();
}

// A NextFrame wait carries the time at which it began, so the result can lie at or before Now().
// Routines waiting on a condition are passed over.
std::optional<double> Scheduler::NextWakeTime() const {
    std::optional<double> best;
    for (const auto& s : states) {
        if (s->finished || s->stopped || s->until) continue;
        if (!best || s->wakeTime < *best) best = s->wakeTime;
    }
    return best;
}

bool Scheduler::HasFrameWaiters() const {
    for (const auto& s : states) {
        if (s->finished || s->stopped) continue;
        if (s->until) return true;
    }
    return false;
}

} // namespace Tavrel::Engine
