// Reading a schedule from an .xlsx workbook: one worksheet's rows as records, a row at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schedule/system/system.h"
#include "schedule/read/table.h"

namespace xlsx {

struct Package;

// A workbook opened for reading: its sheets in order, and any worksheet's rows. Its package
// (shared strings, styles) is read once for all of them; the sheets are read one at a time.
class Workbook {
public:
    struct Sheet {
        std::string name;
        bool isWorksheet; // not a chart sheet
        bool hidden;      // hidden or very hidden
    };
    // Nothing, with the reason, where `file` is not a workbook that can be read.
    // `stop` is asked between the pieces of its parts: true gives up.
    static std::unique_ptr<Workbook> Open(sys::InputFile& file, std::string& reason,
                                          const std::function<bool()>& stop = {});
    ~Workbook();

    const std::vector<Sheet>& Sheets() const { return m_sheets; }
    // The rows of sheet `index`, as OpenSheet gives them; nothing, with the reason, where it
    // cannot be read or is a chart. While they are read, no other sheet is.
    std::unique_ptr<table::Source> Rows(std::size_t index, std::string& reason) const;

private:
    Workbook() = default;
    sys::InputFile* m_file = nullptr;
    std::shared_ptr<const Package> m_package;
    std::vector<Sheet> m_sheets;
};

// The worksheet named `sheet` (the first where empty) of the workbook in `file`, as records:
// a row's number is its line; numbers by their stored value (a percentage's too, marked as
// one); a date, time, truth value or error value as text that no number reads; formulas by
// their cached value; a merged range's cells by its first cell's value. Nothing, with the
// reason, where the file is not a workbook that can be read or has no such sheet.
std::unique_ptr<table::Source> OpenSheet(sys::InputFile& file, const std::string& sheet,
                                         std::string& reason);

// The names of the workbook's sheets, for a message: "冷机、水泵".
std::string SheetNames(const Workbook& workbook);

inline constexpr char kOldOrEncrypted[] =
    "这是 .xls 文件或设了密码的工作簿，请在 Excel 中另存为不加密的 .xlsx";
inline constexpr char kNotAWorkbook[] = "不是 .xlsx 工作簿";

// Limits that keep a damaged or hostile workbook from taking all memory.
inline constexpr std::size_t kMaxPartBytes = 32u << 20;          // workbook, styles, relations
inline constexpr std::size_t kMaxSharedStringBytes = 64u << 20;  // all shared strings together
inline constexpr std::size_t kMaxCellBytes = 128u << 10;         // one cell's text, as read
inline constexpr std::size_t kMaxCellCharacters = 32767;          // and as Excel allows it
inline constexpr std::size_t kMaxSheetTextBytes = 256u << 20;     // a sheet's cells together
inline constexpr char kCellTooLong[] = "单元格文字超过 32767 个字符（Excel 的上限），不像设备表";
inline constexpr char kSheetTooLarge[] = "工作表的文字合计超过 256 MB，不像设备表";

// How many characters a cell's text has, as Excel counts them (UTF-16 units).
std::size_t CellCharacters(std::string_view text);
inline constexpr int kMaxColumns = 16384;                        // as Excel: A to XFD
inline constexpr int kMaxRows = 1048576;
inline constexpr std::size_t kMaxMergedRanges = 100000;

} // namespace xlsx
