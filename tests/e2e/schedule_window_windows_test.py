#!/usr/bin/env python3
"""zembrook-schedule.exe under Wine on a virtual X display: `zembrook-schedule.exe FILE` with a
project's workbook, its title as the X window system has it, and its report-view lists as an
assistive program reads them from outside (read_lists.exe: their accessible names, headers and
every row, and the status bar), against what zembrook-check.exe writes for the same workbook.
F5 reads the file again; 文件 > 退出 by its access keys ends it.

Usage: schedule_window_windows_test.py WINE_RUNNER ZEMBROOK_SCHEDULE.exe ZEMBROOK_CHECK.exe READ_LISTS.exe
(on an X display: xvfb-run ctest ...)
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cli"))
sys.path.insert(0, HERE)
import project_workbook  # noqa: E402
from schedule_reference import check_sheets, check_units, fail, failures, reference, x11_window  # noqa: E402

def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def read_lists(runner, reader, title):
    """The window's lists and status bar, as read_lists.exe prints them."""
    out = subprocess.run([runner, reader, title], capture_output=True, timeout=120).stdout.decode("utf-8")
    lists, status, shown_title = [], None, None
    for line in out.replace("\r", "").split("\n"):
        kind, _, rest = line.partition("\t")
        fields = rest.split("\t")
        if kind == "title":
            shown_title = rest
        elif kind == "list":
            lists.append({"name": fields[0], "text": fields[-1], "headers": [], "rows": []})
        elif kind == "header" and lists:
            lists[-1]["headers"] = fields
        elif kind == "row" and lists:
            lists[-1]["rows"].append(fields)
        elif kind == "status":
            status = fields
    return shown_title, lists, status


def main():
    runner, schedule_exe, check_exe, reader = sys.argv[1:5]
    work = tempfile.mkdtemp()
    workbook = os.path.join(work, "项目设备表.xlsx")
    project_workbook.make(workbook)
    checked = os.path.join(work, "zembrook-check.xlsx")
    subprocess.run([runner, check_exe, windows_path(workbook), "-o", windows_path(checked)], capture_output=True)
    if not os.path.exists(checked):
        fail("zembrook-check.exe wrote no workbook")
        return 1
    ref = reference(checked)

    program = subprocess.Popen([runner, schedule_exe, windows_path(workbook)], cwd=work,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    title = "项目设备表.xlsx - 设备表校核"
    deadline = time.time() + 60
    window = None
    while not window and time.time() < deadline:
        window = x11_window(title)
        time.sleep(0.3)
    if not window:
        fail("no window titled " + title)
        program.kill()
        return 1

    shown_title, lists, status = read_lists(runner, reader, title)
    if shown_title != title:
        fail("the window's title: %r" % shown_title)
    # Each list named: by its accessible object where the reader can reach it (Wine carries none
    # across processes), and by its window text, which the system's default object reads.
    for each, name in zip(lists, ["工作表", "设备"]):
        if each["name"] not in ("", name) or each["text"] != name:
            fail("a list named %r, %r, not %s" % (each["name"], each["text"], name))
    if len(lists) != 2:
        fail("%d lists" % len(lists))
    if len(lists) == 2:
        check_sheets(fail, lists[0]["headers"], lists[0]["rows"], ref)
        check_units(fail, "冷水机组", lists[1]["headers"], lists[1]["rows"], ref)
    if not status or status[0] not in ("", "状态") or not status[-1].startswith("项目设备表.xlsx　5 张工作表"):
        fail("the status bar: %s" % status)

    # The engineer adds units in Excel and presses F5: the window reads the file again.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
    project_workbook.make(workbook, 6)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "F5"])
    # Until the lists say so: a busy machine takes its time.
    deadline = time.time() + 120
    units = {}
    while time.time() < deadline:
        _, lists, _ = read_lists(runner, reader, title)
        units = dict((row[0], row) for row in lists[0]["rows"]) if lists else {}
        if units.get("冷水机组", [""] * 3)[2] == "6":
            break
        time.sleep(0.2)
    if units.get("冷水机组", [""] * 3)[2] != "6":
        fail("after F5 the chillers' sheet lists %s" % units.get("冷水机组"))

    # 文件 > 退出 by its access keys: the menu opens as the keys arrive, so the keys go again
    # where the window is still there after a while.
    status = None
    for _ in range(3):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+f"])
        subprocess.run(["xdotool", "sleep", "0.5", "key", "--clearmodifiers", "x"])
        try:
            status = program.wait(20)
            break
        except subprocess.TimeoutExpired:
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Escape", "Escape"])
    if status is None:
        fail("still running after 文件 > 退出")
        program.kill()
    elif status != 0:
        fail("exit status %d" % status)
    if not failures:
        print("all end-to-end checks of zembrook-schedule.exe passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
