#!/usr/bin/env python3
"""Small workbooks made to take the machine, read by zembrook-check within 256 MB of address
space and 20 seconds each: a shared string named by every cell of a row, a long one named by
many rows, a range merged over a
million empty rows, a cell far to the right in every row, ranges merged down every column, one
huge attribute, elements nested millions deep. Each gives a table or one line saying what is
wrong, and exit status 2; none runs out of memory or time. The workbooks are written here, with
zipfile, as their raw XML.

Usage: hostile_workbooks_test.py [EMULATOR...] PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import zipfile

MEMORY = 256 << 20
SECONDS = 20

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
HEADER = '<row r="1">' + "".join(
    f'<c r="{column}1" t="inlineStr"><is><t>{name}</t></is></c>'
    for column, name in zip("ABCDEF", ["name", "shaft_power", "heat_load", "efficiency", "delta_t", "length"])) + "</row>"


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def workbook(path, sheet, shared=None):
    """A workbook of one sheet whose XML `sheet` yields in pieces."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("_rels/.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="r1" Type="{RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{RELS}"><sheets><sheet name="S" sheetId="1" r:id="r1"/></sheets></workbook>')
        relations = f'<Relationship Id="r1" Type="{RELS}/worksheet" Target="worksheets/sheet1.xml"/>'
        if shared is not None:
            relations += f'<Relationship Id="r2" Type="{RELS}/sharedStrings" Target="sharedStrings.xml"/>'
            z.writestr("xl/sharedStrings.xml", f'<sst xmlns="{MAIN}">' + "".join(f"<si><t>{s}</t></si>" for s in shared) + "</sst>")
        z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PKG}">{relations}</Relationships>')
        with z.open("xl/worksheets/sheet1.xml", "w") as f:
            f.write(f'<worksheet xmlns="{MAIN}"><sheetData>{HEADER}'.encode())
            for piece in sheet():
                f.write(piece.encode())


def empty_rows(first, last):
    for start in range(first, last + 1, 1000):
        yield "".join(f'<row r="{r}"/>' for r in range(start, min(start + 1000, last + 1)))


def shared_string_in_every_cell():
    # 120 KiB a cell, 16 384 cells: 2 GB if each cell held its own copy.
    yield '<row r="2">' + "".join(f'<c r="{column_name(i)}2" t="s"><v>0</v></c>' for i in range(16384))
    yield "</row></sheetData></worksheet>"


def long_string_in_many_rows():
    # 30 000 characters, Excel's limit nearly, in 10 000 rows: 300 MB from a file of kilobytes.
    for start in range(2, 10002, 1000):
        yield "".join(f'<row r="{r}"><c r="A{r}" t="s"><v>0</v></c><c r="B{r}"><v>5</v></c><c r="C{r}"><v>1000</v></c>'
                      f'<c r="D{r}"><v>80</v></c><c r="E{r}"><v>10</v></c><c r="F{r}"><v>600</v></c></row>'
                      for r in range(start, start + 1000))
    yield "</sheetData></worksheet>"


def range_merged_over_empty_rows():
    yield '<row r="2"><c r="A2" t="inlineStr"><is><t>P-1</t></is></c></row>'
    yield from empty_rows(3, 300000)
    yield '</sheetData><mergeCells count="1"><mergeCell ref="A2:XFD1048576"/></mergeCells></worksheet>'


def far_cell_in_every_row():
    for start in range(2, 300002, 1000):
        yield "".join(f'<row r="{r}"><c r="XFD{r}"><v>1</v></c></row>' for r in range(start, start + 1000))
    yield "</sheetData></worksheet>"


def ranges_merged_down_every_column():
    yield '<row r="2">' + "".join(f'<c r="{column_name(i)}2"><v>1</v></c>' for i in range(16384)) + "</row>"
    yield from empty_rows(3, 100000)
    yield "</sheetData><mergeCells>" + "".join(
        f'<mergeCell ref="{column_name(i)}2:{column_name(i)}100000"/>' for i in range(16384)) + "</mergeCells></worksheet>"


def huge_attribute():
    yield '<row r="2" x="'
    for _ in range(64):
        yield "y" * (1 << 20)
    yield '"/></sheetData></worksheet>'


def deep_nesting():
    for _ in range(200):
        yield "<a>" * 100000
    yield "</sheetData></worksheet>"


# name, sheet, shared strings, what standard error must say (all of it one line), or None where
# the rows are checked one by one.
CASES = [
    # Longer than Excel lets a cell be: refused as it is read.
    ("a shared string in every cell", shared_string_in_every_cell, ["x" * (120 << 10)], "超过 32767 个字符"),
    ("a long shared string in many rows", long_string_in_many_rows, ["x" * 30000], "合计超过 256 MB"),
    ("a range merged over empty rows", range_merged_over_empty_rows, None, None),
    ("a far cell in every row", far_cell_in_every_row, None, None),
    ("ranges merged down every column", ranges_merged_down_every_column, None, None),
    ("a 64 MiB attribute", huge_attribute, None, "超过 1 MB 的标记"),
    ("elements nested 20 million deep", deep_nesting, None, "嵌套超过 256 层"),
]


def main():
    command = sys.argv[1:]
    program = command[-1]
    # Sanitizers reserve more address space than the limit leaves: there only time is bounded.
    linked = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    sanitized = "asan" in linked or "ubsan" in linked
    emulated = len(command) > 1
    limit = [] if sanitized or emulated else ["prlimit", f"--as={MEMORY}", "--"]
    seconds = SECONDS * (5 if sanitized or emulated else 1)
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for name, sheet, shared, message in CASES:
            path = os.path.join(work, "hostile.xlsx")
            workbook(path, sheet, shared)
            try:
                result = subprocess.run(limit + command + ["ehr", path, "-o", os.path.join(work, "out.csv")],
                                        capture_output=True, timeout=seconds)
            except subprocess.TimeoutExpired:
                print(f"FAIL: {name}: still running after {seconds} s")
                failures += 1
                continue
            errors = result.stderr.decode("utf-8", "replace").splitlines()
            problem = None
            if result.returncode != 2:
                problem = f"exit status {result.returncode}"
            elif any("内存" in line or "内部错误" in line for line in errors):
                problem = "ran out of memory"
            elif message and (len(errors) != 1 or message not in errors[0]):
                problem = f"standard error is not one line saying {message}"
            if problem:
                print(f"FAIL: {name}: {problem}: {errors[:3]}")
                failures += 1
            else:
                print(f"ok: {name} ({os.path.getsize(path) >> 10} KB): {errors[0][:120] if errors else ''}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
