# The local server: its library (gateway, storage, static pages), the arena-server executable and
# its tests. It links the wire format and the content validator, never the game nor the engine.
find_package(PkgConfig REQUIRED)
# Debian builds cpp-httplib as a shared library: its compile definitions (TLS, zlib, brotli
# support) change the class layouts, so they must come from its pkg-config file.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
# SHA-256 of the device tokens (server/storage/Secrets.cpp).
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)

arena_glob(ARENA_SERVER_SRCS server)
list(FILTER ARENA_SERVER_SRCS EXCLUDE REGEX "/server/main/")
add_library(arena_server STATIC ${ARENA_SERVER_SRCS})
target_include_directories(arena_server PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(arena_server PUBLIC arena_core arena_serializer arena_framework_wire arena_content arena_socket_wire arena_asio
                      PkgConfig::HTTPLIB SQLite::SQLite3 OpenSSL::Crypto PkgConfig::NETTLE
                      Threads::Threads)

arena_glob(ARENA_SERVER_MAIN_SRCS server/main)
add_executable(arena-server ${ARENA_SERVER_MAIN_SRCS})
target_link_libraries(arena-server PRIVATE arena_server)
# Without --content it serves the content of the source tree it was built from (when nothing
# nearer is found), as the client does.
target_compile_definitions(arena-server PRIVATE ARENA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

if(BUILD_TESTING)
  # The fixture's client speaks HTTP through cpp-httplib and the socket tests' client is asio's.
  arena_test(arena_server_tests DIRS tests/server LIBS arena_server PCH <httplib.h> <asio.hpp>)
  if(TARGET arena_server_tests)
    target_compile_definitions(arena_server_tests PRIVATE
      ARENA_SERVER_FIXTURES="${PROJECT_SOURCE_DIR}/tests/server/fixtures"
      ARENA_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
    # The command-line contract of the executable, run as a process.
    add_test(NAME arena_server_cli_help COMMAND arena-server --help)
    set_tests_properties(arena_server_cli_help PROPERTIES
      PASS_REGULAR_EXPRESSION "--address.*--port.*--db.*--content.*--static")
    add_test(NAME arena_server_refuses_a_foreign_database
             COMMAND ${CMAKE_COMMAND} -DSERVER=$<TARGET_FILE:arena-server>
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/refused-database
                     -P ${PROJECT_SOURCE_DIR}/tests/server/RefusedDatabase.cmake)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME arena_server_finds_the_shipped_content
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/server/shipped-content.py
                     $<TARGET_FILE:arena-server> ${PROJECT_SOURCE_DIR})
    set_tests_properties(arena_server_finds_the_shipped_content PROPERTIES TIMEOUT 120)
  endif()
endif()

# The client's gateway tests run against the real local server on loopback.
if(TARGET arena_game_tests)
  target_link_libraries(arena_game_tests PRIVATE arena_server)
  # The social end-to-end test runs the server as a process; one file carries its path.
  add_dependencies(arena_game_tests arena-server)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/social/SocialEndToEndTest.cpp
    TARGET_DIRECTORY arena_game_tests
    PROPERTIES COMPILE_DEFINITIONS ARENA_SERVER_PATH="$<TARGET_FILE:arena-server>")
endif()
# The socket client's tests talk to the local socket servers on loopback.
if(TARGET arena_platform_tests)
  target_link_libraries(arena_platform_tests PRIVATE arena_server)
  target_compile_definitions(arena_platform_tests PRIVATE
    ARENA_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endif()
