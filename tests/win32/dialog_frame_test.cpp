// The frame the system's dialog manager makes of each template: layout in dialog units of a
// Song face, tab order, names for screen readers, one-line texts shown whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "about/about_dlg.h"
#include "checks/cop_dlg.h"
#include "checks/eer_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/iplv_dlg.h"
#include "checks/libr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_test.h"
#include "res/dialogs.h"
#include "win32_inspect.h"

namespace {

using namespace win32_test;

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
};

template <class T> std::unique_ptr<CDialog> Make() {
    return std::make_unique<T>();
}

const DialogCase kDialogs[] = {
    {"WstEERDlg", Make<CWstEERDlg>}, {"CopDlg", Make<CCopDlg>},     {"PclDlg", Make<CPclDlg>},
    {"EhrDlg", Make<CEhrDlg>},       {"AboutDlg", Make<CAboutDlg>},
    {"EerDlg", Make<CEerDlg>},       {"IplvDlg", Make<CIplvDlg>},   {"LibrDlg", Make<CLibrDlg>},
};

// Opens each dialog and runs `check` on it with its template, then closes it.
void ForEachDialog(const std::function<void(CDialog&, const DialogTemplate&)>& check) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        MessageLog log;
        const std::unique_ptr<CDialog> dlg = c.make();
        RunModal(*dlg, [&] {
            check(*dlg, dlg->GetTemplate());
            dlg->EndDialog(IDCANCEL);
        });
    }
}

bool TakesFocus(ControlKind kind) {
    return kind != ControlKind::Static && kind != ControlKind::GroupBox &&
           kind != ControlKind::Icon;
}

TEST(DialogFrame, LaysOutTheTemplateInDialogUnitsOfASongFace) {
    ForEachDialog([](CDialog& dlg, const DialogTemplate& t) {
        const WindowHandle window = dlg.GetSafeHandle();
        EXPECT_EQ(FontFace(window), "宋体") << "drawn in the Song face that stands in for it";
        EXPECT_EQ(ClientSize(window), DialogUnitsToPixels(window, 0, 0, t.cx, t.cy));
        const Frame frame = FrameOf(window);
        EXPECT_TRUE(frame.caption && frame.systemMenu);
        EXPECT_FALSE(frame.maximizeBox || frame.resizable) << "fixed size";
        EXPECT_EQ(frame.minimizeBox, (t.style & kMinimizeBox) != 0);
        EXPECT_EQ(frame.appWindow, (t.style & kAppWindow) != 0);
        for (const ControlTemplate& c : t.controls) {
            // Buttons, fields and boxes sit where the template puts them; a drop-down list is as
            // high as its field, not its open list.
            if (!TakesFocus(c.kind) && c.kind != ControlKind::GroupBox) continue;
            const Rect expected = DialogUnitsToPixels(window, c.x, c.y, c.cx, c.cy);
            Rect placed = PlaceInDialog(Control(dlg, c.id));
            if (c.kind == ControlKind::DropDownCombo || c.kind == ControlKind::DropDownList)
                placed.bottom = expected.bottom;
            EXPECT_EQ(placed, expected) << "control " << c.id;
        }
    });
}

TEST(DialogFrame, TabOrderIsTemplateOrderOverTheTabStops) {
    ForEachDialog([](CDialog& dlg, const DialogTemplate& t) {
        std::vector<int> expected;
        for (const ControlTemplate& c : t.controls) {
            if (TakesFocus(c.kind)) expected.push_back(c.id);
        }
        const WindowHandle window = dlg.GetSafeHandle();
        EXPECT_EQ(ControlId(FocusedControl(window)), expected.front())
            << "focus starts on the first";
        std::vector<int> visited;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            visited.push_back(ControlId(FocusedControl(window)));
            win32_test::PressKey(Focused(), Key::Tab);
        }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(ControlId(FocusedControl(window)), expected.front()) << "Tab wraps round";
        win32_test::PressKey(Focused(), Key::ShiftTab);
        EXPECT_EQ(ControlId(FocusedControl(window)), expected.back()) << "Shift+Tab goes back";
    });
}

TEST(DialogFrame, ScreenReadersHearEachFieldsCaption) {
    ForEachDialog([](CDialog& dlg, const DialogTemplate& t) {
        for (const ControlTemplate& caption : t.controls) {
            if (caption.labelFor == 0) continue;
            const WindowHandle field = Control(dlg, caption.labelFor);
            // Named without the marker of the caption's access key ("气候区(Z)：").
            std::string name = caption.text;
            if (const std::size_t marker = name.find('&'); marker != std::string::npos) name.erase(marker, 1);
            EXPECT_EQ(AccessibleName(field), name) << "control " << caption.labelFor;
            // The system's own rule names a field by the static text just before it.
            if (caption.kind == ControlKind::Static) {
                EXPECT_EQ(StaticBefore(field), Control(dlg, caption.id))
                    << "control " << caption.labelFor;
            }
        }
    });
    // The drop-down list's field, where the focus goes, carries the name too.
    CCopDlg cop;
    RunModal(cop, [&] {
        PressKey(cop, IDC_COP_TYPE, Key::Down);
        EXPECT_EQ(AccessibleName(Focused()), "类型");
        Click(cop, IDCANCEL);
    });
}

TEST(DialogFrame, OneLineTextsShowWhole) {
    ForEachDialog([](CDialog& dlg, const DialogTemplate& t) {
        for (const ControlTemplate& c : t.controls) {
            if (c.kind != ControlKind::Static || c.id == IDC_STATIC) continue;
            const WindowHandle label = Control(dlg, c.id);
            const Rect box = PlaceInDialog(label);
            if (box.bottom - box.top >= 2 * LineHeight(label)) continue; // room to wrap
            EXPECT_LE(TextWidth(label), box.right - box.left) << c.text;
        }
    });
}

} // namespace
