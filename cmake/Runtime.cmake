# Copies the compiler's runtime DLLs next to the built programs.
foreach(_dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                  OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${_path}")
    message(FATAL_ERROR "runtime DLL ${_dll} not found (compiler said: ${_path})")
  endif()
  file(COPY ${_path} DESTINATION ${OUT_DIR})
endforeach()
