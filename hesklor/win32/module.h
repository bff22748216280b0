// The module the viewer's code lives in: hesklor.dll, or the program that links the viewer in.
// Its window classes and dialogs belong to that module.
#pragma once

#include <windows.h>

namespace hesklor::win32 {

HINSTANCE ThisModule();

} // namespace hesklor::win32
