# nlohmann-json is header-only under the build machine's /usr/include. That folder must not
# go on the cross compiler's include path (its C headers are the build machine's), so a
# folder of our own links to just the library's headers.
set(THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty/include)
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json not found: install nlohmann-json3-dev (./scripts/install-deps.sh)")
endif()
file(MAKE_DIRECTORY ${THIRDPARTY_INCLUDE})
if(NOT EXISTS ${THIRDPARTY_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${THIRDPARTY_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json_headers INTERFACE)
target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${THIRDPARTY_INCLUDE})

# Boost's header-only libraries (Boost.Math's distributions), linked in the same way.
if(NOT EXISTS /usr/include/boost/math/distributions/students_t.hpp)
  message(FATAL_ERROR "Boost not found: install libboost-dev (./scripts/install-deps.sh)")
endif()
if(NOT EXISTS ${THIRDPARTY_INCLUDE}/boost)
  file(CREATE_LINK /usr/include/boost ${THIRDPARTY_INCLUDE}/boost SYMBOLIC)
endif()
add_library(boost_headers INTERFACE)
target_include_directories(boost_headers SYSTEM INTERFACE ${THIRDPARTY_INCLUDE})

# GoogleTest from the Debian sources, built with the cross compiler.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found: install googletest (./scripts/install-deps.sh)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
