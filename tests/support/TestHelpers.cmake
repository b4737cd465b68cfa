# Time limits, short so that a hang fails fast. A test program gets TIMEOUT seconds in all:
# 30 by default, never more than 120 (a longer request is lowered, with a warning). Each test
# inside it gets TEST_TIMEOUT seconds, checked by the watchdog of the programs' main
# (test_main.cpp), which names the test that hangs before ctest stops the program: by
# default 20, or three quarters of the program's own TIMEOUT where that is longer.
function(project_test_limits out_timeout out_test_timeout name timeout test_timeout)
  set(_default 30)
  set(_ceiling 120)
  set(_single 20)
  if(NOT timeout)
    set(timeout ${_default})
  endif()
  if(timeout GREATER _ceiling)
    message(WARNING "${name}: TIMEOUT ${timeout} lowered to ${_ceiling} s; a hang must fail fast")
    set(timeout ${_ceiling})
  endif()
  math(EXPR _share "${timeout} * 3 / 4")
  if(_share GREATER _single)
    set(_single ${_share})
  endif()
  if(test_timeout)
    set(_single ${test_timeout})
  endif()
  if(_single GREATER timeout)
    set(_single ${timeout})
  endif()
  set(${out_timeout} ${timeout} PARENT_SCOPE)
  set(${out_test_timeout} ${_single} PARENT_SCOPE)
endfunction()

# add_project_test(NAME [GUI] SOURCES... LIBS ... [TIMEOUT s] [TEST_TIMEOUT s]): a GoogleTest
# program run under Wine by ctest, one ctest entry per program, with the time limits above.
# GUI programs run alone (windows share one display and its focus), take their turn on the
# Wine session's display before their first window (runs outside ctest share it too), and
# carry the Common-Controls 6 manifest.
function(add_project_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT;TEST_TIMEOUT" "SOURCES;LIBS" ${ARGN})
  project_test_limits(_timeout _test_timeout ${name} "${T_TIMEOUT}" "${T_TEST_TIMEOUT}")
  add_executable(${name} ${T_SOURCES})
  set_property(GLOBAL APPEND PROPERTY PROJECT_TEST_PROGRAMS ${name})
  # test_support carries the main (GoogleTest's, with the watchdog).
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support gmock project_options)
  set(_hold)
  if(T_GUI)
    set(_hold --hold_display)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no --test_timeout=${_test_timeout} ${_hold})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${_timeout} FIXTURES_REQUIRED unmanaged_windows)
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    target_common_controls_v6(${name})
  endif()
endfunction()

# add_heap_checked_test(PROGRAM [TIMEOUT s] [TEST_TIMEOUT s]): a test program of
# add_project_test, added in the same folder, once more under Wine's heap checking, which
# must report nothing; the twin of a GUI program runs alone as well.
function(add_heap_checked_test program)
  cmake_parse_arguments(T "" "TIMEOUT;TEST_TIMEOUT" "" ${ARGN})
  set(name ${program}_heap_checked)
  project_test_limits(_timeout _test_timeout ${name} "${T_TIMEOUT}" "${T_TEST_TIMEOUT}")
  get_test_property(${program} RUN_SERIAL _serial)
  set(_hold)
  if(_serial)
    set(_hold --hold_display)
  endif()
  add_test(NAME ${name} COMMAND ${program} --gtest_color=no --test_timeout=${_test_timeout} ${_hold})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT WINEDEBUG=warn+heap
    FAIL_REGULAR_EXPRESSION ":heap:"
    FIXTURES_REQUIRED unmanaged_windows
    TIMEOUT ${_timeout})
  if(_serial)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# Gives a program (a test without GUI, a demonstration program) the Common-Controls 6
# manifest: the real list view, header and edit of version 6, as in the host.
function(target_common_controls_v6 target)
  get_property(_rc GLOBAL PROPERTY TEST_COMMON_CONTROLS_V6_RC)
  target_sources(${target} PRIVATE ${_rc})
endfunction()
