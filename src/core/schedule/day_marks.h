#pragma once

#include <bitset>

#include "core/schedule/appt_store.h"

// Bit d tells whether day d of the month (1..12) has an appointment: the
// answer HasAppointmentsOn gives for the day's midnight, found in one pass
// over the store instead of one scan per day. A day whose midnight the clock
// skips is asked by its own date (a CTime would move it to a neighbouring
// day). Years outside 1970..9999 have no marks. The store's query is left alone.
std::bitset<32> FindDayMarks(const CApptStore& store, int nYear, int nMonth);
