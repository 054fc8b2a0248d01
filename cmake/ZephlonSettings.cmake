# Shared compile settings for every Zephlon target.
add_library(zephlon_settings INTERFACE)
target_compile_features(zephlon_settings INTERFACE cxx_std_20)
target_compile_definitions(zephlon_settings INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(zephlon_settings INTERFACE -Wall -Wextra -Wno-unused-parameter)
endif()

# Adds one GoogleTest executable for a subsystem. Usage:
#   zephlon_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [QAPP])
# QAPP gives the executable a main that creates a QApplication (for window tests).
function(zephlon_add_test)
  cmake_parse_arguments(T "QAPP" "NAME" "SOURCES;LIBS" ${ARGN})
  if(T_QAPP)
    add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/qapp_main.cpp)
    target_link_libraries(${T_NAME} PRIVATE zephlon_settings ${T_LIBS} Qt6::Widgets GTest::gtest GTest::gmock)
  else()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE zephlon_settings ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE ZEPHLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             ZEPHLON_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${T_NAME}
    # One variable only: a list here would be split into separate properties.
    # Window tests find the installation data through their main (qapp_main.cpp).
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A static library from the sources of one folder (globbed), usable while the
# folder is still empty.
function(zephlon_folder_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC zephlon_settings)
endfunction()
