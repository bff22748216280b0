/*
 * Keeps track of the one application object and runs its start-up. The CWinApp constructor
 * registers the object in g_pApp, so it must exist before AfxWinMain's callback looks for it;
 * without one, the exit status is kExitInitFailed. Arguments and display name are set before
 * InitInstance, which may rely on them.
 */
#include "platform/app.h"

#include <memory>
#include <vector>

#include "platform/toolkit.h"
#include "platform/wnd.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp() {
    g_pApp = this;
}

// A later object may have taken the place, and its registration must survive.
CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

HICON AfxLoadIcon(int nIDResource) {
    // Handles live as long as the process, as loaded icons do.
    static std::vector<std::unique_ptr<IconResource>> loaded;
    for (const auto& icon : loaded) {
        if (icon->id == nIDResource)
            return icon.get();
    }
    // Each icon is allocated on its own, so handles already given out stay valid when the vector
    // grows.
    loaded.push_back(std::make_unique<IconResource>(IconResource{nIDResource}));
    return loaded.back().get();
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv) {
    // Counted before the toolkit removes the options it understands (-platform, -style, ...).
    std::vector<CString> arguments = platform::toolkit::CommandLine(argc, argv);
    return platform::toolkit::RunApplication(argc, argv, [&] {
        CWinApp* app = AfxGetApp();
        if (!app)
            return kExitInitFailed;
        app->SetArguments(std::move(arguments));
        app->SetDisplayName(platform::toolkit::ExecutableName());
        return AfxRunInstance(*app);
    });
}

int AfxRunInstance(CWinApp& app) {
    return app.InitInstance() ? 0 : kExitInitFailed;
}
