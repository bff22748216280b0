#!/usr/bin/env python3
"""zembrook-check with Excel workbooks, written and read back by an independent library
(openpyxl): numbers, text numbers, a formula's cached value, a date, a truth value, an error
value, merged cells, a title row, Chinese headers, shared strings; the checked workbook's
values, fills, frozen header, filter and 汇总 sheet; damaged and wrong files.
Usage: xlsx_test.py [EMULATOR] PROGRAM"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

import openpyxl

PROGRAM = None
GREEN, RED, AMBER = "FFC6EFCE", "FFFFC7CE", "FFFFEB9C"


def run(*arguments):
    return subprocess.run([*PROGRAM, *arguments], capture_output=True)


def rewrite(path, changes):
    """Rewrites entries of a workbook: changes maps an entry's name to a function of its text
    (None adds nothing), or names a new entry's text."""
    with zipfile.ZipFile(path) as old:
        entries = {name: old.read(name).decode("utf-8") for name in old.namelist()}
    for name, change in changes.items():
        entries[name] = change(entries.get(name)) if callable(change) else change
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as new:
        for name, text in entries.items():
            new.writestr(name, text)


def to_shared_strings(path, sheet="xl/worksheets/sheet1.xml"):
    """Moves a sheet's inline strings into a shared-strings part, as Excel writes them."""
    strings = []

    def share(match):
        strings.append(match.group(2))
        return f'<c r="{match.group(1)}" t="s"><v>{len(strings) - 1}</v></c>'

    def sheet_text(text):
        return re.sub(r'<c r="([A-Z]+\d+)" t="inlineStr"><is><t>(.*?)</t></is></c>', share, text)

    rewrite(path, {sheet: sheet_text})
    items = "".join(f"<si><t>{s}</t></si>" for s in strings)
    # A phonetic run, which is not part of the text.
    items = items.replace("<si><t>备注</t></si>", "<si><t>备注</t><rPh sb=\"0\" eb=\"1\"><t>ビコウ</t></rPh></si>")
    rewrite(path, {
        "xl/sharedStrings.xml": '<?xml version="1.0" encoding="UTF-8"?><sst xmlns='
        '"http://schemas.openxmlformats.org/spreadsheetml/2006/main">' + items + "</sst>",
        "xl/_rels/workbook.xml.rels": lambda text: text.replace(
            "</Relationships>",
            '<Relationship Id="rIdSst" Type="http://schemas.openxmlformats.org/officeDocument/'
            '2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>'),
        "[Content_Types].xml": lambda text: text.replace(
            "</Types>",
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxml'
            'formats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>'),
    })


def make_schedule(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "冷机"
    sheet.append(["某项目冷水机组表"])
    sheet.merge_cells("A1:E1")
    sheet.append([])
    sheet.append(["设备编号", "机组类型", "额定制冷量(kW)：", "性能系数(W/W)", "备注"])
    rows = [
        ["CH-1", "水冷-螺杆式", 400, 5, "备注"],       # 4: complies
        ["CH-2", "水冷-螺杆式", "400", 4.0, None],      # 5: a text number; does not comply
        ["CH-3", "水冷-螺杆式", "=200*2", 4.1, None],   # 6: a formula, its cached value 400
        ["CH-4", "水冷-螺杆式", datetime.date(2024, 3, 15), 5, None],  # 7: a date
        ["CH-5", "水冷-螺杆式", True, 5, None],         # 8: a truth value
        ["CH-6", "水冷-螺杆式", "#DIV/0!", 5, None],    # 9: an error value
        ["CH-7", "水冷-离心式", 1200, 5.1, None],       # 10: type merged over two rows
        ["CH-8", None, 1300, 4.9, None],                # 11
        [None, None, None, None, None],                 # 12: empty, skipped
        ["CH-9", "水冷-螺杆式", 527.6, 4.2, None],      # 13: shown as 528, read as 527.6
    ]
    for row in rows:
        sheet.append(row)
    sheet["F9"] = None
    sheet["C9"].data_type = "e"
    sheet.merge_cells("B10:B11")
    sheet["C13"].number_format = "0"
    # A two-row header: merged down (the name), merged across (a group title, a wide column).
    two_rows = book.create_sheet("两行表头")
    two_rows.append(["设备编号", "性能", None, None, None])
    two_rows.append([None, "机组类型", "额定制冷量(kW)", "性能系数(W/W)", None])
    two_rows.append(["CH-1", "水冷-螺杆式", 400, 5, None])
    for cells in ("A1:A2", "B1:E1", "D2:E2", "D3:E3"):
        two_rows.merge_cells(cells)
    pumps = book.create_sheet("水泵")
    pumps.append(["名称", "轴功率", "供热负荷", "电机和传动效率", "供回水温差", "主干线长度"])
    pumps.append(["P-1", 5, 1000, 80, 10, 600])
    book.save(path)
    # The formula's cached value, which openpyxl does not compute.
    rewrite(path, {"xl/worksheets/sheet1.xml": lambda text: re.sub(
        r"<f>200\*2</f><v\s*/>|<f>200\*2</f><v></v>|<f>200\*2</f>", "<f>200*2</f><v>400</v>", text)})
    to_shared_strings(path)


class Workbooks(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.schedule = os.path.join(self.work, "设备表.xlsx")
        make_schedule(self.schedule)

    def tearDown(self):
        shutil.rmtree(self.work)

    def path(self, name):
        return os.path.join(self.work, name)

    def test_a_workbook_in_gives_a_checked_workbook_out(self):
        out = self.path("checked.xlsx")
        result = run("cop", self.schedule, "-o", out)
        self.assertEqual(result.returncode, 2, result.stderr.decode())
        errors = result.stderr.decode().splitlines()
        self.assertEqual(errors, [
            f"{self.schedule}:7:额定制冷量(kW)：: 不是数值：“2024-03-15”",
            f"{self.schedule}:8:额定制冷量(kW)：: 不是数值：“TRUE”",
            f"{self.schedule}:9:额定制冷量(kW)：: 不是数值：“#DIV/0!”",
        ])
        book = openpyxl.load_workbook(out)
        self.assertEqual(book.sheetnames, ["校核结果", "汇总"])
        sheet = book["校核结果"]
        rows = list(sheet.iter_rows(values_only=True))
        self.assertEqual(rows[0][0], "某项目冷水机组表")
        self.assertEqual(rows[0][1:5], (None,) * 4, "a merged title is not repeated")
        header = list(rows[1])
        self.assertEqual(header[:5], ["设备编号", "机组类型", "额定制冷量(kW)：", "性能系数(W/W)", "备注"])
        self.assertEqual(header[5:], ["限值", "余量", "结论", "依据", "原因", "所在列"],
                         "a workbook's result columns are headed in Chinese")
        self.assertTrue(all(cell.font.b for cell in sheet[2]), "the header is bold")
        self.assertEqual(sheet.freeze_panes, "A3")
        self.assertEqual(sheet.auto_filter.ref, f"A2:K{len(rows)}")

        units = {row[0]: row for row in rows[2:]}
        self.assertEqual(list(units), ["CH-1", "CH-2", "CH-3", "CH-4", "CH-5", "CH-6", "CH-7", "CH-8", "CH-9"])
        self.assertEqual(units["CH-1"][2], 400)        # a number stays a number
        self.assertEqual(units["CH-2"][2], "400")      # and text stays text
        self.assertEqual(units["CH-3"][2], 400)        # the formula's value
        self.assertEqual(units["CH-8"][1], "水冷-离心式")  # the merged type
        self.assertEqual(units["CH-9"][2], 527.6)
        self.assertEqual(units["CH-9"][5], 4.1, "527.6 is below 528, not the 528 shown")
        self.assertEqual(units["CH-2"][5:7], (4.1, -0.1))
        self.assertIsInstance(units["CH-1"][6], float)
        self.assertEqual(units["CH-4"][7:], ("输入无效", None, "不是数值", "额定制冷量(kW)："))

        fills = {row[0].value: (row[7].fill.fgColor.rgb, row[5].number_format) for row in sheet.iter_rows(min_row=3)}
        self.assertEqual(fills["CH-1"], (GREEN, "0.000000"))
        self.assertEqual(fills["CH-2"][0], RED)
        self.assertEqual(fills["CH-5"][0], AMBER)
        # Wide enough for the verdict's Chinese text, which counts double.
        self.assertGreater(sheet.column_dimensions["H"].width, 40)

        summary = {row[0]: row[1] for row in book["汇总"].iter_rows(values_only=True)}
        self.assertEqual(summary["设备表"], "设备表.xlsx", "the file's name, not the user's folders")
        self.assertEqual(summary["设备数"], 9)
        self.assertEqual((summary["符合"], summary["不符合"], summary["输入无效"]), (4, 2, 3))
        self.assertIn("GB 50189-2005", summary["依据"])
        self.assertIn("表5.4.5", summary["依据"])

    def test_another_sheet_by_name_and_csv_out(self):
        result = run("ehr", self.schedule, "--sheet", "水泵")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertTrue(result.stdout.startswith(b"\xef\xbb\xbf"), "CSV from a workbook is UTF-8 with a BOM")
        lines = result.stdout.decode("utf-8-sig").splitlines()
        self.assertTrue(lines[1].startswith("P-1,5,1000,80,10,600,0.006250,"), lines[1])

    def test_a_two_row_header_with_merged_cells(self):
        result = run("cop", self.schedule, "--sheet", "两行表头")
        self.assertEqual((result.returncode, result.stderr.decode()), (0, ""))
        lines = result.stdout.decode("utf-8-sig").splitlines()
        # One row of captions, each under its group's; a merged cell's copies not repeated.
        self.assertTrue(lines[0].startswith("设备编号,性能 机组类型,性能 额定制冷量(kW),性能 性能系数(W/W),cop_min,"), lines[0])
        self.assertTrue(lines[1].startswith("CH-1,水冷-螺杆式,400,5,4.100000,0.900000,"), lines[1])

    def test_bad_workbooks_give_one_line_and_leave_the_target(self):
        truncated = self.path("truncated.xlsx")
        with open(self.schedule, "rb") as whole, open(truncated, "wb") as part:
            part.write(whole.read()[:1500])
        old_format = self.path("old.xlsx")
        with open(old_format, "wb") as out:
            out.write(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504))
        ods = self.path("table.xlsx")
        with zipfile.ZipFile(ods, "w") as out:
            out.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
            out.writestr("content.xml", "<office:document-content/>")
        text = self.path("text.xlsx")
        with open(text, "w") as out:
            out.write("type,capacity,cop\n0,1000,5\n")
        broken = self.path("broken.xlsx")
        shutil.copy(self.schedule, broken)
        rewrite(broken, {"xl/worksheets/sheet1.xml": lambda t: t.replace("</sheetData>", "</sheetDat>")})
        doctype = self.path("doctype.xlsx")
        shutil.copy(self.schedule, doctype)
        rewrite(doctype, {"xl/workbook.xml": lambda t: re.sub(
            r"^(<\?xml[^>]*\?>)?", lambda m: (m.group(1) or "") + '<!DOCTYPE x [<!ENTITY a "b">]>', t, count=1)})
        cases = [
            ([truncated], "工作簿已损坏"),
            ([old_format], ".xls"),
            ([ods], "OpenDocument"),
            ([text], "不是 .xlsx 工作簿"),
            ([broken], "工作簿已损坏"),
            ([doctype], "文档类型声明"),
            ([self.schedule, "--sheet", "风机"], "没有名为“风机”的工作表（有：冷机、两行表头、水泵）"),
        ]
        target = self.path("result.xlsx")
        for arguments, message in cases:
            with open(target, "w") as out:
                out.write("an earlier result")
            result = run("cop", *arguments, "-o", target)
            error = result.stderr.decode()
            self.assertEqual(result.returncode, 2, arguments)
            self.assertEqual(len(error.splitlines()), 1, error)
            self.assertIn(message, error)
            with open(target) as out:
                self.assertEqual(out.read(), "an earlier result", arguments)
            self.assertEqual(sorted(os.listdir(self.work)).count("result.xlsx"), 1)
        leftovers = [name for name in os.listdir(self.work) if name.startswith(".result")]
        self.assertEqual(leftovers, [])

    def test_a_percentage_cell_is_the_percentage_it_shows(self):
        # Typed as 80% in Excel: stored as 0.8 with a percent format. An efficiency is read as the
        # 80 it shows; a column that is no percentage keeps its stored value.
        book = openpyxl.Workbook()
        sheet = book.active
        sheet.append(["名称", "轴功率", "供热负荷", "电机和传动效率", "供回水温差", "主干线长度"])
        sheet.append(["P-1", 5, 1000, 0.8, 10, 600])
        sheet.append(["P-2", 5, 1000, 0.57, 10, 600])
        sheet.append(["P-3", 5, 1000, 0.5, 10, 6])
        sheet.append(["P-4", 5, 1000, 80, 10, 600])
        sheet["D2"].number_format = "0%"
        sheet["D3"].number_format = "0.00%"
        sheet["D4"].number_format = '0.0%;[Red]\\-0.0%'
        sheet["F4"].number_format = "0%"
        path = self.path("percent.xlsx")
        book.save(path)
        out = self.path("percent-checked.xlsx")
        result = run("ehr", path, "-o", out)
        self.assertEqual(result.returncode, 1, result.stderr.decode())
        rows = list(openpyxl.load_workbook(out)["校核结果"].iter_rows(values_only=True))
        units = {row[0]: row for row in rows[1:]}
        self.assertEqual(units["P-1"][3], 80, "the percentage shown, as a number")
        self.assertEqual(units["P-2"][3], 57, "0.57 is 57%, not 56.99999999999999")
        self.assertEqual(units["P-1"][6:9], (0.00625, 0.010931, 0.004681))
        self.assertEqual(units["P-2"][6], 0.008772)
        self.assertEqual(units["P-3"][3:6], (50, 10, 6), "a length shown as 600% is the 6 it stores")
        self.assertEqual(units["P-3"][9], "EHR1大于EHR2, 不符合!")
        self.assertEqual(units["P-4"][6], 0.00625, "an efficiency typed as 80 reads as before")
        result = run("ehr", path, "--format", "json")
        self.assertIn('"电机和传动效率":"80"', result.stdout.decode())

    def test_a_csv_schedule_gives_a_workbook_with_its_numbers(self):
        schedule = self.path("fans.csv")
        with open(schedule, "w", encoding="utf-8") as out:
            out.write("编号,风机全压值(Pa),总效率(%),单元格\nF-1,576,80,普通机械通风系统\nF-2,x,80,普通机械通风系统\n")
        out = self.path("fans.json")
        result = run("fan", schedule, "--format", "xlsx", "-o", out)
        self.assertEqual(result.returncode, 2)
        with open(out, "rb") as workbook:  # the format asked for, whatever the name
            book = openpyxl.load_workbook(workbook)
        rows = list(book["校核结果"].iter_rows(values_only=True))
        self.assertEqual(rows[1][:4], ("F-1", 576, 80, "普通机械通风系统"))
        self.assertEqual(rows[2][1], "x")
        self.assertEqual(rows[2][-2:], ("不是数值", "风机全压值(Pa)"))


if __name__ == "__main__":
    PROGRAM = [os.path.abspath(argument) for argument in sys.argv[1:]]
    del sys.argv[1:]
    unittest.main(verbosity=1)
