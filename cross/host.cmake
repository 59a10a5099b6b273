# The host's Qt-free Windows helpers and resources, with a program that checks them under wine.
enable_language(RC)
set(host_windows_dir ${PROJECT_SOURCE_DIR}/src/host/windows)
set(VANTOR_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/app_icon.ico)
set(VANTOR_MANIFEST_FILE ${host_windows_dir}/vantor.exe.manifest)
configure_file(${host_windows_dir}/vantor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/host/vantor.rc @ONLY)

add_library(vantor_host_windows STATIC ${host_windows_dir}/command_line_args.cpp
                                       ${host_windows_dir}/console.cpp
                                       ${host_windows_dir}/system_time_zone.cpp)
target_include_directories(vantor_host_windows PUBLIC ${host_windows_dir})
target_link_libraries(vantor_host_windows PUBLIC ole32 shell32)

add_executable(host_windows_check ${PROJECT_SOURCE_DIR}/tests/shell/windows/host_windows_check.cpp
                                  ${CMAKE_CURRENT_BINARY_DIR}/host/vantor.rc)
target_include_directories(host_windows_check PRIVATE ${host_windows_dir})
target_link_libraries(host_windows_check PRIVATE vantor_host_windows version)
