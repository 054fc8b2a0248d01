# HTML tokenizer (platform/core, libxml2).
zephlon_add_fuzzer(fuzz_html_tokenizer SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_html_tokenizer.cpp
                   LIBS zephlon_platform_core)
