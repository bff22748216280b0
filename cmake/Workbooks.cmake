# The libraries that read and write .xlsx workbooks: minizip and expat to read, libxlsxwriter to
# write. Debian's packages on Linux (pkg-config); a cross build finds them where
# scripts/build-windows.sh built them from Debian's sources (its pkg-config folder).
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
