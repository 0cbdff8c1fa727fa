# The contents of the reference board's firmware volume.

# The name of the driver's own firmware file.
set(VELK_DRIVER_FILE 6E1D5C0A-93B4-4F27-8A61-D27C40E5B9F3)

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
