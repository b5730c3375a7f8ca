#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/schedule/appt.h"

// The records of one file, in file order.
using ApptRecords = std::vector<std::unique_ptr<CAppt>>;
// The same as a store's lists hold them: shared with the lists' working copies.
using SharedApptRecords = std::vector<std::shared_ptr<CAppt>>;

enum ScheduleParseResult {
    kParseComplete,
    kParseTruncated,  // the file ends before the records it announces
    kParseDamaged,    // a value no schedule file holds
};

// A schedule file: a 32-bit record count, then each record as four strings
// (text, program, WAV file, window to close; each a 32-bit length counting the
// closing 0 byte, then the bytes) and ten 32-bit integers (year, month, day,
// hour, minute, fired, continuous, repeats, unit, every), all little-endian.
// The arguments are not kept, nor records without a valid time.
std::vector<std::uint8_t> EncodeScheduleFile(std::span<const std::unique_ptr<CAppt>> records);
std::vector<std::uint8_t> EncodeScheduleFile(std::span<const std::shared_ptr<CAppt>> records);

// Appends the file's records to records. Reading stops at the first damage, with
// the records read completely before it appended: a negative count, a string
// length below 1 or past the end or without a 0 byte, a date that is not a
// local time from 1970 to 9999, or a file that ends inside a record.
ScheduleParseResult DecodeScheduleFile(std::span<const std::uint8_t> bytes, ApptRecords& records);
ScheduleParseResult DecodeScheduleFile(std::span<const std::uint8_t> bytes,
                                       SharedApptRecords& records);
