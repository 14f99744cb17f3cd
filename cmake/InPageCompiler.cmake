# The in-page compiler and its exception and step runtime, for the build that includes this file
# (the site's, which ships them, or the inpage preset's, which builds every program with them):
#   DEMOS_COMPILER_MODULES  node_modules with @yowasp/clang, exactly as the lockfile has it
#   DEMOS_COMPILER_RUNTIME  the folder of the exception and step runtime's objects and
#                           runtime.json
#   DEMOS_TOOLCHAIN_MODULES our own modules of the toolchain, which compile and link (web/site/
#                           toolchain/, which the page loads and Node.js runs alike), and the
#                           core modules they import
find_program(DEMOS_NODE node REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/Npm.cmake)
set(compiler_package ${PROJECT_SOURCE_DIR}/web/compiler)
set(web_tools ${PROJECT_SOURCE_DIR}/web/tools)
file(GLOB DEMOS_TOOLCHAIN_MODULES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/site/toolchain/*.mjs)
list(APPEND DEMOS_TOOLCHAIN_MODULES ${PROJECT_SOURCE_DIR}/web/site/core/bytes.js)

set(DEMOS_COMPILER_MODULES ${CMAKE_BINARY_DIR}/compiler-npm/node_modules)
demo_npm_ci(${compiler_package} ${CMAKE_BINARY_DIR}/compiler-npm "the in-page compiler's npm packages")

# The exception and step runtime's sources come from the emscripten package (on Debian, its 3.1.6
# under /usr/share/emscripten), wherever em-config says it lives.
find_program(DEMOS_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${DEMOS_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(DEMOS_COMPILER_RUNTIME ${CMAKE_BINARY_DIR}/runtime)
add_custom_command(
    OUTPUT ${DEMOS_COMPILER_RUNTIME}/runtime.json
    COMMAND ${DEMOS_NODE} ${web_tools}/build-runtime.mjs ${DEMOS_COMPILER_MODULES}
            ${emscripten_root}/system/lib ${DEMOS_COMPILER_RUNTIME}
    DEPENDS ${web_tools}/build-runtime.mjs ${compiler_package}/cpp_exception_tag.c
            ${compiler_package}/library_throws.cpp ${compiler_package}/step_hook.c ${compiler_package}/step_log.c
            ${DEMOS_TOOLCHAIN_MODULES} ${DEMOS_COMPILER_MODULES}/.package-lock.json
    COMMENT "Building the exception and step runtime with the in-page compiler")
