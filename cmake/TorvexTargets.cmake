# Conventions shared by every library of the tree:
#   <folder>/src        sources and public headers (the include root)
#   <folder>/tests      GoogleTest sources, one executable <name>_tests, data under tests/data
# Sources are collected from the folders so that adding a class never touches the CMake files.

set(TORVEX_COMMON_DEFINITIONS QT_MESSAGELOGCONTEXT QT_NO_FOREACH)
set(TORVEX_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(TORVEX_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch of the libraries built with UNITY")
set(TORVEX_UNITY_TESTS_BATCH_SIZE 16 CACHE STRING
    "Sources per unity batch of the test executables of the libraries built with UNITY_TESTS")

# lld links the large sanitized test binaries several times faster than the default linker.
find_program(TORVEX_LLD ld.lld)
if(TORVEX_LLD)
    add_link_options(-fuse-ld=lld)
endif()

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

# clang checks a reused precompiled header against each command line and fails the compile on any difference that
# matters (a macro defined otherwise, another PIC level), so under clang one set of headers is compiled once for all
# the targets that use it: the set's provider builds it and the others reuse it. Other compilers give each target
# its own, as they may ignore an unfit one and parse the headers after all.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(TORVEX_SHARE_PRECOMPILED_HEADERS ON)
endif()

# torvex_add_precompiled_headers(<provider> HEADERS <headers...> [DEPS <targets...>])
# A provider of shared precompiled headers: a target of one empty source, built with the flags of the targets that
# reuse it and with the definitions of DEPS; any definition a user has on top must leave the headers alone.
function(torvex_add_precompiled_headers provider)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
    set_property(GLOBAL PROPERTY ${provider}_HEADERS ${ARG_HEADERS})
    if(NOT TORVEX_SHARE_PRECOMPILED_HEADERS)
        return()
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${provider}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles nothing but the precompiled headers its users reuse.\n")
    add_library(${provider} OBJECT ${source})
    set_target_properties(${provider} PROPERTIES AUTOMOC OFF)
    target_compile_definitions(${provider} PRIVATE ${TORVEX_COMMON_DEFINITIONS})
    target_compile_options(${provider} PRIVATE ${TORVEX_WARNINGS})
    target_link_libraries(${provider} PRIVATE ${ARG_DEPS})
    target_precompile_headers(${provider} PRIVATE ${ARG_HEADERS})
endfunction()

# Gives the target the provider's precompiled headers: its built ones when they are shared, else its own of the same.
function(torvex_use_precompiled_headers target provider)
    if(TORVEX_SHARE_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${provider})
    else()
        get_property(headers GLOBAL PROPERTY ${provider}_HEADERS)
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()

# The libraries' headers depend on no Qt module's definition but the core's.
torvex_add_precompiled_headers(torvex_library_headers HEADERS ${TORVEX_PRECOMPILED_HEADERS} DEPS Qt6::Core)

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

# Meta-object code is generated only for targets that have a class needing it: scanning and the autogen step cost
# every build of every target. A Q_OBJECT added to a file that had none needs a CMake re-run (a new file triggers
# one by itself).
function(torvex_generate_moc_where_needed target sources)
    foreach(source ${sources})
        if(source MATCHES "\\.(h|cpp)$")
            file(STRINGS ${source} meta_object_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(meta_object_lines)
                torvex_rerun_automoc_on_new_sources(${target} "${sources}")
                return()
            endif()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# torvex_add_library(<name> [UNITY] [UNITY_TESTS] [XVFB] [DEPS <targets...>] [TEST_MAIN <target>])
# UNITY compiles the library's sources in batches: for libraries of many small files most of each compile is the
# same headers. Names in anonymous namespaces must then be unique across the library's files.
# UNITY_TESTS does the same for the sources of <name>_tests: their file-local names must be unique across the
# test files too, and a file-scope using-directive reaches every later file of its batch.
# TEST_MAIN names a library with the tests' main, in place of the shared one of test_support.
# XVFB runs each test entry on a virtual X server with Qt's xcb platform, for tests that need real windows.
function(torvex_add_library name)
    cmake_parse_arguments(ARG "UNITY;UNITY_TESTS;XVFB" "TEST_MAIN" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/src/*.qrc)
    add_library(${name} STATIC ${sources})
    torvex_generate_moc_where_needed(${name} "${sources}")
    if(ARG_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TORVEX_UNITY_BATCH_SIZE})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PUBLIC ${TORVEX_COMMON_DEFINITIONS})
    target_compile_options(${name} PRIVATE ${TORVEX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    torvex_use_precompiled_headers(${name} torvex_library_headers)
    set_property(GLOBAL APPEND PROPERTY TORVEX_LIBRARIES ${name})

    if(TORVEX_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        set(test_flags)
        if(ARG_UNITY_TESTS)
            list(APPEND test_flags UNITY)
        endif()
        if(ARG_XVFB)
            list(APPEND test_flags XVFB)
        endif()
        torvex_add_tests(${name} ${test_flags} TEST_MAIN ${ARG_TEST_MAIN})
    endif()
endfunction()

# Appends to the list out_var one filter per declaration in text: a macro name matching macro, then its arguments;
# form writes the filter from the arguments' groups.
function(torvex_append_gtest_filters text macro arguments form out_var)
    set(space "[ \t\r\n]*")
    set(filters ${${out_var}})
    string(REGEX MATCHALL "${macro}\\(${space}${arguments}" matches "${text}")
    foreach(match ${matches})
        string(REGEX REPLACE ".*\\(${space}${arguments}$" "${form}" filter "${match}")
        list(APPEND filters ${filter})
    endforeach()
    set(${out_var} ${filters} PARENT_SCOPE)
endfunction()

# The gtest filters of the tests a source file defines or instantiates: TEST and TEST_F give "Suite.*",
# INSTANTIATE_TEST_SUITE_P "Prefix/Suite.*", TYPED_TEST_SUITE "Suite/*", INSTANTIATE_TYPED_TEST_SUITE_P
# "Prefix/Suite/*". A TEST_P body belongs to whichever file instantiates it.
function(torvex_gtest_filters_of source out_var)
    file(READ ${source} text)
    set(space "[ \t\r\n]*")
    set(identifier "([A-Za-z_][A-Za-z0-9_]*)")
    set(one_name "${identifier}")
    set(two_names "${identifier}${space},${space}${identifier}")
    set(filters)
    torvex_append_gtest_filters("${text}" "(^|\n)(TEST|TEST_F)" "${one_name}${space}," "\\1.*" filters)
    torvex_append_gtest_filters("${text}" "INSTANTIATE_TEST_SUITE_P" "${two_names}" "\\1/\\2.*" filters)
    torvex_append_gtest_filters("${text}" "(^|\n)TYPED_TEST_SUITE" "${one_name}" "\\1/*" filters)
    torvex_append_gtest_filters("${text}" "INSTANTIATE_TYPED_TEST_SUITE_P" "${two_names}" "\\1/\\2/*" filters)
    list(REMOVE_DUPLICATES filters)
    set(${out_var} ${filters} PARENT_SCOPE)
endfunction()

# One test executable per library. ctest runs it once per test source file (the tests that file defines), so the
# files spread over the cores and a failure names its file; one more run takes every test no file claimed, so
# nothing is left out when a test is declared in a way the scan does not see.
function(torvex_add_tests library)
    cmake_parse_arguments(ARG "UNITY" "TEST_MAIN" "" ${ARGN})
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(NOT test_sources)
        return()
    endif()
    set(test_name ${library}_tests)
    add_executable(${test_name} ${test_sources})
    torvex_generate_moc_where_needed(${test_name} "${test_sources}")
    # The test tables are header-heavy and short: batching them saves most of the parse. The ctest registration
    # below still scans each source file on its own, so the test list does not depend on the batches.
    if(ARG_UNITY)
        set_target_properties(${test_name} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TORVEX_UNITY_TESTS_BATCH_SIZE})
    endif()
    target_include_directories(${test_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_compile_definitions(${test_name} PRIVATE
        TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data" TORVEX_PYTHON3="${TORVEX_PYTHON3}")
    target_compile_options(${test_name} PRIVATE ${TORVEX_WARNINGS})
    target_link_libraries(${test_name} PRIVATE ${library} ${ARG_TEST_MAIN} torvex_test_support)
    # ctest starts each binary once per test file: a position-dependent executable needs none of the two million
    # relative relocations a sanitized one carries, which cuts a third of every start.
    target_link_options(${test_name} PRIVATE -no-pie)
    torvex_use_precompiled_headers(${test_name} torvex_test_headers)

    set(environment "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
    set(launcher)
    if(ARG_XVFB)
        find_program(TORVEX_XVFB_RUN xvfb-run REQUIRED)
        set(launcher ${TORVEX_XVFB_RUN} -a -s "-screen 0 1280x1024x24")
        string(REPLACE "QT_QPA_PLATFORM=offscreen" "QT_QPA_PLATFORM=xcb" environment "${environment}")
    endif()
    set(claimed)
    foreach(source ${test_sources})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        torvex_gtest_filters_of(${source} filters)
        list(REMOVE_ITEM filters ${claimed} "")
        if(NOT filters)
            continue()
        endif()
        list(APPEND claimed ${filters})
        get_filename_component(file_name ${source} NAME_WE)
        string(REPLACE ";" ":" filter_text "${filters}")
        add_test(NAME ${test_name}.${file_name}
            COMMAND ${launcher} $<TARGET_FILE:${test_name}> --gtest_brief=1 --gtest_filter=${filter_text})
        set_tests_properties(${test_name}.${file_name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
    endforeach()
    string(REPLACE ";" ":" claimed_text "${claimed}")
    add_test(NAME ${test_name}.unclaimed
        COMMAND ${launcher} $<TARGET_FILE:${test_name}> --gtest_brief=1 --gtest_filter=-${claimed_text})
    set_tests_properties(${test_name}.unclaimed PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
endfunction()

# torvex_add_test_fixture(<library> <folder define> [DEPS <targets...>])
# The test peers and helpers in <folder>/test_fixture, as the library <library>_test_fixture, which the library's
# own tests link and other libraries' tests may link as well; <folder define> gives its sources the folder's path,
# where the peers' scripts lie.
function(torvex_add_test_fixture library folder_define)
    if(NOT TORVEX_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB fixture_sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/test_fixture/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_fixture/*.h)
    set(fixture ${library}_test_fixture)
    add_library(${fixture} STATIC ${fixture_sources})
    torvex_generate_moc_where_needed(${fixture} "${fixture_sources}")
    target_include_directories(${fixture} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/test_fixture)
    target_compile_definitions(${fixture} PRIVATE
        ${folder_define}="${CMAKE_CURRENT_SOURCE_DIR}/test_fixture" TORVEX_PYTHON3="${TORVEX_PYTHON3}")
    target_compile_options(${fixture} PRIVATE ${TORVEX_WARNINGS})
    target_link_libraries(${fixture} PUBLIC ${ARG_DEPS} torvex_test_support Qt6::Network Qt6::Test)
    if(TARGET ${library}_tests)
        target_link_libraries(${library}_tests PRIVATE ${fixture})
    endif()
endfunction()
