# One target carries the compile policy of every library, program and test.
add_library(brevolnt_policy INTERFACE)
target_compile_features(brevolnt_policy INTERFACE cxx_std_20)
target_compile_options(brevolnt_policy INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                 -Wcast-align -Woverloaded-virtual)
target_compile_definitions(brevolnt_policy INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                     QT_USE_QSTRINGBUILDER QT_NO_URL_CAST_FROM_STRING
                                                     QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
                                                     BREVOLNT_VERSION="${PROJECT_VERSION}")
if(BREVOLNT_WERROR)
    target_compile_options(brevolnt_policy INTERFACE -Werror)
    target_compile_definitions(brevolnt_policy INTERFACE _GLIBCXX_ASSERTIONS)
endif()
# A Release build, the package's among them, carries the hardening that the distribution gives
# its own packages (fortified calls, the stack protector, relro and bind-now; PIE is the
# compiler's default), as dpkg-buildflags names it for this system. Its optimisation and debug
# flags are left out: the build type chooses those.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    find_program(BREVOLNT_DPKG_BUILDFLAGS dpkg-buildflags)
    if(BREVOLNT_DPKG_BUILDFLAGS)
        set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(COMMAND ${BREVOLNT_DPKG_BUILDFLAGS} --get ${kind}
                            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g)$")
            set(BREVOLNT_HARDENING_${kind} ${flags})
        endforeach()
        target_compile_options(brevolnt_policy INTERFACE ${BREVOLNT_HARDENING_CPPFLAGS}
                                                         ${BREVOLNT_HARDENING_CXXFLAGS})
        target_link_options(brevolnt_policy INTERFACE ${BREVOLNT_HARDENING_LDFLAGS})
    else()
        message(STATUS "dpkg-buildflags not found: the Release build is not hardened")
    endif()
endif()

# brevolnt_program(TARGET [DESTINATION FOLDER]): an installed program, in bin unless FOLDER is
# given. In a Release build its binary loses the compiler's .comment section, which an installed
# binary has no use for.
function(brevolnt_program target)
    cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
    if(NOT ARG_DESTINATION)
        set(ARG_DESTINATION bin)
    endif()
    if(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_OBJCOPY)
        add_custom_command(TARGET ${target} POST_BUILD
                           COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}>
                           VERBATIM)
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION ${ARG_DESTINATION})
endfunction()

# Memory errors, leaks and undefined behaviour end the test or the fuzzer run that meets them,
# instead of being reported and passed over.
set(BREVOLNT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(BREVOLNT_SANITIZE)
    target_compile_options(brevolnt_policy INTERFACE ${BREVOLNT_SANITIZER_FLAGS})
    target_link_options(brevolnt_policy INTERFACE ${BREVOLNT_SANITIZER_FLAGS})
endif()
# Every library gets the fuzzer's coverage instrumentation; only the harnesses link libFuzzer
# (fuzz/CMakeLists.txt), which brings its own main().
if(BREVOLNT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzzers need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(brevolnt_policy INTERFACE ${BREVOLNT_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
    target_link_options(brevolnt_policy INTERFACE ${BREVOLNT_SANITIZER_FLAGS})
endif()

# brevolnt_module(NAME SOURCES... LINKS ...): a static library of one module folder.
#
# Its headers are reached through an include root of the module's own (in the build tree, holding
# a link named after the folder to the folder alone), never through src/ as a whole: a library
# sees its own headers and those of the libraries it links, so an include of a layer above it
# fails to compile, as its symbols would fail to link.
function(brevolnt_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC brevolnt_policy ${ARG_LINKS})
endfunction()

# brevolnt_test(NAME SOURCE LINKS ...): one Qt Test executable run by ctest, headless.
function(brevolnt_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE brevolnt_policy Qt6::Test ${ARG_LINKS})
    target_compile_definitions(${name} PRIVATE FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=en_US.UTF-8")
endfunction()
