# clinic_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per folder. Its tests are discovered when ctest
# runs and registered one by one, as <name>.<Suite>.<Test>, so ctest spreads
# them over the cores and `ctest -R` picks single tests.
#
# clinic_test_also_on_qt_engine(<name>)
# Registers every test of the program a second time, as
# <name>.qt.<Suite>.<Test>, with embedded connections running through Qt SQL
# (CLINIC_SQL_ENGINE=qt): the code path SQL Server takes.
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
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()

function(clinic_test_also_on_qt_engine name)
  gtest_discover_tests(${name} TEST_PREFIX "${name}.qt." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 ENVIRONMENT CLINIC_SQL_ENGINE=qt)
endfunction()
