/*
 * Imports VEVENTs as appointments. The file is parsed whole and rejected on any parser error, then
 * the instances replaced by RECURRENCE-ID events are collected per UID. CImporter then handles
 * each event in file order. An event carrying kPropRepeat is restored field by field. An event
 * with no rule or dates becomes one one-time record. A recurring event is expanded inside a window
 * from today through two years on, and becomes one repeating record when its single plain rule
 * produces exactly that expansion, or else one one-time record per occurrence. Every candidate
 * goes through Offer, which drops records equal to a stored or earlier imported one and counts the
 * reasons for skipping.
 */
#include "core/ical/ical_import.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/base/date.h"
#include "core/ical/ical_component.h"
#include "core/ical/ical_properties.h"
#include "core/ical/text_encoding.h"
#include "core/schedule/appt_store.h"

namespace {

// A rule that yields more occurrences than this in its window, or needs more
// steps to get there, is no appointment a reminder could serve.
constexpr int kMaxSteps = 20000;
// The check runs after a push, so the 5001st occurrence inside the window makes the event too
// dense.
constexpr std::size_t kMaxOccurrences = 5000;

// These texts are the keys of CICalImport::skipped.
const char kSkipDuplicate[] = "already in the schedule";
const char kSkipNoStart[] = "no start time";
const char kSkipOutOfRange[] = "a date the calendar cannot keep";
const char kSkipNoOccurrence[] = "no occurrence from today through two years ahead";
const char kSkipTooDense[] = "too many occurrences to list";

// The event's X- properties by name, read in one pass.
using XValues = std::unordered_map<std::string, std::string>;
// When a name appears twice, emplace keeps the first value. Values are converted to Windows-1252,
// and a null value becomes empty.
XValues XValuesOf(icalcomponent* event) {
    XValues values;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(p);
        const char* value = icalproperty_get_x(p);
        if (name != nullptr)
            values.emplace(name, Windows1252FromUtf8(value != nullptr ? value : ""));
    }
    return values;
}

std::string TextValue(const XValues& values, const char* name) {
    const auto it = values.find(name);
    return it != values.end() ? it->second : std::string();
}

// from_chars leaves nValue alone when no number can be read or it does not fit, so the default
// stays. A numeric prefix is taken, so "12x" gives 12; a leading '+' gives the default.
std::int32_t IntValue(const XValues& values, const char* name, std::int32_t nDefault) {
    const auto it = values.find(name);
    std::int32_t nValue = nDefault;
    if (it != values.end())
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), nValue);
    return nValue;
}

// iCalendar's line feeds as the Windows line ends of an edit box.
std::string TextOf(icalcomponent* event) {
    const char* summary = icalcomponent_get_summary(event);
    const std::string text = Windows1252FromUtf8(summary != nullptr ? summary : "");
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '\r' is inserted only before a bare '\n': "a\nb" becomes "a\r\nb", while "a\r\nb"
        // stays as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
        result += text[i];
    }
    return result;
}

// The local time of an iCalendar time, to the minute: floating times and
// all-day dates as they are written, UTC and zoned ones converted.
CTime LocalTimeOf(const icaltimetype& time) {
    // An all-day date gets kAllDayHour (9:00) on its day.
    if (time.is_date) return CTime(time.year, time.month, time.day, kAllDayHour, 0, 0);
    if (time.zone == nullptr && !icaltime_is_utc(time))
        return CTime(time.year, time.month, time.day, time.hour, time.minute, 0);
    const icaltimezone* zone = icaltime_is_utc(time) ? icaltimezone_get_utc_timezone() : time.zone;
    const std::int64_t tUtc = icaltime_as_timet_with_zone(time, zone);
    // Converted times are floored to the whole minute. FloorDiv also rounds times before 1970
    // down, so -30 s becomes -60 s rather than 0.
    return CTime(FloorDiv(tUtc, 60) * 60);
}

// An inclusive range of day numbers. Invalid times are never inside it.
struct CWindow {
    std::int64_t nFirstDay;  // days since 1970 of today, local
    std::int64_t nLastDay;   // the same day kExpandYears on, less one
    bool Holds(const CTime& time) const {
        if (!time.IsValid()) return false;
        const std::int64_t nDay = DaysFromCivil(time.GetYear(), time.GetMonth(), time.GetDay());
        return nDay >= nFirstDay && nDay <= nLastDay;
    }
};

void AddTimes(icalcomponent* event, icalproperty_kind kind, std::vector<CTime>& times) {
    // Read before the loop: reading a property restarts the component's iteration.
    const icaltimetype start = icalcomponent_get_dtstart(event);
    for (icalproperty* p = icalcomponent_get_first_property(event, kind); p != nullptr;
         p = icalcomponent_get_next_property(event, kind)) {
        icaltimetype time;
        if (kind == ICAL_RDATE_PROPERTY) {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            // A null time means the RDATE is a period, and its start is used instead.
            time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        } else {
            time = icalproperty_get_exdate(p);
        }
        // A date or time without a zone inherits the start's zone.
        if (time.zone == nullptr && !icaltime_is_utc(time) && !time.is_date) time.zone = start.zone;
        times.push_back(LocalTimeOf(time));
    }
}

// Orders by the absolute time value so that sort and unique work on the same instants.
bool Earlier(const CTime& a, const CTime& b) {
    return a.GetTime() < b.GetTime();
}

// Every occurrence of the event's rules and dates inside the window, less its
// exceptions and the instances other events replace; nullopt when too dense.
std::optional<std::vector<CTime>> Occurrences(icalcomponent* event, const CWindow& window,
                                              const std::vector<CTime>& replaced) {
    // Each RRULE is walked with its own iterator. A rule libical cannot start an iterator for adds
    // nothing.
    const icaltimetype start = icalcomponent_get_dtstart(event);
    std::vector<CTime> times;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
        if (it == nullptr) continue;
        // A rule without a count may start near the window: a daily rule
        // begun decades ago need not be walked from its first day.
        if (rule.count == 0) {
            // The skip applies only without COUNT, because with a COUNT the occurrences before the
            // window still use up the count. Restarting at midnight of the day before the window
            // leaves room for a zoned time whose local date falls a day later.
            CLocalFields before;
            CivilFromDays(window.nFirstDay - 1, before);
            if (DaysFromCivil(start.year, start.month, start.day) < window.nFirstDay - 1) {
                icaltimetype from = start;
                from.year = before.nYear;
                from.month = before.nMonth;
                from.day = before.nDay;
                from.hour = from.minute = from.second = 0;
                icalrecur_iterator_set_start(it, from);
            }
        }
        int nSteps = 0;
        for (icaltimetype next = icalrecur_iterator_next(it); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(it)) {
            // Steps outside the window count too. Going over the limit rejects the whole event,
            // and the iterator is freed on this path as well.
            if (++nSteps > kMaxSteps) {
                icalrecur_iterator_free(it);
                return std::nullopt;
            }
            // A day past the window, whatever the zone's offset, ends the rule's
            // part; a time the calendar cannot convert must not keep it going.
            if (DaysFromCivil(next.year, next.month, next.day) > window.nLastDay + 1) break;
            const CTime local = LocalTimeOf(next);
            // Occurrences from the day before the window, or ones that cannot be converted, are
            // dropped here.
            if (window.Holds(local)) times.push_back(local);
            if (times.size() > kMaxOccurrences) {
                icalrecur_iterator_free(it);
                return std::nullopt;
            }
        }
        icalrecur_iterator_free(it);
    }
    std::vector<CTime> dates;
    AddTimes(event, ICAL_RDATE_PROPERTY, dates);
    if (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) == nullptr)
        dates.push_back(LocalTimeOf(start));  // RDATEs add to the start itself
    for (const CTime& date : dates)
        if (window.Holds(date)) times.push_back(date);

    // Removal needs an exact match with an overridden instance or an EXDATE. Sorting and unique
    // then merge times that several rules or RDATEs produced twice.
    std::vector<CTime> removed = replaced;
    AddTimes(event, ICAL_EXDATE_PROPERTY, removed);
    std::erase_if(times, [&](const CTime& time) {
        return std::find(removed.begin(), removed.end(), time) != removed.end();
    });
    std::sort(times.begin(), times.end(), Earlier);
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX, so a sentinel in the first slot means
// the part was not given.
bool IsEmpty(const short* values) {
    return values[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// For example, BYMONTHDAY=31 with a start on the 31st passes, while BYMONTHDAY=1,15 does not.
bool HoldsOnly(const short* values, int nValue) {
    return IsEmpty(values) || (values[0] == nValue && values[1] == ICAL_RECURRENCE_ARRAY_MAX);
}

// The repeating record of a rule that is only a frequency and an interval
// (a BYMONTHDAY or BYMONTH that repeats the start's own is allowed: exports
// write them to pin the day), or nullopt.
std::optional<CAppt> SimpleRepetition(icalcomponent* event, const CTime& first) {
    icalproperty* ruleProperty = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (ruleProperty == nullptr ||
        icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY) != nullptr ||
        icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr ||
        icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr)
        return std::nullopt;
    const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
    // A record repeats without end, so COUNT or UNTIL, a bad interval or any BY part that picks
    // times or weekdays rules out the collapse.
    if (rule.count != 0 || !icaltime_is_null_time(rule.until) || rule.interval < 1 ||
        !IsEmpty(rule.by_second) || !IsEmpty(rule.by_minute) || !IsEmpty(rule.by_hour) ||
        !IsEmpty(rule.by_day) || !IsEmpty(rule.by_year_day) || !IsEmpty(rule.by_week_no) ||
        !IsEmpty(rule.by_set_pos))
        return std::nullopt;
    CAppt appt;
    appt.m_time = first;
    appt.m_bRepeat = 1;
    appt.m_nEvery = rule.interval;
    const icaltimetype start = icalcomponent_get_dtstart(event);
    switch (rule.freq) {
    case ICAL_YEARLY_RECURRENCE:
        // Only the day and month pins that the export writes for the start's own date are allowed
        // here.
        if (!HoldsOnly(rule.by_month, start.month) || !HoldsOnly(rule.by_month_day, start.day))
            return std::nullopt;
        appt.m_nUnit = CAppt::unitYears;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        if (!IsEmpty(rule.by_month) || !HoldsOnly(rule.by_month_day, start.day))
            return std::nullopt;
        appt.m_nUnit = CAppt::unitMonths;
        break;
    case ICAL_WEEKLY_RECURRENCE:
    case ICAL_DAILY_RECURRENCE:
        if (!IsEmpty(rule.by_month) || !IsEmpty(rule.by_month_day)) return std::nullopt;
        appt.m_nUnit = rule.freq == ICAL_WEEKLY_RECURRENCE ? CAppt::unitWeeks : CAppt::unitDays;
        break;
    default:
        return std::nullopt;
    }
    return appt;
}

// The times the repeating record occurs at inside the window.
std::vector<CTime> RepetitionTimes(const CAppt& appt, const CWindow& window) {
    std::vector<CTime> times;
    for (std::int64_t nDay = window.nFirstDay; nDay <= window.nLastDay; ++nDay) {
        CLocalFields day;
        CivilFromDays(nDay, day);
        if (appt.OccursOn(day.nYear, day.nMonth, day.nDay, true))
            times.emplace_back(day.nYear, day.nMonth, day.nDay, appt.m_time.GetHour(),
                               appt.m_time.GetMinute(), 0);
    }
    return times;
}

// An event exported by this program: the record as it was.
std::unique_ptr<CAppt> RestoredRecord(icalcomponent* event, const XValues& values,
                                      const CTime& time) {
    // Missing flags read as 0, a missing unit as weeks and a missing interval as 1. Flags are
    // normalised to 0 or 1.
    auto appt = std::make_unique<CAppt>();
    appt->m_time = time;
    appt->m_strText = TextOf(event);
    appt->m_strProgram = TextValue(values, kPropProgram);
    appt->m_strArguments = TextValue(values, kPropArguments);
    appt->m_strCloseWindow = TextValue(values, kPropCloseWindow);
    appt->m_strWavFile = TextValue(values, kPropWavFile);
    appt->m_bContinuous = IntValue(values, kPropContinuous, 0) != 0 ? 1 : 0;
    appt->m_bFired = IntValue(values, kPropFired, 0) != 0 ? 1 : 0;
    appt->m_bRepeat = IntValue(values, kPropRepeat, 0) != 0 ? 1 : 0;
    appt->m_nUnit = IntValue(values, kPropUnit, CAppt::unitWeeks);
    appt->m_nEvery = IntValue(values, kPropEvery, 1);
    return appt;
}

// The parser reports problems as X-LIC-ERROR properties. The search is depth-first and returns the
// first one found; an empty result means no error.
std::string FirstError(icalcomponent* component) {
    if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) {
        const char* text = icalproperty_get_xlicerror(p);
        return text != nullptr ? text : "unreadable";
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child != nullptr;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        std::string error = FirstError(child);
        if (!error.empty()) return error;
    }
    return {};
}

// A file holding a bare VEVENT is its own single event. Otherwise only direct VEVENT children of
// the root are taken.
std::vector<icalcomponent*> EventsOf(icalcomponent* root) {
    if (icalcomponent_isa(root) == ICAL_VEVENT_COMPONENT) return {root};
    std::vector<icalcomponent*> events;
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        events.push_back(c);
    return events;
}

class CImporter {
public:
    // The index holds pointers into the store's lists and into result's records. The store must
    // outlive the importer, and the heap objects behind result's unique_ptrs stay in place as the
    // vector grows.
    CImporter(const CApptStore& store, CICalImport& result) : m_result(result) {
        for (const CApptList* list : {&store.GetOneTime(), &store.GetRepeating()}) {
            for (int i = 0; i < list->GetCount(); ++i) Index(list->GetAt(i));
        }
    }

    void Skip(const char* reason) { ++m_result.skipped[reason]; }

    // Adds appt unless it, or an equal record, is already there.
    void Offer(std::unique_ptr<CAppt> appt, int& counter) {
        // Only records at the same instant are compared with IsEqual.
        const auto [itFirst, itLast] = m_byTime.equal_range(appt->m_time.GetTime());
        for (auto it = itFirst; it != itLast; ++it) {
            if (it->second->IsEqual(*appt)) return Skip(kSkipDuplicate);
        }
        Index(*appt);
        m_result.appts.push_back(std::move(appt));
        ++counter;
    }

    void Import(icalcomponent* event, const CWindow& window, const std::vector<CTime>& replaced) {
        // Offer needs a counter, so plain one-time records are tallied in this local, which result
        // does not keep.
        int nOneTime = 0;
        if (icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY) == nullptr)
            return Skip(kSkipNoStart);
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const CTime first = LocalTimeOf(start);
        // Our own events are restored from their fields even if they also carry an RRULE.
        // m_bRepeat chooses the counter.
        if (const XValues values = XValuesOf(event); values.contains(kPropRepeat)) {
            if (!first.IsValid()) return Skip(kSkipOutOfRange);
            std::unique_ptr<CAppt> appt = RestoredRecord(event, values, first);
            int& counter = appt->m_bRepeat ? m_result.nRepeating : nOneTime;
            return Offer(std::move(appt), counter);
        }
        // An event with a RECURRENCE-ID replaces one instance and is imported as a single one-time
        // record at its own start.
        const bool bRecurring =
            icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) == nullptr &&
            (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr ||
             icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr);
        if (!bRecurring) {
            if (!first.IsValid()) return Skip(kSkipOutOfRange);
            auto appt = std::make_unique<CAppt>();
            appt->m_time = first;
            appt->m_strText = TextOf(event);
            return Offer(std::move(appt), nOneTime);
        }
        const std::optional<std::vector<CTime>> times = Occurrences(event, window, replaced);
        if (!times) return Skip(kSkipTooDense);
        // A collapse is tried only when no instance is replaced. It succeeds only when the
        // repeating record's expansion over the window equals the rule's expansion, time for time.
        if (first.IsValid() && replaced.empty()) {
            if (std::optional<CAppt> repetition = SimpleRepetition(event, first);
                repetition && RepetitionTimes(*repetition, window) == *times) {
                repetition->m_strText = TextOf(event);
                return Offer(std::make_unique<CAppt>(*repetition), m_result.nRepeating);
            }
        }
        // This check comes after the collapse attempt, so a simple rule is judged by comparison
        // even when its window holds no occurrence.
        if (times->empty()) return Skip(kSkipNoOccurrence);
        for (const CTime& time : *times) {
            auto appt = std::make_unique<CAppt>();
            appt->m_time = time;
            appt->m_strText = TextOf(event);
            // Each occurrence becomes a separate one-time record with the event's text, counted in
            // nExpanded.
            Offer(std::move(appt), m_result.nExpanded);
        }
    }

private:
    // A pointer is stored, not a copy, so what it points to must stay alive while the index is
    // used.
    void Index(const CAppt& appt) { m_byTime.emplace(appt.m_time.GetTime(), &appt); }

    CICalImport& m_result;
    // Every record an imported one could equal, by its time.
    std::unordered_multimap<std::int64_t, const CAppt*> m_byTime;
};

}  // namespace

bool ImportICalendar(std::string_view text, const CApptStore& store, const CTime& today,
                     CICalImport& result, std::string& strError) {
    // Result is reset first, so a failed import leaves no appointments in it.
    result = CICalImport();
    // A string_view need not end in a NUL, but the parser takes a C string.
    const std::string copy(text);
    ComponentPtr root(icalparser_parse_string(copy.c_str()));
    if (!root || (icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT &&
                  icalcomponent_isa(root.get()) != ICAL_VEVENT_COMPONENT)) {
        strError = "This is not an iCalendar file.";
        return false;
    }
    const std::vector<icalcomponent*> events = EventsOf(root.get());
    // Events are checked one by one first, so the message can name the event by its 1-based index
    // and summary. The root check then catches errors outside the events.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string error = FirstError(events[i]);
        if (!error.empty()) {
            const char* summary = icalcomponent_get_summary(events[i]);
            strError = "Event " + std::to_string(i + 1) + " (\"" +
                       Windows1252FromUtf8(summary != nullptr ? summary : "") + "\"): " + error;
            return false;
        }
    }
    if (const std::string error = FirstError(root.get()); !error.empty()) {
        strError = "The calendar: " + error;
        return false;
    }

    const std::int64_t nToday = DaysFromCivil(today.GetYear(), today.GetMonth(), today.GetDay());
    CLocalFields later;
    CivilFromDays(nToday, later);
    // The last day is the same day two years on, less one. From 7 March 1999 it is 1 March 2001 +
    // 7 - 2 = 6 March 2001. From 29 February 2000 it is 1 February 2002 + 27 = 28 February 2002,
    // so no invalid date is ever formed.
    const CWindow window{
        nToday, DaysFromCivil(later.nYear + kExpandYears, later.nMonth, 1) + later.nDay - 2};

    // Instances of a recurring event that other events of its UID replace.
    std::unordered_map<std::string, std::vector<CTime>> replacedByUid;
    // This pass runs before any import, so an override anywhere in the file removes its instance
    // from the recurring event with the same UID.
    for (icalcomponent* event : events) {
        const char* uid = icalcomponent_get_uid(event);
        if (uid != nullptr &&
            icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr)
            replacedByUid[uid].push_back(LocalTimeOf(icalcomponent_get_recurrenceid(event)));
    }
    CImporter importer(store, result);
    const std::vector<CTime> none;
    for (icalcomponent* event : events) {
        const char* uid = icalcomponent_get_uid(event);
        const auto it = uid != nullptr ? replacedByUid.find(uid) : replacedByUid.end();
        // An event with no UID, or with no overrides, gets the empty list.
        importer.Import(event, window, it != replacedByUid.end() ? it->second : none);
    }
    return true;
}
