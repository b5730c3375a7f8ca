/*
 * Converts appointment records to and from the little-endian schedule file layout. Encode sizes
 * the output in a first pass, skipping records without a valid time, and then writes the count and
 * each record. Decode reads the count and then the records through CScheduleReader, which keeps
 * one read position and checks the remaining bytes before each read. ReadRecord fills a CAppt only
 * after every field has been read and the time checked, so a record that fails is never appended.
 * Each public overload forwards to one template, for unique_ptr or shared_ptr records.
 */
#include "core/schedule/schedule_file.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// Bytes of a record besides its strings' characters: four lengths, four
// closing zeros and ten integers.
constexpr std::size_t kRecordOverhead = 4 * (4 + 1) + 10 * 4;

// Low byte first: 0x01020304 is written as 04 03 02 01. A negative value goes out as its
// two's-complement bits through the unsigned cast.
void PutInt(std::vector<std::uint8_t>& bytes, std::int32_t nValue) {
    const auto nBits = static_cast<std::uint32_t>(nValue);
    for (int nShift = 0; nShift < 32; nShift += 8)
        bytes.push_back(static_cast<std::uint8_t>(nBits >> nShift));
}

void PutString(std::vector<std::uint8_t>& bytes, const std::string& str) {
    // The length counts the closing zero, so an empty string is written as length 1 followed by a
    // single 0 byte.
    PutInt(bytes, static_cast<std::int32_t>(str.size() + 1));
    bytes.insert(bytes.end(), str.begin(), str.end());
    bytes.push_back(0);
}

// Reads the file front to back; every read checks what is left first.
class CScheduleReader {
public:
    explicit CScheduleReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // m_nPos never passes the span's size, because every read checks Remaining first.
    std::size_t Remaining() const { return m_bytes.size() - m_nPos; }

    ScheduleParseResult ReadInt(std::int32_t& nValue) {
        // A short read returns before it consumes anything.
        if (Remaining() < 4) return kParseTruncated;
        std::uint32_t nBits = 0;
        for (int i = 0; i < 4; ++i)
            nBits |= static_cast<std::uint32_t>(m_bytes[m_nPos++]) << (8 * i);
        nValue = static_cast<std::int32_t>(nBits);
        return kParseComplete;
    }

    ScheduleParseResult ReadString(std::string& str) {
        std::int32_t nLength = 0;
        if (ReadInt(nLength) != kParseComplete) return kParseTruncated;
        if (nLength < 1) return kParseDamaged;  // not even room for the closing 0
        if (static_cast<std::size_t>(nLength) > Remaining()) return kParseTruncated;
        const auto itBegin = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nPos);
        const auto itEnd = itBegin + nLength;
        // The string ends at its first zero inside the declared length, and any bytes after that
        // zero are skipped. Example: length 4 with bytes a, b, 0, x gives "ab", and the position
        // moves on by 4.
        const auto itZero = std::find(itBegin, itEnd, std::uint8_t{0});
        if (itZero == itEnd) return kParseDamaged;
        str.assign(itBegin, itZero);
        m_nPos += static_cast<std::size_t>(nLength);
        return kParseComplete;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_nPos = 0;
};

ScheduleParseResult ReadRecord(CScheduleReader& reader, CAppt& appt) {
    std::string strText, strProgram, strWavFile, strCloseWindow;
    // The strings are read in the order Encode writes them: text, program, WAV file, window to
    // close.
    for (std::string* pString : {&strText, &strProgram, &strWavFile, &strCloseWindow}) {
        if (const ScheduleParseResult result = reader.ReadString(*pString);
            result != kParseComplete)
            return result;
    }
    std::int32_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0;
    std::int32_t bFired = 0, bContinuous = 0, bRepeat = 0, nUnit = 0, nEvery = 0;
    for (std::int32_t* pValue : {&nYear, &nMonth, &nDay, &nHour, &nMinute, &bFired, &bContinuous,
                                 &bRepeat, &nUnit, &nEvery}) {
        if (const ScheduleParseResult result = reader.ReadInt(*pValue); result != kParseComplete)
            return result;
    }
    // Seconds are not stored in the file and are always 0.
    const CTime time(nYear, nMonth, nDay, nHour, nMinute, 0);
    if (!time.IsValid()) return kParseDamaged;

    // The appointment is changed only at this point, so a read that fails leaves the caller's
    // CAppt untouched. The integers after the time are copied without any range check.
    appt.m_strText = std::move(strText);
    appt.m_strWavFile = std::move(strWavFile);
    appt.m_strProgram = std::move(strProgram);
    appt.m_strCloseWindow = std::move(strCloseWindow);
    appt.m_time = time;
    appt.m_bFired = bFired;
    appt.m_bContinuous = bContinuous;
    appt.m_bRepeat = bRepeat;
    appt.m_nUnit = nUnit;
    appt.m_nEvery = nEvery;
    return kParseComplete;
}

template <typename Pointer>
std::vector<std::uint8_t> Encode(std::span<const Pointer> records) {
    // A record without a valid time has no date to store and would stop the
    // next load, losing the records after it; it is left out.
    std::vector<const CAppt*> storable;
    // The 4 bytes are for the count. Each record then adds 60 bytes of overhead (4 * 5 + 10 * 4)
    // plus the characters of its four strings.
    std::size_t nSize = 4;
    for (const Pointer& pRecord : records) {
        const CAppt& appt = *pRecord;
        if (!appt.m_time.IsValid()) continue;
        storable.push_back(&appt);
        nSize += kRecordOverhead + appt.m_strText.size() + appt.m_strProgram.size() +
                 appt.m_strWavFile.size() + appt.m_strCloseWindow.size();
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(nSize);
    // The count written is that of the records kept, not of all the records given, so it matches
    // the records that follow.
    PutInt(bytes, static_cast<std::int32_t>(storable.size()));
    for (const CAppt* pAppt : storable) {
        PutString(bytes, pAppt->m_strText);
        PutString(bytes, pAppt->m_strProgram);
        PutString(bytes, pAppt->m_strWavFile);
        PutString(bytes, pAppt->m_strCloseWindow);
        const CTime& time = pAppt->m_time;
        for (const std::int32_t nValue :
             {time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
              pAppt->m_bFired, pAppt->m_bContinuous, pAppt->m_bRepeat, pAppt->m_nUnit,
              pAppt->m_nEvery})
            PutInt(bytes, nValue);
    }
    return bytes;
}

// One allocation per record, also for a shared one.
template <typename Records>
ScheduleParseResult Decode(std::span<const std::uint8_t> bytes, Records& records) {
    CScheduleReader reader(bytes);
    std::int32_t nCount = 0;
    if (reader.ReadInt(nCount) != kParseComplete) return kParseTruncated;
    // Records are appended one at a time, so those read completely before a failure stay in
    // records.
    if (nCount < 0) return kParseDamaged;
    for (std::int32_t i = 0; i < nCount; ++i) {
        CAppt appt;
        if (const ScheduleParseResult result = ReadRecord(reader, appt); result != kParseComplete)
            return result;
        // The pointer type is chosen at compile time, from the container the caller passed.
        if constexpr (std::is_same_v<Records, SharedApptRecords>) {
            records.push_back(std::make_shared<CAppt>(std::move(appt)));
        } else {
            records.push_back(std::make_unique<CAppt>(std::move(appt)));
        }
    }
    return kParseComplete;
}

}  // namespace

// These four overloads only choose an instantiation of Encode or Decode.
std::vector<std::uint8_t> EncodeScheduleFile(std::span<const std::unique_ptr<CAppt>> records) {
    return Encode(records);
}

std::vector<std::uint8_t> EncodeScheduleFile(std::span<const std::shared_ptr<CAppt>> records) {
    return Encode(records);
}

ScheduleParseResult DecodeScheduleFile(std::span<const std::uint8_t> bytes, ApptRecords& records) {
    return Decode(bytes, records);
}

ScheduleParseResult DecodeScheduleFile(std::span<const std::uint8_t> bytes,
                                       SharedApptRecords& records) {
    return Decode(bytes, records);
}
