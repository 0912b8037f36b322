# Shared helpers for the project's CMake files.

# mirelo_test(NAME SOURCES... LIBS ... [LABELS ...]): a GoogleTest executable registered with CTest,
# linked with the tests' shared support (tests/support).
# Tests run from the binary folder so they find the libraries beside them, and never
# touch the user's settings file.
function(mirelo_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main mirelo_test_support ${T_LIBS})
  target_compile_definitions(${name} PRIVATE MIRELO_BIN_DIR="${MIRELO_BIN_DIR}"
                                             MIRELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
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
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${MIRELO_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props})
endfunction()
