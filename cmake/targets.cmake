# How libraries are made from folders, and the precompiled headers that they share.

# vuzi_precompiled_header(<name> <header> FLAGS <flag>... [DEPENDS <file>...])
# Makes the interface library <name>: whatever links it is compiled with those flags and that header.
function(vuzi_precompiled_header name header)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FLAGS;DEPENDS")
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  list(TRANSFORM definitions PREPEND -D)
  set(compile ${CMAKE_CXX_COMPILER} -std=c++20 ${options} ${definitions} ${arg_FLAGS} -isystem schema -x c++-header
              ${header})
  set(pch ${CMAKE_BINARY_DIR}/${name}.pch)
  add_custom_command(
    OUTPUT ${pch}
    COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${pch}.d -o ${pch}
    COMMAND ${compile} -E -P -dD | md5sum > ${pch}.sum
    DEPENDS ${header} ${arg_DEPENDS}
    DEPFILE ${pch}.d
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Precompiling ${name}"
    VERBATIM)
  add_custom_target(${name}_file DEPENDS ${pch})
  add_library(${name} INTERFACE)
  add_dependencies(${name} ${name}_file)
  target_compile_options(${name} INTERFACE ${arg_FLAGS} "SHELL:-Xclang -include-pch -Xclang ${pch}")
endfunction()

# vuzi_sources(<variable> <folder>): every source file below the folder.
function(vuzi_sources variable folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# vuzi_library(<name> <folder> PCH <header> [USES <layer>...] [PRIVATE <library>...] [EXCEPT <regex>])
# An object library, so that nothing that registers itself is dropped by the linker. A folder without sources is fine.
function(vuzi_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PCH;EXCEPT" "USES;PRIVATE")
  vuzi_sources(sources ${folder})
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
  endif()
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} INTERFACE ${arg_USES})
  if(NOT sources)
    return()
  endif()

  # The objects take no other layer's objects, so that all layers compile side by side.
  add_library(${name}_objects OBJECT ${sources})
  target_include_directories(${name}_objects PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}
                                                     ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_objects PRIVATE ${arg_PCH} ${arg_PRIVATE})
  target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
  foreach(library IN LISTS arg_PRIVATE)
    target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
  endforeach()
endfunction()

# Hot code stays optimised in the test build, so that journeys are quick.
vuzi_precompiled_header(pch_hot ${PROJECT_SOURCE_DIR}/cmake/common_pch.h FLAGS ${VUZI_HOT_FLAGS})
vuzi_precompiled_header(pch_plain ${PROJECT_SOURCE_DIR}/cmake/common_pch.h FLAGS ${VUZI_PLAIN_FLAGS})
