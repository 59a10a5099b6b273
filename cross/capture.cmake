# A driver that exercises the engine and the capture plug-in's Windows backend under wine.
add_executable(orvex_win_driver ${PROJECT_SOURCE_DIR}/tests/capture_plugin/win_driver.cpp)
target_include_directories(orvex_win_driver PRIVATE ${PROJECT_SOURCE_DIR}/src/capture_plugin)
target_link_libraries(orvex_win_driver PRIVATE orvex_plugin vantor_engine_client gdiplus)
