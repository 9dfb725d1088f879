#pragma once

// A child process of a test, started with posix_spawn: its standard output read line by line
// through a pipe, its standard error written to a file when one is named, its standard input a
// pipe the test writes lines to when asked for, its exit status once waited for. Stopped
// (SIGTERM) if still running when it goes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        CloseInput();
        Stop();
        if (stdout_) {
            std::fclose(stdout_);
        }
    }

    // withInput: the child reads its standard input from the test (Send), else from nowhere
    // in particular (the test's own).
    bool Start(std::vector<std::string> args, const std::string& errorFile = "",
               bool withInput = false) {
        int out[2];
        if (::pipe(out) != 0) {
            return false;
        }
        int in[2] = {-1, -1};
        if (withInput) {
            if (::pipe(in) != 0) {
                ::close(out[0]);
                ::close(out[1]);
                return false;
            }
            // A child that died must fail the write, not end the test's process.
            ::signal(SIGPIPE, SIG_IGN);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (withInput) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        if (!errorFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (withInput) {
            ::close(in[0]);
            input_ = in[1];
            ::fcntl(input_, F_SETFD, FD_CLOEXEC);  // not inherited by the next child
        }
        if (rc != 0) {
            ::close(out[0]);
            CloseInput();
            pid_ = -1;
            return false;
        }
        stdout_ = ::fdopen(out[0], "r");
        return stdout_ != nullptr;
    }
    // Writes the line and its line break to the child's standard input; false when it is gone.
    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        size_t written = 0;
        while (input_ >= 0 && written < text.size()) {
            const ssize_t n = ::write(input_, text.data() + written, text.size() - written);
            if (n <= 0) {
                return false;
            }
            written += static_cast<size_t>(n);
        }
        return input_ >= 0;
    }
    // The end of the child's standard input.
    void CloseInput() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
    }
    // The next line, or "" at the end of the output.
    std::string Line() {
        std::string line;
        char part[4096];
        while (stdout_ && std::fgets(part, sizeof part, stdout_)) {
            line += part;
            if (line.back() == '\n') {
                break;
            }
        }
        return line;
    }
    std::string Rest() {
        std::string all;
        for (std::string line = Line(); !line.empty(); line = Line()) {
            all += line;
        }
        return all;
    }
    // The exit status (-1 when it did not exit by itself).
    int Wait() {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            Wait();
        }
    }

private:
    pid_t pid_ = -1;
    FILE* stdout_ = nullptr;
    int input_ = -1;
};

}  // namespace testsupport
