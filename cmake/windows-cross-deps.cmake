# What a cross-build for Windows takes from the build machine, since Debian
# packages these for Linux only:
# - GoogleTest, built from its source (Debian's googletest package) with the
#   cross compiler;
# - CLI11, nlohmann/json and Boost (Boost.Math), header-only, through a
#   folder that holds just their header trees: the build machine's own
#   /usr/include must never reach the cross compiler, or its C library
#   headers would.
set(TARVIK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source, built for the target")
set(TARVIK_HOST_HEADERS_DIR /usr/include CACHE PATH "Where CLI11's, nlohmann/json's and Boost's headers are")

if(TARVIK_BUILD_TESTS AND NOT TARGET GTest::gtest_main)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TARVIK_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

set(header_only ${PROJECT_BINARY_DIR}/header-only)
foreach(tree CLI nlohmann boost)
  if(NOT EXISTS ${TARVIK_HOST_HEADERS_DIR}/${tree})
    message(FATAL_ERROR "${TARVIK_HOST_HEADERS_DIR}/${tree} is missing (libcli11-dev, nlohmann-json3-dev, libboost-dev)")
  endif()
  file(MAKE_DIRECTORY ${header_only})
  file(CREATE_LINK ${TARVIK_HOST_HEADERS_DIR}/${tree} ${header_only}/${tree} SYMBOLIC)
endforeach()
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_only})
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_only})
endif()
if(NOT TARGET Boost::headers)
  add_library(Boost::headers INTERFACE IMPORTED)
  set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_only})
endif()
