# Conventions shared by every library of the tree:
#   <folder>/src        sources and public headers (the include root)
#   <folder>/tests      GoogleTest sources, one executable <name>_tests, data under tests/data
# Sources are collected from the folders so that adding a class never touches the CMake files.

set(TORVEX_COMMON_DEFINITIONS QT_MESSAGELOGCONTEXT QT_NO_FOREACH)
set(TORVEX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

if(TORVEX_SANITIZE)
    set(TORVEX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${TORVEX_SANITIZER_FLAGS})
    add_link_options(${TORVEX_SANITIZER_FLAGS})
endif()

if(TORVEX_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

set(TORVEX_PRECOMPILED_HEADERS
    <QtCore/QByteArray> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
    <QtCore/QMap> <QtCore/QVariant> <QtCore/QDebug> <QtCore/QObject> <QtCore/QDateTime>
    <memory> <functional> <vector> <algorithm>)

define_property(GLOBAL PROPERTY TORVEX_LIBRARIES
    BRIEF_DOCS "Every library of the tree" FULL_DOCS "Linked by the benchmarks and fuzz targets.")

# Under Ninja, AUTOMOC does not notice that a re-globbed source list gained a Q_OBJECT header, and the link then
# misses its meta-object code. A file holding the source list, rewritten only when the list changes, makes it rerun.
function(torvex_rerun_automoc_on_new_sources target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" content "${sources}")
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${content}\n")
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()

# torvex_add_library(<name> [DEPS <targets...>] [TEST_MAIN <target>])
# TEST_MAIN names a library with the tests' main, in place of the shared one of test_support.
function(torvex_add_library name)
    cmake_parse_arguments(ARG "" "TEST_MAIN" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/src/*.qrc)
    add_library(${name} STATIC ${sources})
    torvex_rerun_automoc_on_new_sources(${name} "${sources}")
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PUBLIC ${TORVEX_COMMON_DEFINITIONS})
    target_compile_options(${name} PRIVATE ${TORVEX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${TORVEX_PRECOMPILED_HEADERS})
    set_property(GLOBAL APPEND PROPERTY TORVEX_LIBRARIES ${name})

    if(TORVEX_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        torvex_add_tests(${name} TEST_MAIN ${ARG_TEST_MAIN})
    endif()
endfunction()

# One test executable per library, run by ctest as one test so that a fixture can be set up once per binary.
function(torvex_add_tests library)
    cmake_parse_arguments(ARG "" "TEST_MAIN" "" ${ARGN})
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(NOT test_sources)
        return()
    endif()
    set(test_name ${library}_tests)
    add_executable(${test_name} ${test_sources})
    torvex_rerun_automoc_on_new_sources(${test_name} "${test_sources}")
    target_include_directories(${test_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_definitions(${test_name} PRIVATE
        TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data" TORVEX_PYTHON3="${TORVEX_PYTHON3}")
    target_compile_options(${test_name} PRIVATE ${TORVEX_WARNINGS})
    target_link_libraries(${test_name} PRIVATE ${library} ${ARG_TEST_MAIN} torvex_test_support)
    # Its own precompiled header: Qt's test module defines a per-target build directory, which would make a shared one unusable.
    target_precompile_headers(${test_name} PRIVATE ${TORVEX_PRECOMPILED_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    add_test(NAME ${test_name} COMMAND ${test_name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1"
        TIMEOUT 900)
endfunction()
