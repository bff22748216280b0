#include "schedule_window/schedule_wnd.h"

#include <cctype>
#include <chrono>

#include "about/about_dlg.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "schedule/check/columns.h"
#include "schedule/system/system.h"
#include "schedule_window/commands.h"
#include "schedule_window/project_name_dlg.h"
#include "schedule_window/sheet_values_dlg.h"
#include "schedule_window/texts.h"
#include "schedule_window/unit_dialog.h"

namespace {

using Status = batch::Outcome::Status;

// Progress is posted to the window no more often than this.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

enum SheetColumn : std::size_t { kSheetName, kSheetCheck, kSheetUnits, kSheetComply, kSheetFail, kSheetInvalid };

const std::vector<CListCtrl::Column>& SheetColumns() {
    static const std::vector<CListCtrl::Column> kColumns = {
        {"工作表", 16}, {"校核", 60}, {"设备数", 7, true}, {"符合", 6, true}, {"不符合", 7, true}, {"输入无效", 8, true},
    };
    return kColumns;
}

// A path's folder (with its separator) and its file name without the extension.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string StemOf(const std::string& path) {
    const std::string name = sys::FileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Whether a path ends with this extension (".xlsx"), in any case.
bool HasExtension(const std::string& path, const std::string& extension) {
    if (path.size() < extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) != extension[i])
            return false;
    }
    return true;
}

std::string Count(std::size_t count) {
    return std::to_string(count);
}

// The values given for a sheet, as its row names them: "供回水温差(℃) 5".
std::string GivenText(const CheckedSheet& sheet) {
    std::string text;
    for (const batch::Given& given : sheet.given)
        text += (text.empty() ? "" : "，") + batch::GivenCaption(*sheet.check, given.key) + " " + given.value;
    return text;
}

} // namespace

CScheduleWnd::CScheduleWnd() = default;
CScheduleWnd::~CScheduleWnd() = default;

void CScheduleWnd::Run(const std::optional<CString>& path) {
    m_startPath = path;
    Spec spec;
    spec.title = kWindowTitle;
    spec.iconId = IDR_MAINFRAME;
    spec.menus = {
        {"文件(&F)",
         {{kCommandOpen, "打开(&O)..."},
          {kCommandRecheck, "重新校核(&R)"},
          {kCommandSheetValues, "补充统一取值(&U)..."},
          {0, ""},
          {kCommandSave, "保存校核结果(&S)..."},
          {kCommandReport, "生成计算书(&P)..."},
          {0, ""},
          {kCommandExit, "退出(&X)"}}},
        {"查看(&V)", {{kCommandFailingOnly, "只显示不符合和无效(&N)"}}},
        {"帮助(&H)", {{kCommandAbout, "关于 Zembrook(&A)..."}}},
    };
    spec.shortcuts = {
        {true, false, 'O', kCommandOpen},   {false, false, kKeyF5, kCommandRecheck},
        {true, false, 'S', kCommandSave},   {true, false, 'P', kCommandReport},
        {false, false, kKeyEscape, kCommandCancel},
    };
    spec.width = 560;
    spec.height = 340;
    spec.minWidth = 280;
    spec.minHeight = 160;
    spec.listNames[0] = kSheetListName;
    spec.listNames[1] = kUnitListName;
    CFrameWnd::Run(spec);
}

void CScheduleWnd::OnCreate() {
    SetPlaceholder(kEmptyHint);
    List(0).SetColumns(SheetColumns());
    CheckCommand(kCommandFailingOnly, false);
    UpdateCommands();
    if (m_startPath) Open(*m_startPath, {});
}

bool CScheduleWnd::OnClose() {
    // A run stops at its next look at the flag; the window waits for it, then goes.
    m_job.Stop();
    return true;
}

void CScheduleWnd::OnDestroy() {
    m_job.Stop(); // a loop that ended without the close box (a session ending) stops the run too
}

void CScheduleWnd::OnCommand(unsigned command) {
    switch (command) {
    case kCommandOpen:
        ChooseAndOpen();
        break;
    case kCommandRecheck:
        if (m_schedule && !m_busy) Open(m_schedule->path, m_schedule->Given());
        break;
    case kCommandSheetValues:
        GiveSheetValues();
        break;
    case kCommandSave:
        Save();
        break;
    case kCommandReport:
        WriteReport();
        break;
    case kCommandExit:
        Close();
        break;
    case kCommandFailingOnly:
        m_failingOnly = !m_failingOnly;
        CheckCommand(kCommandFailingOnly, m_failingOnly);
        OrderUnits();
        break;
    case kCommandAbout: {
        CAboutDlg about;
        about.DoModal();
        break;
    }
    case kCommandCancel:
        if (m_busy) m_job.Cancel();
        break;
    default:
        break;
    }
}

void CScheduleWnd::OnDropFiles(const std::vector<CString>& paths) {
    // A file being written is finished first; a reading is replaced by the new one.
    if (!paths.empty() && !m_writing) Open(paths.front(), {});
}

void CScheduleWnd::ChooseAndOpen() {
    if (m_writing) return;
    const std::optional<CString> path = AfxChooseFile(this, {false, kScheduleFilter, {"*.xlsx", "*.csv"}, {}});
    if (path) Open(*path, {});
}

void CScheduleWnd::Open(const std::string& path, std::vector<SheetValues> given) {
    const unsigned job = ++m_jobNumber; // a run still going is stopped; its posts no longer count
    m_busy = true;
    UpdateCommands();
    SetProgress(kProgressBusy, "正在读取 " + sys::FileName(path));
    m_job.Start([this, job, path, given = std::move(given)](const std::atomic<bool>& stop) {
        RunResult result = CheckScheduleFile(path, given, PostedProgress(job, "正在校核", stop));
        if (stop) {
            result.schedule.reset();
            result.cancelled = true;
        }
        auto done = std::make_shared<RunResult>(std::move(result));
        Post([this, job, done] { Finished(job, std::move(*done)); });
    });
}

RunProgressFunction CScheduleWnd::PostedProgress(unsigned job, const char* doing, const std::atomic<bool>& stop) {
    // Called on the run's thread: the window hears of it now and then, not at every unit.
    return [this, job, doing, &stop, last = std::chrono::steady_clock::now()](const RunProgress& progress) mutable {
        if (stop) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= kProgressInterval) {
            last = now;
            Post([this, job, progress, doing] { ShowProgress(job, progress, doing); });
        }
        return true;
    };
}

void CScheduleWnd::ShowProgress(unsigned job, const RunProgress& progress, const char* doing) {
    if (job != m_jobNumber || !m_busy) return;
    std::string text = doing;
    if (progress.workbook) {
        text += " " + progress.sheetName;
        if (progress.sheets > 1) text += "（" + Count(progress.sheet + 1) + "/" + Count(progress.sheets) + "）";
    }
    text += "：" + Count(progress.units) + " 台设备";
    // A CSV file is read in order: its bytes tell how far. A workbook's are compressed parts.
    const int percent = !progress.workbook && progress.size > 0
                            ? static_cast<int>(progress.bytes * 100 / progress.size)
                            : kProgressBusy;
    SetProgress(percent, text);
}

void CScheduleWnd::Finished(unsigned job, RunResult result) {
    if (job != m_jobNumber) return;
    m_job.Join();
    m_busy = false;
    HideProgress();
    if (result.schedule) {
        Show(std::move(result.schedule));
    } else {
        // Cancelled or unreadable: the schedule shown before stays.
        UpdateCommands();
        ShowStatus();
        if (!result.cancelled) AfxMessageBox(result.failure);
    }
}

void CScheduleWnd::Show(std::unique_ptr<CheckedSchedule> schedule) {
    // Checked again (F5, values given): the same sheet, its order and its selected unit stay.
    std::string keptSheet, keptColumn;
    std::optional<std::size_t> keptUnit;
    const bool again = m_schedule && m_sheet && m_schedule->path == schedule->path;
    if (again) {
        keptSheet = m_schedule->sheets[*m_sheet].sheet.name;
        if (m_sortColumn && Units()) keptColumn = Units()->Columns()[*m_sortColumn].title;
        const std::optional<std::size_t> row = List(1).GetSelection();
        if (row && *row < m_order.Count()) keptUnit = m_order.Unit(*row);
    }
    const bool ascending = m_ascending;
    m_schedule = std::move(schedule);
    m_note.clear();
    SetPlaceholder({});

    // That sheet, else the first one checked, else the first.
    std::optional<std::size_t> sheet;
    for (std::size_t i = 0; again && !sheet && i < m_schedule->sheets.size(); ++i) {
        if (m_schedule->sheets[i].sheet.name == keptSheet) sheet = i;
    }
    for (std::size_t i = 0; !sheet && i < m_schedule->sheets.size(); ++i) {
        if (m_schedule->sheets[i].units) sheet = i;
    }
    if (!sheet) sheet = 0;
    m_sheet.reset();
    List(0).SetItemCount(m_schedule->sheets.size());
    List(0).Refresh();
    List(0).Select(*sheet);
    ShowSheet(sheet);
    if (const UnitTable* units = Units(); units && again && m_schedule->sheets[*sheet].sheet.name == keptSheet) {
        for (std::size_t column = 0; !keptColumn.empty() && column < units->Columns().size(); ++column) {
            if (units->Columns()[column].title != keptColumn) continue;
            m_sortColumn = column;
            m_ascending = ascending;
            OrderUnits();
        }
        for (std::size_t row = 0; keptUnit && *keptUnit < units->Count() && row < m_order.Count(); ++row) {
            if (m_order.Unit(row) == *keptUnit) {
                List(1).Select(row);
                break;
            }
        }
    }
    ShowStatus();
    UpdateCommands();
    List(m_schedule->sheets[*sheet].units ? 1 : 0).SetFocus();
    // Titled by the file once it is listed.
    SetWindowText(sys::FileName(m_schedule->path) + " - " + kWindowTitle);
}

void CScheduleWnd::ShowSheet(std::optional<std::size_t> sheet) {
    if (sheet == m_sheet) return;
    m_sheet = sheet;
    m_sortColumn.reset();
    m_ascending = true;
    std::vector<CListCtrl::Column> columns;
    if (const UnitTable* units = Units()) {
        for (const UnitTable::Column& column : units->Columns())
            columns.push_back({column.title, column.width, column.number});
    } else {
        columns.push_back({"设备", 12});
    }
    List(1).SetItemCount(0);
    List(1).SetColumns(columns);
    OrderUnits();
    UpdateCommands();
}

void CScheduleWnd::OrderUnits() {
    const UnitTable* units = Units();
    const std::optional<std::size_t> selection = List(1).GetSelection();
    const std::optional<std::size_t> selectedUnit =
        selection && *selection < m_order.Count() ? std::optional(m_order.Unit(*selection)) : std::nullopt;
    if (units) m_order.Build(*units, m_failingOnly, m_sortColumn, m_ascending);
    else m_order = {};
    List(1).SetItemCount(m_order.Count());
    List(1).SetSortIndicator(m_sortColumn, m_ascending);
    List(1).Refresh();
    // The unit selected stays selected where it is still shown.
    for (std::size_t row = 0; selectedUnit && row < m_order.Count(); ++row) {
        if (m_order.Unit(row) == *selectedUnit) {
            List(1).Select(row);
            break;
        }
    }
}

const UnitTable* CScheduleWnd::Units() const {
    if (!m_schedule || !m_sheet || *m_sheet >= m_schedule->sheets.size()) return nullptr;
    return m_schedule->sheets[*m_sheet].units.get();
}

void CScheduleWnd::ShowStatus() {
    if (!m_schedule) {
        SetStatus({});
        return;
    }
    const CheckedSchedule& schedule = *m_schedule;
    std::string text = sys::FileName(schedule.path);
    if (schedule.workbook) text += "　" + Count(schedule.sheets.size()) + " 张工作表";
    text += "　" + Count(schedule.Units()) + " 台设备　符合 " + Count(schedule.Count(Status::Complies)) +
            "　不符合 " + Count(schedule.Count(Status::NonCompliant)) + "　输入无效 " +
            Count(schedule.Count(Status::Invalid));
    if (!m_note.empty()) text += "　" + m_note;
    SetStatus(text);
}

void CScheduleWnd::UpdateCommands() {
    const bool shown = m_schedule != nullptr && !m_busy;
    const bool anyChecked = shown && AnyChecked();
    EnableCommand(kCommandOpen, !m_writing);
    bool wanting = false;
    if (shown && m_sheet) wanting = m_schedule->sheets[*m_sheet].wanting != nullptr;
    EnableCommand(kCommandRecheck, shown);
    EnableCommand(kCommandSheetValues, wanting);
    EnableCommand(kCommandSave, anyChecked);
    EnableCommand(kCommandReport, anyChecked);
}

void CScheduleWnd::OnListSelect(int list, std::optional<std::size_t> row) {
    if (list == 0 && row && m_schedule && *row < m_schedule->sheets.size()) ShowSheet(row);
}

void CScheduleWnd::OnListActivate(int list, std::size_t row) {
    if (list == 0) {
        if (!m_schedule || row >= m_schedule->sheets.size()) return;
        if (m_sheet != row) {
            List(0).Select(row);
            ShowSheet(row);
        }
        if (m_schedule->sheets[row].wanting && !m_schedule->sheets[row].units) GiveSheetValues();
        else List(1).SetFocus();
        return;
    }
    if (const UnitTable* units = Units(); units && row < m_order.Count())
        OpenUnitDialog(*units, m_order.Unit(row), this);
}

void CScheduleWnd::OnListHeaderClick(int list, std::size_t column) {
    if (list != 1 || !Units()) return;
    m_ascending = m_sortColumn == column ? !m_ascending : true;
    m_sortColumn = column;
    OrderUnits();
}

CString CScheduleWnd::ListText(int list, std::size_t row, std::size_t column) {
    if (!m_schedule) return {};
    if (list == 1) {
        const UnitTable* units = Units();
        return units && row < m_order.Count() ? units->Text(m_order.Unit(row), column) : CString();
    }
    if (row >= m_schedule->sheets.size()) return {};
    const CheckedSheet& sheet = m_schedule->sheets[row];
    switch (column) {
    case kSheetName:
        return sheet.sheet.name.empty() ? sys::FileName(m_schedule->path) : sheet.sheet.name;
    case kSheetCheck:
        if (sheet.check && !sheet.given.empty()) return std::string(sheet.check->title) + "（" + GivenText(sheet) + "）";
        if (sheet.check) return sheet.check->title;
        if (sheet.wanting) {
            std::string names;
            for (const std::string& key : sheet.wanted)
                names += (names.empty() ? "" : "、") + batch::GivenCaption(*sheet.wanting, key);
            return kWantsValues + names;
        }
        return std::string(batch::kNotRecognised) + "（" + sheet.why + "）";
    default:
        break;
    }
    if (!sheet.units) return {};
    switch (column) {
    case kSheetUnits:
        return Count(sheet.units->Count());
    case kSheetComply:
        return Count(sheet.units->counts[static_cast<std::size_t>(Status::Complies)]);
    case kSheetFail:
        return Count(sheet.units->counts[static_cast<std::size_t>(Status::NonCompliant)]);
    case kSheetInvalid:
        return Count(sheet.units->counts[static_cast<std::size_t>(Status::Invalid)]);
    default:
        return {};
    }
}

std::optional<COLORREF> CScheduleWnd::ListColour(int list, std::size_t row, std::size_t column) {
    if (!m_schedule) return std::nullopt;
    if (list == 1) {
        const UnitTable* units = Units();
        return units && row < m_order.Count() ? units->Colour(m_order.Unit(row), column) : std::nullopt;
    }
    if (row >= m_schedule->sheets.size()) return std::nullopt;
    const CheckedSheet& sheet = m_schedule->sheets[row];
    // A sheet left unchecked, and counts that need a look, in their verdicts' colours.
    if (column == kSheetCheck && !sheet.units) return InvalidColour();
    if (!sheet.units) return std::nullopt;
    if (column == kSheetFail && sheet.units->counts[static_cast<std::size_t>(Status::NonCompliant)] > 0)
        return kColourNonCompliant;
    if (column == kSheetInvalid && sheet.units->counts[static_cast<std::size_t>(Status::Invalid)] > 0)
        return InvalidColour();
    return std::nullopt;
}

void CScheduleWnd::GiveSheetValues() {
    if (!m_schedule || !m_sheet || m_busy) return;
    const CheckedSheet& sheet = m_schedule->sheets[*m_sheet];
    if (!sheet.wanting) return;
    // What the dialog needs, copied: the schedule may be replaced while it is open.
    const std::string name = sheet.sheet.name;
    const std::string path = m_schedule->path;
    std::vector<SheetValues> given = m_schedule->Given();
    CSheetValuesDlg dialog(*sheet.wanting, name, sheet.wanted, sheet.given, this);
    if (dialog.DoModal() != IDOK || m_busy) return;
    // The whole file is checked again with them, as F5 does, so that what is shown is what
    // saving writes.
    std::erase_if(given, [&](const SheetValues& values) { return values.sheet == name; });
    given.push_back({name, dialog.Values()});
    Open(path, std::move(given));
}

bool CScheduleWnd::AnyChecked() const {
    // A checked sheet without units still writes its table, as zembrook-check writes it.
    return m_schedule && std::any_of(m_schedule->sheets.begin(), m_schedule->sheets.end(),
                                     [](const CheckedSheet& sheet) { return sheet.units != nullptr; });
}

void CScheduleWnd::Save() {
    if (!m_schedule || m_busy || !AnyChecked()) return;
    const std::string proposed = FolderOf(m_schedule->path) + StemOf(m_schedule->path) + "-校核.xlsx";
    const std::optional<CString> target = AfxChooseFile(this, {true, kWorkbookFilter, {"*.xlsx"}, proposed});
    if (!target) return;
    // The format is the workbook's: another ending would name the file for what it is not.
    if (!HasExtension(*target, ".xlsx")) {
        AfxMessageBox("校核结果是 Excel 工作簿，文件名须以 .xlsx 结尾：" + sys::FileName(*target));
        return;
    }
    StartWrite(*target, batch::Format::Xlsx, {});
}

void CScheduleWnd::WriteReport() {
    if (!m_schedule || m_busy || !AnyChecked()) return;
    // The project's name: the schedule's title, else its file's name.
    const std::string name = m_schedule->title.empty() ? StemOf(m_schedule->path) : m_schedule->title;
    CProjectNameDlg project(name, this);
    if (project.DoModal() != IDOK) return;
    const std::string proposed = FolderOf(m_schedule->path) + StemOf(m_schedule->path) + "-计算书.html";
    const std::optional<CString> target = AfxChooseFile(this, {true, kReportFilter, {"*.html"}, proposed});
    if (!target) return;
    if (!HasExtension(*target, ".html") && !HasExtension(*target, ".htm")) {
        AfxMessageBox("计算书是网页，文件名须以 .html 结尾：" + sys::FileName(*target));
        return;
    }
    StartWrite(*target, batch::Format::Html, project.Name());
}

void CScheduleWnd::StartWrite(const std::string& target, batch::Format format, const std::string& title) {
    const unsigned job = ++m_jobNumber;
    m_busy = true;
    m_writing = true;
    UpdateCommands();
    SetProgress(kProgressBusy, "正在写入 " + sys::FileName(target));
    const CheckedSchedule& schedule = *m_schedule; // stays while the job runs: nothing else may
    m_job.Start([this, job, &schedule, target, format, title](const std::atomic<bool>& stop) {
        WriteResult result =
            WriteCheckedSchedule(schedule, target, format, title, PostedProgress(job, "正在写入", stop));
        auto done = std::make_shared<WriteResult>(std::move(result));
        Post([this, job, target, format, done] { Written(job, target, format, std::move(*done)); });
    });
}

void CScheduleWnd::Written(unsigned job, const std::string& target, batch::Format format, WriteResult result) {
    if (job != m_jobNumber) return;
    m_job.Join();
    m_busy = false;
    m_writing = false;
    HideProgress();
    UpdateCommands();
    if (result.cancelled) return;
    if (!result.written) {
        AfxMessageBox(result.failure);
        return;
    }
    m_note = "已写入 " + sys::FileName(target);
    ShowStatus();
    if (format == batch::Format::Html && !AfxOpenDocument(target))
        AfxMessageBox("计算书已写入 " + target + "，但无法用浏览器打开它");
}
