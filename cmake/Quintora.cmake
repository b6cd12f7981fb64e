# Shared build helpers.

# Links every object of a static layer library into the program, so that
# classes known only by the name stored in a file still register themselves.
function(quintora_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Compiles each public header of a folder as the only include of a source file,
# so a header that does not stand alone breaks the build.
function(quintora_check_headers target folder)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(sources)
  foreach(h IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${h} stem)
    set(src ${CMAKE_BINARY_DIR}/header_check/${stem}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "#include \"${h}\"\n")
    endif()
    list(APPEND sources ${src})
  endforeach()
  add_library(${target}_headers OBJECT ${sources})
  target_link_libraries(${target}_headers PRIVATE ${target})
endfunction()

# Compiles res/<program>/ into the target: every file <type>/<id>.<ext> becomes a
# resource found by type and id, and strings.txt the program's string table.
function(quintora_add_resources target program resroot)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${resroot}/${program}/*)
  list(FILTER files EXCLUDE REGEX "\\.h$")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND embedres ${out} ${program} ${resroot}/${program} ${files}
    DEPENDS embedres ${files}
    COMMENT "Embedding resources of ${program}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
