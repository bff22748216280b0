#include "hesklor/view/view_texts.h"

#include "hesklor/tables/standard_table.h"

namespace hesklor {

std::string MissingTableMessage(std::string_view title) {
    std::string message = "本表格查询工具中没有“";
    message += title;
    message += "”，无法选取数据。";
    return message;
}

std::vector<std::string> NoteLines(const StandardTable& table) {
    if (table.notes.size() == 1) return {std::string("注：") + table.notes[0]};
    std::vector<std::string> lines;
    for (const char* note : table.notes) {
        // The numbers line up under the first, as printed: a full-width space is as wide as 注.
        const std::string lead = lines.empty() ? "注：" : "　　";
        lines.push_back(lead + std::to_string(lines.size() + 1) + "  " + note);
    }
    return lines;
}

} // namespace hesklor
