zephlon_add_fuzzer(fuzz_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_script.cpp LIBS zephlon_generation)
