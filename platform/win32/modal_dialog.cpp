// Win32 backend: a dialog made by the system's dialog manager from the in-memory template, run
// modally, its messages routed to the dialog through DialogEvents.
#include <windows.h>

#include <commctrl.h>

#include "platform/dialog_events.h"
#include "platform/toolkit.h"
#include "platform/win32/accessible_name.h"
#include "platform/win32/controls.h"
#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/shortcuts.h"
#include "platform/win32/static_fit.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::win32 {

namespace {

struct ModalRun {
    CDialog& dialog;
    const DialogTemplate& dialogTemplate;
};

ControlKind KindOf(const DialogTemplate& dialogTemplate, int id) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.id == id) return control.kind;
    }
    return ControlKind::Static;
}

// Each captioned control (and a drop-down list's field, which has the focus) is announced by
// its caption.
void NameCaptionedControls(const std::vector<CreatedControl>& controls) {
    for (const CreatedControl& caption : controls) {
        if (caption.control.labelFor == 0) continue;
        for (const CreatedControl& target : controls) {
            if (target.control.id != caption.control.labelFor) continue;
            std::wstring name = ToUtf16(caption.control.text);
            if (const std::size_t mnemonic = name.find(L'&'); mnemonic != std::wstring::npos)
                name.erase(mnemonic, 1);
            SetAccessibleName(target.window, name);
            COMBOBOXINFO combo{};
            combo.cbSize = sizeof(combo);
            if (target.control.kind == ControlKind::DropDownCombo &&
                ::GetComboBoxInfo(target.window, &combo) && combo.hwndItem)
                SetAccessibleName(combo.hwndItem, name);
        }
    }
}

INT_PTR OnInitDialog(HWND window, ModalRun& run) {
    ::SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&run));
    const std::vector<CreatedControl> controls = CreatedControls(window, run.dialogTemplate);
    FitOneLineStatics(window, controls);
    NameCaptionedControls(controls);
    // TRUE: the dialog manager puts the focus on the first tab stop.
    return DialogEvents::InitDialog(run.dialog, HandleOf(window)) ? TRUE : FALSE;
}

INT_PTR OnCommand(ModalRun& run, WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<short>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    const ControlKind kind = control ? KindOf(run.dialogTemplate, id) : ControlKind::PushButton;
    if (kind == ControlKind::DropDownCombo) {
        NoteListNotification(control, code);
        return TRUE;
    }
    if (kind == ControlKind::DropDownList) {
        if (code == CBN_SELCHANGE) DialogEvents::SelectionChanged(run.dialog, id);
        return TRUE;
    }
    if (code != BN_CLICKED) return FALSE;
    // Esc, the close box and 关闭 all arrive as IDCANCEL; Enter as IDOK (the default button).
    if (id == IDCANCEL)
        DialogEvents::Cancel(run.dialog);
    else
        DialogEvents::Command(run.dialog, id);
    return TRUE;
}

INT_PTR OnCtlColorStatic(ModalRun& run, HDC dc, HWND control) {
    const auto colour = DialogEvents::TextColour(run.dialog, HandleOf(control));
    if (!colour) return FALSE;
    // The dialog's own background, with the dialog's colour for the text.
    ::SetTextColor(dc, *colour);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog(window, *reinterpret_cast<ModalRun*>(lParam));
    // Messages sent while the controls are being made come before WM_INITDIALOG: the defaults.
    auto* run = reinterpret_cast<ModalRun*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!run) return FALSE;
    switch (message) {
    case WM_COMMAND:
        return OnCommand(*run, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(*run, reinterpret_cast<HDC>(wParam),
                                reinterpret_cast<HWND>(lParam));
    case WM_SYSCOMMAND:
        // TRUE when it was one of the dialog's own entries; else the system's default.
        return DialogEvents::SysCommand(run->dialog, static_cast<unsigned>(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
        RemoveShortcuts(window);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

} // namespace platform::win32

namespace platform::toolkit {

int RunModal(CDialog& dialog, const DialogTemplate& dialogTemplate, WindowHandle owner) {
    const std::vector<std::uint16_t> memory = win32::BuildDialogTemplate(dialogTemplate);
    win32::ModalRun run{dialog, dialogTemplate};
    const INT_PTR result = ::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(memory.data()),
        win32::HwndOf(owner), win32::DialogProcedure, reinterpret_cast<LPARAM>(&run));
    return static_cast<int>(result);
}

void EndDialog(WindowHandle dialog, int result) {
    ::EndDialog(win32::HwndOf(dialog), result);
}

void AddShortcut(WindowHandle dialog, const Shortcut& shortcut) {
    HWND window = win32::HwndOf(dialog);
    if (auto* run = reinterpret_cast<win32::ModalRun*>(::GetWindowLongPtrW(window, DWLP_USER)))
        win32::AddShortcut(window, run->dialog, shortcut);
}

WindowHandle Control(WindowHandle dialog, int id) {
    return win32::HandleOf(::GetDlgItem(win32::HwndOf(dialog), id));
}

} // namespace platform::toolkit
