# The libraries that we build from Debian's source packages, for both targets.

execute_process(COMMAND ${VELK_PYTHON} "${VELK_TOOLS_DIR}/fetch_sources.py"
  OUTPUT_VARIABLE VELK_SOURCES_DIR OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VELK_TOOLS_DIR}/fetch_sources.py")

set(third_party_include "${PROJECT_BINARY_DIR}/third_party")

# velk_third_party(<name> <package> SOURCES <file without .c>... INCLUDES <folder>... [DEFINES <macro>...])
function(velk_third_party name package)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;INCLUDES;DEFINES")
  list(TRANSFORM arg_SOURCES REPLACE "^.+$" "${VELK_SOURCES_DIR}/${package}/\\0.c")
  list(TRANSFORM arg_INCLUDES PREPEND "${VELK_SOURCES_DIR}/${package}/")
  velk_library_pair(${name} ${arg_SOURCES})
  foreach(target ${name} ${name}_pe)
    target_include_directories(${target} SYSTEM PUBLIC "${third_party_include}" ${arg_INCLUDES})
    target_compile_definitions(${target} PRIVATE ${arg_DEFINES})
    target_compile_options(${target} PRIVATE -w)
    set_target_properties(${target} PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
  endforeach()
endfunction()

# velk_configuration_header(<output> <library's default> <macro>...): the default without those options.
function(velk_configuration_header output default)
  file(READ "${VELK_SOURCES_DIR}/${default}" text)
  list(JOIN ARGN "|" macros)
  set(definition "\n#define (${macros})( +[^\n]*)?\n")
  string(REGEX REPLACE "${definition}" "\n\n" text "${text}")
  # A match takes the line break that a neighbouring line needs, so neighbours go in a second pass.
  string(REGEX REPLACE "${definition}" "\n\n" text "${text}")
  file(CONFIGURE OUTPUT "${third_party_include}/${output}" CONTENT "@text@" @ONLY)
endfunction()

# The checksum's tables and inflate's fixed codes are computed at their first use rather than carried in the images.
velk_third_party(zlib zlib
  SOURCES adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil
  INCLUDES .
  DEFINES DYNAMIC_CRC_TABLE BUILDFIXED)
velk_optimise_for_speed(zlib)
target_compile_options(zlib PRIVATE ${VELK_FUZZER_COVERAGE})

velk_configuration_header(pnglibconf.h libpng1.6/scripts/pnglibconf.h.prebuilt
  "PNG_(STDIO|CONSOLE_IO|SIMPLIFIED_WRITE_STDIO|CONVERT_tIME|sCAL|READ_sCAL|WRITE_sCAL)_SUPPORTED")
velk_third_party(png libpng1.6
  SOURCES png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
          pngwio pngwrite pngwtran pngwutil
  INCLUDES .)
velk_link_pair(png zlib)
target_compile_options(png PRIVATE ${VELK_FUZZER_COVERAGE})

# TrueType outlines from memory, unhinted and rendered in gray: nothing else. Our fonts map characters to glyphs by
# the one table format that covers UCS-2, which is all that firmware strings hold.
velk_configuration_header(freetype/config/ftoption.h freetype/include/freetype/config/ftoption.h
  "FT_CONFIG_OPTION_(ENVIRONMENT_PROPERTIES|SUBPIXEL_RENDERING|USE_LZW|USE_ZLIB|POSTSCRIPT_NAMES|ADOBE_GLYPH_LIST)"
  "FT_CONFIG_OPTION_(MAC_FONTS|GUESSING_EMBEDDED_RFORK|INCREMENTAL|SVG)"
  "TT_CONFIG_OPTION_(EMBEDDED_BITMAPS|COLOR_LAYERS|POSTSCRIPT_NAMES|SFNT_NAMES|GX_VAR_SUPPORT|BDF)"
  "TT_CONFIG_OPTION_(BYTECODE_INTERPRETER|SUBPIXEL_HINTING)"
  "TT_CONFIG_CMAP_FORMAT_(0|2|6|8|10|12|13|14)")
file(CONFIGURE OUTPUT "${third_party_include}/freetype/config/ftmodule.h" CONTENT [[
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
]])
velk_third_party(freetype freetype
  SOURCES src/base/ftbase src/base/ftbbox src/base/ftbitmap src/base/ftdebug src/base/ftglyph src/base/ftinit
          src/base/ftstroke src/base/ftsynth src/base/ftsystem src/sfnt/sfnt src/smooth/smooth src/truetype/truetype
  INCLUDES include
  DEFINES FT2_BUILD_LIBRARY FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT)

velk_third_party(bearssl bearssl
  SOURCES src/codec/dec32be src/codec/dec32le src/codec/enc32be src/codec/enc32le
          src/hash/md5 src/hash/sha1 src/hash/sha2small src/mac/hmac
          src/ec/ec_p256_m31 src/ec/ec_secp256r1 src/ec/ec_secp384r1 src/ec/ec_secp521r1 src/ec/ecdsa_i31_bits
          src/ec/ecdsa_i31_vrfy_raw src/int/i31_add src/int/i31_bitlen src/int/i31_decmod src/int/i31_decode
          src/int/i31_decred src/int/i31_encode src/int/i31_fmont src/int/i31_iszero src/int/i31_modpow
          src/int/i31_montmul src/int/i31_muladd src/int/i31_ninv31 src/int/i31_rshift src/int/i31_sub src/int/i31_tmont
          src/int/i32_div32 src/codec/ccopy
  INCLUDES inc)
foreach(target bearssl bearssl_pe)
  target_include_directories(${target} PRIVATE "${VELK_SOURCES_DIR}/bearssl/src")
endforeach()

# The images see none of the host's headers, so this one is copied to where they look.
find_file(VELK_UTHASH_HEADER uthash.h REQUIRED)
configure_file("${VELK_UTHASH_HEADER}" "${third_party_include}/uthash.h" COPYONLY)

# The libraries that the layers may use. libpng is for the tests alone, which compare our PNG decoder with it.
set(VELK_THIRD_PARTY freetype zlib bearssl)
