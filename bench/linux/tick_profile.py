#!/usr/bin/env python3
"""Per-tick figures from one callgrind dump of velk's steady slideshow:
instructions, and calls of the heap's functions and of Xlib's drawing and
clipping, divided by the ticks of the slideshow's timer
(FrmCover::tmrMoveBalls_Timer) in the dump."""
import re
import sys

COUNTED = {
    "ticks": re.compile(r"tmrMoveBalls_Timer\b"),
    "malloc": re.compile(r"^malloc$"),
    "realloc": re.compile(r"^realloc$"),
    "calloc": re.compile(r"^calloc$"),
    "free": re.compile(r"^free$"),
    "operator new": re.compile(r"^operator new\("),
    "operator delete": re.compile(r"^operator delete\("),
    "XCreateRegion": re.compile(r"^XCreateRegion$"),
    # The drawing and clipping calls, each one request or more.
    "XFillRectangle(s)": re.compile(r"^XFillRectangles?$"),
    "XCopyArea": re.compile(r"^XCopyArea$"),
    "XSetRegion": re.compile(r"^XSetRegion$"),
    "XSetClipMask": re.compile(r"^XSetClipMask$"),
}


def main(path):
    names = {}
    calls = {key: 0 for key in COUNTED}
    total = None
    caller = callee = None
    name_line = re.compile(r"^c?fn=\((\d+)\)(?: (.*))?$")
    with open(path, errors="replace") as dump:
        for line in dump:
            line = line.rstrip("\n")
            match = name_line.match(line)
            if match:
                number, name = match.groups()
                if name is not None:
                    names[number] = name
                if line.startswith("cfn="):
                    callee = names.get(number, "")
                else:
                    caller = names.get(number, "")
                continue
            if line.startswith("calls=") and callee is not None:
                count = int(line[6:].split()[0])
                for key, pattern in COUNTED.items():
                    # One operator's overload calls another: count the first.
                    if pattern.search(callee) and not pattern.search(caller):
                        calls[key] += count
                callee = None
            elif line.startswith(("summary:", "totals:")):
                total = int(line.split()[1])
    ticks = calls.pop("ticks")
    if not ticks or total is None:
        sys.exit(f"{path}: no tick or no total in the dump")
    print(f"ticks: {ticks}")
    print(f"instructions a tick: {total / ticks:,.0f}")
    for key, count in calls.items():
        print(f"{key} a tick: {count / ticks:.2f}")


if __name__ == "__main__":
    main(sys.argv[1])
