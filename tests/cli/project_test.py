#!/usr/bin/env python3
"""zembrook-check on a project's whole equipment workbook (project_workbook.py, written with
openpyxl), without a check keyword: each sheet recognised by its header, every one checked into
one output and read back (openpyxl; the 计算书 through Chromium and pdftotext); values given once
for a sheet (--set); --sheet; what is refused, before anything is written; a CSV file's output is
its keyword's.

Usage: project_test.py [EMULATOR...] PROGRAM
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import openpyxl

sys.path.insert(0, os.path.dirname(__file__))
import project_workbook  # noqa: E402

PROGRAM = None
SET_PUMPS = ["--set", "空调水泵:delta_t=5", "--set", "空调水泵:cell=空调冷水管道"]
FIXTURES = os.path.join(os.path.dirname(__file__), "fixtures")


def run(*arguments, cwd=None):
    return subprocess.run([*PROGRAM, *arguments], capture_output=True, cwd=cwd)


def rows(sheet):
    return list(sheet.iter_rows(values_only=True))


class Project(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.book = self.path("项目设备表.xlsx")
        project_workbook.make(self.book)

    def tearDown(self):
        self.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def test_every_sheet_checked_into_one_workbook(self):
        out = self.path("校核结果.xlsx")
        result = run(self.book, *SET_PUMPS, "-o", out)
        errors = result.stderr.decode().splitlines()
        self.assertEqual(result.returncode, 2, errors)  # one fan has no efficiency
        self.assertEqual(errors, [f"{self.book}[封面]: 未识别，未校核（前 20 行里没有表头）",
                                  f"{self.book}[风机]:7:总效率(%): 请输入数值"])
        book = openpyxl.load_workbook(out)
        self.assertEqual(book.sheetnames, ["冷水机组", "供暖循环泵", "风机", "空调水泵", "汇总"])
        chillers = rows(book["冷水机组"])
        self.assertEqual(chillers[0][0], "冷水机组表", "the title row is kept")
        self.assertEqual(chillers[1][5:], ("限值", "余量", "结论", "依据", "原因", "所在列"))
        self.assertEqual(book["冷水机组"].freeze_panes, "A3")
        self.assertEqual(chillers[4][:2], ("CH-3", "水冷-螺杆式"))
        self.assertIn("不符合", chillers[4][7])
        pumps = rows(book["空调水泵"])
        self.assertEqual(pumps[1][:5], ("编号", "扬程", "水泵效率", "供回水温差(℃)", "单元格"),
                         "the given values are columns of their own, after the schedule's")
        self.assertEqual(pumps[2][:7], ("CHWP-1", 32, 76, 5, "空调冷水管道", 0.019722, 0.0241))
        self.assertEqual(rows(book["供暖循环泵"])[1][6:9], ("EHR1", "EHR2", "余量"))
        summary = rows(book["汇总"])
        by_sheet = {row[0]: row for row in summary if row[0]}
        self.assertEqual(by_sheet["封面"][1], "未校核")
        self.assertEqual(by_sheet["封面"][7], "前 20 行里没有表头")
        self.assertEqual(by_sheet["冷水机组"][1:7], ("冷水机组制冷性能系数(COP)", "第5.4.5条，表5.4.5", 4, 2, 2, 0))
        self.assertEqual(by_sheet["风机"][3:7], (5, 2, 2, 1))
        self.assertEqual(by_sheet["合计"][3:7], (16, 9, 6, 1))
        self.assertEqual(by_sheet["设备表"][1], "项目设备表.xlsx")

        # Checked again, the checked workbook gives the same results: its Chinese result columns
        # are this run's to replace.
        again = self.path("再次.xlsx")
        result = run(out, "-o", again)
        self.assertEqual(result.returncode, 2, result.stderr.decode())
        book2 = openpyxl.load_workbook(again)
        self.assertEqual(rows(book2["冷水机组"])[1:], chillers[1:])
        self.assertEqual(rows(book2["空调水泵"])[2][5:9], pumps[2][5:9])

    def test_json_lines_name_their_sheet_and_check(self):
        result = run(self.book, *SET_PUMPS, "--format", "json")
        lines = [json.loads(line) for line in result.stdout.decode().splitlines()]
        self.assertEqual([(line["sheet"], line["check"]) for line in lines][:5],
                         [("冷水机组", "cop")] * 4 + [("供暖循环泵", "ehr")])
        self.assertEqual(len(lines), 16)
        water = [line for line in lines if line["check"] == "water"][0]
        self.assertEqual((water["delta_t"], water["cell"], water["er"]), ("5", "空调冷水管道", "0.019722"))

    def test_the_report_has_a_chapter_a_sheet_each_from_a_new_page(self):
        report = self.path("计算书.html")
        result = run(self.book, *SET_PUMPS, "-o", report, "--title", "某办公楼")
        self.assertEqual(result.returncode, 2)
        pdf = self.path("计算书.pdf")
        subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update",
                        "--disable-sync", "--user-data-dir=" + self.path("profile"),
                        "--print-to-pdf=" + pdf, "--no-pdf-header-footer", "file://" + report],
                       capture_output=True, timeout=300, check=True)
        text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"],
                              capture_output=True, check=True).stdout.decode()
        pages = [[line.strip() for line in page.splitlines() if line.strip()] for page in text.split("\f")]
        pages = [page for page in pages if page]
        first = " ".join(pages[0])
        for clause in ("第5.4.5条", "第5.2.8条", "第5.3.26条", "第5.3.27条"):
            self.assertIn(clause, first, "依据 lists every check's clause")
        self.assertRegex(first, r"封面\s+未校核：前 20 行里没有表头")
        self.assertRegex(first, r"合计\s+16\s+9\s+6\s+1")
        chapters = ["冷水机组：冷水机组制冷性能系数(COP)", "供暖循环泵：水泵耗电输热比(EHR)",
                    "风机：风机单位风量耗功率限值", "空调水泵：水系统输送能效比"]
        starts = [page[0] for page in pages if page[0] in chapters]
        self.assertEqual(starts, chapters, "each chapter starts a page")
        pump_pages = " ".join(line for page in pages for line in page)
        self.assertIn("本表统一取值：供回水温差(℃) 5；单元格 空调冷水管道", pump_pages)
        self.assertIn("ER = 0.002342·H / (△t·η) = 0.002342 × 32 / (5 × 0.76) = 0.019722", pump_pages)

    def test_sheets_chosen_and_checks_named(self):
        result = run(self.book, "--sheet", "冷水机组", "--sheet", "供暖循环泵", "-o", self.path("two.xlsx"))
        self.assertEqual((result.returncode, result.stderr.decode()), (1, ""))
        self.assertEqual(openpyxl.load_workbook(self.path("two.xlsx")).sheetnames,
                         ["冷水机组", "供暖循环泵", "汇总"])
        # One sheet to a CSV table; its check chosen (any case) where its header would not say.
        result = run(self.book, "--sheet", "空调水泵=WATER", "--set", "delta_t=5", "--set", "cell=空调冷水管道")
        self.assertEqual(result.returncode, 1, result.stderr.decode())
        table = result.stdout.decode("utf-8-sig").splitlines()
        self.assertEqual(table[1], "编号,扬程,水泵效率,供回水温差(℃),单元格,er,er_max,margin,verdict,source,reason,column")
        result = run(self.book, "--sheet", "水泵表")
        self.assertEqual(result.returncode, 2)
        self.assertIn("没有名为“水泵表”的工作表（有：封面、冷水机组、供暖循环泵、风机、空调水泵）",
                      result.stderr.decode())

    def test_refused_before_anything_is_written(self):
        target = self.path("结果.csv")
        cases = [
            # Several sheets, one CSV table.
            ([self.book, *SET_PUMPS, "-o", target], "CSV 只能写一张表：请用 -o 结果.xlsx、-o 计算书.html 或 --format json"),
            # A value for a column a checked header has: never a silent override.
            ([self.book, "--set", "delta_t=5", "-o", target.replace(".csv", ".xlsx")],
             "[供暖循环泵]:2:供回水温差: 表头已有这一列，--set delta_t=5 不能再给出它的值"),
            ([self.book, "--set", "pressure=2", "--sheet", "冷水机组", "-o", target], "没有要校核的工作表用到列 pressure"),
            ([self.book, "--set", "colour=red", "-o", target], "没有列 “colour”"),
            ([self.book, "--set", "空调水泵:delta_t=", "-o", target], "没有给出值"),
            ([self.book, "--set", "空调水泵:delta_t=五", "--set", "空调水泵:cell=空调冷水管道", "-o", target], "不是数值"),
            ([self.book, "--set", "空调水泵:delta_t=5", "--set", "空调水泵:cell=冷水", "-o", target], "表中没有这个单元格"),
            ([self.book, "--set", "水泵表:delta_t=5", "-o", target], "没有名为“水泵表”的工作表"),
            # No sheet that could be checked.
            ([self.book, "--sheet", "封面", "-o", target], "[封面]: 未识别，未校核"),
        ]
        for arguments, message in cases:
            with open(target, "w") as f:
                f.write("an earlier result")
            result = run(*arguments)
            errors = result.stderr.decode().splitlines()
            self.assertEqual(result.returncode, 2, arguments)
            self.assertTrue(any(message in line for line in errors), (arguments, errors))
            with open(target) as f:
                self.assertEqual(f.read(), "an earlier result", arguments)
            self.assertFalse(os.path.exists(target.replace(".csv", ".xlsx")), arguments)

    def test_many_sheets_alike_empty_and_oddly_named(self):
        book = openpyxl.Workbook()
        book.active.title = "说明"
        for i in range(50):
            sheet = book.create_sheet("机组%02d" % i if i != 7 else "空表")
            if i == 7:
                continue  # an empty sheet between two full ones
            sheet.append(["type", "capacity", "cop"])
            sheet.append([0, 1000 + i, 4.5])
        # A name a terminal would mind: a direction override and a C1 control (what XML allows).
        book.create_sheet("a\u202eb\u0085c").append(["备注"])
        path = self.path("五十张.xlsx")
        book.save(path)
        out = self.path("五十张-校核.xlsx")
        result = run(path, "-o", out)
        errors = result.stderr.decode().splitlines()
        self.assertEqual(result.returncode, 0, errors)
        self.assertIn(f"{path}[空表]: 未识别，未校核（工作表是空的）", errors)
        self.assertIn(f"{path}[a\\u202eb\\u0085c]: 未识别，未校核（前 20 行里没有表头）", errors)
        self.assertFalse(any("\u202e" in line or "\u0085" in line for line in errors))
        names = openpyxl.load_workbook(out).sheetnames
        self.assertEqual(len(names), 50)  # 49 checked, and 汇总
        self.assertEqual(names[-1], "汇总")

    def test_a_csv_file_without_a_keyword_gives_its_keywords_output(self):
        for fixture, keyword in [("ehr.csv", "ehr"), ("water_given.csv", "water"), ("cop.csv", "cop")]:
            schedule = os.path.join(FIXTURES, fixture)
            recognised = run(schedule)
            named = run(keyword.upper(), schedule)
            self.assertEqual(recognised.stdout, named.stdout, fixture)
            self.assertEqual(recognised.stderr, named.stderr, fixture)
            self.assertEqual(recognised.returncode, named.returncode)
            with open(os.path.join(FIXTURES, fixture.replace(".csv", ".expected.csv")), "rb") as f:
                expected = f.read()
            self.assertTrue(recognised.stdout.endswith(expected), fixture)

    def test_a_terminal_sees_what_was_written(self):
        out = self.path("校核结果.xlsx")
        command = " ".join("'%s'" % part for part in [*PROGRAM, self.book, *SET_PUMPS, "-o", out])
        screen = subprocess.run(["script", "-qec", command, "/dev/null"], capture_output=True).stdout.decode()
        self.assertIn("已写入 %s：符合 9 台，不符合 6 台，输入无效 1 台" % out, screen)
        piped = run(self.book, *SET_PUMPS, "-o", out)
        self.assertNotIn("已写入", piped.stderr.decode(), "not when standard error is a file or a pipe")


def help_lines():
    """The help's first screen: up to the first check's column list."""
    text = run("--help").stdout.decode()
    lines = text.splitlines()
    end = next(i for i, line in enumerate(lines) if re.match(r"^cop  ", line))
    return lines[:end]


class Help(unittest.TestCase):
    def test_the_first_screen_shows_examples_and_every_option(self):
        lines = help_lines()
        self.assertLessEqual(len(lines), 24)
        for line in lines:
            width = sum(2 if ord(c) >= 0x1100 and not 0xff61 <= ord(c) <= 0xffdc else 1 for c in line)
            self.assertLessEqual(width, 80, line)
        text = "\n".join(lines)
        for option in ("-o", "--format", "--sheet", "--set", "--map", "--encoding", "--bom", "--title"):
            self.assertIn("  " + option, text)
        self.assertIn("例如", text)


if __name__ == "__main__":
    PROGRAM = [os.path.abspath(argument) if os.path.exists(argument) else argument for argument in sys.argv[1:]]
    del sys.argv[1:]
    unittest.main(verbosity=1)
