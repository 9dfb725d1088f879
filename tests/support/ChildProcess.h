#pragma once

// A child process of a test, started with posix_spawn: its standard output read line by line
// through a pipe, its standard error written to a file when one is named, its exit status once
// waited for. Stopped (SIGTERM) if still running when it goes.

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
        Stop();
        if (stdout_) {
            std::fclose(stdout_);
        }
    }

    bool Start(std::vector<std::string> args, const std::string& errorFile = "") {
        int out[2];
        if (::pipe(out) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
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
        if (rc != 0) {
            ::close(out[0]);
            pid_ = -1;
            return false;
        }
        stdout_ = ::fdopen(out[0], "r");
        return stdout_ != nullptr;
    }
    // The next line, or "" at the end of the output.
    std::string Line() {
        char line[4096];
        return stdout_ && std::fgets(line, sizeof line, stdout_) ? std::string(line) : "";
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
};

}  // namespace testsupport
