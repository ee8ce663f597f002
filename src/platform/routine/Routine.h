#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink(MyComponent& self) {
//       for (int i = 0; i < 3; ++i) {
//           self.Show(i % 2 == 0);
//           co_await WaitForRealSeconds{0.1f};
//       }
//   }
//   ... StartRoutine(Blink(*this));
//
// A routine starts running inside StartRoutine and runs up to its first co_await. Each wait
// ends in the routine phase of a LATER frame (never the frame in which it began):
//   NextFrame            the next frame
//   WaitForSeconds       once the scaled game time has advanced by the amount: at time
//                        scale 0 it stands still
//   WaitForRealSeconds   once real time has advanced by the amount, whatever the time scale
//   WaitUntil            the first later frame in which the predicate returns true
// A routine ends when it returns, when it is stopped, when its owner is destroyed or its
// object becomes inactive. Stopping a routine destroys its frame (its locals' destructors
// run); a routine that stops itself (directly or through its owner) ends at its next
// co_await. An exception escaping a routine is logged and ends it.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace platform {

struct RoutineId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    bool operator==(const RoutineId&) const = default;
};

enum class RoutineWait { None, NextFrame, ScaledSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;
        std::uint64_t suspendFrame = 0;
        const std::function<bool()>* predicate = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames are kept for the next routine of about the same size instead of going back
        // to the heap: a routine started every few seconds of a run allocates nothing once
        // its first frame exists. Main thread only, like routines.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();  // never started
    }

    // Gives the coroutine to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
void MarkSuspend(Routine::promise_type& p, RoutineWait wait, double until);
double ScaledNow();
double RealNow();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::MarkSuspend(h.promise(), RoutineWait::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::MarkSuspend(h.promise(), RoutineWait::ScaledSeconds, detail::ScaledNow() + seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::MarkSuspend(h.promise(), RoutineWait::RealSeconds, detail::RealNow() + seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::MarkSuspend(h.promise(), RoutineWait::Until, 0);
        h.promise().predicate = &predicate;
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
