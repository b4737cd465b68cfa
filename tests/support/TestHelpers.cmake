# add_project_test(NAME [GUI] SOURCES... LIBS ... [TIMEOUT s]): a GoogleTest program run under Wine
# by ctest, one ctest entry per program, with a time limit. GUI programs run alone (windows
# share one display and its focus) and carry the Common-Controls 6 manifest.
function(add_project_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_property(GLOBAL APPEND PROPERTY PROJECT_TEST_PROGRAMS ${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support gtest_main gmock project_options)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} FIXTURES_REQUIRED unmanaged_windows)
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    target_common_controls_v6(${name})
  endif()
endfunction()

# Gives a program (a test without GUI, a demonstration program) the Common-Controls 6
# manifest: the real list view, header and edit of version 6, as in the host.
function(target_common_controls_v6 target)
  get_property(_rc GLOBAL PROPERTY TEST_COMMON_CONTROLS_V6_RC)
  target_sources(${target} PRIVATE ${_rc})
endfunction()
