# Every header compiles on its own: one generated source file per header that includes only it,
# built with the flags of the code that uses it. Not part of the default build; CI builds it
# (cmake --build <dir> --target check_headers).
file(GLOB_RECURSE furrow_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h)
if(NOT TARGET furrow_render)
  list(FILTER furrow_headers EXCLUDE REGEX "/src/(render|platform/sdl)/")
endif()
set(furrow_header_sources)
foreach(header ${furrow_headers})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${header})
  string(MAKE_C_IDENTIFIER ${rel} id)
  set(source ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${rel}\"\n")
  list(APPEND furrow_header_sources ${source})
  if(rel MATCHES "^platform/physics/internal/")
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS FURROW_PHYSICS_INTERNAL)
  endif()
endforeach()
add_library(check_headers OBJECT EXCLUDE_FROM_ALL ${furrow_header_sources})
target_compile_options(check_headers PRIVATE ${FURROW_WARNINGS})
# The program's library reaches every other one, with their include folders and definitions.
target_link_libraries(check_headers PRIVATE furrow_app)
