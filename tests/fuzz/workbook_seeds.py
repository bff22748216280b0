#!/usr/bin/env python3
"""Seeds for xlsx_reader_fuzzer, written into FOLDER: small workbooks made with openpyxl (stored,
not compressed, so that their XML can be changed in place) and the parts of one as text.
Usage: workbook_seeds.py FOLDER"""
import datetime
import io
import os
import sys
import zipfile

import openpyxl

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)


def save(name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def stored(book):
    packed = io.BytesIO()
    book.save(packed)
    restored = io.BytesIO()
    with zipfile.ZipFile(packed) as old, zipfile.ZipFile(restored, "w", zipfile.ZIP_STORED) as new:
        for name in old.namelist():
            new.writestr(name, old.read(name))
    return restored.getvalue()


book = openpyxl.Workbook()
sheet = book.active
sheet.append(["机组表"])
sheet.merge_cells("A1:D1")
sheet.append(["type", "capacity", "cop", "date"])
sheet.append([0, 1000, 4.5, datetime.date(2024, 3, 15)])
sheet.append(["水冷-螺杆式", "400", "=1+1", True])
save("workbook", b"\x00" + stored(book))

sheet_xml = ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
             '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr">'
             '<is><t>cop</t></is></c></row><row r="2"><c r="A2"><v>0</v></c><c r="B2" s="1"><v>45366</v></c>'
             '<c r="C2" t="e"><v>#DIV/0!</v></c></row><row><c><f>1+1</f><v>2</v></c><c t="b"><v>1</v></c>'
             '<c t="str"><v>x_x000D_</v></c></row></sheetData><mergeCells><mergeCell ref="A2:A3"/></mergeCells>'
             '</worksheet>')
strings = '<sst><si><t>type</t></si><si><r><t>capa</t></r><r><t>city</t></r><rPh><t>x</t></rPh></si></sst>'
styles = ('<styleSheet><numFmts><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;"/>'
          '</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/></cellXfs></styleSheet>')
save("parts", b"\x01" + "\n@@\n".join([sheet_xml, strings, styles]).encode())
save("parts_ehr", b"\x03" + sheet_xml.replace("cop", "length").encode())
