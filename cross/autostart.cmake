# The start-at-logon registry code and a program that checks it under wine.
add_executable(run_key_check ${PROJECT_SOURCE_DIR}/tests/utilities/windows/run_key_check.cpp
                             ${PROJECT_SOURCE_DIR}/src/app/utilities/windows_run_key.cpp)
target_include_directories(run_key_check PRIVATE ${PROJECT_SOURCE_DIR}/src/app)
target_compile_definitions(run_key_check PRIVATE UNICODE _UNICODE)
target_link_libraries(run_key_check PRIVATE advapi32)
