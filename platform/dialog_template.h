// Dialog templates as data: one table per dialog, rows in template order (which is the tab order),
// positions and sizes in dialog units. No toolkit types here, so res/ stays plain data.
#pragma once

#include <span>

enum class ControlKind {
    DefPushButton, // the dialog's default button
    PushButton,
    GroupBox,
    Static,        // text
    Icon,          // picture; text names the icon resource ("128")
    Edit,
    AutoCheckBox,
    DropDownCombo, // drop-down list with an editable field, unsorted, vertical scroll bar
    DropDownList,  // drop-down list to pick from, no typing; unsorted, vertical scroll bar
};

// Control style bits.
enum ControlStyle : unsigned {
    kLeft = 0x0,
    kCenter = 0x1,
    kRight = 0x2,
    kVCenter = 0x4,    // statics: vertically centred
    kReadOnly = 0x8,   // edits
};

constexpr int IDC_STATIC = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy;
    unsigned style = 0;
    int labelFor = 0; // a caption names this control for screen readers
};

// Dialog style bits.
enum DialogStyle : unsigned {
    kMinimizeBox = 0x1,
    kVisible = 0x2,   // visible from creation (the modal loop shows every dialog once initialised,
                      // so on the toolkit this changes nothing)
    kAppWindow = 0x4, // its own task-bar entry
};

struct DialogTemplate {
    int id;
    const char* title;
    int cx, cy;
    unsigned style;
    std::span<const ControlTemplate> controls;
    const char* font = "宋体";
    int pointSize = 9;
};
