#include "schedule/schedule.h"

#include "schedule/text/escape.h"

namespace batch {

std::unique_ptr<Schedule> Schedule::Open(const std::string& path,
                                         std::optional<encoding::Encoding> encoding,
                                         const std::vector<HeaderMap>& maps, std::string& line) {
    auto schedule = std::make_unique<Schedule>();
    if (!schedule->m_file.Open(path, encoding, line)) return nullptr;
    schedule->m_maps = maps;
    for (std::size_t i = 0; i < schedule->m_file.SheetCount(); ++i) {
        if (!schedule->m_file.IsWorksheet(i)) continue;
        Sheet sheet{i, schedule->m_file.SheetName(i), {}};
        std::string problem;
        sheet.recognition = schedule->Recognise(sheet, {}, problem);
        schedule->m_sheets.push_back(std::move(sheet));
    }
    return schedule;
}

std::string Schedule::Where(const Sheet& sheet) const {
    // A sheet's name is shown as a cell is: escaped where a terminal would mind it.
    if (!m_file.IsWorkbook() || sheet.name.empty()) return ShowPath(m_file.Name());
    return ShowPath(m_file.Name()) + "[" + ShowText(sheet.name) + "]";
}

Recognition Schedule::Recognise(const Sheet& sheet, const std::vector<Given>& given,
                                std::string& line) {
    const std::unique_ptr<table::Source> rows = m_file.Rows(sheet.index, line);
    if (!rows) {
        Recognition unread;
        unread.error = table::ReadError{0, line};
        return unread;
    }
    return batch::Recognise(*rows, m_maps, given);
}

Summary Schedule::Check(const Sheet& sheet, const batch::Check& check, const std::vector<Given>& given,
                        Sink& sink, const std::function<void(const std::string&)>& report,
                        const std::function<bool(const Progress&)>& progress) {
    std::string line;
    const std::unique_ptr<table::Source> rows = m_file.Rows(sheet.index, line);
    if (!rows) {
        report(line);
        Summary unread;
        unread.exitStatus = kInvalidInput;
        return unread;
    }
    CheckOptions options;
    options.maps = m_maps;
    options.given = given;
    options.where = Where(sheet);
    options.report = report;
    if (progress)
        options.progress = [&](std::size_t units) {
            return progress({units, m_file.Position(), m_file.Size()});
        };
    return CheckSchedule(check, *rows, sink, options);
}

} // namespace batch
