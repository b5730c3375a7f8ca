#!/usr/bin/env python3
"""Prints one line per bell rung on the X display, with the server's time of
it in milliseconds, until it is stopped or SECONDS have passed.

usage: xkb_bells.py SECONDS

Wine rings the X bell for MessageBeep; the X server reports each ring to the
clients that asked for XKB bell events. Xlib through ctypes: no extra package.
"""
import ctypes
import ctypes.util
import select
import sys
import time

XKB_USE_CORE_KBD = 0x100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << XKB_BELL_NOTIFY


class XkbAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong), ("xkb_type", ctypes.c_int),
                ("device", ctypes.c_uint)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xkb", XkbAnyEvent), ("pad", ctypes.c_long * 24)]


def main():
    seconds = float(sys.argv[1])
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
    opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    major, minor = ctypes.c_int(1), ctypes.c_int(0)
    if not x.XkbQueryExtension(display, ctypes.byref(opcode), ctypes.byref(event_base),
                               ctypes.byref(error_base), ctypes.byref(major), ctypes.byref(minor)):
        sys.exit("the display has no XKB")
    x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XkbSelectEvents(display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XFlush(display)
    print("listening", flush=True)
    fd = x.XConnectionNumber(display)
    deadline = time.monotonic() + seconds
    event = XEvent()
    while time.monotonic() < deadline:
        select.select([fd], [], [], 0.2)
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(event))
            if event.type == event_base.value and event.xkb.xkb_type == XKB_BELL_NOTIFY:
                print(f"bell {event.xkb.time}", flush=True)


if __name__ == "__main__":
    main()
