# What we ship: the driver, its firmware file, and the reference board that carries the volume.

add_dependencies(generated_headers velk_resource_headers)
add_dependencies(resources velk_resources)
foreach(output ${VELK_RESOURCE_OUTPUTS})
  if(output MATCHES "/files/([0-9A-F-]+)\\.raw$")
    velk_volume_section(${CMAKE_MATCH_1} RAW "${output}")
  elseif(output MATCHES "/resources/setup_data\\.bin$")
    velk_volume_section(${VELK_DRIVER_FILE} FREEFORM "${output}" FE612B72-203C-47B1-8560-A66D946EB371)
  endif()
endforeach()

get_property(sections GLOBAL PROPERTY VELK_VOLUME_SECTIONS)

# The simulator runs host code in place of images, so its volume goes without them.
list(FILTER sections EXCLUDE REGEX ":pe32:")
velk_pack(volume Simulator.fv ${sections})
velk_test_resources("${PROJECT_BINARY_DIR}/Simulator.fv")

add_custom_target(images ALL DEPENDS driver_pe board_pe runtime_pe musl_pe)
