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

# The tests lie outside the program folder; Qt loads their plugins (platforms, picture formats)
# from the program folder, as the program does. The offscreen platform of the window tests has no
# font of the system's: it reads the fonts in <Libraries>/fonts, here the ones the Linux tests
# lay text out with (Debian's default sans-serif, and the Arial and Courier New look-alikes), so
# that a label that fits there fits here.
file(RELATIVE_PATH program_folder_from_tests ${CMAKE_BINARY_DIR}/tests ${TARVIK_RUNTIME_DIR})
file(RELATIVE_PATH tests_from_program_folder ${TARVIK_RUNTIME_DIR} ${CMAKE_BINARY_DIR}/tests)
file(WRITE ${CMAKE_BINARY_DIR}/tests/qt.conf
  "[Paths]\nPrefix=${program_folder_from_tests}\nPlugins=.\nLibraries=${tests_from_program_folder}\n")
set(window_test_fonts
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf)
foreach(font IN LISTS window_test_fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing, which the window tests lay text out with: run ./setup.sh --windows")
  endif()
endforeach()
file(COPY ${window_test_fonts} DESTINATION ${CMAKE_BINARY_DIR}/tests/fonts)

# Tests of the Windows program under Wine: Wine hands no QT_* variable of the Linux environment to
# a program (QT_QPA_PLATFORM included), so a window test names its platform on its command line.
set(TARVIK_WINDOW_TEST_ARGS -platform offscreen)
