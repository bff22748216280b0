// A schedule file as the user names it: a CSV table in UTF-8 or GB18030, or a workbook of
// worksheets; told apart by its first bytes. Each sheet's rows can be read from the start as
// often as needed (once to recognise it, once to check it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schedule/read/encoding.h"
#include "schedule/read/table.h"
#include "schedule/system/system.h"

namespace xlsx {
class Workbook;
}

namespace batch {

class ScheduleFile {
public:
    ScheduleFile();
    ~ScheduleFile();
    ScheduleFile(const ScheduleFile&) = delete;
    ScheduleFile& operator=(const ScheduleFile&) = delete;

    // Opens `path` ("-" is standard input); `forced` the encoding of a CSV file, where given.
    // False with the one line to report ("无法读取文件 …：…", "FILE:LINE: …").
    // `stop`, asked now and then while a workbook's parts are read, gives up (false, no line).
    bool Open(const std::string& path, std::optional<encoding::Encoding> forced, std::string& line,
              const std::function<bool()>& stop = {});

    // The file as messages name it: its path as given, or 标准输入.
    const std::string& Name() const { return m_name; }
    bool IsWorkbook() const { return m_workbook != nullptr; }
    // A workbook's sheets in order (chart sheets too); a CSV file has one, unnamed.
    std::size_t SheetCount() const;
    std::string SheetName(std::size_t sheet) const;
    bool IsWorksheet(std::size_t sheet) const;
    // Hidden by the workbook's author (hidden or very hidden).
    bool IsHidden(std::size_t sheet) const;
    // The sheet of this name, or nothing with the line to report (which lists the sheets).
    std::optional<std::size_t> FindSheet(const std::string& name, std::string& line) const;

    // The rows of a sheet from its first; nothing, with the line to report, where they cannot be
    // read. One sheet is read at a time.
    std::unique_ptr<table::Source> Rows(std::size_t sheet, std::string& line);

    // A CSV file's encoding as read.
    const std::optional<encoding::Detected>& Detected() const { return m_detected; }
    // How far the file has been read, of its size: a long check's progress.
    std::uint64_t Size() const { return m_file.Size(); }
    std::uint64_t Position() const { return m_file.Position(); }

private:
    sys::InputFile m_file;
    std::string m_name;
    std::optional<encoding::Detected> m_detected;
    std::unique_ptr<xlsx::Workbook> m_workbook;
};

} // namespace batch
