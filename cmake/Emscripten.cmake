# Toolchain for the browser build: Emscripten's own toolchain file, wherever em-config says
# Emscripten lives (Debian's package, or an emsdk on the PATH).
find_program(DEMOS_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${DEMOS_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
