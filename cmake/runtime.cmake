# The C and C++ libraries of the PE images: the headers of libc++ and musl, musl's routines, and src/runtime.

set(musl "${VELK_SOURCES_DIR}/musl")
set(musl_generated "${PROJECT_BINARY_DIR}/musl")
set(libcxx_include /usr/lib/llvm-19/include/c++/v1)

# musl describes x86-64 with a 64-bit `long`, a 32-bit `wchar_t` and an 80-bit `long double`. Ours have 32, 16 and 64.
execute_process(
  COMMAND sed -E "s/(_Addr|_Int64|_Reg) long/& long/; s/0x7f+L/0x7fffffffL/; s/int wchar_t/unsigned short wchar_t/"
          "${musl}/arch/x86_64/bits/alltypes.h.in" "${musl}/include/alltypes.h.in"
  COMMAND sed -f "${musl}/tools/mkalltypes.sed"
  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT "${musl_generated}/bits/alltypes.h" CONTENT "@text@" @ONLY)
file(READ "${musl}/include/stdint.h" text)
string(REGEX REPLACE "(## U?L)\n" "\\1L\n" text "${text}")
file(CONFIGURE OUTPUT "${musl_generated}/stdint.h" CONTENT "@text@" @ONLY)
configure_file("${musl}/arch/arm/bits/float.h" "${musl_generated}/bits/float.h" COPYONLY)

target_include_directories(velk_pe SYSTEM INTERFACE
  "${PROJECT_SOURCE_DIR}/src/runtime/include" "$<$<COMPILE_LANGUAGE:CXX>:${libcxx_include}>"
  "${musl_generated}" "${musl}/arch/x86_64" "${musl}/arch/generic" "${musl}/include")

# velk_musl_routines(<folder> <name>...)
function(velk_musl_routines folder)
  list(TRANSFORM ARGN REPLACE "^.+$" "${musl}/src/${folder}/\\0.c")
  target_sources(musl_pe PRIVATE ${ARGN})
endfunction()

velk_static_library(musl_pe)
target_link_libraries(musl_pe PRIVATE velk_pe)
target_include_directories(musl_pe PRIVATE "${musl}/src/include" "${musl}/src/internal")
target_compile_options(musl_pe PRIVATE -Oz -w "$<$<COMPILE_LANGUAGE:C>:-std=c99;-ffreestanding;-D_XOPEN_SOURCE=700>")
set_target_properties(musl_pe PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
velk_musl_routines(string
  memchr memcmp memrchr stpcpy stpncpy strcat strchr strchrnul strcmp strcpy strlen strncmp strncpy
  strnlen strrchr strstr)
velk_musl_routines(stdlib abs bsearch labs llabs qsort qsort_nr)
velk_musl_routines(math/x86_64 fabs fabsf sqrt sqrtf)
velk_musl_routines(math
  acos acosf asin asinf atan atan2 atan2f atanf cbrt cbrtf ceil ceilf cos cosf exp exp2 exp2f expf floor floorf
  fmax fmaxf fmin fminf fmod fmodf frexp frexpf hypot hypotf ldexp ldexpf llround llroundf log log10 log10f log2 log2f
  logf lrint lrintf lround lroundf modf modff nearbyint nearbyintf pow powf rint rintf round roundf scalbn scalbnf
  sin sincos sincosf sinf tan tanf trunc truncf
  __cos __cosdf __rem_pio2 __rem_pio2_large __rem_pio2f __sin __sindf __tan __tandf
  __math_divzero __math_divzerof __math_invalid __math_invalidf __math_oflow __math_oflowf
  __math_uflow __math_uflowf __math_xflow __math_xflowf
  exp2f_data exp_data log2_data log2f_data log_data logf_data pow_data powf_data)

velk_glob(sources src/runtime/*.cpp src/runtime/*.S)
velk_static_library(runtime_pe ${sources})
target_link_libraries(runtime_pe PRIVATE velk_pe velk_own_code)
# Without -fno-builtin the compiler would turn the loop in memcpy into a call of memcpy.
target_compile_options(runtime_pe PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O2;-fno-builtin>")
