#include "platform/sdl/Console.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstring>
#include <ctime>

#include <unistd.h>

#include "platform/engine/Text.h"

namespace sdl {
namespace {

// What the console that tells on a fatal signal would print if its run ended now. A signal may come on any
// thread at any moment, and its handler's write may wait on a full pipe while the game's thread goes on
// counting: so the console writes the next text beside the one on show, then shows it, and the first handler
// to come stops it there. What the handler writes is then the text that was on show at the fault, whole, and
// nothing writes to it again.
struct EndOfRun {
    std::array<char, 4096> text;
    std::size_t size = 0;
};
std::array<EndOfRun, 2> endsOfRun;
std::atomic<int> shownEnd{0};
std::atomic<bool> stopped{false};  // a handler is writing the text on show: the console keeps no other
std::atomic<bool> told{false};     // and it has written it
std::atomic<int> tellingDescriptor{-1};
const Console* telling = nullptr;

constexpr std::array kFatalSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
std::array<struct sigaction, kFatalSignals.size()> actionsBefore{};

void writeAll(int descriptor, const EndOfRun& end) {
    for (std::size_t written = 0; written < end.size;) {
        const ssize_t wrote = write(descriptor, end.text.data() + written, end.size - written);
        if (wrote <= 0) return;
        written += static_cast<std::size_t>(wrote);
    }
}

// A second thread's fault waits, a second at most, for the first one's text to be out before it takes its
// course, which may end the game.
void waitUntilTold() {
    constexpr timespec kWhile{0, 1'000'000};
    for (int waited = 0; waited < 1000 && !told.load(); ++waited) nanosleep(&kWhile, nullptr);
}

void onFatalSignal(int signal, siginfo_t* info, void* /*context*/) {
    if (stopped.exchange(true)) {
        waitUntilTold();
    } else {
        const int descriptor = tellingDescriptor.load();
        if (descriptor >= 0) writeAll(descriptor, endsOfRun[shownEnd.load()]);
        told.store(true);
    }
    // The signal then takes the course that it would have taken: a fault happens again as this returns, and a
    // signal that was sent is sent again, each to what handled it before.
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i] == signal) sigaction(signal, &actionsBefore[i], nullptr);
    }
    if (info == nullptr || info->si_code <= 0) raise(signal);
}

// Room for this handler, and for a handler before it that the signal goes on to.
std::size_t signalStackSize() {
    return std::max<std::size_t>(SIGSTKSZ, std::size_t{64} * 1024);
}

}  // namespace

SignalStack::SignalStack() {
    stack_t before{};
    if (sigaltstack(nullptr, &before) != 0 || (before.ss_flags & SS_DISABLE) == 0) return;
    memory_ = std::make_unique<char[]>(signalStackSize());
    stack_t stack{};
    stack.ss_sp = memory_.get();
    stack.ss_size = signalStackSize();
    if (sigaltstack(&stack, nullptr) != 0) memory_.reset();
}

SignalStack::~SignalStack() {
    stack_t current{};
    if (!memory_ || sigaltstack(nullptr, &current) != 0 || current.ss_sp != memory_.get()) return;
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
}

Console::~Console() {
    endRun();
    if (telling != this) return;
    tellingDescriptor.store(-1);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &actionsBefore[i], nullptr);
    telling = nullptr;
}

void Console::tellOnFatalSignal(int descriptor) {
    if (telling == nullptr) {
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
            sigaction(kFatalSignals[i], &action, &actionsBefore[i]);
    }
    if (!signalStack_) signalStack_.emplace();
    telling = this;
    tellingDescriptor.store(descriptor);
    stopped.store(false);
    told.store(false);
    keepEndOfRun();
}

void Console::record(engine::Event kind, const std::string& text) {
    const bool error = kind == engine::Event::error;
    if (!error && !verbose_) return;

    // Some lines quote the network, which must not get to steer the terminal.
    std::string line = text;
    std::ranges::replace_if(
        line, [](unsigned char byte) { return std::iscntrl(byte) != 0; }, ' ');
    if (kind != engine::Event::log) line = engine::concat(engine::nameOf(kind), ": ", line);
    if (error) {
        endRun();
        recent_.clear();
        errors_ << line << std::endl;
    } else {
        take(line);
    }
}

void Console::endFrame() {
    if (!run_.empty() && !cameRound_) {
        const auto printed = static_cast<std::ptrdiff_t>(into_);
        endRun();
        // What comes next is counted afresh, against what has been printed since the count.
        recent_.erase(recent_.begin(), recent_.end() - printed);
    }
    cameRound_ = false;
}

void Console::take(const std::string& line) {
    bool afterWholeRound = false;
    if (!run_.empty()) {
        if (line == run_[into_]) {
            remember(line);
            cameRound_ = true;
            if (++into_ == run_.size()) {
                ++times_;
                into_ = 0;
            }
            keepEndOfRun();
            return;
        }
        afterWholeRound = into_ == 0;
        endRun();
    }
    remember(line);
    // Right after a whole round, the line before this one is in the count, out of sight: this one is not
    // counted as coming again.
    for (std::ptrdiff_t group = afterWholeRound ? 2 : 1; group <= kLongestGroup; ++group) {
        if (!repeats(group)) continue;
        // A line that comes again at once is counted from its second time. A longer group can only be told
        // by its last line, when the rest of its second round is out already: that round is printed whole.
        if (group > 1) out_ << line << std::endl;
        run_.assign(recent_.end() - group, recent_.end());
        times_ = 2;
        into_ = 0;
        cameRound_ = true;
        keepEndOfRun();
        return;
    }
    out_ << line << std::endl;
}

// Whether the newest `group` lines are the `group` lines that came before them.
bool Console::repeats(std::ptrdiff_t group) const {
    const auto size = std::ssize(recent_);
    if (2 * group > size) return false;
    for (auto newer = size - group; newer < size; ++newer) {
        if (recent_[newer] != recent_[newer - group]) return false;
    }
    return true;
}

void Console::remember(const std::string& line) {
    recent_.push_back(line);
    if (std::ssize(recent_) > 2 * kLongestGroup) recent_.pop_front();
}

// How many times the run's group came, and the lines of a round that it didn't finish.
std::string Console::endOfRun() const {
    if (run_.empty()) return {};
    std::string said = engine::concat("... ", times_, " times");
    if (run_.size() > 1) {
        said += engine::concat(" the ", static_cast<int>(run_.size()), " lines ");
        for (const std::string& line : run_) said += (&line == run_.data() ? "" : ", ") + line;
    }
    said += '\n';
    for (std::size_t line = 0; line < into_; ++line) said += run_[line] + '\n';
    return said;
}

void Console::endRun() {
    if (run_.empty()) return;
    out_ << endOfRun() << std::flush;
    run_.clear();
    times_ = 0;
    into_ = 0;
    keepEndOfRun();
}

void Console::keepEndOfRun() const {
    if (telling != this || stopped.load()) return;
    const std::string said = endOfRun();
    const int next = 1 - shownEnd.load();
    EndOfRun& end = endsOfRun[next];
    end.size = std::min(said.size(), end.text.size());
    std::memcpy(end.text.data(), said.data(), end.size);
    shownEnd.store(next);
}

}  // namespace sdl
