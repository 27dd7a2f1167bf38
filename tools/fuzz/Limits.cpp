// Built into each fuzz target, so that an input run again on its own meets the limits that it met.

// An input may take at most 1.5 GB, counted as the process grows. A block that can't be had is refused, as
// the system refuses it, and the game has its own answer to that. The fuzzer would also count the process,
// but it takes a profile of the heap before it saves the input, which for millions of blocks takes longer
// than any run.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier): its name
    return "hard_rss_limit_mb=1536:allocator_may_return_null=1:detect_leaks=1";
}
