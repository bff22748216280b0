#!/usr/bin/env python3
"""zembrook-check --standard 2015 on a project's workbook: its chillers held to GB 50189-2015
Table 4.2.10 by climate zone (a 气候区 column, or --set for the sheet) and speed, against limits
worked out here from the table; its other sheets as under 2005; the workbook, JSON and the 计算书
(through Chromium and pdftotext) name each check's standard. Without --standard every output is
the 2005 one.

Usage: standard2015_test.py PROGRAM
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import openpyxl

sys.path.insert(0, os.path.dirname(__file__))
import project_workbook  # noqa: E402
from report_pdf import print_to_text  # noqa: E402

PROGRAM = None
SET_PUMPS = ["--set", "空调水泵:delta_t=5", "--set", "空调水泵:cell=空调冷水管道"]

# The cells of Table 4.2.10 these units fall in, as the standard prints them.
TABLE = {
    ("水冷/离心式/1163<CC≤2110", "夏热冬冷地区"): 5.60,
    ("水冷/螺杆式/528<CC≤1163", "夏热冬冷地区"): 5.20,
    ("水冷/螺杆式/CC≤528", "夏热冬冷地区"): 4.80,
    ("风冷或蒸发冷却/螺杆式/CC>50", "夏热冬冷地区"): 3.00,
    ("水冷/离心式/CC>2110", "寒冷地区"): 5.80,
    ("水冷/螺杆式/528<CC≤1163", "严寒A、B区"): 5.00,
    ("水冷/螺杆式/CC>1163", "夏热冬暖地区"): 5.60,
    ("风冷或蒸发冷却/活塞式/涡旋式/CC≤50", "严寒C区"): 2.60,
}
# A sheet that has its zone and speed in columns: (name, type, capacity, COP, 变频, 气候区),
# the row of the table it falls in and the speed factor (None: no row, or no zone).
ZONED = [
    ("C-1", "离心式", 2500, 5.5, "是", "寒冷", ("水冷/离心式/CC>2110", "寒冷地区"), 0.93),
    ("C-2", "水冷螺杆式", 1163, 4.8, "VSD", "严寒A区", ("水冷/螺杆式/528<CC≤1163", "严寒A、B区"), 0.95),
    ("C-3", "水冷螺杆式", 1164, 5.5, "否", "夏热冬暖", ("水冷/螺杆式/CC>1163", "夏热冬暖地区"), 1),
    ("C-4", "水冷活塞式", 600, 5.0, "", "温和", None, None),
    ("C-5", "风冷涡旋式", 50, 2.6, "", "严寒C区", ("风冷或蒸发冷却/活塞式/涡旋式/CC≤50", "严寒C区"), 1),
    ("C-6", "离心式", 2000, 5.6, "", "火星", None, None),
]
# The project workbook's chillers under 2015 in 夏热冬冷 (fixed speed: no 变频 column).
CHILLERS_ROWS = [("水冷/离心式/1163<CC≤2110", "夏热冬冷地区"), ("水冷/螺杆式/528<CC≤1163", "夏热冬冷地区"),
                 ("水冷/螺杆式/CC≤528", "夏热冬冷地区"), ("风冷或蒸发冷却/螺杆式/CC>50", "夏热冬冷地区")]
STANDARD_2015_RUN = "GB 50189-2015（冷水机组；其余三项按 GB 50189-2005）"


def run(*arguments):
    return subprocess.run([*PROGRAM, *arguments], capture_output=True)


def rows(sheet):
    return list(sheet.iter_rows(values_only=True))


def squeeze(text):
    return "".join(text.split())


def verdict(cop, limit):
    return "不符合" if cop < limit - 1e-9 else "符合"


class Standard2015(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.book = self.path("项目设备表.xlsx")
        project_workbook.make(self.book)
        book = openpyxl.load_workbook(self.book)
        zoned = book.create_sheet("分区机组")
        zoned.append(["编号", "类型", "制冷量(kW)", "COP", "变频", "气候区"])
        for unit in ZONED:
            zoned.append(list(unit[:6]))
        book.save(self.book)

    def tearDown(self):
        self.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def checked(self, *extra):
        return run("--standard", "2015", self.book, *SET_PUMPS, "--set", "冷水机组:zone=夏热冬冷", *extra)

    def test_chillers_are_held_to_table_4_2_10_by_zone_and_speed(self):
        out = self.path("结果.xlsx")
        result = self.checked("-o", out)
        self.assertEqual(result.returncode, 2, result.stderr.decode())
        book = openpyxl.load_workbook(out)
        header, *units = rows(book["分区机组"])
        column = {name: i for i, name in enumerate(header)}
        for unit, row in zip(ZONED, units):
            name, _, _, cop, _, _, cell, factor = unit
            if cell is None:
                self.assertEqual(row[column["结论"]], "输入无效", name)
                continue
            limit = TABLE[cell] * factor
            self.assertAlmostEqual(row[column["限值"]], round(limit, 6), 6, name)
            self.assertIn(verdict(cop, limit), row[column["结论"]], name)
            source = "GB 50189-2015 表4.2.10 " + "/".join(cell)
            self.assertTrue(row[column["依据"]].startswith(source), (name, row[column["依据"]]))
        reasons = {row[0]: row[column["原因"]] for row in units}
        self.assertEqual(reasons["C-4"], "表4.2.10 无此规格")
        self.assertTrue(reasons["C-6"].startswith("气候区不明（可写 严寒A、B区、严寒C区、温和、寒冷、夏热冬冷、夏热冬暖）"))
        sources = {row[0]: row[column["依据"]] for row in units}
        self.assertTrue(sources["C-1"].endswith("寒冷地区 ×0.93"))
        self.assertTrue(sources["C-3"].endswith("夏热冬暖地区（定频）"))

        # The sheet without a zone column, given one for the whole sheet; its speed unstated.
        header, *chillers = rows(book["冷水机组"])[1:]
        column = {name: i for i, name in enumerate(header)}
        self.assertIn("气候区", column)
        for (name, _, _, cop, _), cell, row in zip(project_workbook.CHILLERS, CHILLERS_ROWS, chillers):
            self.assertAlmostEqual(row[column["限值"]], TABLE[cell], 6, name)
            self.assertIn(verdict(cop, TABLE[cell]), row[column["结论"]], name)
        self.assertTrue(chillers[0][column["依据"]].endswith("夏热冬冷地区（未注明变频，按定频）"))

        summary = {row[0]: row for row in rows(book["汇总"]) if row[0]}
        self.assertEqual(summary["依据"][1], STANDARD_2015_RUN)
        self.assertEqual(summary["冷水机组"][2], "GB 50189-2015 第4.2.10条，表4.2.10")
        self.assertEqual(summary["供暖循环泵"][2], "GB 50189-2005 第5.2.8条")
        # The other checks' results are 2005's.
        self.assertEqual(rows(book["空调水泵"])[2][5:7], (0.019722, 0.0241))

    def test_json_gives_the_zone_and_the_limit(self):
        result = self.checked("--format", "json")
        lines = [json.loads(line) for line in result.stdout.decode().splitlines()]
        chillers = [line for line in lines if line["sheet"] == "冷水机组"]
        self.assertEqual([line["zone"] for line in chillers], ["夏热冬冷"] * 4)
        self.assertEqual([line["cop_min"] for line in chillers], ["%f" % TABLE[cell] for cell in CHILLERS_ROWS])
        zoned = {line["编号"]: line for line in lines if line["sheet"] == "分区机组"}
        self.assertEqual(zoned["C-1"]["cop_min"], "%f" % (5.80 * 0.93))

    def test_the_report_names_each_checks_standard(self):
        report = self.path("计算书.html")
        self.checked("-o", report, "--title", "某办公楼")
        # Compared without spaces: a long line wraps where the page ends it.
        pages = ["".join("".join(page).split()) for page in print_to_text(report, self.work.name)]
        first = pages[0]
        self.assertIn(squeeze(STANDARD_2015_RUN), first)
        self.assertIn(squeeze("GB 50189-2015《公共建筑节能设计标准》 第4.2.10条，表4.2.10"), first)
        self.assertIn(squeeze("GB 50189-2005《公共建筑节能设计标准》 第5.2.8条"), first)
        everything = "".join(pages)
        self.assertIn(squeeze("依据：GB 50189-2015《公共建筑节能设计标准》 第4.2.10条，表4.2.10"), everything)
        self.assertIn(squeeze("依据：GB 50189-2005《公共建筑节能设计标准》 第5.2.8条"), everything)
        self.assertIn(squeeze("限值：5.8 × 0.93 = 5.394000（GB 50189-2015 表4.2.10 水冷/离心式/CC>2110/寒冷地区 ×0.93）"),
                      everything)
        self.assertIn(squeeze("气候区：寒冷地区"), everything)

    def test_without_it_every_output_is_the_2005_one(self):
        for extra in (["--format", "json"], ["-o", self.path("a.html")]):
            plain = run(self.book, *SET_PUMPS, *extra)
            named = run("--standard", "2005", self.book, *SET_PUMPS, *extra[:1],
                        *([extra[1].replace("a.html", "b.html")] if extra[0] == "-o" else extra[1:]))
            self.assertEqual((plain.returncode, plain.stderr), (named.returncode, named.stderr))
            if extra[0] == "-o":
                with open(self.path("a.html"), "rb") as a, open(self.path("b.html"), "rb") as b:
                    self.assertEqual(a.read(), b.read())
            else:
                self.assertEqual(plain.stdout, named.stdout)
                self.assertNotIn("2015".encode(), plain.stdout)

    def test_a_zone_is_asked_for_and_read_by_its_names(self):
        result = run("--standard", "2015", self.book, *SET_PUMPS, "-o", self.path("x.xlsx"))
        self.assertIn(f"{self.book}[冷水机组]: 未识别，未校核（缺少统一取值：气候区（用 --set zone=… 给出",
                      result.stderr.decode())
        cases = [
            (["--standard", "2015", "--set", "冷水机组:zone=北极"], "气候区不明（可写 严寒A、B区、严寒C区、温和、寒冷、夏热冬冷、夏热冬暖）"),
            (["--set", "冷水机组:zone=寒冷"], "气候区只用于 GB 50189-2015 的冷水机组（请加 --standard 2015）"),
            (["--standard", "2099"], "--standard 只能是 2005 或 2015"),
            # The zone column of a sheet is its own: a value for every sheet does not override it.
            (["--standard", "2015", "--set", "zone=寒冷"], "[分区机组]:1:气候区: 表头已有这一列"),
        ]
        for arguments, message in cases:
            result = run(*arguments, self.book, *SET_PUMPS, "-o", self.path("y.xlsx"))
            self.assertEqual(result.returncode, 2, arguments)
            self.assertIn(message, result.stderr.decode(), arguments)
            self.assertFalse(os.path.exists(self.path("y.xlsx")), arguments)
        # Short forms and the table's own names alike.
        for zone in ("夏热冬冷", "夏热冬冷地区", "夏热冬冷区"):
            result = run("--standard", "2015", self.book, "--sheet", "冷水机组", "--set", "zone=" + zone)
            self.assertEqual(result.returncode, 1, (zone, result.stderr.decode()))
            self.assertIn("夏热冬冷地区", result.stdout.decode("utf-8-sig"))


if __name__ == "__main__":
    PROGRAM = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
