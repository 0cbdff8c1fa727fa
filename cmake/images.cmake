# Linking of PE32+ images.

# velk_hii_resource(<image name> <file>): a package list that LoadImage installs on the image's handle.
# To be called before the image is added.
function(velk_hii_resource image file)
  set(stem "${PROJECT_BINARY_DIR}/${image}_hii")
  file(CONFIGURE OUTPUT "${stem}.rc" CONTENT "1 HII \"${file}\"\n")
  add_custom_command(OUTPUT "${stem}.res"
    COMMAND "${VELK_LLVM_RC}" /no-preprocess /FO "${stem}.res" -- "${stem}.rc"
    DEPENDS "${stem}.rc" "${file}" VERBATIM)
  set_property(GLOBAL PROPERTY VELK_RESOURCE_OF_${image} "${stem}.res")
endfunction()

# The archives of `library` and of all that it links.
function(velk_collect_archives variable library)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL STATIC_LIBRARY AND NOT library IN_LIST ${variable})
    list(APPEND ${variable} ${library})
    get_target_property(linked ${library} LINK_LIBRARIES)
    foreach(other ${linked})
      velk_collect_archives(${variable} ${other})
    endforeach()
  endif()
  set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()

# velk_image(<name> DRIVER|APPLICATION SOURCES <file>... LINK <pair>... [LARGEST_KIB <size>]): links <name>.efi in the
# build folder, with a .map and the line tables in a .pdb beside it, and fails when the image is larger than the size
# given. The target is <name>_efi. One of the sources defines velk::ImageMain.
function(velk_image name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LARGEST_KIB" "SOURCES;LINK")
  set(subsystem_of_DRIVER efi_boot_service_driver)
  set(subsystem_of_APPLICATION efi_application)
  set(stem "${PROJECT_BINARY_DIR}/${name}")
  set(image "${stem}.efi")

  list(TRANSFORM arg_LINK APPEND _pe)
  velk_static_library(${name}_main ${arg_SOURCES})
  target_link_libraries(${name}_main PRIVATE velk_pe velk_own_code ${arg_LINK} runtime_pe musl_pe)
  target_compile_options(${name}_main PRIVATE ${VELK_PE_OPTIMISATION})
  add_dependencies(${name}_main generated_headers)

  set(libraries "")
  velk_collect_archives(libraries ${name}_main)
  list(TRANSFORM libraries REPLACE "^.+$" "$<TARGET_FILE:\\0>" OUTPUT_VARIABLE archives)
  get_property(resource GLOBAL PROPERTY VELK_RESOURCE_OF_${name})

  add_custom_command(OUTPUT "${image}" BYPRODUCTS "${stem}.map" "${stem}.pdb"
    COMMAND "${VELK_LLD_LINK}" -lldmingw /machine:x64 /subsystem:${subsystem_of_${kind}} /entry:EfiEntry /dll /base:0
            /nodefaultlib /nxcompat /opt:ref /opt:icf /timestamp:0 /noimplib -exclude-all-symbols -auto-import:no
            /debug /pdbaltpath:${name}.pdb "/map:${stem}.map" "/out:${image}" ${archives} ${resource}
    COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/check_image.py" ${subsystem_of_${kind}} "${image}" ${arg_LARGEST_KIB}
    DEPENDS ${libraries} ${resource} "${VELK_TOOLS_DIR}/check_image.py"
    COMMENT "Linking ${name}.efi" VERBATIM)
  add_custom_target(${name}_efi DEPENDS "${image}")
endfunction()
