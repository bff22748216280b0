// Schedules for the 设备表校核 window's tests of both backends, written into a folder of the
// test's own; and zembrook-check's table for a sheet of one, the reference the window's lists
// are held against. No toolkit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "schedule/check/row.h"

namespace schedule_fixture {

// A sheet's rows; a cell that reads as a number is written as a number.
struct Sheet {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    bool hidden = false;
};

// A new empty folder for one test (UTF-8 path, ending without a separator); removed with it.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // A file in it: "name.xlsx" → its full path.
    std::string Path(const std::string& name) const;

private:
    std::string m_path;
};

// The user's settings (remembered 指定列 choices) kept in a folder of the test's own while this
// lives, so that a test neither reads nor changes the user's own, nor another test's.
class OwnSettings {
public:
    OwnSettings();
    ~OwnSettings();
    OwnSettings(const OwnSettings&) = delete;
    OwnSettings& operator=(const OwnSettings&) = delete;
    std::string Path(const std::string& name) const { return m_folder.Path(name); }

private:
    Folder m_folder;
    std::optional<std::string> m_before;
};

void WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// A project's workbook: a cover (no header), fans with one of each verdict, chillers, and pumps
// whose header lacks the system's ΔT and its table cell (values for the whole sheet).
std::vector<Sheet> ProjectWorkbook();
// The fans' sheet alone as a CSV file, in UTF-8.
std::string FanScheduleCsv();
// A long CSV schedule of fans: a run that takes a while.
std::string LongFanScheduleCsv(std::size_t units);

// zembrook-check's table for a sheet ("" for a CSV file) with the values given, as the CSV
// it writes: the header, then a row a unit.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string Field(std::size_t row, const std::string& column) const;
};
Table CheckedTable(const std::string& path, const std::string& sheet, const std::vector<batch::Given>& given = {});

// The texts a unit list should show, column by column under `headers` (as the window heads
// them), for the table's units: the name, the inputs under the dialog's captions (the
// fixtures' headers are those captions), the results under their headings, and the verdict
// (an invalid unit's with its reason and column).
std::vector<std::vector<std::string>> ExpectedUnits(const Table& table, const std::string& keyword,
                                                    const std::vector<std::string>& headers);
// Every row of a workbook's sheet as its cells' texts, read back as zembrook-check reads them.
std::vector<std::vector<std::string>> SheetTexts(const std::string& path, const std::string& sheet);
// What zembrook-check writes for the whole file as a workbook, with the values given for a sheet.
void WriteCheckedWorkbook(const std::string& schedule, const std::string& target, const std::string& sheet,
                          const std::vector<batch::Given>& given);

// How many units of the table have the verdict 符合, 不符合 and 输入无效.
struct Counts {
    std::size_t units = 0, comply = 0, fail = 0, invalid = 0;
};
Counts CountsOf(const Table& table);

// A list's rows as texts, and what the tests take of them.
using Grid = std::vector<std::vector<std::string>>;
std::vector<std::string> Column(const Grid& rows, std::size_t column);
std::vector<std::string> Tail(const std::vector<std::string>& row, std::size_t from);
// The counts as the list of sheets shows them: 设备数, 符合, 不符合, 输入无效.
std::vector<std::string> CountsRow(const Counts& counts);

// While it lives, the file dialogs' requests are recorded and each is answered with the next
// of `answers` (cancelled when none is left).
struct FileDialogs {
    FileDialogs();
    ~FileDialogs();
    FileDialogs(const FileDialogs&) = delete;
    FileDialogs& operator=(const FileDialogs&) = delete;
    std::vector<FileDialogRequest> requests;
    std::vector<std::string> answers;

private:
    FileDialogHandler m_previous;
};

// While it lives, the documents opened with their program are recorded instead.
struct OpenedDocuments {
    OpenedDocuments();
    ~OpenedDocuments();
    OpenedDocuments(const OpenedDocuments&) = delete;
    OpenedDocuments& operator=(const OpenedDocuments&) = delete;
    std::vector<std::string> paths;

private:
    OpenDocumentHandler m_previous;
};

} // namespace schedule_fixture
