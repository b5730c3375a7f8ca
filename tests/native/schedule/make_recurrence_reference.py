#!/usr/bin/env python3
"""Writes recurrence_reference.inc: for each repeating appointment below, every
date of a window on which it occurs, as python-dateutil's rrule steps through
the calendar. The native tests ask the appointment about every day of each
window and compare.

Where plain calendar stepping (add N months or years and let the day overflow
into the next month, as mktime normalises) or the clock changes of
Europe/Berlin, the zone the tests run in, make a date worth a word, the table
carries a note for it:
  - from the 31st or from 29 February, plain stepping lands on a day of the
    next month; the appointment skips that month or year instead (so does
    rrule);
  - across a clock change the distance is a whole number of days plus or
    minus an hour (one note, "*", for the appointment), or the time of day
    does not exist or exists twice (a note for the date); either way it counts
    as the whole number of days.

Run it again after changing the list:
  python3 tests/native/schedule/make_recurrence_reference.py
"""

import calendar
import datetime as dt
import os
import zoneinfo

import dateutil
from dateutil import rrule

ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
UNITS = {
    "years": (rrule.YEARLY, "CAppt::unitYears"),
    "months": (rrule.MONTHLY, "CAppt::unitMonths"),
    "weeks": (rrule.WEEKLY, "CAppt::unitWeeks"),
    "days": (rrule.DAILY, "CAppt::unitDays"),
}

# name, first occurrence, unit, every, first and last day asked about
APPOINTMENTS = [
    ("31st monthly", (1999, 1, 31, 9, 0), "months", 1, (1999, 1, 1), (2000, 12, 31)),
    ("31st every 2 months", (1999, 1, 31, 9, 0), "months", 2, (1999, 1, 1), (2000, 12, 31)),
    ("30th monthly", (1999, 1, 30, 18, 0), "months", 1, (1999, 1, 1), (2000, 6, 30)),
    ("every 12 months", (1998, 11, 15, 15, 45), "months", 12, (1998, 1, 1), (2001, 12, 31)),
    ("29 February yearly", (1996, 2, 29, 12, 0), "years", 1, (1996, 1, 1), (2009, 12, 31)),
    ("29 February every 3 years", (1996, 2, 29, 12, 0), "years", 3, (1996, 1, 1), (2009, 12, 31)),
    ("4 July every 2 years", (1999, 7, 4, 7, 0), "years", 2, (1999, 1, 1), (2004, 12, 31)),
    ("fortnightly from a Monday", (1999, 1, 4, 8, 15), "weeks", 2, (1998, 12, 1), (2000, 3, 31)),
    ("every 3 days", (1998, 12, 30, 8, 0), "days", 3, (1998, 12, 1), (2000, 1, 31)),
    ("weekly at 00:30", (1999, 3, 1, 0, 30), "weeks", 1, (1999, 2, 1), (2000, 4, 30)),
    ("every 2 days at 23:30", (1999, 3, 1, 23, 30), "days", 2, (1999, 3, 1), (2000, 4, 30)),
    ("daily at 02:30", (1999, 3, 20, 2, 30), "days", 1, (1999, 3, 1), (1999, 11, 30)),
    ("Sundays at 02:30", (1999, 3, 7, 2, 30), "weeks", 1, (1999, 3, 1), (2001, 4, 30)),
    ("every 7 days over decades", (1975, 6, 15, 18, 45), "days", 7, (2030, 1, 1), (2031, 12, 31)),
    ("every 100 days from 1980", (1980, 1, 1, 12, 0), "days", 100, (1980, 1, 1), (2037, 12, 31)),
    ("every 10 days from 1970", (1970, 1, 1, 0, 0), "days", 10, (1970, 1, 1), (1971, 12, 31)),
    ("every 5 weeks to the end of 2037", (2036, 1, 1, 10, 0), "weeks", 5, (2036, 1, 1), (2037, 12, 31)),
    ("weekly across January 2038", (2037, 12, 1, 8, 0), "weeks", 1, (2037, 12, 1), (2038, 3, 31)),
    ("31st monthly across 2038", (2037, 10, 31, 9, 0), "months", 1, (2037, 10, 1), (2038, 12, 31)),
    ("yearly from 2026", (2026, 12, 13, 9, 0), "years", 1, (2037, 1, 1), (2045, 12, 31)),
    ("29 February yearly over 2100", (2096, 2, 29, 12, 0), "years", 1, (2096, 1, 1), (2105, 12, 31)),
    ("29 February every 4 years over 2400", (2392, 2, 29, 12, 0), "years", 4, (2392, 1, 1),
     (2408, 12, 31)),
    ("daily at 02:30 in 2100", (2100, 3, 20, 2, 30), "days", 1, (2100, 3, 1), (2100, 11, 30)),
    ("every 13 days from 1970 into 9999", (1970, 1, 1, 0, 30), "days", 13, (9999, 1, 1),
     (9999, 12, 31)),
    ("every 14 days at 02:30 to the last day", (9998, 3, 1, 2, 30), "days", 14, (9998, 3, 1),
     (9999, 12, 31)),
]


def plain_step(first, unit, steps):
    """first plus steps units, a day past the month's end carried over."""
    months = steps * (12 if unit == "years" else 1)
    year, month = divmod(first.month - 1 + months, 12)
    year += first.year
    month += 1
    last = calendar.monthrange(year, month)[1]
    return dt.date(year, month, 1) + dt.timedelta(days=first.day - 1) if first.day > last \
        else dt.date(year, month, first.day)


def utc(moment):
    return moment.replace(tzinfo=ZONE).astimezone(dt.timezone.utc)


def exists_once(moment):
    """Whether the wall-clock time exists in the zone, and only once."""
    early = moment.replace(tzinfo=ZONE, fold=0)
    late = moment.replace(tzinfo=ZONE, fold=1)
    back = early.astimezone(dt.timezone.utc).astimezone(ZONE).replace(tzinfo=None)
    return back == moment and early.utcoffset() == late.utcoffset()


def notes_for(first, unit, every, start, end, occurrences):
    notes = {}
    if unit in ("months", "years"):
        steps = 0
        while True:
            day = plain_step(first.date(), unit, steps * every)
            if day > end:
                break
            if start <= day and day not in occurrences:
                notes[day] = ("plain stepping lands here; the "
                              f"{'year' if unit == 'years' else 'month'} without the day is skipped")
            steps += 1
    shifted = 0
    for day in sorted(occurrences):
        moment = dt.datetime.combine(day, first.time())
        hours = (utc(moment) - utc(first)).total_seconds() / 3600
        if not exists_once(moment):
            notes[day] = "the time of day falls in a clock change; the date still counts"
        elif hours % 24:
            shifted += 1
    if shifted:
        notes["*"] = (f"{shifted} of {len(occurrences)} occurrences lie whole days and an hour"
                      " apart from the first across a clock change; they round to whole days")
    return notes


def main():
    rows = []
    for name, first_fields, unit, every, start_fields, end_fields in APPOINTMENTS:
        first = dt.datetime(*first_fields)
        start, end = dt.date(*start_fields), dt.date(*end_fields)
        frequency, unit_name = UNITS[unit]
        # Bounded: past 9999 the library cannot step.
        rule = rrule.rrule(frequency, interval=every, dtstart=first,
                           until=dt.datetime.combine(end, dt.time(23, 59)))
        occurrences = {
            moment.date()
            for moment in rule.between(dt.datetime.combine(start, dt.time()),
                                       dt.datetime.combine(end, dt.time(23, 59)), inc=True)
        }
        notes = notes_for(first, unit, every, start, end, occurrences)
        rows.append((name, first_fields, unit_name, every, start_fields, end_fields,
                     sorted(occurrences), notes))

    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "recurrence_reference.inc"), "w") as out:
        out.write(f"// Made by make_recurrence_reference.py with python-dateutil "
                  f"{dateutil.__version__}; do not edit.\n")
        out.write("// name, first occurrence, unit, every, window, occurrences, notes\n")
        for name, first, unit_name, every, start, end, occurrences, notes in rows:
            out.write(f'{{"{name}", {{{", ".join(map(str, first))}}}, {unit_name}, {every},\n')
            out.write(f' {{{", ".join(map(str, start))}}}, {{{", ".join(map(str, end))}}},\n')
            for i in range(0, len(occurrences), 7):
                out.write(' "' + " ".join(d.isoformat() for d in occurrences[i:i + 7]) + ' "\n')
            if not occurrences:
                out.write(' ""\n')
            out.write(",\n")
            for day in sorted(notes, key=str):
                out.write(f' "{day} {notes[day]}\\n"\n')
            out.write(' ""},\n')


if __name__ == "__main__":
    main()
