include(GoogleTest)

# Adds the named sub-folders of `parent` that have a CMakeLists.txt, or all such sub-folders.
function(kivo_add_folders parent)
    set(patterns ${ARGN})
    if(NOT patterns)
        set(patterns "*")
    endif()
    foreach(pattern IN LISTS patterns)
        cmake_path(SET glob NORMALIZE "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${pattern}/CMakeLists.txt")
        file(GLOB lists CONFIGURE_DEPENDS "${glob}")
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory("${folder}")
        endforeach()
    endforeach()
endfunction()

# Gives `target` its SOURCES (by default every .cpp file below the current folder, less those that match the
# regular expression EXCLUDE), the precompiled header, and its PUBLIC and PRIVATE libraries.
function(kivo_fill_target target)
    cmake_parse_arguments(arg "" "EXCLUDE" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(NOT arg_SOURCES)
        file(GLOB_RECURSE arg_SOURCES CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*.cpp")
        if(arg_EXCLUDE)
            list(FILTER arg_SOURCES EXCLUDE REGEX "${arg_EXCLUDE}")
        endif()
    endif()
    target_sources(${target} PRIVATE ${arg_SOURCES})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

    # Includes are written from the top folder that the target lies in: src/, tools/ or tests/.
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX MATCH "^[^/]+" top "${folder}")
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/${top}")

    target_compile_options(${target} PRIVATE "SHELL:-include-pch \"${KIVO_PCH}\"")
    set_source_files_properties(${arg_SOURCES} PROPERTIES OBJECT_DEPENDS "${KIVO_PCH}")
    add_dependencies(${target} kivo_pch)
endfunction()

function(kivo_library target)
    add_library(${target} STATIC)
    kivo_fill_target(${target} ${ARGN})
endfunction()

function(kivo_program target)
    add_executable(${target})
    kivo_fill_target(${target} ${ARGN})
endfunction()

# A test program, <name>-tests. CTest knows its cases as <name>.<Suite>.<Case>.
# TEST_PROPERTIES are given to each of its cases, such as the fixture that installs what they run.
function(kivo_tests name)
    cmake_parse_arguments(arg "" "" "TEST_PROPERTIES" ${ARGN})
    kivo_program(${name}-tests ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name}-tests PRIVATE kivo_test_main)
    set(properties)
    if(arg_TEST_PROPERTIES)
        set(properties PROPERTIES ${arg_TEST_PROPERTIES})
    endif()
    gtest_discover_tests(${name}-tests TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
endfunction()

# A libFuzzer program, <name>-fuzzer, in the check preset. INSTRUMENT names the sources under test, from src/: they
# are compiled again here with coverage, and stand in for their copies in the libraries.
function(kivo_fuzzer name)
    if(NOT KIVO_SANITIZERS MATCHES "address")
        return()
    endif()
    cmake_parse_arguments(arg "" "" "INSTRUMENT;PRIVATE" ${ARGN})
    list(TRANSFORM arg_INSTRUMENT PREPEND "${PROJECT_SOURCE_DIR}/src/")
    add_executable(${name}-fuzzer ${name}_fuzzer.cpp ${arg_INSTRUMENT})
    target_link_libraries(${name}-fuzzer PRIVATE ${arg_PRIVATE})
    target_compile_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer)
endfunction()
