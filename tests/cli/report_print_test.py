#!/usr/bin/env python3
"""计算书 printed as a user prints it: a 300-unit EHR schedule rendered by headless Chromium to
A4 PDF, read back page by page with pdftotext. Every unit's name, formula lines and verdict are on
the pages; no unit's block is split across a page break; the closing table's header is on every
page it runs over; names that look like markup print as typed; long names and figures wrap, and
the closing table keeps to the page. The figures are computed here,
independently of the program.

Usage: report_print_test.py [EMULATOR...] PROGRAM
"""
import csv
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from report_pdf import print_to_text  # noqa: E402

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def alpha(length):
    return 0.0115 if length <= 500 else 0.0069 if length >= 1000 else 0.0092


def schedule():
    """(name, N, Q, η, Δt, ΣL) rows: compliant, non-compliant and invalid units, and names that
    are markup."""
    rows = []
    for i in range(300):
        name = "热水泵-%03d" % (i + 1)
        if i == 7:
            name = "<script>alert(1)</script>"
        elif i == 8:
            name = "&amp;"
        power = 4 + (i % 9)
        load = 800 + 10 * (i % 50)
        efficiency = 60 + (i % 31)
        delta_t = 10 + (i % 3) * 5
        length = [300, 700, 1200][i % 3]
        rows.append([name, power, load, efficiency, delta_t, length])
    rows[41][3] = 101  # an efficiency out of range: invalid
    rows[42][4] = "十" # not a number: invalid
    return rows


def expected_block(row):
    """The block's heading, its formula lines and its verdict line, or None for an invalid row."""
    name, n, q, eta, dt, length = row
    if not isinstance(dt, int) or not 0 < eta <= 100:
        return None
    ehr1 = n / (q * (eta * 0.01))
    a = alpha(length)
    ehr2 = (length * a + 14) * 0.0056 / dt
    complies = ehr1 - ehr2 <= 1e-6
    return [
        name,
        "EHR1 = N / (Q·η) = %d / (%d × %.2f) = %.6f" % (n, q, eta / 100, ehr1),
        "EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + %s × %d) / %d = %.6f"
        % (repr(a), length, dt, ehr2),
        "结论：" + ("EHR1小于或等于EHR2, 符合!" if complies else "EHR1大于EHR2, 不符合!"),
    ]


def long_names_and_figures(command, work):
    """A name of 120 letters without a space, a name of 84 Chinese characters, a figure of 27
    digits (a limit the schedule gives): they wrap, and every column of the closing table stays
    on the page."""
    source = os.path.join(work, "长名称.csv")
    with open(source, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f)
        writer.writerow(["name", "pressure", "efficiency", "limit"])
        writer.writerow(["风机-" + "A" * 120, 1000, 80, 0.5])
        writer.writerow(["很长的设备名称" * 12, 1000, 80, 1e20])
        writer.writerow(["F-3", 1000, 80, 0.5])
    report = os.path.join(work, "长名称.html")
    run = subprocess.run(command + ["fan", source, "-o", report, "--title", "某某项目" * 40],
                         capture_output=True)
    if run.returncode != 0:
        fail("long names: zembrook-check exits %d: %s" % (run.returncode, run.stderr.decode()))
        return
    lines = [line for page in print_to_text(report, work) for line in page]
    closing = " ".join(lines[next(i for i, line in enumerate(lines) if line == "汇总表"):])
    # Ws = 1000 / (3600 × 0.80) = 0.347222, 余量 0.152778 of the first and last units; the
    # second's limit of 100000000000000000000.000000, wrapped.
    if closing.count("0.152778") != 2:
        fail("long names: 0.152778 is %d times in the closing table, not twice: %r"
             % (closing.count("0.152778"), closing))
    if "100000000000" not in closing.replace(" ", ""):
        fail("long names: the 27-digit figure is cut: %r" % closing)
    if closing.count("符合") != 3:
        fail("long names: %d verdicts in the closing table, not 3: %r" % (closing.count("符合"), closing))


def main():
    command = sys.argv[1:]
    with tempfile.TemporaryDirectory() as work:
        long_names_and_figures(command, work)
        source = os.path.join(work, "热水泵.csv")
        rows = schedule()
        with open(source, "w", newline="", encoding="utf-8") as f:
            writer = csv.writer(f)
            writer.writerow(["name", "shaft_power", "heat_load", "efficiency", "delta_t", "length"])
            writer.writerows(rows)
        report = os.path.join(work, "计算书.html")
        run = subprocess.run(command + ["ehr", source, "-o", report, "--title", "某办公楼"],
                             capture_output=True)
        if run.returncode != 2 or not os.path.exists(report):
            fail("zembrook-check exits %d: %s" % (run.returncode, run.stderr.decode()))
            return

        pages = print_to_text(report, work)
        if len(pages) < 20:
            fail("300 units on only %d pages" % len(pages))
        if "第 1 页，共 %d 页" % len(pages) not in pages[0]:
            fail("page 1 does not say 第 1 页，共 %d 页" % len(pages))

        # Each unit's block: found in order, every expected line on the page of its heading.
        page_of = {}
        at = (0, 0)  # page, line: where the search for the next block starts
        for number, row in enumerate(rows):
            heading = row[0]
            found = None
            for p in range(at[0], len(pages)):
                start = at[1] if p == at[0] else 0
                if heading in pages[p][start:]:
                    found = (p, pages[p].index(heading, start))
                    break
            if not found:
                fail("unit %d (%s) has no block" % (number + 1, heading))
                continue
            p, line = found
            block_end = len(pages[p])
            for q in range(line + 1, len(pages[p])):
                if pages[p][q].startswith("结论："):
                    block_end = q + 1
                    break
            block = pages[p][line:block_end]
            expected = expected_block(row)
            if expected is None:
                expected = [heading, "结论：输入无效"]
            for wanted in expected:
                if wanted not in block:
                    fail("unit %d (%s): %r not in its block on page %d: %r"
                         % (number + 1, heading, wanted, p + 1, block))
            page_of[heading] = p
            at = (p, block_end)

        # The closing table: every unit a row, its header on each page the table is on.
        header = re.compile(r"^名称\s+EHR1\s+EHR2\s+余量\s+结论$")
        table_pages = [p for p, page in enumerate(pages)
                       if any(line.startswith("热水泵-") and line.split()[-1] in
                              ("符合", "不符合", "输入无效") for line in page)]
        if not table_pages:
            fail("no closing table")
        for p in table_pages:
            if not any(header.match(line) for line in pages[p]):
                fail("the closing table on page %d has no header" % (p + 1))
        table_rows = [line for p in table_pages for line in pages[p]
                      if re.match(r"^(热水泵-\d{3}|<script>alert\(1\)</script>|&amp;)\s", line)]
        if len(table_rows) != 300:
            fail("the closing table has %d rows, not 300" % len(table_rows))
        for line in table_rows[:5]:
            row = next(r for r in rows if line.startswith(r[0] + " "))
            expected = expected_block(row)
            if expected and expected[1].split(" = ")[-1] not in line:
                fail("closing row %r lacks EHR1 %s" % (line, expected[1].split(" = ")[-1]))

        for name in ("<script>alert(1)</script>", "&amp;"):
            if name not in page_of:
                fail("%s does not print as typed" % name)

    if failures:
        sys.exit(1)
    print("the report prints: 300 blocks whole, every formula and verdict, the table's header on "
          "each of its pages; long names and figures wrap within the page")


if __name__ == "__main__":
    main()
