#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/schedule/appt.h"

// An owning list of appointments in insertion order, with a cursor for Next().
// A list may share its records with another (ShareFrom); records are then
// replaced, never changed in place.
class CApptList {
public:
    CApptList() = default;
    CApptList(const CApptList&) = delete;
    CApptList& operator=(const CApptList&) = delete;

    void Add(std::unique_ptr<CAppt> pAppt);
    void RemoveAt(int nIndex);  // an index out of range removes nothing
    void RemoveAll();
    void Rewind();
    // The record at the cursor, advancing it; nullptr past the end and
    // before the first Rewind().
    CAppt* Next();
    // Replaces the records by copies of other's, in order.
    void CopyFrom(const CApptList& other);
    // Replaces the records by other's own records, in order: a working copy
    // made without copying a record.
    void ShareFrom(const CApptList& other);

    int GetCount() const { return static_cast<int>(m_appts.size()); }
    std::span<const std::shared_ptr<CAppt>> Records() const { return m_appts; }
    CAppt& GetAt(int nIndex) { return *m_appts[static_cast<std::size_t>(nIndex)]; }
    const CAppt& GetAt(int nIndex) const { return *m_appts[static_cast<std::size_t>(nIndex)]; }

    // Read or write one schedule file through the installed IScheduleIo.
    // Failures are shown to the user and return false. Loading empties the
    // list first and keeps what was read before a failure; a missing file is
    // an empty list, shown to no one.
    bool LoadList(const std::string& strPath);
    bool SaveList(const std::string& strPath);
    // True when the file holds other bytes than this list last read from it
    // or wrote to it (someone else wrote it). False when it cannot be read.
    bool ChangedOnDisk(const std::string& strPath) const;
    // Removes the records that base has and edited lacks, then appends copies
    // of those that edited adds to base. The records removed are found by
    // what the file keeps of them, so they are also found after a reload.
    // Records that edited shares with base are unchanged ones.
    void ApplyEdits(const CApptList& base, const CApptList& edited);

private:
    std::vector<std::shared_ptr<CAppt>> m_appts;
    int m_nCursor = -1;
    // The file as last read or written; empty when there was none. Not copied.
    std::vector<std::uint8_t> m_fileBytes;
};

// All appointments: one-time ones in one list, repeating ones in the other,
// and one running query (a day or an hour) over both.
class CApptStore {
public:
    // To m_repeating when the record's m_bRepeat is set, else to m_oneTime.
    void Add(std::unique_ptr<CAppt> pAppt);
    // Deletes the first record equal to appt (one-time list first); appt may be that record.
    void RemoveEqual(const CAppt& appt);
    void CopyFrom(const CApptStore& other);
    // Both lists share other's records (CApptList::ShareFrom).
    void ShareFrom(const CApptStore& other);

    // The records that fall on date's local day, one-time ones first, each
    // group in list order; nullptr at the end. A Begin restarts any query.
    void BeginDay(const CTime& date);
    CAppt* NextOnDay();
    // The same for the date's local day and hour.
    CAppt* NextInHour();

    bool HasAppointmentsOn(const CTime& date);
    // Copies of the records in time's hour, owned by the caller.
    std::unique_ptr<CApptList> MakeHourList(const CTime& time);
    // The same for a local date (month 1..12) and hour, also an hour that the
    // clock skips when summer time starts.
    std::unique_ptr<CApptList> MakeHourList(int nYear, int nMonth, int nDay, int nHour);

    // The program's path + ".reg_dat" holds m_oneTime, + ".rep_dat" m_repeating.
    bool LoadSchedule();
    // Writes both files, the second even when the first failed.
    bool SaveSchedule();
    // Applies the changes that turn base into edited and writes both files.
    // A file that changed on disk since this store last read or wrote it is
    // read again first, so the changes go onto what it holds and none of its
    // records is lost; when it cannot be read again it is not written.
    bool SaveEdits(const CApptStore& base, const CApptStore& edited);

    const CApptList& GetOneTime() const { return m_oneTime; }
    const CApptList& GetRepeating() const { return m_repeating; }

private:
    void BeginQuery(int nYear, int nMonth, int nDay, int nHour);
    CAppt* NextMatching(bool bHourToo);

    CApptList m_oneTime;  // the file decides the list, not the record's m_bRepeat
    CApptList m_repeating;
    int m_nQueryMonth = 0;
    int m_nQueryDay = 0;
    int m_nQueryYear = 0;
    int m_nQueryHour = 0;
};

extern CApptStore g_apptStore;
