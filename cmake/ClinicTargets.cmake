# How the suite's own libraries and programs are made; every folder uses these.
#
# clinic_warnings
#   The warnings every target of the suite builds with (-Werror with
#   CLINIC_WERROR). An INTERFACE target each library and program links
#   privately: Qt, SQLite and GoogleTest come in as imported targets, so
#   their headers are system headers and stay quiet.
#
# clinic_add_library(<name> [LIBS ...] [PRIVATE_LIBS ...] [LOADS_KTCOMMDATA] [WITH_TESTS]
#                    SOURCES ...)
#   A static library whose users include its headers by their bare names
#   (its folder is a public include folder). LIBS are public, PRIVATE_LIBS
#   private. WITH_TESTS: the folder's tests/ holds its tests (built with
#   CLINIC_TESTS).
#
# clinic_add_program(<name> <as clinic_add_library>)
#   A program: the library <name>_lib made as above (tests and benchmarks
#   link it) and the executable <name> of main.cpp over it, written to
#   <build>/<name>/, where the installation builder copies it from.
#
# clinic_add_executable(<name> [LIBS ...] SOURCES ...)
#   Any other program of the build (tools, benchmarks, fuzz targets).
#
# LOADS_KTCOMMDATA: the code opens the outside library libKtCommData.so at
# run time. Whatever links the library (the program, its tests, benchmarks)
# then has KtCommData built before it and knows where the build put it:
# KTCOMMDATA_LIBRARY (the file) and KTCOMMDATA_LIBRARY_DIR (its folder).

add_library(clinic_warnings INTERFACE)
target_compile_options(clinic_warnings INTERFACE
  -Wall -Wextra -Wshadow
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
  $<$<BOOL:${CLINIC_WERROR}>:-Werror>)

# The run-time need of the outside library; ktcommdata/ builds it.
add_library(clinic_loads_ktcommdata INTERFACE)
add_dependencies(clinic_loads_ktcommdata KtCommData)
target_compile_definitions(clinic_loads_ktcommdata INTERFACE
  KTCOMMDATA_LIBRARY="$<TARGET_FILE:KtCommData>"
  KTCOMMDATA_LIBRARY_DIR="$<TARGET_FILE_DIR:KtCommData>")

function(clinic_add_library name)
  cmake_parse_arguments(L "LOADS_KTCOMMDATA;WITH_TESTS" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS} clinic_warnings)
  if(L_LOADS_KTCOMMDATA)
    target_link_libraries(${name} INTERFACE clinic_loads_ktcommdata)
  endif()
  if(L_WITH_TESTS AND CLINIC_TESTS)
    add_subdirectory(tests)
  endif()
endfunction()

function(clinic_add_program name)
  clinic_add_library(${name}_lib ${ARGN})
  clinic_add_executable(${name} LIBS ${name}_lib SOURCES main.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${name})
endfunction()

function(clinic_add_executable name)
  cmake_parse_arguments(E "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_link_libraries(${name} PRIVATE ${E_LIBS} clinic_warnings)
endfunction()
