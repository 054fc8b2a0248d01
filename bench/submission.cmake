zephlon_add_bench(bench_submission SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_submission.cpp LIBS zephlon_submission)
