// Runs the germfall binary as a child process (fork and exec, no shell), so a test can kill it at a chosen
// moment or read its peak memory when it ends.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunBinary.h"

namespace gf::test {

struct ChildEnd {
    bool exited = false;  // ended by itself (else by a signal, or not started)
    int exitCode = -1;
    int signal = 0;
    long peakRssKb = 0;  // the child's largest resident set, kilobytes
};

class ChildProcess {
public:
    /// Starts GF_BINARY with args; its stdout and stderr go to outputPath (empty: discarded).
    ChildProcess(const std::vector<std::string>& args, const std::string& outputPath = "") {
        std::vector<std::string> argv{BinaryPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        const std::string out = outputPath.empty() ? "/dev/null" : outputPath;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                ::close(fd);
            }
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            Kill(SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Kill(int sig) {
        if (pid_ > 0 && !reaped_) ::kill(pid_, sig);
    }
    /// True while the process has not ended (an ended one stays unreaped until Wait).
    bool Running() const {
        if (pid_ <= 0 || reaped_) return false;
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
        return info.si_pid == 0;
    }
    /// Its resident memory now, kB (0 once it has ended).
    long ResidentKb() const {
        std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
        long pages = 0, resident = 0;
        if (!(statm >> pages >> resident)) return 0;
        return resident * (::sysconf(_SC_PAGESIZE) / 1024);
    }
    /// Waits for the end and reports how it came.
    ChildEnd Wait() {
        ChildEnd end;
        if (pid_ <= 0 || reaped_) return end;
        int status = 0;
        rusage usage{};
        pid_t r;
        do {
            r = ::wait4(pid_, &status, 0, &usage);
        } while (r < 0 && errno == EINTR);
        reaped_ = true;
        if (r != pid_) return end;
        end.peakRssKb = usage.ru_maxrss;
        if (WIFEXITED(status)) {
            end.exited = true;
            end.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            end.signal = WTERMSIG(status);
        }
        return end;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace gf::test
