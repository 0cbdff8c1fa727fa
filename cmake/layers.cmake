# One pair of libraries for each layer of src/layers.txt (gui/widgets is `gui_widgets`) and one for the board.
# Each links the layer before it.

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS src/layers.txt)
# A line names a layer's folder, and may go on to order the layer's sub-folders.
file(STRINGS src/layers.txt layer_lines)
set(VELK_LAYER_FOLDERS)
foreach(line ${layer_lines})
  string(REGEX REPLACE " .*" "" folder "${line}")
  list(APPEND VELK_LAYER_FOLDERS ${folder})
endforeach()

# The firmware's stack is small, and no guard page stands below it.
set(largest_stack_frame 16384)

# velk_product_pair(<name> <folder>): image_main.cpp is the entry of an image and belongs to no library.
function(velk_product_pair name folder)
  velk_glob(sources ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/image_main\\.cpp$")
  velk_library_pair(${name} ${sources})
  target_compile_options(${name}_pe PRIVATE -Wframe-larger-than=${largest_stack_frame})
  foreach(target ${name} ${name}_pe)
    target_link_libraries(${target} PUBLIC velk_own_code)
    add_dependencies(${target} generated_headers)
  endforeach()
endfunction()

set(below ${VELK_THIRD_PARTY})
foreach(folder ${VELK_LAYER_FOLDERS})
  string(REPLACE "/" "_" layer ${folder})
  velk_product_pair(${layer} src/${folder})
  velk_link_pair(${layer} ${below})
  set(below ${layer})
  list(APPEND VELK_LAYERS ${layer})
endforeach()

velk_product_pair(board board)
velk_link_pair(board graphics)

# The password with which the update locks console input while it writes the firmware.
set(VELK_INPUT_LOCK_PASSWORD "VelkFlashIn" CACHE STRING "Password of the update's console input lock (11 characters)")
set_source_files_properties(src/update/flash_update.cpp PROPERTIES
  COMPILE_DEFINITIONS "VELK_INPUT_LOCK_PASSWORD=\"${VELK_INPUT_LOCK_PASSWORD}\"")

velk_optimise_for_speed(graphics)

# The code that parses outside bytes carries coverage counters, so the fuzzers need no build of their own.
foreach(layer base platform engine textui boot update board)
  target_compile_options(${layer} PRIVATE ${VELK_FUZZER_COVERAGE})
endforeach()
velk_glob(decoders src/graphics/decoders/*.cpp)
set_source_files_properties(${decoders} PROPERTIES
  COMPILE_OPTIONS "$<$<STREQUAL:$<TARGET_PROPERTY:NAME>,graphics>:${VELK_FUZZER_COVERAGE}>")

# velk_generated_headers(<file>...): outputs of custom commands under VELK_GENERATED_DIR that any layer may include.
# They are made before the first layer is compiled, so a tool that links a layer cannot make them.
add_custom_target(generated_headers)
function(velk_generated_headers)
  target_sources(generated_headers PRIVATE ${ARGN})
endfunction()

# velk_embed(<pair> <snake_name> <file>): compiles a file into a layer or the board. "embedded/<snake_name>.h"
# declares `std::span<const std::byte> velk::embedded::<SnakeName>()`.
function(velk_embed pair name file)
  velk_embedded_source(source ${name} "${file}")
  add_custom_target(embedded_${name} DEPENDS "${source}")
  foreach(target ${pair} ${pair}_pe)
    target_sources(${target} PRIVATE "${source}")
    add_dependencies(${target} embedded_${name})
  endforeach()
endfunction()

# velk_embedded_source(<variable> <snake_name> <file>): the source behind velk_embed, for use in a single image.
function(velk_embedded_source variable name file)
  set(stem "${VELK_GENERATED_DIR}/embedded/${name}")
  set(tool "${VELK_TOOLS_DIR}/embed.py")
  add_custom_command(OUTPUT "${stem}.h" COMMAND ${VELK_PYTHON} "${tool}" header "${stem}.h" DEPENDS "${tool}" VERBATIM)
  velk_generated_headers("${stem}.h")
  add_custom_command(OUTPUT "${stem}.cpp" COMMAND ${VELK_PYTHON} "${tool}" source "${stem}.cpp" "${file}"
    DEPENDS "${tool}" "${file}" VERBATIM)
  set(${variable} "${stem}.cpp" PARENT_SCOPE)
endfunction()

# velk_host_executable(<name> SOURCES <file>... LINK <library>...): a tool, test, fuzzer or benchmark.
function(velk_host_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OPTIMISATION" "SOURCES;LINK")
  if(NOT arg_OPTIMISATION)
    set(arg_OPTIMISATION ${VELK_HOST_OPTIMISATION})
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE velk_host velk_own_code ${arg_LINK})
  target_compile_options(${name} PRIVATE ${arg_OPTIMISATION})
  add_dependencies(${name} generated_headers)
endfunction()
