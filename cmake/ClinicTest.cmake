# clinic_add_test(<name> [LIBS ...] [NEEDS <DEFINE>=<target> ...] [BOTH_ENGINES]
#                 [WINDOWS] SOURCES ...)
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
# NEEDS: a file of the build the tests use (a program they run, a module
# they load) is built before them and its path given as the macro <DEFINE>.
# The outside library comes with the code that loads it (LOADS_KTCOMMDATA,
# ClinicTargets.cmake), not from here.
#
# BOTH_ENGINES: the same again as <name>.qt and <name>.qt.<Suite>.<Test>,
# with embedded connections running through Qt SQL (CLINIC_SQL_ENGINE=qt):
# the code path SQL Server takes.
#
# Fonts: every test runs with FONTCONFIG_FILE=cmake/fonts/wqy.conf, the
# machine's font set-up with WenQuanYi Micro Hei as its only Chinese font
# (the README's install). WINDOWS, for a program whose tests lay out
# windows, registers it once more as <name>.noto and <name>.noto.<Suite>.<Test>
# under cmake/fonts/noto.conf (Noto Sans/Serif CJK, a Debian Chinese
# desktop's fonts), so a layout that holds in one font only fails a test.
# Programs without windows run once: their results do not depend on a font.
#
# clinic_add_stand_in(<name> SOURCES ...)
# A run-time module a test loads in place of a real one (a picker, the
# outside library). It sees the framework's headers, links nothing of the
# suite and exports only what it marks as exported.
#
# The sanitizers' options and the leak suppressions are compiled into every
# test program, so a program started by hand behaves as it does under ctest.
include(GoogleTest)
find_package(Qt6 REQUIRED COMPONENTS Test)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
file(READ ${PROJECT_SOURCE_DIR}/cmake/lsan.supp CLINIC_LSAN_SUPPRESSIONS)
configure_file(${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
               ${PROJECT_BINARY_DIR}/generated/SanitizerDefaults.cpp @ONLY)
add_library(clinic_sanitizer_defaults OBJECT ${PROJECT_BINARY_DIR}/generated/SanitizerDefaults.cpp)
target_link_libraries(clinic_sanitizer_defaults PRIVATE clinic_warnings)

function(clinic_add_test name)
  cmake_parse_arguments(T "BOTH_ENGINES;WINDOWS" "" "SOURCES;LIBS;NEEDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} clinic_sanitizer_defaults clinic_warnings
                        GTest::gtest GTest::gtest_main)
  foreach(need IN LISTS T_NEEDS)
    string(REPLACE "=" ";" need ${need})
    list(GET need 0 define)
    list(GET need 1 target)
    add_dependencies(${name} ${target})
    target_compile_definitions(${name} PRIVATE ${define}="$<TARGET_FILE:${target}>")
  endforeach()
  clinic_register_test(${name} ${name} wqy)
  if(T_WINDOWS)
    clinic_register_test(${name} ${name}.noto noto)
  endif()
  if(T_BOTH_ENGINES)
    clinic_register_test(${name} ${name}.qt wqy ENVIRONMENT CLINIC_SQL_ENGINE=qt)
  endif()
endfunction()

# The whole program as one test and each of its tests on its own, under the
# font set-up cmake/fonts/<fonts>.conf; the arguments after it are more
# test properties of both.
function(clinic_register_test program name fonts)
  set(font_setup ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${PROJECT_SOURCE_DIR}/cmake/fonts/${fonts}.conf")
  add_test(NAME ${name} COMMAND ${program})
  set_tests_properties(${name} PROPERTIES LABELS whole TIMEOUT 900 ${font_setup} ${ARGN})
  gtest_discover_tests(${program} TEST_PREFIX "${name}." DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS single TIMEOUT 300 ${font_setup} ${ARGN})
endfunction()

function(clinic_add_stand_in name)
  cmake_parse_arguments(S "" "" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${S_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:framework,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${name} PRIVATE Qt6::Core clinic_warnings)
endfunction()
