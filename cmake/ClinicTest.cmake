# clinic_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per folder, registered with CTest twice over:
#   <name>                    the whole program in one process, label "whole";
#                             ./test runs these (ctest -L whole)
#   <name>.<Suite>.<Test>     each test on its own, label "single", found by
#                             gtest_discover_tests when the program is built;
#                             `ctest -R <regex>` picks them, `ctest -L single`
#                             spreads a program's tests over the cores
# Measured with AddressSanitizer: starting a test program costs about half a
# CPU-second, so one process per test made the whole run several times
# slower; the whole programs keep CI time where it was.
#
# clinic_test_also_on_qt_engine(<name>)
# The same again as <name>.qt and <name>.qt.<Suite>.<Test>, with embedded
# connections running through Qt SQL (CLINIC_SQL_ENGINE=qt): the code path
# SQL Server takes.
#
# The sanitizers' options and the leak suppressions are compiled into every
# test program, so a program started by hand behaves as it does under ctest.
include(GoogleTest)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
file(READ ${PROJECT_SOURCE_DIR}/cmake/lsan.supp CLINIC_LSAN_SUPPRESSIONS)
configure_file(${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
               ${PROJECT_BINARY_DIR}/generated/SanitizerDefaults.cpp @ONLY)
add_library(clinic_sanitizer_defaults OBJECT ${PROJECT_BINARY_DIR}/generated/SanitizerDefaults.cpp)

function(clinic_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} clinic_sanitizer_defaults GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS whole TIMEOUT 900)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS single TIMEOUT 300)
endfunction()

function(clinic_test_also_on_qt_engine name)
  add_test(NAME ${name}.qt COMMAND ${name})
  set_tests_properties(${name}.qt PROPERTIES LABELS whole TIMEOUT 900 ENVIRONMENT CLINIC_SQL_ENGINE=qt)
  gtest_discover_tests(${name} TEST_PREFIX "${name}.qt." DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS single TIMEOUT 300 ENVIRONMENT CLINIC_SQL_ENGINE=qt)
endfunction()
