#include "res/strings.h"

namespace {

struct StringResource {
    int id;
    const char* text;
};

const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "关于 Zembrook(&A)..."},
};

} // namespace

const char* LoadResString(int nID) {
    for (const StringResource& string : kStrings) {
        if (string.id == nID)
            return string.text;
    }
    return "";
}
