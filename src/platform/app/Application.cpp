/*
 * Keeps a quit list and a pause list of subscribers and delivers their notices from ordinary
 * calls. A caught signal only stores two atomics; the next PollSignals turns that into a normal
 * Quit, so subscribers do not run inside the handler. Quit is delivered once and then latched,
 * while pause notices go out whenever the state changes.
 */
#include "platform/app/Application.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Set while the program's statics are made, before main runs.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

template <class Fn>
struct Subscribers {
    std::vector<std::pair<Application::Token, Fn>> list;
    Application::Token next = 1;

    Application::Token Add(Fn fn) {
        list.emplace_back(next, std::move(fn));
        // Numbers count up and are not handed out again after a removal (short of 32-bit
        // wraparound), so a stale token cannot remove a newer subscriber.
        return next++;
    }
    void Remove(Application::Token token) {
        std::erase_if(list, [token](const auto& p) { return p.first == token; });
    }
    // Calls over a copy: a subscriber may add or remove subscribers.
    template <class... Args>
    void Call(const char* what, Args... args) {
        // A subscriber removed during the round is still called in it; one added waits for the
        // next round.
        auto copy = list;
        for (auto& [token, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string(what) + " subscriber failed: " + e.what());
            }
        }
    }
};

Subscribers<std::function<void()>>& QuitSubscribers() {
    static Subscribers<std::function<void()>> s;
    return s;
}
Subscribers<std::function<void(bool)>>& PauseSubscribers() {
    static Subscribers<std::function<void(bool)>> s;
    return s;
}

std::atomic<bool> signalledQuit{false};
std::atomic<int> terminationSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
bool lastPaused = false;

extern "C" void OnTerminationSignal(int signal) {
    // Stored before the quit flag, so code that sees the flag also finds the signal number.
    terminationSignal.store(signal);
    Application::RequestQuitFromSignal();
}

}  // namespace

Application::Token Application::OnQuit(std::function<void()> subscriber) {
    return QuitSubscribers().Add(std::move(subscriber));
}

void Application::RemoveQuitSubscriber(Token token) {
    QuitSubscribers().Remove(token);
}

void Application::Quit() {
    quitRequested_ = true;
    if (quitDelivered_)
        return;
    // Set before the call, so a subscriber that itself calls Quit returns above instead of
    // recursing.
    quitDelivered_ = true;
    QuitSubscribers().Call("Quit");
}

void Application::RequestQuitFromSignal() {
    signalledQuit.store(true);
}

void Application::InstallTerminationHandlers() {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
}

int Application::TerminationSignal() {
    return terminationSignal.load();
}

void Application::PollSignals() {
    // Reads and clears in one step: several signals before a poll give one Quit, and one arriving
    // afterwards is kept for the next poll.
    if (signalledQuit.exchange(false)) {
        Log::Info("Termination signal received, quitting");
        Quit();
    }
}

Application::Token Application::OnPause(std::function<void(bool)> subscriber) {
    return PauseSubscribers().Add(std::move(subscriber));
}

void Application::RemovePauseSubscriber(Token token) {
    PauseSubscribers().Remove(token);
}

void Application::NotifyPause(bool paused) {
    // Starting from false, the calls true, true, false deliver two notices.
    if (paused == lastPaused)
        return;
    lastPaused = paused;
    PauseSubscribers().Call("Pause", paused);
}

void Application::ResetForTesting() {
    // Token numbering is not reset, so a token kept from before matches no later subscriber.
    QuitSubscribers().list.clear();
    PauseSubscribers().list.clear();
    quitRequested_ = false;
    quitDelivered_ = false;
    signalledQuit.store(false);
    terminationSignal.store(0);
    lastPaused = false;
    targetFrameRate_ = -1;
}

double Application::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

}  // namespace platform
