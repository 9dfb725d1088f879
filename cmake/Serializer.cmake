# The wire-format library (the Serializer and the framework's gateway registry), its tests, the
# arena-inspect tool and the Serializer benchmark. Included from the top-level CMakeLists.txt.
find_package(BZip2 REQUIRED)
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(ZLIB REQUIRED)

arena_library(arena_serializer DIRS src/serializer
              PUBLIC_LIBS arena_core BZip2::BZip2 OpenSSL::Crypto ZLIB::ZLIB)

if(BUILD_TESTING)
  arena_test(arena_serializer_tests DIRS tests/serializer LIBS arena_serializer)
  if(TARGET arena_serializer_tests)
    target_compile_definitions(arena_serializer_tests PRIVATE
      ARENA_SERIALIZER_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures/serializer")
  endif()
endif()

arena_glob(ARENA_INSPECT_SRCS tools/inspect)
if(ARENA_INSPECT_SRCS)
  add_executable(arena-inspect ${ARENA_INSPECT_SRCS})
  target_link_libraries(arena-inspect PRIVATE arena_serializer arena_match_record)
  if(TARGET arena_serializer_tests)
    # The tool is tested as a process (exit status, one-line errors) by the serializer tests.
    add_dependencies(arena_serializer_tests arena-inspect)
    target_compile_definitions(arena_serializer_tests PRIVATE
      ARENA_INSPECT_PATH="$<TARGET_FILE:arena-inspect>")
  endif()
endif()

# bench/ is globbed into arena_bench, which links only the engine: it also needs the Serializer
# for bench/SerializerBench.cpp. arena_bench is defined after this file runs, hence the deferral.
function(_arena_serializer_link_bench)
  if(TARGET arena_bench)
    target_link_libraries(arena_bench PRIVATE arena_serializer)
  endif()
endfunction()
cmake_language(DEFER CALL _arena_serializer_link_bench)

# The move and replay commands of arena-inspect are tested in-process with the match's move record tests.
if(TARGET arena_match_tests)
  target_sources(arena_match_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/inspect/MoveCommand.cpp
                                           ${PROJECT_SOURCE_DIR}/tools/inspect/ReplayCommand.cpp
                                           ${PROJECT_SOURCE_DIR}/tools/inspect/CensusCommand.cpp
                                           ${PROJECT_SOURCE_DIR}/tools/inspect/CompareCommand.cpp)
  target_include_directories(arena_match_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/inspect)
  # The tool's own files are compiled as the tool compiles them, one by one.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tools/inspect/MoveCommand.cpp
                              ${PROJECT_SOURCE_DIR}/tools/inspect/ReplayCommand.cpp
                              ${PROJECT_SOURCE_DIR}/tools/inspect/CensusCommand.cpp
                              ${PROJECT_SOURCE_DIR}/tools/inspect/CompareCommand.cpp
                              TARGET_DIRECTORY arena_match_tests
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
