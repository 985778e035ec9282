# The Windows build, cross-compiled with MinGW-w64 (tools/windows/build.sh). Included by the
# top-level CMakeLists.txt after googletest was looked for; the tests run under Wine.

# Wide-character Windows API (paths with any letter), nothing older than Windows 10.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# GCC 12 warns falsely on std::string concatenation at -O2 (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
# localtime_r and the other reentrant POSIX time functions of MinGW-w64.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)

# Debian's rcc compresses with zstd by default; this Qt for Windows cannot read it.
list(APPEND CMAKE_AUTORCC_OPTIONS --no-zstd)

# Every Windows program that the build (the manual) or ctest runs goes through Wine, with the
# program folder (Qt and MinGW DLLs) on its DLL search path; also when the tests are left out.
# Qt's own folder as well, for programs the build runs before the DLLs are copied.
get_filename_component(qt_dll_dir "${Qt6_DIR}/../../../bin" ABSOLUTE)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh --dlls ${TARVIK_RUNTIME_DIR}
    --dlls ${qt_dll_dir})
endif()

option(TARVIK_WINDOWS_TESTS "Build the tests that run on Windows (under Wine)" ON)
if(NOT TARVIK_WINDOWS_TESTS)
  set(test_dirs)
  return()
endif()
# Benchmarks are for the Linux build; fuzzing too, but its replays of the kept inputs are tests.
list(REMOVE_ITEM test_dirs benchmarks)

# One ctest test per test program: a Wine start costs about a second, too much for each of the
# many googletest cases; the program's own output names every case that failed.
if(GTest_FOUND)
  function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT;DISCOVERY_MODE" "PROPERTIES")
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    if(arg_PROPERTIES)
      set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
    endif()
  endfunction()
endif()

# Tests of the Windows program under Wine: Wine does not hand QT_QPA_PLATFORM to the program,
# so a window test names its platform on its command line.
set(TARVIK_WINDOW_TEST_ARGS -platform offscreen)
