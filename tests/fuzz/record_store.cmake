zephlon_add_fuzzer(fuzz_table_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_table_load.cpp LIBS zephlon_record_store)
