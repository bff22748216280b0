// Exports of the table-viewer library.
#pragma once

#if defined(_WIN32)
#if defined(HESKLOR_BUILDING)
#define HESKLOR_API __declspec(dllexport)
#else
#define HESKLOR_API __declspec(dllimport)
#endif
#else
#define HESKLOR_API __attribute__((visibility("default")))
#endif
