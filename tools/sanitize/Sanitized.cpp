// Built into each program only when it is built with the sanitizers.

// The leak checker looks at what is left when the program ends. A library unloaded before that, as the GL
// driver is with the last window, leaves what its own globals held looking lost, and nothing names the
// library, so that no suppression can tell it from the game's own leaks. In these builds no library is
// unloaded.
//
// So here a use of a library after it was closed goes unseen: a call through a pointer into it still runs
// the code, which stays where it was. The plain build unloads as the game does, and its tests are the ones
// that catch such a use: the renderer's tests close the GL driver with one window and load it again for the
// next, and the window's cases run the plain game through its last window to its end.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// The leaks of the system's libraries that the game can do nothing about, each named in the file.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier): the checker's name
    return "suppressions=" SYSTEM_LEAKS;
}
