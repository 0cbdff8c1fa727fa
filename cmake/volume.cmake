# The contents of the reference board's firmware volume.

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS board/driver_file.h)
file(READ board/driver_file.h text)
string(REGEX REPLACE ".*kDriverFile = \"([0-9A-F-]+)\".*" "\\1" VELK_DRIVER_FILE "${text}")

# velk_volume_section(<file GUID> RAW|PE32 <path>)
# velk_volume_section(<file GUID> FREEFORM <path> <sub-type GUID>)
# Appends a section to a firmware file; the first one creates the file. <path> is absolute, and may be generated.
function(velk_volume_section file type path)
  string(TOLOWER ${type} type)
  string(JOIN ":" section ${file} ${type} ${ARGN} "${path}")
  set_property(GLOBAL APPEND PROPERTY VELK_VOLUME_SECTIONS "${section}")
endfunction()

# velk_pack(volume|file <output> <section>...)
function(velk_pack kind output)
  list(TRANSFORM ARGN REPLACE "^[^/]+(/.*)$" "\\1" OUTPUT_VARIABLE inputs)
  add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/${output}"
    COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/pack_volume.py" ${kind} "${PROJECT_BINARY_DIR}/${output}" ${ARGN}
    DEPENDS "${VELK_TOOLS_DIR}/pack_volume.py" ${inputs}
    COMMENT "Packing ${output}" VERBATIM)
endfunction()

# velk_test_resources(<file>...): generated files that host tests, fuzzers and benchmarks read.
add_custom_target(resources)
function(velk_test_resources)
  target_sources(resources PRIVATE ${ARGN})
endfunction()
