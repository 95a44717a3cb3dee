# Generates the C++ of the wire schema, included as "network.pb.h", and precompiles its headers.
file(GLOB protos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/proto/*.proto)
set(generated ${CMAKE_BINARY_DIR}/schema)
file(MAKE_DIRECTORY ${generated})
foreach(proto IN LISTS protos)
  cmake_path(GET proto STEM stem)
  list(APPEND schema_sources ${generated}/${stem}.pb.cc)
  list(APPEND schema_headers ${generated}/${stem}.pb.h)
endforeach()
add_custom_command(
  OUTPUT ${schema_sources} ${schema_headers}
  COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR}/proto --cpp_out=${generated} ${protos}
  DEPENDS ${protos}
  COMMENT "Generating the wire schema"
  VERBATIM)
add_custom_target(schema_files DEPENDS ${schema_sources} ${schema_headers})

add_library(schema_includes INTERFACE)
add_dependencies(schema_includes schema_files)
target_include_directories(schema_includes SYSTEM INTERFACE ${generated})
target_link_libraries(schema_includes INTERFACE protobuf::libprotobuf)

# Generated code is not ours to sanitize, and takes minutes to compile if it is.
add_library(schema_generated OBJECT ${schema_sources})
target_link_libraries(schema_generated PRIVATE schema_includes)
target_compile_options(schema_generated PRIVATE ${VUZI_HOT_FLAGS} -fno-sanitize=all -g0 -w)

vuzi_precompiled_header(pch_schema ${PROJECT_SOURCE_DIR}/cmake/schema_pch.h FLAGS ${VUZI_PLAIN_FLAGS}
                        DEPENDS ${schema_headers})
add_dependencies(pch_schema_file schema_files)
target_link_libraries(pch_schema INTERFACE schema_includes)

# The benchmark plays journeys too.
vuzi_precompiled_header(pch_tests ${PROJECT_SOURCE_DIR}/cmake/tests_pch.h FLAGS ${VUZI_PLAIN_FLAGS}
                        DEPENDS ${schema_headers})
add_dependencies(pch_tests_file schema_files)
target_link_libraries(pch_tests INTERFACE schema_includes)
