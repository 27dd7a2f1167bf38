/*
 * Runs a piece of work in a forked child and watches it from the parent. The child sends its
 * starting memory through a pipe, does the work, then sends its peak and the message of what was
 * thrown. Meanwhile the parent polls the child's memory and the clock, and kills it if it passes a
 * bound. The pipe's lines are the only thing that comes back: changes the work makes to memory
 * stay in the child.
 */
#include "tests/Bounded.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/Text.h"
#include "platform/engine/Value.h"

namespace timberkin {
namespace {

// A field of a process's status, such as "VmRSS:" (what it holds now) or "VmHWM:" (the most it has held),
// in kilobytes; 0 once the process has gone.
long kilobytes(pid_t process, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string word;
    while (status >> word && word != field) {
    }
    long value = 0;
    // If the process or the field was not found, the stream has already failed and the value stays
    // 0.
    status >> value;
    return value;
}

void writeAll(int to, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        // A pipe may take fewer bytes than it is offered, so the next write goes on from there.
        const ssize_t wrote = write(to, text.data() + written, text.size() - written);
        if (wrote <= 0) return;
        written += static_cast<std::size_t>(wrote);
    }
}

std::string readAll(int from) {
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(from, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
}

// In the child: what it held as it began, on a line of its own; then, once the work is done, the most it held
// and what the work threw.
[[noreturn]] void runChild(const std::function<void()>& work, int to) {
    writeAll(to, std::to_string(kilobytes(getpid(), "VmRSS:")) + "\n");
    std::string fault;
    try {
        work();
    } catch (const engine::ContentError& error) {
        fault = error.what();
    } catch (const std::exception& error) {
        fault = std::string("not a ContentError: ") + error.what();
    }
    // The peak goes first because the message may hold line breaks of its own; the parent splits
    // at the first one.
    writeAll(to, std::to_string(kilobytes(getpid(), "VmHWM:")) + "\n" + fault);
    // Leaves without running the exit handlers or flushing the stdio buffers that were copied from
    // the parent.
    _exit(0);
}

}  // namespace

Bounded runBounded(const std::function<void()>& work, double seconds, double megabytes) {
    int ends[2];
    Bounded bounded;
    if (pipe(ends) != 0) {
        bounded.stopped = "no pipe";
        return bounded;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        runChild(work, ends[1]);
    }
    // While the parent held this end open, readAll would never come to the end of the pipe.
    close(ends[1]);
    std::string begun;
    // Read byte by byte, so that nothing after the first line is swallowed. It also waits until
    // the child has reported.
    for (char character = 0; read(ends[0], &character, 1) == 1 && character != '\n';) begun += character;
    const long before = begun.empty() ? 0 : std::stol(begun);
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        // Only growth counts: 51200 kB now and 20480 at the start make 30 MB.
        const double held = static_cast<double>(kilobytes(child, "VmRSS:") - before) / 1024;
        if (held > megabytes || elapsed() > seconds) {
            bounded.stopped = held > megabytes ? engine::concat("it held more than ", megabytes, " MB")
                                               : engine::concat("it took more than ", seconds, " s");
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bounded.seconds = elapsed();
    const std::string rest = readAll(ends[0]);
    close(ends[0]);
    if (bounded.stopped.empty()) {
        const std::size_t line = rest.find('\n');
        if (line == std::string::npos) {
            // A child that dies by a signal during the work never writes its peak line.
            bounded.stopped = "it ended without saying how";
        } else {
            bounded.peakMegabytes = static_cast<double>(std::stol(rest.substr(0, line)) - before) / 1024;
            bounded.fault = rest.substr(line + 1);
        }
    }
    return bounded;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in kilobytes.
    return usage.ru_maxrss;
}

}  // namespace timberkin
