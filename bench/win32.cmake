# The Win32 timing program of the schedule workloads, for the MinGW build
# (there is no Google Benchmark for MinGW here). Run it under Wine.
add_executable(schedule_timing ${CMAKE_CURRENT_LIST_DIR}/schedule_timing.cpp)
target_include_directories(schedule_timing PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(schedule_timing PRIVATE quelmaris_ui)
