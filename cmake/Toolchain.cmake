# Compiler settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(TANDU_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
set(TANDU_GAME_OPTIMISATION -O1 CACHE STRING "Optimisation of game code and tests; the engine always gets -O2")

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options(-fpch-preprocess)
endif()

# Arithmetic is part of the behaviour, so no fused multiply-add. Designated initialisers may leave members out.
add_compile_options(-g1 -Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
# g++ 12 reports overlaps inside std::string's own operator+ that are not there.
add_compile_options(-Wno-restrict)
add_link_options(-fuse-ld=mold)
if(TANDU_SANITIZE)
  add_compile_options(-fsanitize=${TANDU_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -Wno-error)
  add_link_options(-fsanitize=${TANDU_SANITIZE})
endif()

include_directories(${CMAKE_SOURCE_DIR}/src)
include_directories(SYSTEM ${SYSTEM_HEADERS})
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# One precompiled header for each optimisation level, and one for the tests.
set(common_headers <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <numeric> <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set>
    <utility> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h>)
set(flags_hot -O2)
set(flags_game ${TANDU_GAME_OPTIMISATION})
set(flags_test -O0)
set(headers_test <gmock/gmock.h> <gtest/gtest.h>)
file(CONFIGURE OUTPUT empty.cpp CONTENT "")
foreach(kind hot game test)
  add_library(headers_${kind} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
  target_compile_options(headers_${kind} PRIVATE ${flags_${kind}})
  target_precompile_headers(headers_${kind} PRIVATE ${common_headers} ${headers_${kind}})
endforeach()

# tandu_objects(NAME hot|game|test FROM patterns... [EXCEPT regex])
# Object libraries, since components register themselves and an archive would drop them.
function(tandu_objects name kind)
  cmake_parse_arguments(arg "" "EXCEPT" "FROM" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${arg_FROM})
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
  endif()
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp ${sources})
  target_compile_options(${name} PRIVATE ${flags_${kind}})
  target_precompile_headers(${name} REUSE_FROM headers_${kind})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  if(kind STREQUAL test)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endif()
endfunction()

# tandu_program(NAME libraries...)
function(tandu_program name)
  add_executable(${name} ${CMAKE_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
