# Shared helpers for the project's CMake files.

# mirelo_test(NAME SOURCES... LIBS ... [LABELS ...] [FIXTURES ...]): a GoogleTest executable registered with CTest,
# linked with the tests' shared support (tests/support).
# Tests run from the binary folder so they find the libraries beside them, and never
# touch the user's settings file.
function(mirelo_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Test files each keep their own tables of cases under the same names (Caso, Casos...): a test
  # compiles its few files one by one, on the shared precompiled header instead.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main mirelo_test_support ${T_LIBS})
  target_compile_definitions(${name} PRIVATE MIRELO_BIN_DIR="${MIRELO_BIN_DIR}"
                                             MIRELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # C files of a test take no C++ header.
  foreach(source ${T_SOURCES})
    if(source MATCHES "\\.c$")
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  mirelo_test_pch(${name} GTest::gtest mirelo_test_support ${T_LIBS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The test environment goes on the command line through "cmake -E env": an ENVIRONMENT
  # list does not survive gtest_discover_tests (its semicolons split it), and discovery then
  # runs in the same environment as the tests.
  # LC_MESSAGES: with no IDIOMA in the settings file the program speaks the locale's language;
  # the tests expect the program's own (Portuguese) unless they set a locale themselves.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;--unset=LC_ALL;--unset=LANGUAGE;LC_MESSAGES=pt_BR.UTF-8;QT_QPA_PLATFORM=offscreen;MIRELO_II_INI=${CMAKE_BINARY_DIR}/test-home/MIRELO_II.INI;MIRELO_PORTS_DIR=${CMAKE_BINARY_DIR}/test-home/ports;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${MIRELO_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props})
endfunction()

# Precompiled headers of the tests. A test compiles its own files only once, so a header
# precompiled per test saves nothing: every test reuses the header of one shared host instead.
# GCC takes a precompiled header only where the compile flags and the macros the host had
# match, so there is one host per family of tests: "plot" (the tests reach QCustomPlot, and so
# Qt Widgets and Print Support), "qt" (other Qt tests) and "plain" (no Qt). mirelo_test() picks
# the family from the libraries the test links, so a new test folder needs nothing of its own.
# The "qt" header holds GoogleTest and the standard library only, like "plain", but is compiled
# with Qt's flags (-fPIC, QT_CORE_LIB): a header of the whole of QtCore was measured slower than
# none, loading it costs more than the few Qt headers such a test parses.
set(MIRELO_PCH_PLAIN
  <gtest/gtest.h> <algorithm> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <set> <sstream> <string> <thread> <vector>)
set(MIRELO_PCH_PLOT ${MIRELO_PCH_PLAIN} <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <qcustomplot.h>)
option(MIRELO_PCH "Precompile the headers the tests share" ON)

# Whether the libraries given reach one whose name matches `pattern` through the usage
# requirements a compile sees: the libraries, then the INTERFACE links of each (private links
# of static libraries, $<LINK_ONLY:...>, bring no flags and are skipped).
function(mirelo_reaches out pattern)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib MATCHES "${pattern}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(lib IN_LIST seen OR lib MATCHES "^\\$<" OR NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# The host of one family: a near-empty test program with the family's headers, built first.
function(mirelo_pch_host family)
  set(host mirelo_pch_${family})
  if(TARGET ${host})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${family}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Host of the tests' precompiled headers (${family}).\n")
  if(NOT family STREQUAL "plain")
    find_package(Qt6 QUIET COMPONENTS Core Gui Widgets PrintSupport)
    find_package(QCustomPlotQt6 QUIET)
  endif()
  add_executable(${host} EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${host} PRIVATE GTest::gtest GTest::gtest_main)
  if(family STREQUAL "plot")
    target_link_libraries(${host} PRIVATE QCustomPlotQt6::QCustomPlotQt6 Qt6::Widgets)
    # As the program's views compile QCustomPlot's header (app/views).
    target_compile_definitions(${host} PRIVATE QCUSTOMPLOT_USE_LIBRARY)
    target_precompile_headers(${host} PRIVATE ${MIRELO_PCH_PLOT})
  else()
    if(family STREQUAL "qt")
      target_link_libraries(${host} PRIVATE Qt6::Core)
    endif()
    target_precompile_headers(${host} PRIVATE ${MIRELO_PCH_PLAIN})
  endif()
  target_compile_definitions(${host} PRIVATE MIRELO_BIN_DIR="${MIRELO_BIN_DIR}"
                                             MIRELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

function(mirelo_test_pch name)
  if(NOT MIRELO_PCH)
    return()
  endif()
  mirelo_reaches(plot "^QCustomPlotQt6::" ${ARGN})
  mirelo_reaches(qt "^Qt6::" ${ARGN})
  if(plot)
    set(family plot)
  elseif(qt)
    set(family qt)
  else()
    set(family plain)
  endif()
  mirelo_pch_host(${family})
  target_precompile_headers(${name} REUSE_FROM mirelo_pch_${family})
endfunction()
