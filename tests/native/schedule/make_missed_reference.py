#!/usr/bin/env python3
"""Writes missed_reference.inc: for a run that last checked one local minute
and starts at a later moment, the lines of the "Missed Appointments" list, as
python-dateutil's rrule finds the repeating appointments' occurrences and
Python's own calendar names the days, in Europe/Berlin.

What counts: every occurrence whose local wall-clock minute lies after the
recorded minute and before the start's minute. Those of the start's minute
fire instead. Days more than 31 before the start's day are summed up in a last
line. A start at or before the recorded minute (within a day) lists nothing.

Run it again after changing the lists:
  python3 tests/native/schedule/make_missed_reference.py
"""

import datetime as dt
import os
import zoneinfo

import dateutil
from dateutil import rrule

ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
LISTED_DAYS = 31

# text, first occurrence, unit (None: one-time), every
APPOINTMENTS = [
    ("dentist", (1999, 3, 14, 10, 0), None, 1),
    ("call at the start", (1999, 3, 14, 10, 30), None, 1),
    ("long ago", (1999, 1, 5, 8, 0), None, 1),
    ("at the recorded minute", (1999, 3, 14, 9, 0), None, 1),
    ("daily 2:30", (1999, 3, 1, 2, 30), "days", 1),
    ("Sundays 9:00", (1999, 1, 3, 9, 0), "weeks", 1),
    ("the 31st", (1999, 1, 31, 12, 0), "months", 1),
    ("every 3 days 23:59", (1999, 2, 1, 23, 59), "days", 3),
]
FREQUENCIES = {"days": rrule.DAILY, "weeks": rrule.WEEKLY, "months": rrule.MONTHLY,
               "years": rrule.YEARLY}
UNITS = {"days": "CAppt::unitDays", "weeks": "CAppt::unitWeeks",
         "months": "CAppt::unitMonths", "years": "CAppt::unitYears"}

# name, recorded local minute, start (local wall clock, fold for the repeated hour)
CASES = [
    ("an hour and a half closed", (1999, 3, 14, 9, 0), (1999, 3, 14, 10, 30, 20, 0)),
    ("overnight", (1999, 3, 13, 22, 15), (1999, 3, 14, 9, 30, 0, 0)),
    ("forty days closed", (1999, 2, 2, 8, 0), (1999, 3, 14, 10, 31, 0, 0)),
    ("summer time starts while closed", (1999, 3, 28, 1, 50), (1999, 3, 28, 3, 10, 0, 0)),
    ("summer time ends while closed", (1999, 10, 31, 1, 50), (1999, 10, 31, 3, 10, 0, 0)),
    ("started again in the repeated hour, before the minute recorded in the first",
     (1999, 10, 31, 2, 50), (1999, 10, 31, 2, 10, 0, 1)),
    ("started again within the recorded minute", (1999, 3, 14, 10, 30), (1999, 3, 14, 10, 30, 50, 0)),
    ("the clock a day and more behind the recorded minute", (1999, 3, 16, 10, 0),
     (1999, 3, 14, 10, 30, 0, 0)),
]


def occurrences(first, unit, every, after, before):
    """Local wall-clock moments of one appointment with after < moment < before."""
    if unit is None:
        return [first] if after < first < before else []
    rule = rrule.rrule(FREQUENCIES[unit], interval=every, dtstart=first, until=before)
    return [m for m in rule.between(after, before, inc=False)]


def day_text(day):
    return f"{day:%A}, {day:%B} {day.day}, {day.year}"


def line(moment, text):
    hour12 = moment.hour % 12 or 12
    half = "Am" if moment.hour < 12 else "Pm"
    return f"{day_text(moment)} {hour12}:{moment.minute:02d} {half}  {text}"


def missed_lines(recorded, start):
    start_minute = start.replace(second=0, fold=0)
    if recorded >= start_minute:
        return []
    first_listed = dt.datetime.combine(start.date() - dt.timedelta(days=LISTED_DAYS), dt.time())
    found = []
    for order, (text, first, unit, every) in enumerate(APPOINTMENTS):
        for moment in occurrences(dt.datetime(*first), unit, every, recorded, start_minute):
            # One-time appointments before repeating ones within a minute, each in list order.
            found.append((moment, unit is not None, order, text))
    found.sort()
    lines = [line(m, t) for m, _, _, t in found if m >= first_listed]
    older = sum(1 for m, _, _, _ in found if m < first_listed)
    if older:
        lines.append(f"\\x85 and {older} more before {day_text(first_listed)}")
    return lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "missed_reference.inc"), "w") as out:
        out.write(f"// Made by make_missed_reference.py with python-dateutil "
                  f"{dateutil.__version__}; do not edit.\n")
        out.write("#define MISSED_APPOINTMENTS \\\n")
        for text, first, unit, every in APPOINTMENTS:
            out.write(f'    {{"{text}", {{{", ".join(map(str, first))}}}, '
                      f'{UNITS[unit] if unit else -1}, {every}}}, \\\n')
        out.write("\n// name, recorded minute, start (clock seconds), lines\n")
        out.write("#define MISSED_CASES \\\n")
        for name, recorded_fields, start_fields in CASES:
            recorded = dt.datetime(*recorded_fields)
            *wall, fold = start_fields
            start = dt.datetime(*wall, fold=fold)
            seconds = int(start.replace(tzinfo=ZONE).timestamp())
            lines = missed_lines(recorded, start)
            text = "".join(l + "\\n" for l in lines)
            out.write(f'    {{"{name}", "{recorded:%Y-%m-%d %H:%M}", {seconds}, \\\n'
                      f'     "{text}"}}, \\\n')
        out.write("\n")


if __name__ == "__main__":
    main()
