#!/usr/bin/env python3
"""The yardstick for bench/schedule.sh: the EHR check of zembrook-check as a plain Python script
with the csv module, doing the same reading, checks and writing (UTF-8 CSV in, the same table
out, one line on standard error per invalid row). Usage: ehr_check.py IN.csv OUT.csv"""
import csv
import math
import re
import sys

EPS = 1e-6
NUMBER = re.compile(r"[ \t\n\v\f\r]*[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?[ \t\n\v\f\r]*")
COLUMNS = ["shaft_power", "heat_load", "efficiency", "delta_t", "length"]
RESULTS = ["ehr1", "ehr2", "margin", "verdict", "source", "reason", "column"]
EFFICIENCY = "非法输入，请检查电机和传动效率值(0~100)"


def number(row, index, column, problem):
    text = row[index].strip() if index < len(row) else ""
    if not text:
        return problem("请输入数值", column)
    if not NUMBER.fullmatch(text):
        return problem("不是数值", column, text)
    return float(text.replace("d", "e").replace("D", "e"))


def alpha(length):
    if length - 500 < EPS:
        return 0.0115
    if length - 1000 > -EPS:
        return 0.0069
    return 0.0092


def main(source, target):
    with open(source, newline="", encoding="utf-8-sig") as fin, \
            open(target, "w", newline="", encoding="utf-8") as fout:
        reader = csv.reader(fin)
        writer = csv.writer(fout, lineterminator="\n")
        header = next(reader)
        keys = {name.strip().lower(): i for i, name in enumerate(header)}
        writer.writerow(header + RESULTS)
        line = 1
        for row in reader:
            line += 1
            if not any(field.strip() for field in row):
                continue
            problems = []

            def problem(reason, column, text=""):
                problems.append((reason, column, text))

            values = {}
            for column in COLUMNS:
                value = number(row, keys[column], column, problem)
                values[column] = value
                if value is None:
                    continue
                if column in ("shaft_power", "heat_load", "delta_t") and not value > 0:
                    problem("必须大于0", column, row[keys[column]].strip())
                elif column == "efficiency" and not (value > -EPS and value - 100 < EPS):
                    problem(EFFICIENCY, column, row[keys[column]].strip())
                elif column == "length" and value < 0:
                    problem("不能为负数", column, row[keys[column]].strip())
            if not problems:
                n, q, eta = values["shaft_power"], values["heat_load"], values["efficiency"]
                dt, length = values["delta_t"], values["length"]
                ehr1 = n / (q * (eta * 0.01))
                a = alpha(length)
                ehr2 = (length * a + 14) * 0.0056 / dt
                if not all(math.isfinite(v) for v in (n, q, dt, length, ehr1, ehr2)):
                    problem("计算结果无效，请检查输入值", "ehr1")
            out = row[:len(header)] + [""] * (len(header) - len(row))
            if problems:
                reason, column, text = problems[0]
                shown = f"：“{text}”" if text else ""
                print(f"{source}:{line}:{column}: {reason}{shown}", file=sys.stderr)
                writer.writerow(out + ["", "", "", "输入无效", "", reason, column])
                continue
            complies = not (ehr1 - ehr2 > EPS)
            writer.writerow(out + [
                "%f" % ehr1, "%f" % ehr2, "%f" % (ehr2 - ehr1),
                "EHR1小于或等于EHR2, 符合!" if complies else "EHR1大于EHR2, 不符合!",
                "GB 50189-2005 第5.2.8条 EHR2 公式，α=%s" % a, "", ""])


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
