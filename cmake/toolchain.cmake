# The two compilation targets. Linking `velk_host` or `velk_pe` gives a library the flags of that target.

set(VELK_PYTHON /usr/bin/python3 -B)
set(VELK_TOOLS_DIR "${PROJECT_SOURCE_DIR}/tools")
set(VELK_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${VELK_GENERATED_DIR}")

find_program(VELK_LLD_LINK lld-link-19 REQUIRED)
find_program(VELK_LLVM_AR llvm-ar-19 REQUIRED)
find_program(VELK_LLVM_RC llvm-rc-19 REQUIRED)

set(CMAKE_CXX_STANDARD 23)
foreach(language C CXX)
  # Thin archives refer to their objects instead of copying them.
  set(CMAKE_${language}_ARCHIVE_CREATE "${VELK_LLVM_AR} qcT <TARGET> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_APPEND "${VELK_LLVM_AR} qT <TARGET> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_FINISH "")
endforeach()

# Paths are hashed relative to the checkout, so both presets and all checkouts share cached results. A stack trace may
# therefore name the checkout that compiled a file first.
find_program(VELK_CCACHE ccache)
if(VELK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=include_file_ctime,include_file_mtime "${VELK_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-compilation-dir=.;-fcolor-diagnostics;-fno-strict-aliasing;-fno-math-errno>"
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-D_LIBCPP_REMOVE_TRANSITIVE_INCLUDES>")

add_library(velk_host INTERFACE)
target_compile_options(velk_host INTERFACE -gline-tables-only $<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
target_link_options(velk_host INTERFACE -stdlib=libc++ -fuse-ld=lld-19)
if(VELK_SANITIZE)
  # Third-party C code is checked for memory errors only: its deliberate undefined behaviour is not ours to mend.
  target_compile_options(velk_host INTERFACE -fsanitize=address -fno-omit-frame-pointer
    "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=undefined;-fno-sanitize=vptr;-fno-sanitize-recover=all>")
  target_compile_definitions(velk_host INTERFACE _LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_EXTENSIVE)
  target_link_options(velk_host INTERFACE -fsanitize=address,undefined)
  set(VELK_HOST_OPTIMISATION -O1)
  set(VELK_FUZZER_COVERAGE -fsanitize=fuzzer-no-link)
else()
  set(VELK_HOST_OPTIMISATION -O2)
  set(VELK_FUZZER_COVERAGE "")
endif()
# The images' code outside the per-pixel paths is made as small as it can be: the driver has a size budget. Each image
# is optimised once more as one module when it is linked, which leaves out more than optimising it in parts.
set(VELK_PE_OPTIMISATION -Oz -flto)
if(VELK_COVERAGE)
  # Line coverage of the host tests, which ./dev coverage reads back.
  target_compile_options(velk_host INTERFACE -fprofile-instr-generate -fcoverage-mapping)
  target_link_options(velk_host INTERFACE -fprofile-instr-generate)
endif()

# The Windows macros are withdrawn so that libraries take their plain C paths. runtime.cmake adds the headers.
add_library(velk_pe INTERFACE)
target_compile_options(velk_pe INTERFACE --target=x86_64-w64-windows-gnu
  "$<$<COMPILE_LANGUAGE:C,CXX>:-nostdlibinc;-mno-red-zone;-mno-stack-arg-probe;-mlong-double-64;-mno-ms-bitfields>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffunction-sections;-fdata-sections;-fno-unwind-tables;-fno-asynchronous-unwind-tables;-fno-auto-import>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector>"
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics;-gline-tables-only;-gcodeview>"
  # Nothing outside an image shares its library types, so they may take libc++'s smaller layouts: a std::function then
  # keeps a table of plain functions for each callable type, where it would otherwise need a class with a vtable.
  "$<$<COMPILE_LANGUAGE:CXX>:-D_LIBCPP_ABI_OPTIMIZED_FUNCTION>"
  -U_WIN32 -U_WIN64 -UWIN32 -UWIN64 -U__WIN32__ -U__MINGW32__ -U__MINGW64__)

# What all of our own code gets, whether product, tool or test.
add_library(velk_own_code INTERFACE)
target_compile_options(velk_own_code INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wshadow;-Werror;-Wno-missing-field-initializers>"
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-c++-static-destructors>")
target_include_directories(velk_own_code INTERFACE
  "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}" "${VELK_GENERATED_DIR}")

# velk_glob(<variable> <pattern>...): the matching files at any depth; the build notices when the list changes.
function(velk_glob variable)
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# velk_static_library(<name> [<source>...]): CMake wants a source even for a folder that holds only headers.
function(velk_static_library name)
  if(NOT ARGN)
    set(ARGN "${VELK_GENERATED_DIR}/empty.cpp")
    file(CONFIGURE OUTPUT "${ARGN}" CONTENT "")
  endif()
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${ARGN})
endfunction()

# velk_library_pair(<name> [<source>...]): the same sources as <name> for the host and as <name>_pe for the images.
function(velk_library_pair name)
  velk_static_library(${name} ${ARGN})
  target_link_libraries(${name} PUBLIC velk_host)
  target_compile_options(${name} PRIVATE ${VELK_HOST_OPTIMISATION})

  velk_static_library(${name}_pe ${ARGN})
  target_link_libraries(${name}_pe PUBLIC velk_pe)
  target_compile_options(${name}_pe PRIVATE ${VELK_PE_OPTIMISATION})
  set_target_properties(${name}_pe PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
endfunction()

# velk_link_pair(<name> <other pair>...): each half of a pair uses the same half of the others.
function(velk_link_pair name)
  target_link_libraries(${name} PUBLIC ${ARGN})
  list(TRANSFORM ARGN APPEND _pe)
  target_link_libraries(${name}_pe PUBLIC ${ARGN})
endfunction()

# velk_optimise_for_speed(<name>): for the pairs that touch every pixel. The rest is optimised for size. These pairs
# are compiled to machine code on their own, outside the images' whole-module optimisation, which would otherwise inline
# their large functions into one another at speed settings: 8.5 KiB of the driver for no speed that the opening shows.
function(velk_optimise_for_speed name)
  foreach(target ${name} ${name}_pe)
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(TRANSFORM options REPLACE "^-O.$" -O2)
    list(REMOVE_ITEM options -flto)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endforeach()
endfunction()
