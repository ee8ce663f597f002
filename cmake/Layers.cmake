# Shared compile settings and the helper that turns one source folder into one
# static library. Every layer is a library; executables are thin.

add_library(catrun_options INTERFACE)
target_compile_options(catrun_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
target_include_directories(catrun_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
# GCC 12 reports impossible overlaps in inlined std::string code at -O2 and above (GCC bug
# 105329); the warning is wrong there and would stop every optimised build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(catrun_options INTERFACE -Wno-restrict)
endif()
if(CATRUN_SANITIZE)
  target_compile_options(catrun_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(catrun_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# catrun_layer(NAME FOLDER [PUBLIC deps...] [PRIVATE deps...])
# Globs every .cpp below FOLDER (new files are picked up on the next build).
function(catrun_layer name folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC catrun_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    # A layer that so far has headers only.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE catrun_options ${ARG_PUBLIC})
  endif()
endfunction()

# catrun_test(NAME FOLDER deps...): one GoogleTest executable for a test folder.
function(catrun_test name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
