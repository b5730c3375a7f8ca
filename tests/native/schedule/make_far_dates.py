#!/usr/bin/env python3
"""Writes far_dates.inc: local times in Europe/Berlin, the zone the tests run
in, from the first to the last year a time may have, each with its second
since 1970 UTC as Python's zoneinfo computes it, or -1 where the date is
refused (no such day, or a year outside 1970..9999).

Run it again after changing the list:
  python3 tests/native/schedule/make_far_dates.py
"""

import calendar
import datetime as dt
import os
import zoneinfo

ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
TIMES = [
    (1969, 12, 31, 23, 59), (1970, 1, 1, 0, 0), (2037, 12, 31, 23, 59),
    (2038, 1, 19, 4, 14), (2038, 1, 19, 4, 15), (2038, 7, 1, 12, 0), (2040, 2, 29, 8, 0),
    (2045, 12, 13, 9, 0), (2099, 12, 31, 23, 59), (2100, 2, 28, 12, 0), (2100, 2, 29, 12, 0),
    (2100, 7, 1, 0, 30), (2400, 2, 29, 0, 0), (5000, 8, 15, 15, 45), (9999, 2, 29, 9, 0),
    (9999, 12, 31, 23, 59), (10000, 1, 1, 0, 0),
]


def seconds(year, month, day, hour, minute):
    if not 1970 <= year <= 9999 or day > calendar.monthrange(year, month)[1]:
        return -1
    return int(dt.datetime(year, month, day, hour, minute, tzinfo=ZONE).timestamp())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "far_dates.inc"), "w") as out:
        out.write("// Made by make_far_dates.py with Python's zoneinfo; do not edit.\n")
        out.write("// year, month, day, hour, minute, seconds since 1970 UTC or -1\n")
        for fields in TIMES:
            out.write("{" + ", ".join(map(str, fields)) + f", {seconds(*fields)}}},\n")


if __name__ == "__main__":
    main()
