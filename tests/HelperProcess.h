#pragma once
// One of the test helper programs (tests/helpers/) running as a child process with its
// stdout on a pipe; killed and reaped at the latest on destruction. CATRUN_HELPER_DIR
// names the folder the helpers are built into.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test {

class HelperProcess {
public:
    HelperProcess(const std::string& helper, std::vector<std::string> args) {
        const std::string program = std::string(CATRUN_HELPER_DIR) + "/" + helper;
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);  // dup2 clears close-on-exec on the copy
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        if (pid_ < 0)
            ADD_FAILURE() << "fork failed";
    }
    ~HelperProcess() {
        Signal(SIGKILL);
        if (out_ >= 0)
            close(out_);
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // The next line the child prints, or "" once it exits (or after half a minute of
    // silence, which only a broken child gives).
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd wait{out_, POLLIN, 0};
        while (poll(&wait, 1, 30000) == 1 && read(out_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // Sends the signal and reaps the child; the wait status (-1 when already reaped).
    int Signal(int signal) {
        if (pid_ <= 0)
            return -1;
        kill(pid_, signal);
        return Wait();
    }
    int Wait() {
        if (pid_ <= 0)
            return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    // SIGKILLs the child; true when it died of that signal (not of an error of its own first).
    bool Kill() { return KilledBy(Signal(SIGKILL), SIGKILL); }

    static bool KilledBy(int status, int signal) {
        return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace test
