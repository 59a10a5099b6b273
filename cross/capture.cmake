# The engine, the capture plug-in and a driver that exercises them under wine. DLLs and the
# driver share one folder so the loader finds them.
set(engine_dir ${VANTOR_SOURCE_DIR}/src/engine)
set(plugin_dir ${VANTOR_SOURCE_DIR}/src/capture_plugin)

add_library(vantor_engine SHARED ${engine_dir}/src/engine.cpp)
target_include_directories(vantor_engine PUBLIC ${engine_dir}/include)
target_compile_definitions(vantor_engine PRIVATE VANTOR_ENGINE_BUILDING)

add_library(vantor_engine_client STATIC ${engine_dir}/client/standard_codec.cpp
                                        ${engine_dir}/client/channel.cpp)
target_link_libraries(vantor_engine_client PUBLIC vantor_engine)

add_library(orvex_plugin SHARED ${plugin_dir}/orvex_plugin.cpp ${plugin_dir}/canvas.cpp
                                ${plugin_dir}/capture_windows.cpp ${plugin_dir}/redaction.cpp
                                ${plugin_dir}/window_list_windows.cpp
                                ${plugin_dir}/session_state_windows.cpp)
target_include_directories(orvex_plugin PUBLIC ${plugin_dir}/include PRIVATE ${plugin_dir})
target_compile_definitions(orvex_plugin PRIVATE ORVEX_PLUGIN_BUILDING)
target_link_libraries(orvex_plugin PUBLIC vantor_engine
                                   PRIVATE vantor_engine_client gdiplus gdi32 user32 ole32 dwmapi)

add_executable(orvex_win_driver ${VANTOR_SOURCE_DIR}/tests/capture_plugin/win_driver.cpp)
target_include_directories(orvex_win_driver PRIVATE ${plugin_dir})
target_link_libraries(orvex_win_driver PRIVATE orvex_plugin vantor_engine_client gdiplus)

set_target_properties(vantor_engine orvex_plugin orvex_win_driver PROPERTIES
  PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
