"""zembrook-check's workbook for a schedule, and the 设备表校核 window's lists held against it;
the failures noted and the window found by its title: what the end-to-end tests of both backends
share."""
import subprocess

import openpyxl

failures = []


def fail(message):
    print("FAIL:", message)
    failures.append(message)


def x11_window(title):
    """The X window of exactly this title, as the window system names it; None where none is."""
    result = subprocess.run(["xdotool", "search", "--name", "^%s$" % title.replace(".", r"\.")],
                            capture_output=True, text=True)
    found = result.stdout.split()
    return found[0] if result.returncode == 0 and found else None


def reference(path):
    """zembrook-check's workbook: each checked sheet's headings and its units' cells."""
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        if sheet.title == "汇总":
            continue
        rows = [list(row) for row in sheet.iter_rows(values_only=True)]
        at = next(i for i, row in enumerate(rows) if "结论" in row)
        sheets[sheet.title] = (rows[at], rows[at + 1:])
    return sheets


def verdict_kind(text):
    if text == "输入无效":
        return "invalid"
    return "fail" if "不符合" in text else "comply"


def same(shown, expected):
    if expected is None:
        return shown == ""
    if isinstance(expected, (int, float)):
        try:
            return abs(float(shown) - expected) <= 5e-7
        except ValueError:
            return False
    return shown == str(expected)


RESULT_HEADINGS = ("限值", "余量", "Ws", "ER", "EHR1", "EHR2")


def check_sheets(fail, headers, rows, ref):
    """The list of sheets: its columns, and each checked sheet's counts."""
    if headers != ["工作表", "校核", "设备数", "符合", "不符合", "输入无效"]:
        fail("the sheets' headers: %s" % headers)
    listed = {row[0]: row for row in rows}
    for name, (heading, units) in ref.items():
        kinds = [verdict_kind(unit[heading.index("结论")]) for unit in units]
        expected = [str(len(kinds)), str(kinds.count("comply")), str(kinds.count("fail")),
                    str(kinds.count("invalid"))]
        if listed.get(name, [None] * 6)[2:] != expected:
            fail("%s: counts %s, zembrook-check %s" % (name, listed.get(name), expected))


def check_units(fail, sheet_name, headers, rows, ref):
    """The list of units of a sheet: each unit's name, results and verdict as zembrook-check's."""
    if headers[0] != "设备" or headers[-1] != "结论":
        fail("the units' headers: %s" % headers)
    heading, units = ref[sheet_name]
    if len(rows) != len(units):
        fail("%s: %d units listed, zembrook-check has %d" % (sheet_name, len(rows), len(units)))
        return
    column = {name: i for i, name in enumerate(heading)}
    for shown, unit in zip(rows, units):
        name = unit[0]
        if shown[0] != str(name):
            fail("%s: the unit %s is listed as %s" % (sheet_name, name, shown[0]))
        for i, title in enumerate(headers[1:-1], start=1):
            if title in column and title in RESULT_HEADINGS and not same(shown[i], unit[column[title]]):
                fail("%s %s %s: %r, zembrook-check %r" % (sheet_name, name, title, shown[i], unit[column[title]]))
        verdict = unit[column["结论"]]
        if verdict == "输入无效":
            verdict += "：" + unit[column["原因"]]
            if unit[column["所在列"]]:
                verdict += "（%s）" % unit[column["所在列"]]
        if shown[-1] != verdict:
            fail("%s %s 结论: %r, zembrook-check %r" % (sheet_name, name, shown[-1], verdict))
