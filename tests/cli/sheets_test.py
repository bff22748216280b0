#!/usr/bin/env python3
"""zembrook-check on workbooks whose sheets go wrong one at a time: a sheet whose header is
ambiguous or whose XML breaks half-way costs only itself; hidden sheets are left alone unless
named; sheet names a workbook cannot carry get one it can; a checked workbook, its columns moved
about by the engineer, checks again to the same verdicts; --set and --sheet say what they do.
Workbooks are written with openpyxl (and, where openpyxl would refuse, as raw XML).

Usage: sheets_test.py [EMULATOR...] PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

import openpyxl

PROGRAM = None
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
FAN_HEADER = ["编号", "风机全压(Pa)", "总效率(%)", "单元格"]
FAN_CELL = "两管制定风量系统/办公建筑/粗效过滤"


def run(*arguments):
    return subprocess.run([*PROGRAM, *arguments], capture_output=True)


def rows(sheet):
    return list(sheet.iter_rows(values_only=True))


def summary(path):
    return {row[0]: row for row in rows(openpyxl.load_workbook(path)["汇总"]) if row[0]}


def raw_workbook(path, sheets):
    """A workbook written as its XML: `sheets` is (name, rows), a row a list of texts and numbers."""
    def cell(column, row, value):
        reference = f"{chr(65 + column)}{row}"
        if isinstance(value, str):
            return f'<c r="{reference}" t="inlineStr"><is><t>{value}</t></is></c>'
        return f'<c r="{reference}"><v>{value}</v></c>'
    with zipfile.ZipFile(path, "w") as z:
        z.writestr("_rels/.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="r1" '
                                  f'Type="{RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        entries = "".join(f'<sheet name="{name}" sheetId="{i + 1}" r:id="r{i + 1}"/>' for i, (name, _) in enumerate(sheets))
        z.writestr("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{RELS}"><sheets>{entries}</sheets></workbook>')
        relations = "".join(f'<Relationship Id="r{i + 1}" Type="{RELS}/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
                            for i in range(len(sheets)))
        z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PKG}">{relations}</Relationships>')
        for i, (_, table) in enumerate(sheets):
            data = "".join(f'<row r="{r + 1}">' + "".join(cell(c, r + 1, v) for c, v in enumerate(row)) + "</row>"
                           for r, row in enumerate(table))
            z.writestr(f"xl/worksheets/sheet{i + 1}.xml", f'<worksheet xmlns="{MAIN}"><sheetData>{data}</sheetData></worksheet>')


class Sheets(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def fans(self, sheet, units=3):
        sheet.append(FAN_HEADER)
        for i in range(units):
            sheet.append([f"AHU-{i + 1}", 1000, 70, FAN_CELL])

    def test_a_sheet_that_cannot_be_checked_costs_only_itself(self):
        book = openpyxl.Workbook()
        self.fans(book.active)
        book.active.title = "风机"
        pumps = book.create_sheet("水泵")
        pumps.append(["编号", "扬程", "扬程(m)", "供回水温差(℃)", "水泵效率", "单元格"])
        pumps.append(["P-1", 30, 31, 5, 75, "空调冷水管道"])
        chillers = book.create_sheet("冷机")
        chillers.append(["编号", "机组类型", "制冷量(kW)", "COP"])
        for i in range(300):
            chillers.append([f"CH-{i}", "水冷-离心式", 1500, 5.6])
        self.fans(book.create_sheet("新风"))
        whole = self.path("whole.xlsx")
        book.save(whole)
        # The chillers' XML broken at their 200th row: found only once 199 units are written.
        damaged = self.path("项目.xlsx")
        with zipfile.ZipFile(whole) as source, zipfile.ZipFile(damaged, "w", zipfile.ZIP_DEFLATED) as out:
            for item in source.infolist():
                data = source.read(item.filename)
                if item.filename == "xl/worksheets/sheet3.xml":
                    text = data.decode()
                    at = text.find('<row r="200"')
                    data = (text[:at] + "<row><c><<" + text[at:]).encode()
                out.writestr(item, data)
        for target in ("结果.xlsx", "计算书.html"):
            out = self.path(target)
            result = run(damaged, "-o", out)
            errors = result.stderr.decode().splitlines()
            self.assertEqual(result.returncode, 2, errors)
            self.assertEqual(len(errors), 2, errors)
            self.assertIn("[水泵]:1: 两列都可作 head（扬程）：“扬程”和“扬程(m)”，请用 --map head=表头 指定", errors[0])
            self.assertRegex(errors[1], r"\[冷机\]:200: 工作簿已损坏")
            self.assertTrue(os.path.exists(out), target)
        book = openpyxl.load_workbook(self.path("结果.xlsx"))
        self.assertEqual(book.sheetnames, ["风机", "新风", "汇总"])
        said = summary(self.path("结果.xlsx"))
        self.assertEqual(said["新风"][3:7], (3, 3, 0, 0))
        self.assertEqual(said["冷机"][1], "未校核")
        self.assertIn("无法校核", said["冷机"][7])
        self.assertIn("第200行", said["冷机"][7])
        self.assertIn("两列都可作 head", said["水泵"][7])
        with open(self.path("计算书.html"), encoding="utf-8") as report:
            html = report.read()
        self.assertIn("新风：风机单位风量耗功率限值", html)
        self.assertIn("未校核：无法校核冷水机组制冷性能系数(COP)：第200行", html)
        # JSON lines, to a pipe: every line of the sheets that could be checked, once.
        result = run(damaged, "--format", "json")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(len(result.stdout.decode().splitlines()), 6)
        self.assertEqual(len(result.stderr.decode().splitlines()), 2)

    def test_hidden_sheets_are_checked_only_when_named(self):
        book = openpyxl.Workbook()
        book.active.title = "风机"
        self.fans(book.active)
        old = book.create_sheet("旧版")
        self.fans(old, 2)
        old.sheet_state = "hidden"
        spare = book.create_sheet("备用")
        self.fans(spare, 1)
        spare.sheet_state = "veryHidden"
        path = self.path("hidden.xlsx")
        book.save(path)
        out = self.path("out.xlsx")
        result = run(path, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(openpyxl.load_workbook(out).sheetnames, ["风机", "汇总"])
        said = summary(out)
        self.assertEqual((said["旧版"][1], said["备用"][1]), ("未校核（隐藏）", "未校核（隐藏）"))
        result = run(path, "--sheet", "旧版", "--format", "json")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(len(result.stdout.decode().splitlines()), 2)

    def test_names_a_workbook_cannot_carry_get_one_it_can(self):
        table = [FAN_HEADER, ["AHU-1", 1000, 70, FAN_CELL]]
        names = ["水泵:一/二?", "'风机'", "长" * 40, "History", "AHU", "ahu"]
        path = self.path("names.xlsx")
        raw_workbook(path, [(name, table) for name in names])
        out = self.path("out.xlsx")
        result = run(path, "-o", out)
        self.assertEqual((result.returncode, result.stderr.decode()), (0, ""))
        book = openpyxl.load_workbook(out)
        self.assertEqual(book.sheetnames, ["水泵：一／二？", "风机", "长" * 31, "History (2)", "AHU", "ahu (2)", "汇总"])
        said = summary(out)
        self.assertEqual(said["水泵:一/二?"][7], "结果在工作表“水泵：一／二？”")
        self.assertEqual(said["ahu"][7], "结果在工作表“ahu (2)”")
        self.assertIsNone(said["AHU"][7])

    def test_a_checked_workbook_checked_again_after_the_engineer_edited_it(self):
        book = openpyxl.Workbook()
        fans = book.active
        fans.title = "风机"
        fans.append(["编号", "风机全压(Pa)", "总效率(%)", "限值"])
        fans.append(["AHU-1", 1000, 70, 0.42])
        fans.append(["AHU-2", 1300, 65, 0.42])
        path = self.path("风机表.xlsx")
        book.save(path)
        checked = self.path("风机表-校核.xlsx")
        self.assertEqual(run(path, "-o", checked).returncode, 1)
        first = rows(openpyxl.load_workbook(checked)["风机"])
        verdicts = [row[first[0].index("结论")] for row in first[1:]]
        # The engineer moves 结论 to the front, drops 依据 and adds a remark after 所在列.
        header = list(first[0])
        order = [header.index("结论")] + [i for i, name in enumerate(header) if name not in ("结论", "依据")]
        edited_book = openpyxl.Workbook()
        sheet = edited_book.active
        sheet.title = "风机"
        for number, row in enumerate(first):
            sheet.append([row[i] for i in order] + (["处理意见"] if number == 0 else ["换风机"]))
        edited = self.path("改过.xlsx")
        edited_book.save(edited)
        again = self.path("再次.xlsx")
        result = run(edited, "-o", again)
        self.assertEqual(result.returncode, 1, result.stderr.decode())
        second = rows(openpyxl.load_workbook(again)["风机"])
        self.assertEqual([row[second[0].index("结论")] for row in second[1:]], verdicts)
        self.assertEqual(second[0][:5], ("编号", "风机全压(Pa)", "总效率(%)", "限值", "处理意见"),
                         "the schedule's columns as the engineer left them, this run's results after them")
        self.assertEqual(second[0].count("结论"), 1)
        # The summary a run wrote is no sheet to check, nor to say anything of.
        third = run(again, "-o", self.path("第三次.xlsx")).stderr.decode()
        self.assertNotIn("汇总", third)
        self.assertIn("已有结果列", third)
        self.assertEqual(openpyxl.load_workbook(self.path("第三次.xlsx")).sheetnames, ["风机", "汇总"])

    def test_set_and_sheet_say_what_they_do(self):
        book = openpyxl.Workbook()
        book.active.title = "空调水泵=A"
        book.active.append(["编号", "扬程(m)", "水泵效率(%)"])
        book.active.append(["CHWP-1", 32, 76])
        other = book.create_sheet("空调水泵=B")
        other.append(["编号", "扬程(m)", "水泵效率(%)", "供回水温差(℃)", "单元格"])
        other.append(["CHWP-2", 32, 76, 5, "空调冷水管道"])
        fans = book.create_sheet("风机")
        self.fans(fans, 1)
        path = self.path("pumps.xlsx")
        book.save(path)
        # Options before the file; a sheet whose name holds "=".
        result = run("--set", "空调水泵=A:delta_t=5", "--set", "空调水泵=A:cell=空调冷水管道", path, "--format", "json")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(len(result.stdout.decode().splitlines()), 3)
        cases = [
            # The unit's own column, under any caption, is never overridden: the sheet named.
            (["--set", "delta_t=5", path, "--format", "json"],
             "[空调水泵=B]:1:供回水温差(℃): 表头已有这一列，--set delta_t=5 不能再给出它的值"),
            # Read by the check's rules, the sheet named.
            (["--set", "空调水泵=A:delta_t=0", "--set", "空调水泵=A:cell=空调冷水管道", path, "--format", "json"],
             "[空调水泵=A]: --set 空调水泵=A:delta_t=0：必须大于0"),
            (["--set", "空调水泵=A:cell=冷水", "--set", "空调水泵=A:delta_t=5", path, "--format", "json"],
             "表中没有这个单元格（表5.3.27 的单元格：两管制热水管道/严寒地区、"),
            (["--set", "空调水泵=A:delta_t=5", "--set", "空调水泵=A:delta_t=6", path],
             "delta_t 已经给过一次"),
            (["--set", "空调水泵=A:limit=0.02", "--set", "空调水泵=A:cell=空调冷水管道", path],
             "limit 和 cell 只能给一个"),
            (["--sheet", "风机=fan", "--sheet", "风机=water", path], "指定了两种检查"),
        ]
        for arguments, message in cases:
            result = run(*arguments)
            self.assertEqual(result.returncode, 2, arguments)
            self.assertIn(message, result.stderr.decode(), arguments)
            self.assertEqual(result.stdout, b"", arguments)
        # The same sheet twice is checked once.
        result = run("--sheet", "风机", "--sheet", "风机", path, "--format", "json")
        self.assertEqual((result.returncode, len(result.stdout.decode().splitlines())), (0, 1))
        # A global cell goes to the sheets whose table has it.
        result = run("--set", "空调水泵=A:delta_t=5", "--set", "cell=空调冷水管道", path, "--format", "json")
        self.assertIn("表头已有这一列，--set cell=空调冷水管道", result.stderr.decode())
        csv = self.path("a.csv")
        with open(csv, "w", encoding="utf-8") as f:
            f.write("编号,扬程(m),水泵效率(%),供回水温差(℃),单元格\nP-1,32,76,5,空调冷水管道\n")
        result = run("--sheet", "x", csv)
        self.assertEqual(result.returncode, 2)
        self.assertIn("是 CSV 文件，没有工作表：去掉 --sheet", result.stderr.decode())


if __name__ == "__main__":
    PROGRAM = [os.path.abspath(argument) if os.path.exists(argument) else argument for argument in sys.argv[1:]]
    del sys.argv[1:]
    unittest.main(verbosity=1)
