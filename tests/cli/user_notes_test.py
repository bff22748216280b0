#!/usr/bin/env python3
"""The user notes list the words, units and ranges zembrook-check reads, as its --help prints
them: both from the one vocabulary. With --update, the notes' list is written from --help.

Usage: user_notes_test.py PROGRAM NOTES [--update]
"""
import subprocess
import sys

INTRO = "（与 zembrook-check.exe --help 所列相同）\n\n"


def listed(program):
    """--help from the first check's columns to the notes on reading (说明), exclusive."""
    text = subprocess.run([program, "--help"], capture_output=True, check=True).stdout.decode()
    start = text.index("\ncop  ") + 1
    return text[start:text.index("\n说明：\n") + 1]


def main():
    program, notes = sys.argv[1], sys.argv[2]
    with open(notes, encoding="utf-8-sig") as f:
        text = f.read()
    at = text.index(INTRO) + len(INTRO)
    expected = listed(program)
    if sys.argv[3:] == ["--update"]:
        with open(notes, "w", encoding="utf-8-sig") as f:
            f.write(text[:at] + expected)
        return 0
    if text[at:] != expected:
        print("installer/README.txt lists other columns, units or ranges than --help; "
              "run tests/cli/user_notes_test.py PROGRAM installer/README.txt --update", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
