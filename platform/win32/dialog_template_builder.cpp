/*
 * Turns a dialog description into a flat run of 16-bit words, a header followed by the control
 * items, and afterwards matches the windows made from it to their rows. ClassOf picks a control's
 * window class and style, and TemplateWriter appends the fields one after another. Nothing in the
 * data names a field, so the order of the writes is the format itself. BuildDialogTemplate and
 * CreatedControls both walk CreationOrder, which ties windows to rows by position alone, so both
 * must be given the same, unchanged description.
 */
#include "platform/win32/dialog_template_builder.h"

#include <windows.h>

#include <string>

#include "platform/win32/utf16.h"

namespace platform::win32 {

namespace {

// Predefined window classes, by the ordinals a template names them with.
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kEditClass = 0x0081;
constexpr std::uint16_t kStaticClass = 0x0082;
constexpr std::uint16_t kComboBoxClass = 0x0085;

struct ControlClass {
    std::uint16_t windowClass;
    DWORD style;
};

// Gives just the class and the bits particular to a kind; WriteControl adds WS_CHILD and
// WS_VISIBLE. Group boxes, statics and icons go without WS_TABSTOP, so Tab passes them by.
ControlClass ClassOf(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::DefPushButton:
        return {kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP};
    case ControlKind::PushButton:
        return {kButtonClass, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::GroupBox:
        return {kButtonClass, BS_GROUPBOX};
    case ControlKind::AutoCheckBox:
        return {kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::Static: {
        DWORD style = SS_LEFT | SS_NOPREFIX;
        // kCenter wins when a control has both kCenter and kRight.
        if (control.style & kCenter)
            style = SS_CENTER | SS_NOPREFIX;
        else if (control.style & kRight)
            style = SS_RIGHT | SS_NOPREFIX;
        // A vertically centred static is one line, centred in its box.
        if (control.style & kVCenter) style |= SS_CENTERIMAGE;
        return {kStaticClass, style};
    }
    case ControlKind::Icon:
        return {kStaticClass, SS_ICON};
    case ControlKind::Edit:
        return {kEditClass, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP |
                                ((control.style & kReadOnly) ? DWORD(ES_READONLY) : 0)};
    case ControlKind::DropDownCombo:
        // The field scrolls, so it takes text wider than itself as any other field does.
        return {kComboBoxClass, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::DropDownList:
        return {kComboBoxClass, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    }
    // Reached only by a kind that no case above names; it becomes a plain left-aligned static.
    return {kStaticClass, SS_LEFT};
}

// The named control must exist and be a different one. CreationOrder skips a caption in its own
// place and puts it before its target, so a label for an absent ID, or for itself, would be
// dropped if it counted as a caption here.
bool IsStaticCaption(const DialogTemplate& dialogTemplate, const ControlTemplate& control) {
    if (control.kind != ControlKind::Static || control.labelFor == 0) return false;
    for (const ControlTemplate& target : dialogTemplate.controls) {
        if (target.id == control.labelFor && &target != &control) return true;
    }
    return false;
}

class TemplateWriter {
public:
    void Word(std::uint16_t value) { m_words.push_back(value); }
    // The low word goes first, as a DWORD lies in memory on Windows: 0x00010002 is written as
    // 0x0002, 0x0001.
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    // Negative coordinates keep their two's complement bits: -1 is written as 0xFFFF.
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    // The closing zero word is what ends the field. An empty string writes that word alone, which
    // reads as no text.
    void Text(const std::string& utf8) {
        for (const wchar_t unit : ToUtf16(utf8))
            Word(static_cast<std::uint16_t>(unit));
        Word(0);
    }
    // 0xFFFF in place of a first character tells the dialog manager that the next word is a
    // number, not text.
    void Ordinal(std::uint16_t ordinal) {
        Word(0xFFFF);
        Word(ordinal);
    }
    // Each item starts on a DWORD boundary.
    void AlignDword() {
        // The count is in 16-bit words, so an odd one is two bytes off the boundary: 33 words are
        // padded to 34, and 34 stay as they are.
        if (m_words.size() % 2 != 0) Word(0);
    }
    // Moves the words out, so this is the last call on a writer.
    std::vector<std::uint16_t> Take() { return std::move(m_words); }

private:
    std::vector<std::uint16_t> m_words;
};

DWORD DialogStyle(const DialogTemplate& dialogTemplate) {
    // DS_SETFONT promises the font fields after the title. BuildDialogTemplate writes them
    // unconditionally, so the flag and those writes must stay together.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    if (dialogTemplate.style & kMinimizeBox) style |= WS_MINIMIZEBOX;
    if (dialogTemplate.style & kVisible) style |= WS_VISIBLE;
    return style;
}

// `caption`: a static that names the control after it, whose "&" marks its access key.
void WriteControl(TemplateWriter& out, const ControlTemplate& control, bool caption) {
    const ControlClass controlClass = ClassOf(control);
    // Without SS_NOPREFIX the "&" underlines the next letter and makes it an access key. Other
    // statics keep the flag and show "&" as it is.
    const DWORD style = caption ? controlClass.style & ~DWORD{SS_NOPREFIX} : controlClass.style;
    // Needed before the first item too, since the header ends in a font name of varying length.
    out.AlignDword();
    out.Dword(0); // help ID
    out.Dword(0); // extended style
    out.Dword(WS_CHILD | WS_VISIBLE | style);
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.cx);
    out.Short(control.cy);
    out.Dword(static_cast<std::uint32_t>(control.id));
    out.Ordinal(controlClass.windowClass);
    // An icon's text holds its resource number in decimal: "101" is written as 0xFFFF, 101.
    // std::stoi throws on text that does not start with a number.
    if (control.kind == ControlKind::Icon)
        out.Ordinal(static_cast<std::uint16_t>(std::stoi(control.text))); // the icon resource
    else
        out.Text(control.text);
    out.Word(0); // no creation data
}

} // namespace

// For an edit with ID 10, a caption with labelFor 10 and a button, in that order, the result is 1,
// 0, 2: the caption moves ahead of the edit and the button stays last.
std::vector<std::size_t> CreationOrder(const DialogTemplate& dialogTemplate) {
    const auto& controls = dialogTemplate.controls;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (IsStaticCaption(dialogTemplate, controls[i]))
            continue; // placed before the control it names
        for (std::size_t caption = 0; caption < controls.size(); ++caption) {
            // The ID match alone is not enough: a control that names nothing has labelFor 0, which
            // would match a control whose ID is 0.
            if (controls[caption].labelFor == controls[i].id &&
                IsStaticCaption(dialogTemplate, controls[caption]))
                order.push_back(caption);
        }
        order.push_back(i);
    }
    return order;
}

std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate) {
    TemplateWriter out;
    out.Word(1);      // version
    out.Word(0xFFFF); // an extended template
    out.Dword(0);     // help ID
    out.Dword((dialogTemplate.style & kAppWindow) ? WS_EX_APPWINDOW : 0);
    out.Dword(DialogStyle(dialogTemplate));
    const std::vector<std::size_t> order = CreationOrder(dialogTemplate);
    // The dialog manager reads this many items after the header, so it is the length of the same
    // order that the loop below writes.
    out.Word(static_cast<std::uint16_t>(order.size()));
    out.Short(0);
    out.Short(0);
    out.Short(dialogTemplate.cx);
    out.Short(dialogTemplate.cy);
    out.Word(0); // no menu
    out.Word(0); // the dialog class
    out.Text(dialogTemplate.title);
    // DS_SETFONT: the face the dialog manager derives the base units from.
    out.Word(static_cast<std::uint16_t>(dialogTemplate.pointSize));
    out.Word(FW_NORMAL);
    out.Word(static_cast<std::uint16_t>(GB2312_CHARSET << 8)); // italic 0, then the charset
    out.Text(dialogTemplate.font);
    for (const std::size_t index : order)
        WriteControl(out, dialogTemplate.controls[index],
                     IsStaticCaption(dialogTemplate, dialogTemplate.controls[index]));
    return out.Take();
}

// Call it before other children are added or the stacking order changes, as windows and rows are
// paired by position. The result holds references to the template's rows, which must outlive it.
std::vector<CreatedControl> CreatedControls(HWND dialog, const DialogTemplate& dialogTemplate) {
    // The dialog manager creates the controls in template order, each below the one before.
    std::vector<CreatedControl> created;
    HWND window = ::GetWindow(dialog, GW_CHILD);
    for (const std::size_t index : CreationOrder(dialogTemplate)) {
        // With fewer windows than rows, the list ends at the last window found.
        if (!window) break;
        created.push_back({window, dialogTemplate.controls[index]});
        window = ::GetWindow(window, GW_HWNDNEXT);
    }
    return created;
}

} // namespace platform::win32
