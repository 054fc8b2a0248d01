zephlon_add_bench(bench_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_script.cpp LIBS zephlon_generation)
target_compile_definitions(bench_script PRIVATE ZEPHLON_BENCH_DIR="${CMAKE_CURRENT_LIST_DIR}")
