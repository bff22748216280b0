# CLI11, the batch checker's command-line parser: header-only, from Debian's libcli11-dev. A cross
# build sees the host's CLI/ headers through a folder that holds only them: putting all of
# /usr/include before the target's own headers would mix the host's C library into the build.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(CLI11 CONFIG REQUIRED)
  return()
endif()

find_path(CLI11_HOST_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT CLI11_HOST_INCLUDE_DIR)
  message(FATAL_ERROR "CLI11's headers are missing: install libcli11-dev")
endif()
set(cli11_dir ${CMAKE_BINARY_DIR}/host-headers/cli11)
file(MAKE_DIRECTORY ${cli11_dir})
file(CREATE_LINK ${CLI11_HOST_INCLUDE_DIR}/CLI ${cli11_dir}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${cli11_dir})
