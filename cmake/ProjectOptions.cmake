# Compile settings shared by all of the project's own targets (not by third-party code).
add_library(project_options INTERFACE)
target_compile_definitions(project_options INTERFACE
  UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX)
target_compile_options(project_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror -Wimplicit-fallthrough>
  # Every floating-point operation is rounded to its type, as SSE2 does: the x87 default
  # would keep intermediates in 80-bit registers, and calibration results must be exactly
  # what double arithmetic gives (the host compares them with stored values).
  $<$<COMPILE_LANGUAGE:C,CXX>:-msse2 -mfpmath=sse>)
# The C++ runtime is linked as DLLs on every side, so that one exception model and one
# allocator serve the host, the framework and the plug-in.
target_link_options(project_options INTERFACE -shared-libgcc)

# Adds the sources of a folder to a target; new files need no edit of the CMake files.
function(project_sources target dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT _srcs)  # a library whose sources have not arrived yet still builds
    set(_srcs ${CMAKE_BINARY_DIR}/empty_unit.cpp)
    if(NOT EXISTS ${_srcs})
      file(WRITE ${_srcs} "// no sources yet\n")
    endif()
  endif()
  target_sources(${target} PRIVATE ${_srcs})
endfunction()
