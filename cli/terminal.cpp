/*
 * Writes notes, a progress line and a closing summary to standard error. What joins them is
 * m_width: Progress records how wide a line it left, and Clear blanks that many columns before
 * Report, Written or the destructor goes on. Progress stays silent unless standard error is a
 * terminal that the table does not share, while Report writes in either case.
 */
#include "cli/terminal.h"

#include "schedule/system/system.h"
#include "schedule/text/escape.h"

namespace batch {

Terminal::Terminal(const ScheduleFile& file, bool tableShown)
    : m_file(file), m_terminal(sys::StandardErrorIsTerminal()), m_tableShown(tableShown),
      m_start(std::chrono::steady_clock::now()), m_shown(m_start) {}

Terminal::~Terminal() {
    Clear();
}

void Terminal::Report(const std::string& line) {
    Clear();
    sys::WriteStandardError(line + "\n");
}

void Terminal::Sheet(const std::string& name) {
    m_sheet = name;
}

void Terminal::Progress(std::size_t units) {
    if (!m_terminal || m_tableShown) return;
    const auto now = std::chrono::steady_clock::now();
    // m_shown starts equal to m_start, so the first line waits for the full second; after that
    // each line drawn restarts the 100 ms wait.
    if (now - m_start < std::chrono::seconds(1) || now - m_shown < std::chrono::milliseconds(100))
        return;
    m_shown = now;
    const std::uint64_t size = m_file.Size();
    // An empty file would divide by zero and counts as 0. Position 50 of 200 gives 50 * 100 / 200
    // = 25.
    const std::uint64_t percent = size == 0 ? 0 : std::min<std::uint64_t>(100, m_file.Position() * 100 / size);
    std::string line = "正在校核";
    if (!m_sheet.empty()) {
        line += ' ';
        line += ShowText(m_sheet, 30);
    }
    line += "：";
    line += std::to_string(units);
    line += " 台，文件的 ";
    line += std::to_string(percent);
    line += '%';
    const std::size_t width = DisplayWidth(line);
    // Rewritten in place: a shorter line blanks what the longer one left.
    // (Built by appending: GCC 12 warns falsely about a text put before a string.)
    std::string shown(1, '\r');
    shown += line;
    // From 40 columns to 37, three blanks cover the old tail; writing the line again leaves the
    // cursor right behind its text.
    if (width < m_width) {
        shown.append(m_width - width, ' ');
        shown += '\r';
        shown += line;
    }
    m_width = width;
    sys::WriteStandardError(shown);
}

void Terminal::Written(const std::string& output, const std::size_t (&counts)[3]) {
    Clear();
    if (!m_terminal || output.empty() || output == "-") return;
    sys::WriteStandardError("已写入 " + ShowPath(output) + "：符合 " +
                            std::to_string(counts[0]) + " 台，不符合 " + std::to_string(counts[1]) +
                            " 台，输入无效 " + std::to_string(counts[2]) + " 台\n");
}

void Terminal::Clear() {
    // Resetting the width below makes a second call do nothing.
    if (m_width == 0) return;
    std::string blank(1, '\r');
    blank.append(m_width, ' ');
    blank += '\r';
    sys::WriteStandardError(blank);
    m_width = 0;
}

} // namespace batch
