# Each folder is one subsystem; its sources are picked up by glob so that a
# new file needs no edit here (CONFIGURE_DEPENDS re-runs the glob on build).
function(firestation_glob out dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
