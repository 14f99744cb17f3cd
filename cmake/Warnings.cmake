# The warning flags of every program and test, in one list: the demo_warnings target applies them
# to GCC and Clang builds, and the programs' manifest hands them to the in-page compiler.
set(DEMOS_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow)

# One INTERFACE target carries the warning flags; every program and test links it.
add_library(demo_warnings INTERFACE)
target_compile_options(demo_warnings INTERFACE
    "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:${DEMOS_WARNING_FLAGS}>"
    $<$<AND:$<BOOL:${DEMOS_WARNINGS_AS_ERRORS}>,$<CXX_COMPILER_ID:GNU,Clang,AppleClang>>:-Werror>)
