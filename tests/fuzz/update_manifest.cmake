# The update server's list of files (ftp/update_manifest.cpp is standard C++ on libsodium).
zephlon_add_fuzzer(fuzz_update_manifest SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_update_manifest.cpp
                   ${PROJECT_SOURCE_DIR}/src/ftp/update_manifest.cpp LIBS PkgConfig::SODIUM)
target_include_directories(fuzz_update_manifest PRIVATE ${PROJECT_SOURCE_DIR}/src)
