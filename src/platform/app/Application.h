#pragma once
// Process-wide facts and notices of the running game: the target frame rate, the platform
// it runs on, the quit notice and the pause notice. Main thread only, except
// RequestQuitFromSignal, which a signal handler may call.

#include <cstdint>
#include <functional>

namespace platform {

enum class RuntimePlatform { LinuxDesktop, WindowsDesktop, MacDesktop, Android, IPhone };

class Application {
public:
    using Token = std::uint32_t;

    // Frames per second the frame loop aims at; -1 means the platform's default (60 here).
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static RuntimePlatform Platform() { return platform_; }
    static bool IsMobile() {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhone;
    }
    // Tests and tools pretend to run elsewhere.
    static void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

    // Subscribers to the quit notice. Quit() delivers it exactly once per process (later
    // calls only keep QuitRequested() true); subscribers added after it was delivered are
    // never called. A subscriber that throws is logged and the others still run.
    static Token OnQuit(std::function<void()> subscriber);
    static void RemoveQuitSubscriber(Token token);
    static void Quit();
    static bool QuitRequested() { return quitRequested_; }

    // Async-signal-safe: marks a quit for PollSignals to deliver on the main thread.
    static void RequestQuitFromSignal();
    // Installs SIGTERM/SIGINT handlers that call RequestQuitFromSignal.
    static void InstallTerminationHandlers();
    // Called by the frame loop: turns a signalled quit into Quit().
    static void PollSignals();
    // The termination signal caught by those handlers (SIGTERM, SIGINT), 0 while none was:
    // the runners stop on it and exit with 128 + its number. Async-signal-safe.
    static int TerminationSignal();

    // Pause notice: the game is paused, sent to the background or brought back (true when
    // paused). Delivered every time it changes.
    static Token OnPause(std::function<void(bool paused)> subscriber);
    static void RemovePauseSubscriber(Token token);
    static void NotifyPause(bool paused);

    // Seconds since the process started its own code (the game's static set-up, just before
    // main), on a steady clock: start-up figures in the log.
    static double SecondsSinceStart();

    // Back to a fresh process (tests).
    static void ResetForTesting();

private:
    static inline int targetFrameRate_ = -1;
#if defined(__ANDROID__)
    static inline RuntimePlatform platform_ = RuntimePlatform::Android;
#elif defined(_WIN32)
    static inline RuntimePlatform platform_ = RuntimePlatform::WindowsDesktop;
#elif defined(__APPLE__)
    static inline RuntimePlatform platform_ = RuntimePlatform::MacDesktop;
#else
    static inline RuntimePlatform platform_ = RuntimePlatform::LinuxDesktop;
#endif
    static inline bool quitRequested_ = false;
    static inline bool quitDelivered_ = false;
};

}  // namespace platform
