#!/usr/bin/python3
"""Independent judge of iCalendar files, with python-icalendar and
recurring-ical-events (Debian's packages).

  ics_judge.py expand FILE FIRST LAST
      Every occurrence of every VEVENT between the dates FIRST and LAST
      (YYYY-MM-DD, both included), one line each, sorted:
      "SUMMARY|YYYY-MM-DD HH:MM" in the zone named by TZ (floating times as
      written; all-day events as "YYYY-MM-DD date").
  ics_judge.py check FILE
      Parses FILE and prints the number of VEVENTs, or fails.
  ics_judge.py write KIND FILE
      Writes a test calendar of the given kind (see CASES) with python-icalendar.
"""
import datetime as dt
import os
import sys
import zoneinfo

import icalendar
import recurring_ical_events

LOCAL = zoneinfo.ZoneInfo(os.environ.get("TZ", "UTC"))


def occurrence_line(event):
    start = event["DTSTART"].dt
    summary = str(event.get("SUMMARY", ""))
    if not isinstance(start, dt.datetime):
        return f"{summary}|{start:%Y-%m-%d} date"
    if start.tzinfo is not None:
        start = start.astimezone(LOCAL)
    return f"{summary}|{start:%Y-%m-%d %H:%M}"


def expand(path, first, last):
    calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
    first = dt.date.fromisoformat(first)
    last = dt.date.fromisoformat(last) + dt.timedelta(days=1)
    events = recurring_ical_events.of(calendar).between(first, last)
    lines = sorted(occurrence_line(e) for e in events)
    print("\n".join(lines))


def event(summary, start, **props):
    e = icalendar.Event()
    e.add("uid", summary + "@judge")
    e.add("dtstamp", dt.datetime(2026, 1, 1, tzinfo=dt.timezone.utc))
    e.add("summary", summary)
    e.add("dtstart", start)
    for name, value in props.items():
        e.add(name.replace("_", "-"), value)
    return e


def write(kind, path):
    berlin = zoneinfo.ZoneInfo("Europe/Berlin")
    new_york = zoneinfo.ZoneInfo("America/New_York")
    cal = icalendar.Calendar()
    cal.add("prodid", "-//judge//EN")
    cal.add("version", "2.0")
    cases = {
        "rules": [
            event("floating once", dt.datetime(2027, 3, 5, 14, 30)),
            event("utc once", dt.datetime(2027, 7, 1, 6, 15, tzinfo=dt.timezone.utc)),
            event("new york once", dt.datetime(2027, 11, 2, 20, 0, tzinfo=new_york)),
            event("all day", dt.date(2027, 2, 14)),
            event("daily 3", dt.datetime(2027, 1, 10, 8, 0), rrule={"freq": "daily", "interval": 3}),
            event("weekly 2 berlin", dt.datetime(2027, 3, 1, 9, 30, tzinfo=berlin),
                  rrule={"freq": "weekly", "interval": 2}),
            event("monthly 31", dt.datetime(2027, 1, 31, 7, 0), rrule={"freq": "monthly"}),
            event("yearly leap", dt.datetime(2028, 2, 29, 12, 0), rrule={"freq": "yearly"}),
            event("weekly new york", dt.datetime(2027, 3, 1, 12, 0, tzinfo=new_york),
                  rrule={"freq": "weekly"}),
            event("count 5", dt.datetime(2027, 4, 1, 10, 0), rrule={"freq": "daily", "count": 5}),
            event("until", dt.datetime(2027, 5, 3, 11, 0),
                  rrule={"freq": "weekly", "until": dt.datetime(2027, 6, 1, 0, 0)}),
            event("byday", dt.datetime(2027, 1, 4, 18, 0),
                  rrule={"freq": "weekly", "byday": ["MO", "WE", "FR"], "count": 30}),
            event("exdate", dt.datetime(2027, 6, 1, 16, 0), rrule={"freq": "daily", "count": 6},
                  exdate=[dt.datetime(2027, 6, 3, 16, 0)]),
            event("rdate", dt.datetime(2027, 8, 1, 13, 0),
                  rdate=[dt.datetime(2027, 8, 15, 13, 0), dt.datetime(2027, 9, 1, 13, 0)]),
        ],
    }
    for e in cases[kind]:
        cal.add_component(e)
    open(path, "wb").write(cal.to_ical())


def check(path):
    calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
    print(len(calendar.walk("VEVENT")))


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    {"expand": expand, "write": write, "check": check}[command](*args)
