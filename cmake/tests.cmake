# Host tests, fuzzers, benchmarks and the applications of the machine tests, all found by folder and file name.

enable_testing()
include(GoogleTest)

set(googletest /usr/src/googletest)
velk_static_library(googletest ${googletest}/googletest/src/gtest-all.cc ${googletest}/googlemock/src/gmock-all.cc)
velk_static_library(googletest_main ${googletest}/googlemock/src/gmock_main.cc)
target_include_directories(googletest SYSTEM PUBLIC ${googletest}/googletest/include ${googletest}/googlemock/include)
target_include_directories(googletest PRIVATE ${googletest}/googletest ${googletest}/googlemock)
target_link_libraries(googletest PUBLIC velk_host)
target_link_libraries(googletest_main PUBLIC googletest)
set_target_properties(googletest googletest_main PROPERTIES EXPORT_COMPILE_COMMANDS OFF)

# velk_test_library(<name> <library>...): the code in tests/<name> that is not itself a test.
function(velk_test_library name)
  velk_glob(sources tests/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$|/each_(test|program)/")
  velk_static_library(${name} ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE ${VELK_HOST_OPTIMISATION})
  add_dependencies(${name} generated_headers)
endfunction()

velk_test_library(simulator platform googletest bearssl)
velk_test_library(support simulator png)
set_source_files_properties(tests/support/files.cpp PROPERTIES
  COMPILE_DEFINITIONS "VELK_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";VELK_BUILD_DIR=\"${PROJECT_BINARY_DIR}\"")

set(whole_system driver board)
set(seconds_per_test 120)
add_custom_target(host_tests)

# velk_host_tests(<folder> <pattern> <library>...): tests/gui/widgets is the binary gui_widgets_test, whose tests
# ctest knows as gui_widgets.Suite.Name. Test code is not optimised, because compiling it takes longer than running it.
function(velk_host_tests folder pattern)
  velk_glob(sources tests/${folder}/${pattern})
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  if(NOT folder MATCHES "^(uefi|base|platform|graphics|simulator)$")
    list(APPEND sources "${PROJECT_SOURCE_DIR}/tests/support/each_test/fresh_engine.cpp")
  endif()
  if(NOT folder MATCHES "^(uefi|base|platform|graphics|simulator|engine)$")
    list(APPEND sources "${PROJECT_SOURCE_DIR}/tests/support/each_test/fresh_text_state.cpp")
  endif()
  velk_host_executable(${name}_test SOURCES ${sources} LINK ${ARGN} support googletest_main OPTIMISATION -O0)
  if(NOT folder MATCHES "^(uefi|base|platform|simulator)$")
    add_dependencies(${name}_test resources)
  endif()
  add_dependencies(host_tests ${name}_test)
  gtest_discover_tests(${name}_test TEST_PREFIX ${name}. NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${seconds_per_test} PROPERTIES TIMEOUT ${seconds_per_test})
endfunction()

foreach(folder layer IN ZIP_LISTS VELK_LAYER_FOLDERS VELK_LAYERS)
  if(folder MATCHES "^(gui/frontend|update|driver)$")
    set(layer ${whole_system})
  elseif(folder STREQUAL "gui/widgets")
    list(APPEND layer board)  # For its pictures.
  endif()
  velk_host_tests(${folder} *.cpp ${layer})
endforeach()
velk_host_tests(board *.cpp ${whole_system})
velk_host_tests(simulator *_test.cpp)

set(program_engine "${PROJECT_SOURCE_DIR}/tests/support/each_program/program_engine.cpp")

# velk_programs(<umbrella target> <pattern>): one program for each file; their names are left in `programs`.
function(velk_programs umbrella pattern)
  add_custom_target(${umbrella})
  velk_glob(sources ${pattern})
  foreach(source ${sources})
    cmake_path(GET source STEM name)
    velk_host_executable(${name} SOURCES "${source}" ${program_engine} LINK ${whole_system} support)
    add_dependencies(${name} resources)
    add_dependencies(${umbrella} ${name})
    list(APPEND names ${name})
  endforeach()
  set(programs ${names} PARENT_SCOPE)
endfunction()

velk_programs(benchmarks tests/bench/*_bench.cpp)

if(VELK_SANITIZE)
  velk_programs(fuzzers tests/fuzz/*_fuzzer.cpp)
  foreach(fuzzer ${programs})
    target_compile_options(${fuzzer} PRIVATE ${VELK_FUZZER_COVERAGE})
    # Debian builds libFuzzer against libstdc++.
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer -l:libstdc++.so.6)
  endforeach()

  set(seed_maker "${PROJECT_SOURCE_DIR}/tests/fuzz/make_image_seeds.py")
  add_custom_command(OUTPUT seeds/png/0.png COMMAND ${VELK_PYTHON} "${seed_maker}" seeds DEPENDS "${seed_maker}")
  add_custom_target(image_seeds DEPENDS seeds/png/0.png)
  foreach(format bmp jpeg png)
    add_dependencies(${format}_fuzzer image_seeds)
  endforeach()
endif()

# tests/machine/apps/NAME/ becomes NAME.efi, a UEFI application that may use any layer, the board and its volume.
add_custom_target(machine_apps)
file(GLOB folders CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" tests/machine/apps/*)
foreach(folder ${folders})
  cmake_path(GET folder FILENAME name)
  velk_glob(sources ${folder}/*.cpp)
  if(sources)
    velk_image(${name} APPLICATION SOURCES ${sources} LINK ${whole_system} firmware_volume)
    target_include_directories(${name}_main PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    add_dependencies(machine_apps ${name}_efi)
  endif()
endforeach()
