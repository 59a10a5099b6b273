# The Windows build: its libraries come from cache folders outside the tree (scripts/deps-windows.sh
# fills them): Qt 6.4.2 built for mingw-w64, and SQLite and SQLiteCpp from Debian's source
# packages, built here as static libraries. Programs and DLLs share bin/, as installed.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# DLLs carry their own names (orvex_plugin.dll), as Windows programs expect.
set(CMAKE_SHARED_LIBRARY_PREFIX "")

function(vantor_cache_path variable env_name default doc)
  if(DEFINED ENV{${env_name}} AND NOT "$ENV{${env_name}}" STREQUAL "")
    set(default "$ENV{${env_name}}")
  endif()
  set(${variable} "${default}" CACHE PATH "${doc}")
endfunction()

vantor_cache_path(VANTOR_QT_MINGW VANTOR_QT_MINGW "$ENV{HOME}/.cache/vantor/qt-6.4.2-mingw64"
                  "Qt 6.4.2 built for mingw-w64")
vantor_cache_path(VANTOR_WIN_SOURCES VANTOR_WIN_SOURCES "$ENV{HOME}/.cache/vantor/sources"
                  "Debian's SQLite and SQLiteCpp sources for the Windows build")

if(NOT EXISTS ${VANTOR_QT_MINGW}/lib/cmake/Qt6/Qt6Config.cmake)
  message(FATAL_ERROR "No Qt for mingw-w64 in ${VANTOR_QT_MINGW}. scripts/deps-windows.sh unpacks "
                      "the ready archive there; scripts/build-qt-mingw.sh builds it.")
endif()
foreach(file sqlite3/sqlite3.c sqlitecpp/src/Database.cpp)
  if(NOT EXISTS ${VANTOR_WIN_SOURCES}/${file})
    message(FATAL_ERROR "${VANTOR_WIN_SOURCES}/${file} is missing: scripts/deps-windows.sh fetches "
                        "Debian's SQLite and SQLiteCpp sources.")
  endif()
endforeach()

# Qt's Windows libraries, with the host's moc, rcc and uic (same version, from qt6-base-dev-tools).
list(APPEND CMAKE_FIND_ROOT_PATH ${VANTOR_QT_MINGW})
list(APPEND CMAKE_PREFIX_PATH ${VANTOR_QT_MINGW})
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine (moc, rcc, uic)")
endif()

# SQLite with the options Debian builds it with, as far as they change behaviour.
set(sqlite_dir ${VANTOR_WIN_SOURCES}/sqlite3)
add_library(vantor_sqlite3 STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(vantor_sqlite3 SYSTEM PUBLIC ${sqlite_dir})
target_compile_definitions(vantor_sqlite3 PRIVATE
  SQLITE_SECURE_DELETE SQLITE_ENABLE_COLUMN_METADATA SQLITE_THREADSAFE=1 SQLITE_USE_URI=1
  SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_SCHEMA_RETRY=25 SQLITE_MAX_VARIABLE_NUMBER=250000
  SQLITE_ENABLE_JSON1 SQLITE_OMIT_LOAD_EXTENSION)
# Not our code: its warnings are upstream's business. -O2 as Debian builds it (-O3 only costs
# build time on this large file).
target_compile_options(vantor_sqlite3 PRIVATE -w -O2)
set_target_properties(vantor_sqlite3 PROPERTIES C_VISIBILITY_PRESET hidden)
add_library(SQLite::SQLite3 ALIAS vantor_sqlite3)

set(sqlitecpp_dir ${VANTOR_WIN_SOURCES}/sqlitecpp)
file(GLOB sqlitecpp_sources ${sqlitecpp_dir}/src/*.cpp)
add_library(SQLiteCpp STATIC ${sqlitecpp_sources})
target_include_directories(SQLiteCpp SYSTEM PUBLIC ${sqlitecpp_dir}/include)
target_compile_definitions(SQLiteCpp PUBLIC SQLITE_ENABLE_COLUMN_METADATA SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(SQLiteCpp PRIVATE -w)
target_link_libraries(SQLiteCpp PUBLIC SQLite::SQLite3)
