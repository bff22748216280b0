#!/usr/bin/env python3
"""A project's equipment workbook as an engineer keeps one, written with openpyxl: a cover sheet,
a sheet per kind of equipment with Chinese headers under a title row, and a pump sheet that has
only 编号, 扬程 and 水泵效率 (its system's Δt and table cell are one value for the whole sheet:
--set 空调水泵:delta_t=5 --set 空调水泵:cell=空调冷水管道).

With --whole, the pump sheet has its ΔT and table cell in columns too: every sheet checks alone.

Usage: project_workbook.py [--whole] OUT.xlsx [UNITS_PER_SHEET]
"""
import sys

import openpyxl
from openpyxl.styles import Font

# The units of each sheet: (name, inputs...). Compliant, non-compliant and invalid ones.
CHILLERS = [
    ("CH-1", "水冷-离心式", 1406, 5.6, "冷站"),
    ("CH-2", "水冷-螺杆式", 703, 4.9, "冷站"),
    ("CH-3", "水冷-螺杆式", 450, 4.0, "改造前"),
    ("HP-1", "风冷/蒸发冷却-螺杆式", 120, 2.7, "屋面"),
]
HEATING_PUMPS = [
    ("RP-1", 7.5, 1200, 82, 10, 650),
    ("RP-2", 11, 1200, 78, 10, 650),
    ("RP-3", 5.5, 900, 80, 15, 1200),
]
FANS = [
    ("AHU-1", 1200, 72, "两管制定风量系统/办公建筑/粗效过滤", 0),
    ("AHU-2", 1350, 68, "两管制定风量系统/办公建筑/粗效过滤", 1),
    ("PAU-1", 980, 65, "两管制定风量系统/办公建筑/粗效过滤", 0),
    ("EF-1", 420, 60, "普通机械通风系统", 0),
    ("EF-2", 650, "", "普通机械通风系统", 0),
]
WATER_PUMPS = [
    ("CHWP-1", 32, 76),
    ("CHWP-2", 32, 76),
    ("CWP-1", 28, 80),
    ("CHWP-3", 45, 70),
]


def titled(sheet, title, header, rows):
    sheet.append([title])
    sheet.merge_cells(start_row=1, start_column=1, end_row=1, end_column=len(header))
    sheet["A1"].font = Font(bold=True, size=14)
    sheet.append(list(header))
    for cell in sheet[2]:
        cell.font = Font(bold=True)
    for row in rows:
        sheet.append(list(row))
    for column, text in zip("ABCDEFGH", header):
        sheet.column_dimensions[column].width = max(10, 2 * len(text) + 2)


def repeat(rows, count):
    """`count` units from the sample rows, numbered on."""
    if count <= len(rows):
        return rows[:count]
    out = []
    for i in range(count):
        row = list(rows[i % len(rows)])
        row[0] = "%s-%d" % (row[0].rsplit("-", 1)[0], i + 1)
        out.append(tuple(row))
    return out


def make(path, units=None, whole=False):
    book = openpyxl.Workbook()
    cover = book.active
    cover.title = "封面"
    for line in ["某办公楼 暖通空调设备表", "设计阶段：施工图", "编制：暖通专业", "日期：2026年12月"]:
        cover.append([line])
    cover["A1"].font = Font(bold=True, size=16)

    titled(book.create_sheet("冷水机组"), "冷水机组表",
           ["设备编号", "机组类型", "额定制冷量(kW)", "性能系数(W/W)", "备注"],
           repeat(CHILLERS, units or len(CHILLERS)))
    titled(book.create_sheet("供暖循环泵"), "供暖循环泵表",
           ["设备编号", "轴功率N(kW)", "供热负荷", "电机和传动效率", "供回水温差", "主干线长度"],
           repeat(HEATING_PUMPS, units or len(HEATING_PUMPS)))
    titled(book.create_sheet("风机"), "空调机组及风机表",
           ["设备编号", "风机全压值(Pa)", "总效率(%)", "单元格", "预热盘管"],
           repeat(FANS, units or len(FANS)))
    pumps = repeat(WATER_PUMPS, units or len(WATER_PUMPS))
    if whole:
        titled(book.create_sheet("空调水泵"), "空调水泵表", ["编号", "扬程", "水泵效率", "供回水温差", "单元格"],
               [row + (5, "空调冷水管道") for row in pumps])
    else:
        titled(book.create_sheet("空调水泵"), "空调水泵表", ["编号", "扬程", "水泵效率"], pumps)
    book.save(path)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    whole = "--whole" in arguments
    arguments = [argument for argument in arguments if argument != "--whole"]
    make(arguments[0], int(arguments[1]) if len(arguments) > 1 else None, whole)
