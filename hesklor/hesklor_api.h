// Exports of the table-viewer library.
#pragma once

#if defined(_WIN32)
#if defined(HESKLOR_STATIC)
// Linked into the program itself (tests that show tables of their own).
#define HESKLOR_API
#elif defined(HESKLOR_BUILDING)
#define HESKLOR_API __declspec(dllexport)
#else
#define HESKLOR_API __declspec(dllimport)
#endif
// hesklor.dll exports the viewer class and nothing else: showing tables of one's own
// (table_override.h) is for programs that link the viewer statically.
#define HESKLOR_OVERRIDE_API
#else
#define HESKLOR_API __attribute__((visibility("default")))
#define HESKLOR_OVERRIDE_API HESKLOR_API
#endif
