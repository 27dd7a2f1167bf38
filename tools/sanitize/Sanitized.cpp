// Built into each program only when it is built with the sanitizers.

// The leak checker looks at what is left when the program ends. A library unloaded before that, as the GL
// driver is with the last window, leaves what its own globals held looking lost, and nothing names the
// library, so that no suppression can tell it from the game's own leaks. In these builds no library is
// unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// The leaks of the system's libraries that the game can do nothing about, each named in the file.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier): the checker's name
    return "suppressions=" SYSTEM_LEAKS;
}
