# Sources are collected per folder so that adding a file never needs a CMake edit.
# A folder named with a trailing "/." takes only its own files, not its subfolders'.
function(arena_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    if(dir MATCHES "/\\.$")
      string(REGEX REPLACE "/\\.$" "" flat "${dir}")
      file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${flat}/*.cpp")
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    endif()
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A library that may still be empty while its folders are being filled.
function(arena_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC_LIBS" ${ARGN})
  arena_glob(srcs ${ARG_DIRS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

# One test executable per layer; each test is registered with CTest by name. PCH names further
# heavy headers that most of the executable's files read (its support headers' libraries).
function(arena_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PCH" ${ARGN})
  arena_glob(srcs ${ARG_DIRS})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} arena_test_support GTest::gtest GTest::gmock)
  if(ARENA_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <cstdint> <functional> <map>
                              <memory> <optional> <string> <string_view> <vector> ${ARG_PCH})
  endif()
  if(ARENA_UNITY_TESTS)
    # A file with compile definitions of its own is compiled alone (CMake's rule).
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                          UNITY_BUILD_BATCH_SIZE ${ARENA_UNITY_BATCH_SIZE})
    # g++ warns about a test class whose fixture sits in an unnamed namespace unless the two
    # are in the main file; in a batch every test file is an included one.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(ARENA_SANITIZE)
    # The sanitizer build optimises the libraries (-O1) for the speed of what the tests run; the
    # test files are thin callers of them and compile some 40% faster unoptimised. The
    # precompiled header is built with the executable's own flags, so it follows.
    target_compile_options(${name} PRIVATE -O0)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ARENA_TEST=1")
endfunction()
