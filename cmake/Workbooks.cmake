# The libraries that read and write .xlsx workbooks: minizip and expat to read, libxlsxwriter to
# write, as the targets zembrook::minizip, zembrook::expat and zembrook::xlsxwriter. On Linux
# Debian's packages (pkg-config); a cross build links the static libraries that
# scripts/build-windows-deps.sh built from Debian's sources into ZEMBROOK_WINDOWS_DEPS.
if(TARGET zembrook::xlsxwriter)
  return()
endif()

if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
  pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET GLOBAL expat)
  pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET GLOBAL xlsxwriter)
  foreach(name minizip expat xlsxwriter)
    string(TOUPPER ${name} upper)
    add_library(zembrook::${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(zembrook::${name} INTERFACE PkgConfig::${upper})
  endforeach()
  return()
endif()

set(ZEMBROOK_WINDOWS_DEPS ${PROJECT_SOURCE_DIR}/build/windows-deps/prefix
    CACHE PATH "The workbook libraries built for Windows (scripts/build-windows-deps.sh)")
find_library(ZEMBROOK_ZLIB NAMES libz.a z)
foreach(name minizip expat xlsxwriter)
  find_library(ZEMBROOK_${name}_LIBRARY NAMES lib${name}.a
               PATHS ${ZEMBROOK_WINDOWS_DEPS}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ZEMBROOK_${name}_LIBRARY OR NOT ZEMBROOK_ZLIB)
    message(FATAL_ERROR "${name} for Windows is missing: run scripts/build-windows-deps.sh")
  endif()
  add_library(zembrook::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(zembrook::${name} PROPERTIES IMPORTED_LOCATION ${ZEMBROOK_${name}_LIBRARY})
  target_include_directories(zembrook::${name} INTERFACE ${ZEMBROOK_WINDOWS_DEPS}/include)
endforeach()
target_include_directories(zembrook::minizip INTERFACE ${ZEMBROOK_WINDOWS_DEPS}/include/minizip)
target_link_libraries(zembrook::minizip INTERFACE ${ZEMBROOK_ZLIB})
target_compile_definitions(zembrook::expat INTERFACE XML_STATIC)
target_link_libraries(zembrook::xlsxwriter INTERFACE zembrook::minizip)
