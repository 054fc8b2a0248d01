# robots.txt rules and address spelling of the crawl (Qt-free sources).
zephlon_add_fuzzer(fuzz_robots_txt SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_robots_txt.cpp
                   ${PROJECT_SOURCE_DIR}/src/spider/robots_txt.cpp ${PROJECT_SOURCE_DIR}/src/spider/spider_url.cpp)
target_include_directories(fuzz_robots_txt PRIVATE ${PROJECT_SOURCE_DIR}/src)
