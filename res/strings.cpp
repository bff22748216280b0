#include "res/strings.h"

namespace {

struct StringResource {
    int id;
    const char* text;
};

const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "关于 Zembrook(&A)..."},
    // The text after the tab is the entry's shortcut, shown right-aligned.
    {IDS_COPY_CALCULATION, "复制计算过程(&P)\tCtrl+Shift+C"},
};

} // namespace

const char* LoadResString(int nID) {
    for (const StringResource& string : kStrings) {
        if (string.id == nID)
            return string.text;
    }
    return "";
}
