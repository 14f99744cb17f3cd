# The in-page compiler and its exception runtime, for the build that includes this file (the
# site's, which ships them, or the inpage preset's, which builds every program with them):
#   DEMOS_COMPILER_MODULES  node_modules with @yowasp/clang, exactly as the lockfile has it
#   DEMOS_COMPILER_RUNTIME  the folder of the exception runtime's objects and runtime.json
find_program(DEMOS_NODE node REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/Npm.cmake)
set(compiler_source ${PROJECT_SOURCE_DIR}/web/compiler)

set(DEMOS_COMPILER_MODULES ${CMAKE_BINARY_DIR}/compiler-npm/node_modules)
demo_npm_ci(${compiler_source} ${CMAKE_BINARY_DIR}/compiler-npm "the in-page compiler's npm packages")

# The exception runtime's sources come from the emscripten package (on Debian, its 3.1.6 under
# /usr/share/emscripten), wherever em-config says it lives.
find_program(DEMOS_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${DEMOS_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(DEMOS_COMPILER_RUNTIME ${CMAKE_BINARY_DIR}/runtime)
add_custom_command(
    OUTPUT ${DEMOS_COMPILER_RUNTIME}/runtime.json
    COMMAND ${DEMOS_NODE} ${compiler_source}/build-runtime.mjs ${DEMOS_COMPILER_MODULES}
            ${emscripten_root}/system/lib ${DEMOS_COMPILER_RUNTIME}
    DEPENDS ${compiler_source}/build-runtime.mjs ${compiler_source}/cpp_exception_tag.c
            ${compiler_source}/build.mjs ${compiler_source}/diagnostics.mjs
            ${DEMOS_COMPILER_MODULES}/.package-lock.json
    COMMENT "Building the exception runtime with the in-page compiler")
