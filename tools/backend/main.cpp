// The local backend for development and tests.
//
//   catrun_backend [--port N] [--db FILE] [--title-id ID] [--fault MODE [--count N] [--seconds S]]
//
// Listens on 127.0.0.1 only (port 0, the default, picks a free one) and prints
// "listening <port>" once it accepts connections. SIGTERM or SIGINT stop it.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "LocalBackend.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;

// Only stores the flag, since very little may be done inside a signal handler; the watcher thread
// in main makes the actual Stop() call.
void OnSignal(int) {
    stopRequested = 1;
}

// Returns 2 so that a caller can tell a bad command line from a failed start, which exits with 1.
int Usage() {
    std::cerr << "usage: catrun_backend [--port N] [--db FILE] [--title-id ID]\n"
                 "                      [--fault delay|5xx|429|malformed|drop|expired [--count N] "
                 "[--seconds S]]\n";
    return 2;
}

// Accepts text only when strtol consumes all of it: "80x" stops at the x and fails, as does an
// empty string. On failure out keeps its earlier value.
bool Number(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    backend::LocalBackendOptions options;
    int port = 0;
    int count = 1000;
    int seconds = 0;
    backend::Fault fault = backend::Fault::None;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        // Steps past the value here, so the loop's own increment lands on the next option.
        const char* value = argv[++i];
        if (arg == "--port") {
            if (!Number(value, 0, 65535, port))
                return Usage();
        } else if (arg == "--db") {
            options.database = value;
        } else if (arg == "--title-id") {
            options.titleId = value;
        } else if (arg == "--fault") {
            if (!backend::ParseFault(value, fault))
                return Usage();
        } else if (arg == "--count") {
            if (!Number(value, 0, 1000000, count))
                return Usage();
        } else if (arg == "--seconds") {
            if (!Number(value, 0, 60, seconds))
                return Usage();
        } else {
            return Usage();
        }
    }
    backend::LocalBackend server(options);
    if (!server.Error().empty()) {
        std::cerr << "catrun_backend: " << server.Error() << '\n';
        return 1;
    }
    // Armed before Run() so that the first request served already meets the fault.
    server.Faults().Set(fault, count, seconds);
    const int bound = server.Bind(port);
    if (bound < 0) {
        std::cerr << "catrun_backend: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::thread watcher([&server] {
        while (stopRequested == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.Stop();
    });
    // Prints the bound port, since the requested one may be 0; endl flushes, so a parent reading
    // through a pipe sees it at once.
    std::cout << "listening " << bound << std::endl;
    server.Run();
    // Run() can also return without a signal; unless the flag is set here, the watcher would loop
    // on and join() would never return.
    stopRequested = 1;
    watcher.join();
    return 0;
}
