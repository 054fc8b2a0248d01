# INI reader and Base64 decoders (platform/core).
zephlon_add_fuzzer(fuzz_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_ini.cpp LIBS zephlon_platform_core)
