/*
 * Keeps the appointments in two lists, one-time and repeating, each loaded from and saved to its
 * own file named after the program. Each CApptList holds shared records, a cursor for Next() and
 * the bytes of its file as last read or written. ChangedOnDisk compares the file against those
 * bytes. The store's queries need a Begin call first; each Next call then scans the one-time list
 * to its end before the repeating list. SaveEdits works out what changed between two stores with
 * Unmatched (first by identity, then by value), reloads any file that changed on disk, applies the
 * changes and writes the file.
 */
#include "core/schedule/appt_store.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "core/schedule/schedule_file.h"
#include "core/schedule/schedule_io.h"

CApptStore g_apptStore;

namespace {
// Appended to the executable path to name the one-time file; kRepeatingSuffix names the repeating
// one.
const char kOneTimeSuffix[] = ".reg_dat";
const char kRepeatingSuffix[] = ".rep_dat";

// The same record, also in what the files do not keep.
bool SameRecord(const CAppt& a, const CAppt& b) {
    // IsEqual leaves out m_strArguments, so it is compared here as well.
    return a.IsEqual(b) && a.m_strArguments == b.m_strArguments;
}

// The records of from that have no record of their own in other. A record
// that both share is its own match; the rest are matched by value, which for
// a working copy leaves only the records added or removed.
std::vector<const CAppt*> Unmatched(const CApptList& from, const CApptList& other) {
    using Address = std::pair<const CAppt*, std::size_t>;
    // std::less gives a total order even for pointers to unrelated objects, which lower_bound
    // needs.
    const auto ByAddress = [](const Address& a, const Address& b) {
        return std::less<const CAppt*>()(a.first, b.first);
    };
    std::vector<Address> byAddress;
    byAddress.reserve(other.Records().size());
    for (std::size_t i = 0; i < other.Records().size(); ++i)
        byAddress.emplace_back(other.Records()[i].get(), i);
    std::sort(byAddress.begin(), byAddress.end(), ByAddress);
    // Marks the records of other already paired, so each one matches at most one record of from.
    // If from has two unshared equal records and other has one, the first takes it and the second
    // is unmatched.
    std::vector<bool> taken(byAddress.size(), false);
    std::vector<const CAppt*> unshared;
    // First pass: a record held by both lists is matched to itself, found by binary search on the
    // sorted addresses.
    for (const std::shared_ptr<CAppt>& pAppt : from.Records()) {
        const auto found = std::lower_bound(byAddress.begin(), byAddress.end(),
                                            Address(pAppt.get(), 0), ByAddress);
        if (found != byAddress.end() && found->first == pAppt.get()) {
            taken[found->second] = true;
        } else {
            unshared.push_back(pAppt.get());
        }
    }
    std::vector<const CAppt*> unmatched;
    // Second pass: each remaining record takes the first untaken record of other that is equal to
    // it.
    for (const CAppt* pAppt : unshared) {
        bool bFound = false;
        for (int i = 0; i < other.GetCount() && !bFound; ++i) {
            const auto nIndex = static_cast<std::size_t>(i);
            bFound = !taken[nIndex] && SameRecord(*pAppt, other.GetAt(i));
            if (bFound) taken[nIndex] = true;
        }
        if (!bFound) unmatched.push_back(pAppt);
    }
    return unmatched;
}

// The schedule files are named after the program; empty (and the user told)
// when its path cannot be found.
std::string ProgramPath() {
    // With no IScheduleIo installed the result is empty and no message is shown.
    IScheduleIo* pIo = GetScheduleIo();
    if (pIo == nullptr) return {};
    std::string strPath = pIo->GetExecutablePath();
    if (strPath.empty()) pIo->ShowError(kSystemErrorMessage);
    return strPath;
}
}  // namespace

void CApptList::Add(std::unique_ptr<CAppt> pAppt) {
    m_appts.push_back(std::move(pAppt));
}

void CApptList::RemoveAt(int nIndex) {
    if (nIndex >= 0 && nIndex < GetCount()) m_appts.erase(m_appts.begin() + nIndex);
}

void CApptList::RemoveAll() {
    m_appts.clear();
}

void CApptList::Rewind() {
    m_nCursor = 0;
}

CAppt* CApptList::Next() {
    // The cursor starts at -1, so Next() returns nullptr until Rewind().
    if (m_nCursor < 0 || m_nCursor >= GetCount()) return nullptr;
    return m_appts[static_cast<std::size_t>(m_nCursor++)].get();
}

void CApptList::CopyFrom(const CApptList& other) {
    // Without this check RemoveAll would empty other before its records were copied.
    if (&other == this) return;
    RemoveAll();
    // m_fileBytes is left as it was; only the records are copied.
    m_appts.reserve(other.m_appts.size());
    for (const std::shared_ptr<CAppt>& pAppt : other.m_appts)
        m_appts.push_back(std::make_shared<CAppt>(*pAppt));
}

void CApptList::ShareFrom(const CApptList& other) {
    // The shared_ptrs are copied, not the records: a change made through GetAt on one list is seen
    // by the other.
    m_appts = other.m_appts;
}

bool CApptList::LoadList(const std::string& strPath) {
    RemoveAll();
    IScheduleIo* pIo = GetScheduleIo();
    if (pIo == nullptr) return false;
    try {
        std::vector<std::uint8_t> bytes;
        const int nCause = pIo->ReadWholeFile(strPath, bytes);
        // A missing file clears m_fileBytes. ChangedOnDisk then reports a change only when a file
        // appears.
        if (nCause == CAUSE_FILE_NOT_FOUND) {  // first run: nothing saved yet
            m_fileBytes.clear();
            return true;
        }
        if (nCause != CAUSE_NONE) {
            pIo->ShowError(FileErrorMessage(nCause));
            return false;
        }
        // Stored before decoding, so a damaged file still counts as read for ChangedOnDisk.
        m_fileBytes = bytes;
        // DecodeScheduleFile fills m_appts; on truncation or damage the records read so far stay
        // in the list.
        switch (DecodeScheduleFile(bytes, m_appts)) {
        case kParseComplete:
            return true;
        case kParseTruncated:
            pIo->ShowError(FileErrorMessage(CAUSE_END_OF_FILE));
            return false;
        case kParseDamaged:
            break;
        }
    } catch (const std::bad_alloc&) {}
    pIo->ShowError(kSystemErrorMessage);
    return false;
}

bool CApptList::SaveList(const std::string& strPath) {
    IScheduleIo* pIo = GetScheduleIo();
    if (pIo == nullptr) return false;
    try {
        // m_fileBytes changes only after a successful write, so a failed write still compares
        // against the old bytes.
        std::vector<std::uint8_t> bytes = EncodeScheduleFile(m_appts);
        const int nCause = pIo->ReplaceFileContents(strPath, bytes);
        if (nCause == CAUSE_NONE) {
            m_fileBytes = std::move(bytes);
            return true;
        }
        pIo->ShowError(FileErrorMessage(nCause));
    } catch (const std::bad_alloc&) {
        pIo->ShowError(kSystemErrorMessage);
    }
    return false;
}

bool CApptList::ChangedOnDisk(const std::string& strPath) const {
    IScheduleIo* pIo = GetScheduleIo();
    if (pIo == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    const int nCause = pIo->ReadWholeFile(strPath, bytes);
    // A missing file counts as changed only if this list had read or written one before.
    if (nCause == CAUSE_FILE_NOT_FOUND) return !m_fileBytes.empty();
    return nCause == CAUSE_NONE && bytes != m_fileBytes;
}

void CApptList::ApplyEdits(const CApptList& base, const CApptList& edited) {
    // removed holds base records missing from edited; added holds edited records missing from
    // base.
    const std::vector<const CAppt*> removed = Unmatched(base, edited);
    const std::vector<const CAppt*> added = Unmatched(edited, base);
    for (const CAppt* pRemoved : removed) {
        for (int i = 0; i < GetCount(); ++i) {
            // IsEqual rather than SameRecord: after a reload m_strArguments is gone, since the
            // files do not keep it. Only the first equal record is removed for each entry of
            // removed.
            if (GetAt(i).IsEqual(*pRemoved)) {
                RemoveAt(i);
                break;
            }
        }
    }
    // Copies are made so this list shares nothing with edited.
    for (const CAppt* pAdded : added) Add(std::make_unique<CAppt>(*pAdded));
}

void CApptStore::Add(std::unique_ptr<CAppt> pAppt) {
    (pAppt->m_bRepeat ? m_repeating : m_oneTime).Add(std::move(pAppt));
}

void CApptStore::RemoveEqual(const CAppt& appt) {
    for (CApptList* pList : {&m_oneTime, &m_repeating}) {
        for (int i = 0; i < pList->GetCount(); ++i) {
            if (pList->GetAt(i).IsEqual(appt)) {
                pList->RemoveAt(i);  // may delete appt itself: nothing touches it after this
                return;
            }
        }
    }
}

void CApptStore::CopyFrom(const CApptStore& other) {
    m_oneTime.CopyFrom(other.m_oneTime);
    m_repeating.CopyFrom(other.m_repeating);
}

void CApptStore::ShareFrom(const CApptStore& other) {
    m_oneTime.ShareFrom(other.m_oneTime);
    m_repeating.ShareFrom(other.m_repeating);
}

void CApptStore::BeginDay(const CTime& date) {
    // Keeps the last query hour; NextOnDay does not look at it.
    BeginQuery(date.GetYear(), date.GetMonth(), date.GetDay(), m_nQueryHour);
}

void CApptStore::BeginQuery(int nYear, int nMonth, int nDay, int nHour) {
    m_nQueryYear = nYear;
    m_nQueryMonth = nMonth;
    m_nQueryDay = nDay;
    m_nQueryHour = nHour;
    m_oneTime.Rewind();
    m_repeating.Rewind();
}

CAppt* CApptStore::NextOnDay() {
    return NextMatching(false);
}

CAppt* CApptStore::NextInHour() {
    return NextMatching(true);
}

CAppt* CApptStore::NextMatching(bool bHourToo) {
    // bHourToo picks the test; the query date comes from the last BeginQuery.
    const auto Matches = [&](const CAppt& appt, bool bRepeating) {
        return bHourToo ? appt.OccursInHour(m_nQueryYear, m_nQueryMonth, m_nQueryDay, m_nQueryHour,
                                            bRepeating)
                        : appt.OccursOn(m_nQueryYear, m_nQueryMonth, m_nQueryDay, bRepeating);
    };
    // When the one-time list is used up its cursor stays at the end, so later calls go straight to
    // the repeating list.
    while (CAppt* pAppt = m_oneTime.Next()) {
        if (Matches(*pAppt, false)) return pAppt;
    }
    while (CAppt* pAppt = m_repeating.Next()) {
        if (Matches(*pAppt, true)) return pAppt;
    }
    // Returns nullptr again on every later call until the next Begin.
    return nullptr;
}

bool CApptStore::HasAppointmentsOn(const CTime& date) {
    // This restarts the store's query, so any query in progress is lost.
    BeginDay(date);
    return NextOnDay() != nullptr;
}

std::unique_ptr<CApptList> CApptStore::MakeHourList(const CTime& time) {
    return MakeHourList(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour());
}

std::unique_ptr<CApptList> CApptStore::MakeHourList(int nYear, int nMonth, int nDay, int nHour) {
    auto pHourList = std::make_unique<CApptList>();
    BeginQuery(nYear, nMonth, nDay, nHour);
    while (const CAppt* pAppt = NextInHour()) pHourList->Add(std::make_unique<CAppt>(*pAppt));
    return pHourList;
}

bool CApptStore::LoadSchedule() {
    const std::string strProgram = ProgramPath();
    if (strProgram.empty()) {
        m_oneTime.RemoveAll();
        m_repeating.RemoveAll();
        return false;
    }
    // Both lists are loaded even when the first fails.
    const bool bOneTimeLoaded = m_oneTime.LoadList(strProgram + kOneTimeSuffix);
    const bool bRepeatingLoaded = m_repeating.LoadList(strProgram + kRepeatingSuffix);
    return bOneTimeLoaded && bRepeatingLoaded;
}

bool CApptStore::SaveSchedule() {
    const std::string strProgram = ProgramPath();
    if (strProgram.empty()) return false;
    const bool bOneTimeSaved = m_oneTime.SaveList(strProgram + kOneTimeSuffix);
    const bool bRepeatingSaved = m_repeating.SaveList(strProgram + kRepeatingSuffix);
    return bOneTimeSaved && bRepeatingSaved;
}

bool CApptStore::SaveEdits(const CApptStore& base, const CApptStore& edited) {
    const std::string strProgram = ProgramPath();
    // With no path bSaved starts false, but the edits are still applied in memory below.
    bool bSaved = !strProgram.empty();
    const struct {
        CApptList& list;
        const CApptList& base;
        const CApptList& edited;
        const char* pszSuffix;
    } files[] = {{m_oneTime, base.m_oneTime, edited.m_oneTime, kOneTimeSuffix},
                 {m_repeating, base.m_repeating, edited.m_repeating, kRepeatingSuffix}};
    for (const auto& file : files) {
        const std::string strPath = strProgram + file.pszSuffix;
        // A file read again with a failure keeps the rest of it on disk.
        const bool bWritable = !strProgram.empty() &&
                               (!file.list.ChangedOnDisk(strPath) || file.list.LoadList(strPath));
        // Applied even when the file will not be written, so the lists in memory always carry the
        // edits.
        file.list.ApplyEdits(file.base, file.edited);
        // bSaved comes last, so the second file is still written after the first failed. SaveList
        // is skipped when the file is not writable.
        bSaved = bWritable && file.list.SaveList(strPath) && bSaved;
    }
    return bSaved;
}
