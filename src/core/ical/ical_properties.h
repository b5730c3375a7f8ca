// What an exported appointment carries beyond standard iCalendar, so that our
// own round trip loses nothing. Other calendars keep or drop these.
#pragma once

inline constexpr char kPropProgram[] = "X-QUELMARIS-PROGRAM";
inline constexpr char kPropArguments[] = "X-QUELMARIS-ARGUMENTS";
inline constexpr char kPropCloseWindow[] = "X-QUELMARIS-CLOSE-WINDOW";
inline constexpr char kPropWavFile[] = "X-QUELMARIS-WAV";
inline constexpr char kPropContinuous[] = "X-QUELMARIS-CONTINUOUS";
inline constexpr char kPropFired[] = "X-QUELMARIS-FIRED";
// The record's own repetition fields, present on every exported event: an
// event that has them is one of ours and is restored from them.
inline constexpr char kPropRepeat[] = "X-QUELMARIS-REPEAT";
inline constexpr char kPropUnit[] = "X-QUELMARIS-UNIT";
inline constexpr char kPropEvery[] = "X-QUELMARIS-EVERY";
