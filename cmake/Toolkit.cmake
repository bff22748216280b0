# The toolkit under platform/: Qt 6 Widgets on Linux, the Win32 API itself on Windows.
if(WIN32)
  set(default_toolkit win32)
else()
  set(default_toolkit qt)
endif()
set(ZEMBROOK_TOOLKIT ${default_toolkit} CACHE STRING "The toolkit under platform/: qt or win32")
set_property(CACHE ZEMBROOK_TOOLKIT PROPERTY STRINGS qt win32)
if(NOT ZEMBROOK_TOOLKIT MATCHES "^(qt|win32)$")
  message(FATAL_ERROR "ZEMBROOK_TOOLKIT is qt or win32, not \"${ZEMBROOK_TOOLKIT}\"")
endif()
if(ZEMBROOK_TOOLKIT STREQUAL "win32" AND NOT WIN32)
  message(FATAL_ERROR "The win32 toolkit builds for Windows only (cmake --preset windows)")
endif()

if(ZEMBROOK_TOOLKIT STREQUAL "qt")
  find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)
endif()

# The Win32 backend of platform/ is not written yet. Until it is, a win32 build leaves out every
# room with a GUI (platform, about, the dialogs of checks/ and frame/, app, the viewer of hesklor/,
# tools, bench and their tests) and builds the rules, the tables, the batch checker and their
# tests. The Win32 backend removes this switch and every use of it.
if(ZEMBROOK_TOOLKIT STREQUAL "win32")
  set(ZEMBROOK_WIN32_GUI_PENDING ON)
else()
  set(ZEMBROOK_WIN32_GUI_PENDING OFF)
endif()
