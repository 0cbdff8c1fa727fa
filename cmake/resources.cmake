# Compiles strings, pictures, fonts and forms into VELK_GENERATED_DIR.
#
#   velk_resource_headers   the generated headers, which C++ targets wait for
#   velk_resources          everything; VELK_RESOURCE_OUTPUTS lists it for a DEPENDS

set(VELK_RESOURCE_DIR ${VELK_GENERATED_DIR}/resources)
file(GLOB_RECURSE resource_compiler CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/resource_compiler/*.py)
file(GLOB driver_strings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/strings/*.yaml)
file(GLOB board_strings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/strings/*.yaml)
file(GLOB board_forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/forms/*.yaml)
file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/pictures/*)

# Runs one command of the resource compiler. OUTPUTS are relative to the folder OUT.
function(velk_compile_resource command)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" OUT "SOURCES;OUTPUTS;DEPENDS")
  list(TRANSFORM arg_OUTPUTS PREPEND ${arg_OUT}/)
  add_custom_command(
    OUTPUT ${arg_OUTPUTS}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=tools ${VELK_PYTHON} -m resource_compiler ${command} ${arg_OUT}
            ${arg_SOURCES}
    DEPENDS ${resource_compiler} ${arg_DEPENDS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Compiling resources: ${command}"
    VERBATIM)
  set(VELK_RESOURCE_OUTPUTS ${VELK_RESOURCE_OUTPUTS} ${arg_OUTPUTS} PARENT_SCOPE)
endfunction()

velk_compile_resource(strings OUT ${VELK_RESOURCE_DIR} SOURCES resources/strings DEPENDS ${driver_strings}
  OUTPUTS string_ids.h strings.hii)
velk_compile_resource(builtin-font OUT ${VELK_RESOURCE_DIR} SOURCES resources/strings DEPENDS ${driver_strings}
  OUTPUTS builtin_font.h)

set(manifest resources/pictures/pictures.yaml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
file(STRINGS ${manifest} picture_files REGEX "^[^#]*file: [0-9A-F-]+")
list(TRANSFORM picture_files REPLACE ".*file: ([0-9A-F-]+).*" "files/\\1.raw")
velk_compile_resource(pictures OUT ${VELK_RESOURCE_DIR} SOURCES ${manifest} DEPENDS ${pictures}
  OUTPUTS picture_ids.h files/CC5840D2-D8EA-459E-BAF4-349AC710EBBE.raw ${picture_files})

velk_compile_resource(board OUT ${VELK_RESOURCE_DIR}
  SOURCES board/forms/setup.yaml board/strings src/boot/board_setup.h src/boot/board_fields.h
  DEPENDS ${board_forms} ${board_strings} ${PROJECT_SOURCE_DIR}/src/boot/board_setup.h
    ${PROJECT_SOURCE_DIR}/src/boot/board_fields.h
  OUTPUTS board_ids.h board_stores.h board_forms.hii standard_defaults.bin manufacturing_defaults.bin)
velk_embed(board board_forms ${VELK_RESOURCE_DIR}/board_forms.hii)
velk_embed(board standard_defaults ${VELK_RESOURCE_DIR}/standard_defaults.bin)
velk_embed(board manufacturing_defaults ${VELK_RESOURCE_DIR}/manufacturing_defaults.bin)

foreach(sample sample_card basic_port extended_port sample_health)
  set(source board/samples/${sample}.yaml)
  velk_compile_resource(forms OUT ${VELK_RESOURCE_DIR} SOURCES ${source} DEPENDS ${source} OUTPUTS ${sample}.hii)
  velk_embed(board ${sample} ${VELK_RESOURCE_DIR}/${sample}.hii)
endforeach()

add_custom_target(velk_resource_headers DEPENDS ${VELK_RESOURCE_OUTPUTS})

velk_compile_resource(fonts OUT ${VELK_RESOURCE_DIR} SOURCES resources/strings board/strings
  DEPENDS ${driver_strings} ${board_strings}
  OUTPUTS files/10131007-9EDD-469F-A07A-6D875C1FF85F.raw files/5C617E2E-B148-41C2-A6BA-886BC6A09420.raw
          files/F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1.raw)

velk_glob(sources tools/setup_data_compiler/*.cpp)
velk_host_executable(setup_data_compiler SOURCES ${sources} LINK engine)
add_custom_command(OUTPUT ${VELK_RESOURCE_DIR}/setup_data.bin
  COMMAND setup_data_compiler ${VELK_RESOURCE_DIR}/board_forms.hii ${VELK_RESOURCE_DIR}/setup_data.bin
  DEPENDS setup_data_compiler ${VELK_RESOURCE_DIR}/board_forms.hii
  COMMENT "Compiling resources: setup data"
  VERBATIM)
list(APPEND VELK_RESOURCE_OUTPUTS ${VELK_RESOURCE_DIR}/setup_data.bin)

file(GLOB_RECURSE fixtures CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} tests/*.yaml)
list(FILTER fixtures INCLUDE REGEX "/fixtures/")
foreach(fixture ${fixtures})
  cmake_path(GET fixture STEM name)
  velk_compile_resource(forms OUT ${VELK_GENERATED_DIR}/fixtures SOURCES ${fixture} DEPENDS ${fixture}
    OUTPUTS ${name}.hii)
endforeach()

add_custom_target(velk_resources DEPENDS ${VELK_RESOURCE_OUTPUTS})
add_dependencies(velk_resources velk_resource_headers)
