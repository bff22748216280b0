// The batch checker and the dialogs judge the same inputs alike: each case is typed into the real
// dialog and given to zembrook-check's checker as one row, and the two verdicts must be equal;
// what 复制计算过程 copies is that unit's block of the 计算书.
#include <QComboBox>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <map>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "gui_test.h"
#include "res/resource.h"
#include "tests/schedule/check_text.h"

namespace {

// The batch checker's one row of output, by column name.
std::map<std::string, std::string> CheckRow(const char* check, const std::string& header, const std::string& row) {
    const auto report = batch::testing::CheckText(check, "case.csv", header + "\n" + row + "\n");
    const std::vector<std::vector<std::string>> table = batch::testing::ReadRecords(report.table);
    std::map<std::string, std::string> fields;
    // The header and exactly one row: a refused schedule or an extra record fails here, and the
    // empty map lets the test go on to its other checks.
    if (table.size() != 2) {
        ADD_FAILURE() << "no result row for " << row;
        return fields;
    }
    for (std::size_t i = 0; i < table[0].size(); ++i)
        fields[table[0][i]] = table[1][i];
    return fields;
}

// The 计算书 of a one-unit schedule (a unit named U-1): its block, line by line, as a word
// processor reads the HTML.
QStringList ReportBlock(const char* check, const std::string& header, const std::string& row) {
    // The name column goes in front of the caller's columns, so the block is headed "U-1" and the
    // header and row still line up.
    const auto report = batch::testing::CheckText(check, "case.csv",
                                                  "name," + header + "\nU-1," + row + "\n",
                                                  batch::Format::Html);
    const std::size_t begin = report.table.find("<div class=\"calculation\">");
    const std::size_t end = report.table.find("</div>", begin);
    // This covers both marks: if the opening tag is missing, `begin` is npos, and a search from
    // npos finds nothing either.
    if (end == std::string::npos) {
        ADD_FAILURE() << "no block for " << row;
        return {};
    }
    QTextDocument document;
    // The 6 is the length of "</div>", so the piece handed to Qt is a closed element.
    document.setHtml(QString::fromStdString(report.table.substr(begin, end + 6 - begin)));
    return document.toPlainText().split(QLatin1Char('\n'));
}

// The dialog's 复制计算过程 gives the report's block: headed by the dialog's title rather than by
// the unit's name, the same lines after it.
void ExpectCopiedAsReported(CDialog& dlg, const QStringList& reported) {
    // Emptied first, so that text left by an earlier case cannot pass for this one's if the menu
    // entry copies nothing.
    SetClipboardText(QString());
    ChooseFromContextMenu(dlg, Qt::Key_P);
    const QStringList copied = ClipboardText().split(QLatin1Char('\n'));
    // Stops here when ReportBlock found no block, before front() is called on an empty list.
    // `copied` needs no such check, as splitting an empty string still gives one element.
    ASSERT_GT(reported.size(), 5);
    EXPECT_EQ(reported.front(), QStringLiteral("U-1"));
    EXPECT_EQ(copied.front(), Widget(dlg)->windowTitle());
    // Only the first lines may differ, so each list is compared from its second line on, and a
    // missing or extra line fails too.
    EXPECT_EQ(copied.mid(1), reported.mid(1));
}

// The map is const, so the column is looked up with find rather than operator[], which would
// insert it.
QString Field(const std::map<std::string, std::string>& row, const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? QString() : QString::fromStdString(found->second);
}

TEST(BatchAgreesWithDialogs, Cop) {
    struct Case {
        int type;
        const char* capacity;
        const char* cop;
    };
    // The last COP has seven decimals, one more than "%f" prints, so a side that judged the
    // rounded text instead of the value could part from the other where the limit lies that close.
    for (const Case& c : {Case{0, "1000", "4.5"}, Case{4, "60", "2.7"}, Case{2, "1163", "4.6999995"}}) {
        CCopDlg dlg;
        RunModal(dlg, [&] {
            // One number serves both sides: it is the item's place in the dialog's list and the
            // value of the row's type column.
            PickListItem(ControlAs<QComboBox>(dlg, IDC_COP_TYPE), c.type);
            TypeInto(dlg, IDC_COP_CAPACITY, c.capacity);
            TypeInto(dlg, IDC_COP_VALUE, c.cop);
            // OK comes before the verdict is read and before the copy, whose menu entry is greyed
            // until a check has been made.
            Click(dlg, IDOK);
            // The row is built from the very texts typed, not from parsed numbers, so both sides
            // start from the same characters.
            const std::string values = std::to_string(c.type) + "," + c.capacity + "," + c.cop;
            const auto row = CheckRow("cop", "type,capacity,cop", values);
            EXPECT_EQ(Field(row, "verdict"), Text(dlg, IDC_COP_VERDICT));
            ExpectCopiedAsReported(dlg, ReportBlock("cop", "type,capacity,cop", values));
            Click(dlg, IDCANCEL);
        });
    }
}

TEST(BatchAgreesWithDialogs, Ehr) {
    // Only the length changes between cases. For 0, as for the others, no verdict is written down
    // here: the test asks only that both sides give the same.
    for (const char* length : {"600", "1000", "0"}) {
        CEhrDlg dlg;
        RunModal(dlg, [&] {
            TypeInto(dlg, IDC_EHR_SHAFT_POWER, "5");
            TypeInto(dlg, IDC_EHR_HEAT_LOAD, "1000");
            TypeInto(dlg, IDC_EHR_EFFICIENCY, "80");
            TypeInto(dlg, IDC_EHR_DELTA_T, "10");
            TypeInto(dlg, IDC_EHR_LENGTH, length);
            Click(dlg, IDOK);
            const auto row = CheckRow("ehr", "shaft_power,heat_load,efficiency,delta_t,length",
                                      std::string("5,1000,80,10,") + length);
            EXPECT_EQ(Field(row, "verdict"), Text(dlg, IDC_EHR_VERDICT));
            // The dialog's line has its wording before the figure, so the table's bare value is
            // matched against the line's end.
            EXPECT_TRUE(Text(dlg, IDC_EHR_ACTUAL_LINE).endsWith(Field(row, "ehr1")));
            EXPECT_TRUE(Text(dlg, IDC_EHR_ALLOWED_LINE).endsWith(Field(row, "ehr2")));
            ExpectCopiedAsReported(dlg, ReportBlock("ehr", "shaft_power,heat_load,efficiency,delta_t,length",
                                                    std::string("5,1000,80,10,") + length));
            Click(dlg, IDCANCEL);
        });
    }
}

TEST(BatchAgreesWithDialogs, Fan) {
    // The same path picks the cell in the dialog's table viewer and fills the row's cell column;
    // its parts are joined by slashes, so it needs no quoting in the CSV.
    const char* const cell = "两管制定风量系统/办公建筑/粗效过滤";
    for (const bool allowances : {false, true}) {
        CPclDlg dlg;
        RunModal(dlg, [&] {
            // Set up before the query button is clicked, because the click opens the viewer that
            // this handler must answer.
            OnNextModal([&](QWidget* viewer) { ChooseCell(viewer, "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]", cell); });
            Click(dlg, IDC_PCL_QUERY);
            // The new dialog's two boxes are clicked only for the case with allowances, to match
            // the row's "1,1"; otherwise they stay as they start, against "0,0".
            if (allowances) {
                Click(dlg, IDC_PCL_PREHEAT_COIL);
                Click(dlg, IDC_PCL_WET_FILM);
            }
            TypeInto(dlg, IDC_PCL_PRESSURE, "1440");
            TypeInto(dlg, IDC_PCL_EFFICIENCY, "80");
            Click(dlg, IDOK);
            const char* flags = allowances ? "1,1" : "0,0";
            const auto row = CheckRow("fan", "pressure,efficiency,cell,preheat_coil,wet_film",
                                      std::string("1440,80,") + cell + "," + flags);
            EXPECT_EQ(Field(row, "verdict"), Text(dlg, IDC_PCL_VERDICT));
            // Unlike the lines of the Ehr dialog, this field holds the figure alone, so it must
            // equal the table's text digit for digit.
            EXPECT_EQ(Field(row, "ws"), Text(dlg, IDC_PCL_RESULT));
            ExpectCopiedAsReported(dlg, ReportBlock("fan", "pressure,efficiency,cell,preheat_coil,wet_film",
                                                    std::string("1440,80,") + cell + "," + flags));
            Click(dlg, IDCANCEL);
        });
    }
}

TEST(BatchAgreesWithDialogs, Water) {
    // Two heads under one cell: the limit stays the same while the computed value moves, so the
    // pair compares the judgement at two distances from it.
    for (const char* head : {"30", "40"}) {
        CWstEERDlg dlg;
        RunModal(dlg, [&] {
            OnNextModal([](QWidget* viewer) {
                ChooseCell(viewer, "表5.3.27 空气调节冷热水系统的最大输送能效比(ER)", "空调冷水管道");
            });
            Click(dlg, IDC_WST_QUERY);
            TypeInto(dlg, IDC_WST_HEAD, head);
            TypeInto(dlg, IDC_WST_DELTA_T, "5");
            TypeInto(dlg, IDC_WST_EFFICIENCY, "75");
            Click(dlg, IDOK);
            // The cell here is a single name without slashes, and it must be the one chosen in the
            // viewer above.
            const auto row = CheckRow("water", "head,delta_t,efficiency,cell", std::string(head) + ",5,75,空调冷水管道");
            EXPECT_EQ(Field(row, "verdict"), Text(dlg, IDC_WST_VERDICT));
            EXPECT_EQ(Field(row, "er"), Text(dlg, IDC_WST_RESULT));
            ExpectCopiedAsReported(dlg, ReportBlock("water", "head,delta_t,efficiency,cell",
                                                    std::string(head) + ",5,75,空调冷水管道"));
            Click(dlg, IDCANCEL);
        });
    }
}

} // namespace
