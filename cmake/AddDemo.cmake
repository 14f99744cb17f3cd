# add_demo(NAME SOURCES...): the one way a program of the collection is declared.
# The binary lands in the build tree's bin/ folder; tests find it as $<TARGET_FILE:NAME>.
function(add_demo NAME)
    add_executable(${NAME} ${ARGN})
    target_link_libraries(${NAME} PRIVATE demo_warnings)
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DEMOS_BIN_DIR})
    set_property(GLOBAL APPEND PROPERTY DEMOS_PROGRAMS ${NAME})
endfunction()

# demo_use_cxx14(NAME): for the programs that show a feature C++17 removed.
function(demo_use_cxx14 NAME)
    set_target_properties(${NAME} PROPERTIES CXX_STANDARD 14)
endfunction()
