pkg_check_modules(HTTPLIB_BENCH_RECRAWL REQUIRED IMPORTED_TARGET cpp-httplib)
zephlon_add_bench(bench_recrawl SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_recrawl.cpp
                  LIBS zephlon_spider PkgConfig::HTTPLIB_BENCH_RECRAWL Qt6::Core)
