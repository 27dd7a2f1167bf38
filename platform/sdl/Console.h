#pragma once

#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Host.h"

namespace sdl {

// A stack for the thread that makes it, on which a signal's handler runs even when the thread's own stack is
// used up, as it is when the game recurses without end. A thread that has one already, such as a sanitizer's,
// keeps it. It is given up by the thread that made it.
class SignalStack {
public:
    SignalStack();
    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;
    ~SignalStack();

private:
    std::unique_ptr<char[]> memory_;  // none if the thread had a stack for signals before
};

// Prints the game's errors and, if asked to, all its other lines, each as it comes.
//
// Some lines come in every frame, alone or a few together. A line that comes again at once, or a group of
// lines that comes round again, is printed the first times and then counted: the count is printed when the
// run ends, which is when another line breaks it, a frame ends in which it didn't come round, the console
// closes, or the game dies of a signal. Errors are printed as they come, and end a run.
class Console : public engine::Journal {
public:
    explicit Console(bool verbose, std::ostream& out = std::cout, std::ostream& errors = std::cerr)
        : verbose_(verbose), out_(out), errors_(errors) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() override;

    void record(engine::Event kind, const std::string& text) override;

    // A run that didn't come round in the frame that has just ended is over.
    void endFrame();

    // If the game dies of a signal, such as an abort or a bad pointer on any thread, the count of the run
    // under way when it came is written to `descriptor`, the file that `out` writes to, before the signal
    // takes its course. One console at a time does this. The thread that asks, the game's, is given a stack
    // for the handler, so that a stack of its own that has overflowed is told too; the console closes on that
    // thread. The game's other threads run the decoders and the network, to a depth that is bounded: a fault
    // there is told on the thread's own stack.
    void tellOnFatalSignal(int descriptor);

private:
    static constexpr std::ptrdiff_t kLongestGroup = 8;

    void take(const std::string& line);
    bool repeats(std::ptrdiff_t group) const;
    void remember(const std::string& line);
    std::string endOfRun() const;
    void endRun();
    void keepEndOfRun() const;

    bool verbose_;
    std::ostream& out_;
    std::ostream& errors_;
    std::deque<std::string> recent_;  // the last lines that came, printed or counted, the newest last
    std::vector<std::string> run_;    // the group that is coming round,
    int times_ = 0;                   // how many times it has come whole,
    std::size_t into_ = 0;            // how many lines of its next round have come,
    bool cameRound_ = false;          // and whether any came in this frame
    std::optional<SignalStack> signalStack_;
};

}  // namespace sdl
