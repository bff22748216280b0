// The Win32 GUI tests run inside the application as the program starts it (common controls of
// the manifest's version, the dialogs' font).
#include <gtest/gtest.h>

#include "platform/toolkit.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return platform::toolkit::RunApplication(argc, argv, [] { return RUN_ALL_TESTS(); });
}
