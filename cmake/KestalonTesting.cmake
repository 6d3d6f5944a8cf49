# One test executable per area: kestalon_add_test_area(<name> SOURCES ... LIBS ... LABELS ...
#   [ENVIRONMENT VAR=value ...] [PROPERTIES name value ...] [NO_QT_PCH])
# Areas that link the application reuse the Qt targets' precompiled header,
# unless NO_QT_PCH (a target built with other flags, such as a sanitizer).
# Every area reaches only services on the machine (tests/support/stays_local.h).
function(kestalon_add_test_area name)
  cmake_parse_arguments(T "NO_QT_PCH" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kestalon_stays_local)
  if(app IN_LIST T_LIBS)
    target_link_libraries(${name} PRIVATE kestalon_loopback_settings kestalon_test_end)
  endif()
  if(NOT T_NO_QT_PCH AND (app IN_LIST T_LIBS OR kestalon_test_support IN_LIST T_LIBS))
    kestalon_use_qt_pch(${name})
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set(env QT_QPA_PLATFORM=offscreen ${T_ENVIRONMENT})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${T_PROPERTIES})
  # The discovery flattens list values given as PROPERTIES (a second label or
  # variable would become a property name), so the labels and environment are
  # set by a script that ctest runs after the discovered tests are added.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script} "set_tests_properties(\${${name}_TESTS} PROPERTIES"
    " LABELS [==[${T_LABELS}]==] ENVIRONMENT [==[${env}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Subfolders are optional so that areas can be added independently.
function(kestalon_add_optional_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
