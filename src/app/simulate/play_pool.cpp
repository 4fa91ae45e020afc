/*
 * Runs plays as child processes, at most jobs_ at once, and follows them through a pipe on their
 * standard output. Run is one loop on the calling thread: fill the empty slots through Start, wait
 * in poll for output or the tick, feed whole lines to Take, and collect a child's exit status once
 * its pipe ends. Running ties a child to its job by index, so the vector of plays must keep its
 * order meanwhile.
 */
#include "app/simulate/play_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace facet::app {

namespace {

struct Running {
    std::size_t job = 0;
    pid_t pid = -1;
    int out = -1;  // read end of the child's stdout
    // A read can stop in the middle of a line, so the unfinished end waits here for the next one.
    std::string pending;
};

// Text that does not start with a number gives 0.
double Number(std::string_view text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "sold 12 345.678" or "done 4567.000 12.345".
void Take(std::string_view line, PlayJob& job) {
    const auto first = line.find(' ');
    const auto second = line.find(' ', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos)
        return;
    // "sold 12 345.678" splits into "sold", "12" and "345.678". Sales are counted by the lines
    // seen, so the middle part goes unused there.
    const std::string_view word = line.substr(0, first);
    const std::string_view a = line.substr(first + 1, second - first - 1);
    const std::string_view b = line.substr(second + 1);
    if (word == "sold") {
        ++job.sold;
        job.playSeconds = Number(b);
    } else if (word == "done") {
        job.playSeconds = Number(a);
        job.wallSeconds = Number(b);
    }
}

std::string LastLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::string last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last;
}

Running Start(const std::filesystem::path& executable, std::size_t index, const PlayJob& job) {
    int pipeFds[2];
    // The close-on-exec flag keeps the read ends of other plays out of this child. The copy dup2
    // puts on standard output does not carry the flag and survives exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    const std::string errFile = (job.folder / "stderr.txt").string();
    // All strings are built before the fork because allocating memory is not allowed in the child.
    // The raw pointers refer into argv, which must not change after they are taken.
    std::vector<std::string> argv = {executable.string()};
    argv.insert(argv.end(), job.arguments.begin(), job.arguments.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("cannot start a play: ") + std::strerror(errno));
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec.
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(pipeFds[1], STDOUT_FILENO);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        execv(raw[0], raw.data());
        // Reached when execv fails. _exit skips the exit handlers and stream buffers inherited
        // from the parent, which sees exit status 127.
        _exit(127);
    }
    // The parent has to give up its write end, or the pipe would never report its end after the
    // child exits.
    close(pipeFds[1]);
    return Running{index, pid, pipeFds[0], {}};
}

}  // namespace

void PlayPool::Run(std::vector<PlayJob>& plays, const Progress& progress, double tick) {
    std::vector<Running> running;
    std::size_t next = 0;
    auto lastTick = std::chrono::steady_clock::now();
    while (next < plays.size() || !running.empty()) {
        while (next < plays.size() && static_cast<int>(running.size()) < jobs_) {
            running.push_back(Start(executable_, next, plays[next]));
            ++next;
        }
        // Rebuilt each round so that fds[i] always belongs to running[i].
        std::vector<pollfd> fds;
        for (const Running& r : running)
            fds.push_back(pollfd{r.out, POLLIN, 0});
        // The timeout is in milliseconds: a tick of 0.5 waits at most 500. It returns 0 when the
        // time runs out.
        const int ready = poll(fds.data(), fds.size(), static_cast<int>(tick * 1000.0));
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        bool changed = false;
        // Goes backwards so that erasing an ended play leaves the indices still to be visited
        // unchanged.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (ready <= 0 || fds[i].revents == 0)
                continue;
            Running& r = running[i];
            PlayJob& job = plays[r.job];
            char buffer[4096];
            const ssize_t n = read(r.out, buffer, sizeof buffer);
            if (n > 0) {
                r.pending.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t end; (end = r.pending.find('\n')) != std::string::npos;) {
                    Take(std::string_view(r.pending).substr(0, end), job);
                    r.pending.erase(0, end + 1);
                }
                changed = true;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // End of its output: the play is over.
            close(r.out);
            int status = 0;
            // Repeats when a signal interrupts the wait; a successful wait also frees the child's
            // process entry.
            while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            job.finished = true;
            job.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // The last non-empty line of the play's error output serves as the reason, with the
            // signal or exit status as the fallback.
            if (!job.ok) {
                job.failure = LastLineOf(job.folder / "stderr.txt");
                if (job.failure.empty())
                    job.failure = WIFSIGNALED(status)
                                      ? "ended by signal " + std::to_string(WTERMSIG(status))
                                      : "exit status " + std::to_string(WEXITSTATUS(status));
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
        const auto now = std::chrono::steady_clock::now();
        // Reports at once when something changed, and otherwise once a tick has passed, so a quiet
        // spell still updates the display.
        if (changed || std::chrono::duration<double>(now - lastTick).count() >= tick) {
            lastTick = now;
            progress(plays);
        }
    }
}

}  // namespace facet::app
