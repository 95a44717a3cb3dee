# Compiler settings of the two builds: optimised for playing, sanitized for tests.
option(VUZI_TESTS "Build the tests, with sanitizers and warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Where bake writes, and where the executables in bin/ look for it.
set(VUZI_ASSETS ${CMAKE_BINARY_DIR}/assets)

# Paths reach the compiler cache relative to the tree, so that a second working tree builds from it.
# A precompiled header holds absolute paths; the cache knows it by a checksum of its text (see targets.cmake).
find_program(CCACHE ccache REQUIRED)
set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,system_headers ${CCACHE})

add_compile_definitions(GLM_FORCE_CTOR_INIT)
# No fused multiply-add: battles must come out the same on every processor.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -ffp-contract=off
                    -fdebug-compilation-dir=. -pthread -Wno-deprecated-declarations -Wno-range-loop-construct)
add_link_options(-fuse-ld=mold)

if(VUZI_TESTS)
  # The vptr and function checks cost much compile time and add little to what the address sanitizer finds.
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function,alignment,null,object-size,pointer-overflow
                 -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fsanitize-address-use-after-return=never -Werror -gline-tables-only
                      -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
  set(VUZI_HOT_FLAGS -O1)
  set(VUZI_PLAIN_FLAGS -O0)
else()
  add_compile_definitions(NDEBUG)
  set(VUZI_HOT_FLAGS -O2)
  set(VUZI_PLAIN_FLAGS -O2)
endif()
