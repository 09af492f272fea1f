# Every folder of sources is a glob, so adding a file needs no edit of a CMake list.
function(kasomir_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The moc step of a target does not notice a header that a glob added on re-configure; tie it
# to a file that changes exactly when the target's list of sources changes.
function(kasomir_autogen_follows_sources target)
  get_target_property(srcs ${target} SOURCES)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${srcs}")
  file(CONFIGURE OUTPUT ${stamp} CONTENT "${content}\n" @ONLY)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${stamp})
endfunction()
