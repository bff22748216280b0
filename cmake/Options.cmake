# One interface target carries the language level, warnings and the arithmetic rules;
# every target of ours links it.
add_library(zembrook_options INTERFACE)
add_library(zembrook::options ALIAS zembrook_options)

target_compile_features(zembrook_options INTERFACE cxx_std_20)
target_compile_definitions(zembrook_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)

if(MSVC)
  # /fp:precise rounds each operation to double in source order; from Visual Studio 2022 on it
  # no longer contracts a * b + c into one operation (only /fp:contract does).
  target_compile_options(zembrook_options INTERFACE /utf-8 /permissive- /W4 /fp:precise)
  if(ZEMBROOK_WERROR)
    target_compile_options(zembrook_options INTERFACE /WX)
  endif()
else()
  target_compile_options(zembrook_options INTERFACE
    -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor
    # Verdicts compare at 1e-6: every operation must round to double, in source order.
    -ffp-contract=off -fno-fast-math)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
    target_compile_options(zembrook_options INTERFACE -msse2 -mfpmath=sse)
  endif()
  if(ZEMBROOK_WERROR)
    target_compile_options(zembrook_options INTERFACE -Werror)
  endif()
endif()

if(WIN32)
  # The "W" functions of the Windows API: text crosses that boundary as UTF-16 only.
  target_compile_definitions(zembrook_options INTERFACE UNICODE _UNICODE)
endif()
