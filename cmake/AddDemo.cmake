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

# demo_program_info(PROGRAM [FOLDER out] [SOURCES out] [STANDARD out]): where a declared
# program lives and how it is built: its own folder, the absolute paths of its files (headers
# included) and its language standard.
function(demo_program_info PROGRAM)
    cmake_parse_arguments(ARG "" "FOLDER;SOURCES;STANDARD" "" ${ARGN})
    get_target_property(subsystem_dir ${PROGRAM} SOURCE_DIR)
    set(folder ${subsystem_dir}/${PROGRAM})
    get_target_property(sources ${PROGRAM} SOURCES)
    list(TRANSFORM sources PREPEND ${subsystem_dir}/)
    get_target_property(standard ${PROGRAM} CXX_STANDARD)
    if(NOT standard)
        set(standard ${CMAKE_CXX_STANDARD})
    endif()
    foreach(item folder sources standard)
        string(TOUPPER ${item} key)
        if(ARG_${key})
            set(${ARG_${key}} ${${item}} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# demo_program_files(OUT): the absolute paths of every program's files, headers included.
function(demo_program_files OUT)
    get_property(programs GLOBAL PROPERTY DEMOS_PROGRAMS)
    set(paths "")
    foreach(program IN LISTS programs)
        demo_program_info(${program} SOURCES sources)
        list(APPEND paths ${sources})
    endforeach()
    set(${OUT} ${paths} PARENT_SCOPE)
endfunction()

# demo_json_strings(OUT ITEMS...): OUT is a JSON array of the items as strings.
function(demo_json_strings OUT)
    set(array "[]")
    set(i 0)
    foreach(item IN LISTS ARGN)
        string(JSON array SET "${array}" ${i} "\"${item}\"")
        math(EXPR i "${i} + 1")
    endforeach()
    set(${OUT} "${array}" PARENT_SCOPE)
endfunction()

# demo_write_manifest(FILE): writes every program's name, folder, files (relative to the source
# tree, headers included), language standard and warning flags as JSON, for the builds that
# compile the programs outside CMake (the in-page compiler, the site). Call it once all
# programs are declared.
function(demo_write_manifest FILE)
    get_property(programs GLOBAL PROPERTY DEMOS_PROGRAMS)
    demo_json_strings(warnings ${DEMOS_WARNING_FLAGS})
    set(list "[]")
    set(n 0)
    foreach(program IN LISTS programs)
        demo_program_info(${program} FOLDER folder SOURCES sources STANDARD standard)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        set(paths "")
        foreach(source IN LISTS sources)
            file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
            list(APPEND paths ${path})
        endforeach()
        demo_json_strings(files ${paths})
        set(entry "{}")
        string(JSON entry SET "${entry}" name "\"${program}\"")
        string(JSON entry SET "${entry}" folder "\"${folder}\"")
        string(JSON entry SET "${entry}" files "${files}")
        string(JSON entry SET "${entry}" standard ${standard})
        string(JSON entry SET "${entry}" warnings "${warnings}")
        string(JSON list SET "${list}" ${n} "${entry}")
        math(EXPR n "${n} + 1")
    endforeach()
    set(manifest "{}")
    string(JSON manifest SET "${manifest}" sourceDir "\"${PROJECT_SOURCE_DIR}\"")
    string(JSON manifest SET "${manifest}" programs "${list}")
    # Written only when it changes, so that what depends on it rebuilds only then.
    file(CONFIGURE OUTPUT ${FILE} CONTENT "${manifest}\n" @ONLY)
endfunction()
