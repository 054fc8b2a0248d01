pkg_check_modules(HTTPLIB_BENCH_SPIDER REQUIRED IMPORTED_TARGET cpp-httplib)
zephlon_add_bench(bench_spider SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_spider.cpp
                  LIBS zephlon_spider PkgConfig::HTTPLIB_BENCH_SPIDER Qt6::Core)
