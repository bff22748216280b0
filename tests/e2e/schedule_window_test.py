#!/usr/bin/env python3
"""设备表校核 as a user and a screen reader find it: `zembrook-schedule FILE` on a virtual X display,
the window's title as the window system has it, and its two lists as the accessibility bus
(AT-SPI) gives them to a screen reader (names, column headers, every cell), held against what
`zembrook-check FILE -o x.xlsx` writes for the same project workbook, read back with openpyxl.
The user clicks a sheet and a column header, and leaves with 文件 > 退出.

Usage: schedule_window_test.py ZEMBROOK_SCHEDULE ZEMBROOK_CHECK
(run under xvfb-run and dbus-run-session)
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cli"))
sys.path.insert(0, HERE)
import project_workbook  # noqa: E402
from schedule_reference import check_sheets, check_units, fail, failures, reference, x11_window  # noqa: E402

def wait_for(what, probe, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("never came: " + what)
    return None


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def find(node, role, name):
    """The first descendant with this role and name."""
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        if child is None:
            continue
        found = find(child, role, name)
        if found:
            return found
    return None


def table_of(node):
    table = node.queryTable()
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    rows = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]
    return headers, rows


def click_at(accessible):
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + min(width // 2, 20)), str(y + height // 2), "click", "1"])
    time.sleep(0.5)


def main():
    schedule_program, check_program = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp()
    workbook = os.path.join(work, "项目设备表.xlsx")
    project_workbook.make(workbook)
    checked = os.path.join(work, "zembrook-check.xlsx")
    subprocess.run([check_program, workbook, "-o", checked], capture_output=True)
    ref = reference(checked)

    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=work, XDG_RUNTIME_DIR=runtime)
    program = subprocess.Popen([schedule_program, workbook], env=env, cwd=work,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    title = "项目设备表.xlsx - 设备表校核"
    window = wait_for("a window titled " + title, lambda: x11_window(title))
    app = wait_for("zembrook-schedule on the accessibility bus", lambda: application("zembrook-schedule"))
    if not window or not app:
        program.kill()
        return 1
    frame = wait_for("the frame", lambda: find(app, "frame", title))
    sheets = wait_for("the list of sheets", lambda: find(app, "table", "工作表"))
    units = wait_for("the list of units", lambda: find(app, "table", "设备"))
    if not (frame and sheets and units):
        program.kill()
        return 1
    if not find(app, "status bar", "状态"):
        fail("no status bar named 状态")

    # The sheets: each checked one with zembrook-check's counts.
    wait_for("the sheets listed", lambda: sheets.queryTable().nRows > 0)
    headers, rows = table_of(sheets)
    check_sheets(fail, headers, rows, ref)
    listed = {row[0]: row for row in rows}
    if [row[0] for row in rows] != ["封面", "冷水机组", "供暖循环泵", "风机", "空调水泵"]:
        fail("the sheets listed: %s" % [row[0] for row in rows])
    if not listed.get("封面", ["", ""])[1].startswith("未识别"):
        fail("the cover: %s" % listed.get("封面"))
    if not listed.get("空调水泵", ["", ""])[1].startswith("缺少统一取值："):
        fail("the pumps without ΔT and cell: %s" % listed.get("空调水泵"))

    # The units of the sheet shown first, then of another the user clicks.
    headers, rows = table_of(units)
    check_units(fail, "冷水机组", headers, rows, ref)
    table = sheets.queryTable()
    click_at(table.getAccessibleAt([row[0] for row in rows_of(sheets)].index("风机"), 0))
    headers, rows = table_of(units)
    check_units(fail, "风机", headers, rows, ref)

    # A click on 余量 puts the worst first: the unit without a margin, then the lowest.
    margin = headers.index("余量")
    click_at(units.queryTable().getColumnHeader(margin))
    _, rows = table_of(units)
    margins = [float(row[margin]) if row[margin] else float("-inf") for row in rows]
    if margins != sorted(margins) or not rows[0][-1].startswith("输入无效"):
        fail("sorted by 余量: %s" % [row[0] for row in rows])

    # 文件 > 退出 by its access keys.
    subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+f"])
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "x"])
    try:
        status = program.wait(20)
        if status != 0:
            fail("exit status %d" % status)
    except subprocess.TimeoutExpired:
        fail("still running after 文件 > 退出")
        program.kill()
    out, err = program.communicate()
    if out or err:
        fail("the program printed: %r" % (out + err)[:400])
    if not failures:
        print("all 设备表校核 end-to-end checks passed")
    return 1 if failures else 0


def rows_of(table_node):
    return table_of(table_node)[1]


if __name__ == "__main__":
    sys.exit(main())
