# How the program's targets are made.

# The warnings every target of ours compiles with; QUORRIN_WERROR makes them errors
# (CI turns it on).
add_library(quorrin_warnings INTERFACE)
target_compile_options(quorrin_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(QUORRIN_WERROR)
  target_compile_options(quorrin_warnings INTERFACE -Werror)
endif()

# A library of one folder of the tree. The layers above it reach its headers as
# "<folder>/Header.h"; only that folder is exported (through a link of its own in the
# build tree), so a layer cannot include a header of a layer it does not link.
function(quorrin_library name)
  add_library(${name} STATIC ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PRIVATE quorrin_warnings)
endfunction()

# An executable or test of ours, with the same warnings.
function(quorrin_executable name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE quorrin_warnings)
endfunction()

# Precompiled headers: Qt Widgets' headers are most of what a file of the window parses.
# Without them under ccache, which caches no file built over one unless configured for
# it, and whose cache saves more anyway. (Over gtest's they saved less than a second a
# file and brought out a false -Warray-bounds of GCC 12 inside std::string.)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" OR "$ENV{CMAKE_CXX_COMPILER_LAUNCHER}" MATCHES "ccache")
  set(quorrin_pch_default OFF)
else()
  set(quorrin_pch_default ON)
endif()
option(QUORRIN_PCH "Precompile the window's Qt headers" ${quorrin_pch_default})

# The headers (<...>) a target's files parse first, made once for the target.
function(quorrin_precompile target)
  if(QUORRIN_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
