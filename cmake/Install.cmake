# Installing: on Linux the programs, the viewer library in a private folder, the icon in the
# hicolor theme, one menu entry per check (the program needs exactly one keyword) and one for
# 设备表校核, which opens .xlsx and .csv files; on Windows one folder with the programs, the viewer
# and the user notes, zipped or behind an installer.
include(GNUInstallDirs)

# id | keyword | English name | Chinese name (the dialog's title) | English comment
set(checks
  "org.zembrook.WaterSystemCheck|WstEERDlg|Water-system transport ratio (ER) check|水系统输送能效比|Check the ER of a chilled or hot water system against GB 50189-2005"
  "org.zembrook.ChillerCopCheck|CopDlg|Chiller COP check|冷水机组制冷性能系数(COP)|Check a chiller's rated COP against GB 50189-2005"
  "org.zembrook.FanPowerCheck|PclDlg|Fan power per unit air volume check|风机单位风量耗功率限值|Check a fan's Ws against GB 50189-2005"
  "org.zembrook.PumpEhrCheck|EhrDlg|Heating pump EHR check|水泵耗电输热比(EHR)|Check a heating pump's EHR against GB 50189-2005")

if(WIN32)
  # Windows finds a program's DLLs beside it. The notes with Windows line ends, for Notepad.
  install(TARGETS zembrook zembrook-check zembrook-schedule hesklor RUNTIME DESTINATION .)
  configure_file(installer/README.txt ${CMAKE_BINARY_DIR}/installer/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/installer/README.txt DESTINATION .)
  # Stripping writes the time into a Windows binary's header: the zip and the installer strip
  # with one time (SOURCE_DATE_EPOCH, or when the build was set up), and so hold the same files.
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ZEMBROOK_PACKAGE_TIME $ENV{SOURCE_DATE_EPOCH})
  else()
    string(TIMESTAMP ZEMBROOK_PACKAGE_TIME "%s" UTC)
  endif()
  include(cmake/WindowsInstaller.cmake)

  # cpack -G ZIP: the same folder as a zip.
  set(CPACK_PACKAGE_NAME Zembrook)
  set(CPACK_PACKAGE_VENDOR "Zembrook")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME Zembrook-${PROJECT_VERSION}-win64)
  set(ZEMBROOK_ZIP ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_STRIP_FILES ON)
  file(WRITE ${CMAKE_BINARY_DIR}/installer/cpack_time.cmake
    "set(ENV{SOURCE_DATE_EPOCH} ${ZEMBROOK_PACKAGE_TIME})\n")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/installer/cpack_time.cmake)
  include(CPack)
  return()
endif()

set(ZEMBROOK_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zembrook)
foreach(program zembrook zembrook-schedule)
  set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${ZEMBROOK_PRIVATE_LIBDIR}")
endforeach()
install(TARGETS zembrook zembrook-check zembrook-schedule RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS hesklor LIBRARY DESTINATION ${ZEMBROOK_PRIVATE_LIBDIR} NAMELINK_SKIP)

set(icon_name org.zembrook.Zembrook)
foreach(size 16 24 32 48 64 128 256)
  install(FILES res/icons/zembrook-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${icon_name}.png)
endforeach()
install(FILES res/icons/zembrook.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${icon_name}.svg)

foreach(check IN LISTS checks)
  string(REPLACE "|" ";" fields "${check}")
  list(GET fields 0 CHECK_ID)
  list(GET fields 1 CHECK_KEYWORD)
  list(GET fields 2 CHECK_NAME_EN)
  list(GET fields 3 CHECK_NAME_ZH)
  list(GET fields 4 CHECK_COMMENT_EN)
  configure_file(res/desktop/check.desktop.in ${CMAKE_BINARY_DIR}/desktop/${CHECK_ID}.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/${CHECK_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()

configure_file(res/desktop/schedule.desktop.in ${CMAKE_BINARY_DIR}/desktop/org.zembrook.ScheduleCheck.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/org.zembrook.ScheduleCheck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# cpack -G DEB: an installable package. The shared libraries the programs link are found by
# dpkg-shlibdeps; beside them the Qt platform plugins, the font and Qt's Chinese texts.
set(CPACK_PACKAGE_NAME zembrook)
set(CPACK_PACKAGE_VENDOR "Zembrook")
set(CPACK_PACKAGE_CONTACT "Zembrook developers <dev@zembrook.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Checks HVAC design values of public buildings against GB 50189-2005")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
