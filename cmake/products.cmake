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

# The key pair that signs update images is made once in the build folder and never shipped: the board embeds only
# the public point, and tests sign with the private key.
set(VELK_UPDATE_KEYS "${PROJECT_BINARY_DIR}/keys")
add_custom_command(OUTPUT "${VELK_UPDATE_KEYS}/update_key.pub" BYPRODUCTS "${VELK_UPDATE_KEYS}/update_key.pem"
  COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/capsule.py" keys "${VELK_UPDATE_KEYS}"
  COMMENT "Making the key pair of update images" VERBATIM)
velk_embed(board update_public_key "${VELK_UPDATE_KEYS}/update_key.pub")

velk_hii_resource(VelkSetup "${VELK_RESOURCE_DIR}/strings.hii")
# A board's volume must have room for the driver.
velk_image(VelkSetup DRIVER SOURCES src/driver/image_main.cpp LINK driver LARGEST_KIB 1536)
velk_volume_section(${VELK_DRIVER_FILE} PE32 "${PROJECT_BINARY_DIR}/VelkSetup.efi")

get_property(sections GLOBAL PROPERTY VELK_VOLUME_SECTIONS)
velk_pack(volume Volume.fv ${sections})

set(driver_sections ${sections})
list(FILTER driver_sections INCLUDE REGEX "^${VELK_DRIVER_FILE}:")
velk_pack(file VelkSetup.ffs ${driver_sections})

# The simulator runs host code in place of images, so its volume goes without them.
list(FILTER sections EXCLUDE REGEX ":pe32:")
velk_pack(volume Simulator.fv ${sections})
velk_test_resources("${PROJECT_BINARY_DIR}/Simulator.fv")

velk_embedded_source(source firmware_volume "${PROJECT_BINARY_DIR}/Volume.fv")
velk_static_library(firmware_volume_pe "${source}")
target_link_libraries(firmware_volume_pe PRIVATE velk_pe velk_own_code)
add_dependencies(firmware_volume_pe generated_headers)
velk_image(Board APPLICATION SOURCES board/image_main.cpp LINK board firmware_volume)

# The board's flash driver as the file that each of its firmware images carries.
velk_image(FlashDriver DRIVER SOURCES board/flash/image_main.cpp LINK board)

# Signed images of the board, and the broken ones that an update must refuse, for the tests.
set(capsules "")
foreach(kind good header driver payload cut foreign other-key other-model)
  set(capsule "${PROJECT_BINARY_DIR}/capsules/${kind}.cap")
  set(damage "")
  if(NOT kind STREQUAL good)
    set(damage --damage ${kind})
  endif()
  add_custom_command(OUTPUT "${capsule}"
    COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/capsule.py" build "${VELK_UPDATE_KEYS}/update_key.pem"
            "${PROJECT_BINARY_DIR}/FlashDriver.efi" "${capsule}" ${damage}
    DEPENDS "${VELK_TOOLS_DIR}/capsule.py" "${VELK_TOOLS_DIR}/pack_volume.py" "${VELK_UPDATE_KEYS}/update_key.pub"
            "${PROJECT_BINARY_DIR}/FlashDriver.efi"
    VERBATIM)
  list(APPEND capsules "${capsule}")
endforeach()
# About 16 MiB in all, the size of the board's flash part, for the benchmark of the check.
set(capsule "${PROJECT_BINARY_DIR}/capsules/large.cap")
add_custom_command(OUTPUT "${capsule}"
  COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/capsule.py" build "${VELK_UPDATE_KEYS}/update_key.pem"
          "${PROJECT_BINARY_DIR}/FlashDriver.efi" "${capsule}" --payload 16711680
  DEPENDS "${VELK_TOOLS_DIR}/capsule.py" "${VELK_TOOLS_DIR}/pack_volume.py" "${VELK_UPDATE_KEYS}/update_key.pub"
          "${PROJECT_BINARY_DIR}/FlashDriver.efi"
  VERBATIM)
list(APPEND capsules "${capsule}")
# For the host tests: the simulator runs its program of this number in place of the flash driver.
set(capsule "${PROJECT_BINARY_DIR}/capsules/simulated.cap")
add_custom_command(OUTPUT "${capsule}"
  COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/capsule.py" build "${VELK_UPDATE_KEYS}/update_key.pem"
          "${PROJECT_BINARY_DIR}/FlashDriver.efi" "${capsule}" --simulated 15
  DEPENDS "${VELK_TOOLS_DIR}/capsule.py" "${VELK_TOOLS_DIR}/pack_volume.py" "${VELK_UPDATE_KEYS}/update_key.pub"
  VERBATIM)
list(APPEND capsules "${capsule}")
add_custom_target(capsules DEPENDS ${capsules})
velk_test_resources(${capsules})

velk_hii_resource(BoxTour "${VELK_RESOURCE_DIR}/strings.hii")
velk_image(BoxTour APPLICATION SOURCES board/samples/box_tour/image_main.cpp LINK board)

add_custom_target(images ALL DEPENDS "${PROJECT_BINARY_DIR}/VelkSetup.ffs" "${PROJECT_BINARY_DIR}/Board.efi")
add_dependencies(images BoxTour_efi capsules)

# This application of the machine tests shows the driver's strings.
velk_hii_resource(text_boxes "${VELK_RESOURCE_DIR}/strings.hii")
