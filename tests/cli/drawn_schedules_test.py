#!/usr/bin/env python3
"""zembrook-check on schedules as engineers draw them, written here with openpyxl: a Chinese
workbook laid out as a design institute lays one out (a title, two-row headers with groups
merged across, 制冷量 in RT and 输入功率 beside it, 型式 and 冷却方式 in two columns, 扬程 in kPa,
a pump's shaft power from its flow, head and efficiency, a fan's total efficiency from its
parts) and an English one (TONS, KW/TON, FT. H2O, IN WC, TAG). No --map: every sheet is
recognised by its captions. Each unit's figures and verdict are held against arithmetic done
here, independently of the program; the 计算书 shows each conversion.

Usage: drawn_schedules_test.py [EMULATOR...] PROGRAM
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import openpyxl

PROGRAM = None
EPS = 1e-6
G = 9.80665


def run(*arguments):
    return subprocess.run([*PROGRAM, *arguments], capture_output=True)


def cop_minimum(water_cooled, compressor, capacity):
    """Table 5.4.5 of GB 50189-2005: compressor 'piston', 'screw' or 'centrifugal'."""
    if water_cooled:
        band = 0 if capacity < 528 else 1 if capacity <= 1163 else 2
        return {"piston": (3.8, 4.0, 4.2), "screw": (4.1, 4.3, 4.6), "centrifugal": (4.4, 4.7, 5.1)}[compressor][band]
    band = 0 if capacity <= 50 else 1
    return {"piston": (2.4, 2.6), "screw": (2.6, 2.8)}[compressor][band]


def ehr(shaft_power, load, efficiency, delta_t, length):
    alpha = 0.0115 if length - 500 < EPS else 0.0069 if length - 1000 > -EPS else 0.0092
    return shaft_power / (load * (efficiency * 0.01)), ((length * alpha) + 14) * 0.0056 / delta_t


def header(sheet, top, below, merges):
    sheet.append(top)
    sheet.append(below)
    for cells in merges:
        sheet.merge_cells(cells)


class DrawnSchedules(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def lines(self, book, *options):
        result = run(book, "--format", "json", *options)
        self.assertEqual(result.stderr.decode(), "")
        lines = [json.loads(line) for line in result.stdout.decode().splitlines()]
        return {(line["sheet"], line.get("设备编号") or line.get("TAG") or line.get("MARK")): line for line in lines}

    def assertFigure(self, text, expected):
        self.assertAlmostEqual(float(text), expected, delta=abs(expected) * 1e-12 + 1e-12)

    def test_a_design_institutes_workbook(self):
        book = openpyxl.Workbook()
        chillers = book.active
        chillers.title = "冷水机组"
        chillers.append(["冷水机组性能参数表"])
        chillers.merge_cells("A1:I1")
        header(chillers,
               ["设备编号", "型式", "冷却方式", "制冷量(RT)", "输入功率(kW)", "冷冻水", None, "冷却水", None],
               [None, None, None, None, None, "流量(m³/h)", "进水温度(℃)", "流量(m³/h)", "进水温度(℃)"],
               ["A2:A3", "B2:B3", "C2:C3", "D2:D3", "E2:E3", "F2:G2", "H2:I2"])
        chiller_rows = [("CH-1", "离心式", "水冷", 500, 350), ("CH-2", "螺杆式", "水冷", 150, 120),
                        ("HP-1", "螺杆式", "风冷", 40, 48)]
        for row in chiller_rows:
            chillers.append(list(row) + [300, 12, 380, 32])
        pumps = book.create_sheet("供暖循环泵")
        header(pumps, ["设备编号", "流量(m³/h)", "扬程(kPa)", "水泵效率(%)", "电机效率(%)", "建筑供热负荷(kW)", "供回水温差(℃)",
                       "主干线长度(m)"], [], [])
        pumps.delete_rows(2)
        pump_rows = [("RP-1", 120, 280, 76, 92, 1800, 10, 650), ("RP-2", 90, 320, 70, 90, 900, 15, 1200)]
        for row in pump_rows:
            pumps.append(list(row))
        water = book.create_sheet("空调水泵")
        water.append(["设备编号", "扬程(kPa)", "效率(%)"])
        water_rows = [("CHWP-1", 313.8, 76), ("CHWP-2", 392.3, 70)]
        for row in water_rows:
            water.append(list(row))
        fans = book.create_sheet("风机")
        fans.append(["设备编号", "风机全压(Pa)", "风机效率(%)", "电机效率(%)", "单元格"])
        fan_rows = [("AHU-1", 1200, 78, 92, "两管制定风量系统/办公建筑/粗效过滤"),
                    ("AHU-2", 1500, 70, 88, "两管制定风量系统/办公建筑/粗效过滤")]
        for row in fan_rows:
            fans.append(list(row))
        path = self.path("设计院设备表.xlsx")
        book.save(path)

        units = self.lines(path, "--set", "空调水泵:delta_t=5", "--set", "空调水泵:cell=空调冷水管道")
        for name, compressor, cooling, tons, power in chiller_rows:
            line = units[("冷水机组", name)]
            capacity = tons * 351685 / 100000
            cop = capacity / power
            minimum = cop_minimum(cooling == "水冷", {"离心式": "centrifugal", "螺杆式": "screw"}[compressor], capacity)
            self.assertFigure(line["capacity"], capacity)
            self.assertFigure(line["cop"], cop)
            self.assertFigure(line["cop_min"], minimum)
            self.assertEqual("不符合" not in line["verdict"], cop - minimum > -EPS, line)
            self.assertEqual(line["冷冻水 流量(m³/h)"], "300")
        for name, flow, kpa, pump, motor, load, delta_t, length in pump_rows:
            line = units[("供暖循环泵", name)]
            head = kpa * 100000 / 980665
            shaft = 1000 * G * (flow / 3600) * head / (pump * 0.01) / 1000
            actual, allowed = ehr(shaft, load, motor, delta_t, length)
            self.assertFigure(line["shaft_power"], shaft)
            self.assertAlmostEqual(float(line["ehr1"]), actual, places=6)
            self.assertAlmostEqual(float(line["ehr2"]), allowed, places=6)
            self.assertEqual("不符合" not in line["verdict"], not actual - allowed > EPS, line)
        for name, kpa, efficiency in water_rows:
            line = units[("空调水泵", name)]
            head = kpa * 100000 / 980665
            ratio = (head * 0.002342) / ((efficiency * 0.01) * 5)
            self.assertFigure(line["head"], head)
            self.assertAlmostEqual(float(line["er"]), ratio, places=6)
            self.assertEqual("不符合" not in line["verdict"], not ratio - 0.0241 > EPS, line)
        for name, pressure, fan, motor, _ in fan_rows:
            line = units[("风机", name)]
            total = fan * motor / 100
            power = pressure / ((total * 0.01) * 3600)
            self.assertFigure(line["efficiency"], total)
            self.assertAlmostEqual(float(line["ws"]), power, places=6)
            self.assertEqual("不符合" not in line["verdict"], not power > 0.42, line)

        # The 计算书 shows each step, from what the schedule wrote to what was checked.
        report = self.path("计算书.html")
        self.assertEqual(run(path, "--set", "空调水泵:delta_t=5", "--set", "空调水泵:cell=空调冷水管道", "-o", report).stderr, b"")
        with open(report, encoding="utf-8") as f:
            html = f.read()
        self.assertIn("额定制冷量(kW)：500 RT = 1758.425 kW", html)
        self.assertIn("性能系数(W/W)：制冷量 / 输入功率 = 1758.425 / 350 = ", html)
        self.assertIn("水泵设计扬程(m)：H = 313.8 kPa = ", html)

    def test_an_english_schedule(self):
        book = openpyxl.Workbook()
        chillers = book.active
        chillers.title = "CHILLERS"
        chillers.append(["TAG", "TYPE", "CAPACITY (TONS)", "FULL LOAD EFF. (KW/TON)", "MIN. CAPACITY TURNDOWN (%)"])
        chiller_rows = [("CH-1", "WATER-COOLED CENTRIFUGAL", 500, 0.56), ("CH-2", "WATER-COOLED SCREW", 150, 0.79),
                        ("CH-3", "SCREW", 150, 0.79)]
        for row in chiller_rows:
            chillers.append(list(row) + [10])
        pumps = book.create_sheet("PUMPS")
        pumps.append(["TAG", "FLOW (GPM)", "HEAD (FT. H2O)", "EFFICIENCY (%)", "MOTOR HP"])
        pump_rows = [("P-1", 1200, 80, 78), ("P-2", 800, 24, 70)]
        for row in pump_rows:
            pumps.append(list(row) + [40])
        fans = book.create_sheet("FANS")
        fans.append(["MARK", "TOTAL PRESSURE (IN WC)", "TOTAL EFFICIENCY (%)", "LIMIT", "ESP (IN WC)"])
        fan_rows = [("AHU-1", 4.0, 65, 0.42), ("AHU-2", 5.0, 60, 0.42)]
        for row in fan_rows:
            fans.append(list(row) + [1.5])
        path = self.path("schedule.xlsx")
        book.save(path)

        result = run(path, "--set", "PUMPS:delta_t=5.556", "--set", "PUMPS:cell=空调冷水管道", "--format", "json")
        errors = result.stderr.decode().splitlines()
        self.assertEqual(errors, [f"{path}[CHILLERS]:4:TYPE: 机组类型不明：SCREW（水冷还是风冷？）：“SCREW”"])
        lines = [json.loads(line) for line in result.stdout.decode().splitlines()]
        units = {(line["sheet"], line.get("TAG") or line.get("MARK")): line for line in lines}
        for name, kind, tons, kw_per_ton in chiller_rows[:2]:
            line = units[("CHILLERS", name)]
            capacity = tons * 351685 / 100000
            cop = 351685 / (kw_per_ton * 100000)
            minimum = cop_minimum(True, "centrifugal" if "CENTRIFUGAL" in kind else "screw", capacity)
            self.assertFigure(line["capacity"], capacity)
            self.assertFigure(line["cop"], cop)
            self.assertEqual("不符合" not in line["verdict"], cop - minimum > -EPS, line)
        self.assertEqual(units[("CHILLERS", "CH-3")]["verdict"], "输入无效")
        for name, _, feet, efficiency in pump_rows:
            line = units[("PUMPS", name)]
            head = feet * 3048 / 10000
            ratio = (head * 0.002342) / ((efficiency * 0.01) * 5.556)
            self.assertFigure(line["head"], head)
            self.assertAlmostEqual(float(line["er"]), ratio, places=6)
        for name, inches, efficiency, limit in fan_rows:
            line = units[("FANS", name)]
            pressure = inches * 249089 / 1000
            power = pressure / ((efficiency * 0.01) * 3600)
            self.assertFigure(line["pressure"], pressure)
            self.assertAlmostEqual(float(line["ws"]), power, places=6)
            self.assertEqual("不符合" not in line["verdict"], not power > limit, line)

    def test_a_value_that_cannot_be_what_its_caption_says(self):
        book = openpyxl.Workbook()
        fans = book.active
        fans.append(["编号", "全压(Pa)", "总效率(%)", "限值"])
        fans.append(["AHU-1", 1.2, 70, 0.42])  # kPa typed into a Pa column
        fans.append(["AHU-2", 1200, 0.7, 0.42])  # a fraction typed into a % column
        path = self.path("fans.xlsx")
        book.save(path)
        result = run("fan", path)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode().splitlines(), [
            f"{path}:2:全压(Pa): 超出合理范围 10~10000 Pa，请检查单位：“1.2”",
            f"{path}:3:总效率(%): 超出合理范围 5~100%，请检查单位：“0.7”",
        ])

    def test_columns_chosen_in_the_window_only_when_asked_for(self):
        book = openpyxl.Workbook()
        chillers = book.active
        chillers.title = "主机"
        chillers.append(["机号", "机型", "能力", "电量", "COP"])
        chillers.append(["CH-1", "离心式", 500, 350, 9.9])
        path = self.path("主机.xlsx")
        book.save(path)
        # As the window keeps them: 能力 in RT, 电量 the input power, the schedule's own COP
        # column left unread.
        settings = os.path.join(self.work.name, "settings")
        os.mkdir(settings)
        with open(os.path.join(settings, "column-choices.txt"), "w", encoding="utf-8") as f:
            f.write("zembrook column choices 1\n\nheader\t机号\t机型\t能力\t电量\tcop\ncheck\tcop\n"
                    "map\tname\t机号\t\nmap\ttype\t机型\t\nmap\tcapacity\t能力\tRT\n"
                    "map\tinput_power\t电量\t\nmap\tcop\t\t\n")
        environment = dict(os.environ, ZEMBROOK_SETTINGS_DIR=settings)
        plain = subprocess.run([*PROGRAM, path, "--format", "json"], capture_output=True, env=environment)
        self.assertEqual(plain.returncode, 2)
        self.assertIn("未识别，未校核", plain.stderr.decode())

        chosen = subprocess.run([*PROGRAM, "--saved-maps", path, "--format", "json"], capture_output=True,
                                env=environment)
        self.assertEqual(chosen.stderr.decode().splitlines(),
                         [f"{path}[主机]: 按记住的指定列读取表头，校核 cop（冷水机组制冷性能系数(COP)）"])
        line = json.loads(chosen.stdout)
        capacity = 500 * 351685 / 100000
        self.assertFigure(line["capacity"], capacity)
        self.assertFigure(line["cop"], capacity / 350)
        self.assertEqual(line["verdict"], "性能系数限值为5.100000，实际性能系数小于限值，不符合！")

        empty = os.path.join(self.work.name, "nothing")
        none = subprocess.run([*PROGRAM, "--saved-maps", path], capture_output=True,
                              env=dict(os.environ, ZEMBROOK_SETTINGS_DIR=empty))
        self.assertEqual(none.returncode, 2)
        self.assertTrue(none.stderr.decode().startswith("--saved-maps：还没有记住的指定列"), none.stderr.decode())


if __name__ == "__main__":
    PROGRAM = [os.path.abspath(argument) if os.path.exists(argument) else argument for argument in sys.argv[1:]]
    del sys.argv[1:]
    unittest.main(verbosity=1)
