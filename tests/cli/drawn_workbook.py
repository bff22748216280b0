#!/usr/bin/env python3
"""Writes a project's equipment schedule as a design institute draws it, for looking at the
window and the 计算书 with: a title row, two-row headers with 冷冻水/冷却水 groups merged across,
制冷量 in RT beside 输入功率, 型式 and 冷却方式 in two columns, 扬程 in kPa, a pump's shaft power
from flow, head and efficiency, a fan's total efficiency from its parts; and a sheet of chillers
captioned in a house style nothing recognises (机号, 能力, 电量), for 指定列.

Usage: drawn_workbook.py OUTPUT.xlsx [CHILLERS]   (CHILLERS: that many units under the two-row
header, for a benchmark; three by default)
"""
import sys

import openpyxl


def main(path, chillers=None):
    book = openpyxl.Workbook()
    chillers_sheet = book.active
    chillers_sheet.title = "冷水机组"
    chillers_sheet.append(["冷水机组性能参数表"])
    chillers_sheet.merge_cells("A1:K1")
    chillers_sheet.append(["设备编号", "设备名称", "型式", "冷却方式", "制冷量(RT)", "输入功率(kW)", "冷冻水", None, "冷却水", None, "台数"])
    chillers_sheet.append([None, None, None, None, None, None, "流量(m³/h)", "供/回水温度(℃)", "流量(m³/h)", "进/出水温度(℃)",
                           None])
    for cells in ("A2:A3", "B2:B3", "C2:C3", "D2:D3", "E2:E3", "F2:F3", "G2:H2", "I2:J2", "K2:K3"):
        chillers_sheet.merge_cells(cells)
    rows = [("CH-1", "离心式冷水机组", "离心式", "水冷", 500, 350, 302, "7/12", 378, "32/37", 2),
            ("CH-2", "螺杆式冷水机组", "螺杆式", "水冷", 150, 120, 91, "7/12", 113, "32/37", 1),
            ("HP-1", "风冷热泵机组", "螺杆式", "风冷", 40, 48, 24, "7/12", None, None, 2)]
    for i in range(chillers or len(rows)):
        row = list(rows[i % len(rows)])
        if chillers:
            row[0] = "CH-%d" % (i + 1)
            row[4] += i % 97
        chillers_sheet.append(row)

    pumps = book.create_sheet("供暖循环泵")
    pumps.append(["供暖热水循环泵"])
    pumps.append(["设备编号", "流量(m³/h)", "扬程(kPa)", "水泵效率(%)", "电机效率(%)", "电机功率(kW)", "建筑供热负荷(kW)",
                  "供回水温差(℃)", "主干线长度(m)"])
    for row in [("RP-1", 120, 280, 76, 92, 15, 1800, 10, 650), ("RP-2", 90, 320, 70, 90, 15, 900, 15, 1200)]:
        pumps.append(list(row))

    fans = book.create_sheet("空调机组")
    fans.append(["设备编号", "服务区域", "风量(m³/h)", "风机全压(Pa)", "风机效率(%)", "电机效率(%)", "单元格"])
    for row in [("AHU-1", "一层大堂", 12000, 1200, 78, 92, "两管制定风量系统/办公建筑/粗效过滤"),
                ("AHU-2", "二层办公", 8000, 1500, 70, 88, "两管制定风量系统/办公建筑/粗效过滤")]:
        fans.append(list(row))

    house = book.create_sheet("主机（旧表）")
    house.append(["机号", "机型", "能力", "电量", "备注"])
    for row in [("L-1", "水冷离心式", 1758, 330, ""), ("L-2", "水冷螺杆式", 527, 118, "")]:
        house.append(list(row))
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None)
