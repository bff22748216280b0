// The application object and the start-up that runs it.
#pragma once

#include <utility>
#include <vector>

#include "platform/icon.h"
#include "platform/types.h"

class CWnd;

class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual bool InitInstance() { return true; }

    // The command line as the user gave it, element 0 being the program path, counted before
    // the toolkit takes out options of its own.
    const std::vector<CString>& GetArguments() const { return m_arguments; }
    void SetArguments(std::vector<CString> arguments) { m_arguments = std::move(arguments); }

    // The caption of every message box: the executable's file name without its extension.
    const CString& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(CString name) { m_displayName = std::move(name); }

    CWnd* m_pMainWnd = nullptr;

private:
    std::vector<CString> m_arguments;
    CString m_displayName;
};

CWinApp* AfxGetApp();
// The icon resource with this ID; the handle lives as long as the process.
HICON AfxLoadIcon(int nIDResource);
CWnd* AfxGetMainWnd();

// Process exit status after InitInstance failed (an argument error): never mistaken for success.
constexpr int kExitInitFailed = 2;

// Runs InitInstance and gives the process exit status.
int AfxRunInstance(CWinApp& app);

// Creates the toolkit's application, fills in the arguments and the display name of the one
// CWinApp object, runs InitInstance and returns the process exit status.
int AfxWinMain(int argc, char** argv);
