# The fuzz build: every library and program is built with coverage for the fuzzer to steer by, and with
# AddressSanitizer and UBSan, so that a fault stops the run where it happens. Only the fuzz targets link the
# fuzzer itself, which brings their main().
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets are built with clang: scripts/fuzz sets it up")
endif()
if(TIMBERKIN_SANITIZE OR TIMBERKIN_SANITIZE_THREADS)
    message(FATAL_ERROR "The fuzz build brings its own sanitizers")
endif()
# clang 14 can't check the type of a call through a pointer into a coroutine ("Cannot represent a difference
# across sections"), so that one check of UBSan's is left out.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                    -g1 -O1 -D_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined)
