/*
 * Builds the iCalendar text of the whole schedule without holding every event in one tree. An
 * empty VCALENDAR with VERSION and PRODID is printed once and cut before its END line. Each valid
 * record of the one-time list, then of the repeating list, is turned into a VEVENT with a VALARM,
 * printed, freed and appended. The END trailer is appended last. UIDs come from a hash of the
 * record plus a per-hash counter, so equal records still get distinct UIDs.
 */
#include "core/ical/ical_export.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

#include "core/base/names.h"
#include "core/ical/ical_component.h"
#include "core/ical/ical_properties.h"
#include "core/ical/text_encoding.h"
#include "core/schedule/appt_store.h"

namespace {

// The seconds are set to 0 and no zone is set, so the time is written as floating local time.
icaltimetype FloatingTime(const CTime& time) {
    icaltimetype value = icaltime_null_time();
    value.year = time.GetYear();
    value.month = time.GetMonth();
    value.day = time.GetDay();
    value.hour = time.GetHour();
    value.minute = time.GetMinute();
    value.second = 0;
    return value;
}

void AddText(icalcomponent* event, const char* name, const std::string& value) {
    // The value is converted from Windows-1252 to UTF-8 before it becomes an X- property with the
    // given name.
    icalproperty* property = icalproperty_new_x(Utf8FromWindows1252(value).c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(event, property);
}

// The text with Windows line ends as iCalendar's single line feeds.
std::string SummaryOf(const std::string& text) {
    std::string summary;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '\r' is dropped only when a '\n' follows it, so "a\r\nb" becomes "a\nb" and a lone
        // '\r' is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        summary += text[i];
    }
    return Utf8FromWindows1252(summary);
}

// FNV-1a over the record's stored fields: the same record gets the same UID
// in every export.
std::uint64_t RecordHash(const CAppt& appt) {
    // These are the FNV-1a 64-bit offset basis and prime.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](const std::string& bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
        // Mixing a byte after each field keeps ("ab","c") and ("a","bc") apart. The numbers are
        // mixed as decimal text. m_bFired is among them, so a record that has fired gets a new
        // UID.
        hash ^= 0xFF;  // field separator
        hash *= 0x100000001b3ULL;
    };
    for (const std::string* field :
         {&appt.m_strText, &appt.m_strProgram, &appt.m_strWavFile, &appt.m_strCloseWindow})
        mix(*field);
    for (const std::int64_t value :
         {appt.m_time.GetTime(), std::int64_t{appt.m_bFired}, std::int64_t{appt.m_bContinuous},
          std::int64_t{appt.m_bRepeat}, std::int64_t{appt.m_nUnit}, std::int64_t{appt.m_nEvery}})
        mix(std::to_string(value));
    return hash;
}

// The rule whose expansion is exactly the days the record occurs on, or
// empty for a record that never occurs. A month or year without the first
// occurrence's day has no occurrence; BYMONTHDAY and BYMONTH say so to
// readers that would otherwise move it to the month's last day.
std::string RecurrenceRule(const CAppt& appt) {
    // An interval below 1, or a unit not handled below, gives an empty rule, and MakeEvent then
    // writes an EXDATE instead.
    if (appt.m_nEvery < 1) return {};
    const int nDay = appt.m_time.GetDay();
    std::string rule;
    switch (appt.m_nUnit) {
    case CAppt::unitYears:
        rule = "FREQ=YEARLY";
        // For example, a record on 29 February every year gives
        // "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;INTERVAL=1", which occurs in leap years only.
        if (appt.m_time.GetMonth() == 2 && nDay == 29) rule += ";BYMONTH=2;BYMONTHDAY=29";
        break;
    case CAppt::unitMonths:
        rule = "FREQ=MONTHLY";
        // For example, 31 January every month gives "FREQ=MONTHLY;BYMONTHDAY=31;INTERVAL=1", which
        // skips the months that have no 31st.
        if (nDay > 28) rule += ";BYMONTHDAY=" + std::to_string(nDay);
        break;
    case CAppt::unitWeeks:
        rule = "FREQ=WEEKLY";
        break;
    case CAppt::unitDays:
        rule = "FREQ=DAILY";
        break;
    default:
        return {};
    }
    return rule + ";INTERVAL=" + std::to_string(appt.m_nEvery);
}

icalcomponent* MakeEvent(const CAppt& appt, bool bRepeating, const std::string& uid,
                         const icaltimetype& stamp) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    const icaltimetype start = FloatingTime(appt.m_time);
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    icalcomponent_add_property(event, icalproperty_new_summary(SummaryOf(appt.m_strText).c_str()));
    if (bRepeating) {
        const std::string rule = RecurrenceRule(appt);
        if (rule.empty()) {
            // A repeating record that never occurs: an event without dates.
            icalcomponent_add_property(event, icalproperty_new_exdate(start));
        } else {
            icalcomponent_add_property(
                event, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.c_str())));
        }
    }

    // The alarm fires at the start (trigger offset 0) and displays the same text as the summary.
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(0)));
    icalcomponent_add_property(alarm,
                               icalproperty_new_description(SummaryOf(appt.m_strText).c_str()));
    icalcomponent_add_component(event, alarm);

    // Empty strings are left out, and the importer reads a missing name back as an empty string.
    // The five flag and number fields are written even when zero, so kPropRepeat marks every
    // exported event.
    if (!appt.m_strProgram.empty()) AddText(event, kPropProgram, appt.m_strProgram);
    if (!appt.m_strArguments.empty()) AddText(event, kPropArguments, appt.m_strArguments);
    if (!appt.m_strCloseWindow.empty()) AddText(event, kPropCloseWindow, appt.m_strCloseWindow);
    if (!appt.m_strWavFile.empty()) AddText(event, kPropWavFile, appt.m_strWavFile);
    AddText(event, kPropContinuous, std::to_string(appt.m_bContinuous));
    AddText(event, kPropFired, std::to_string(appt.m_bFired));
    AddText(event, kPropRepeat, std::to_string(appt.m_bRepeat));
    AddText(event, kPropUnit, std::to_string(appt.m_nUnit));
    AddText(event, kPropEvery, std::to_string(appt.m_nEvery));
    return event;
}

std::string PrintedComponent(icalcomponent* component) {
    // The reentrant call returns a buffer the caller owns, which goes back to libical's allocator.
    // A null result prints as empty.
    char* text = icalcomponent_as_ical_string_r(component);
    std::string printed = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    return printed;
}

}  // namespace

std::string ExportICalendar(const CApptStore& store, const CTime& stamp) {
    // Each event is made and written on its own: one tree of every event
    // costs far more to build, print and free than its parts.
    ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    const std::string productId =
        std::string("-//") + g_strAppName + "//" + g_strAppName + " " + g_strVersion + "//EN";
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId.c_str()));
    std::string result = PrintedComponent(calendar.get());
    // The last "END:VCALENDAR" marks where the events are spliced in. Everything before it becomes
    // the header, and it and what follows become the trailer.
    const std::string::size_type nEnd = result.rfind("END:VCALENDAR");
    std::string trailer = result.substr(nEnd);
    result.erase(nEnd);

    // DTSTAMP is the export moment in UTC, unlike the floating start times.
    const icaltimetype stampUtc =
        icaltime_from_timet_with_zone(stamp.GetTime(), 0, icaltimezone_get_utc_timezone());
    // This counts how many records so far had each hash. The first gets suffix -0 and an equal
    // second one gets -1, which keeps UIDs unique within one export.
    std::map<std::uint64_t, int> uses;
    for (const auto* list : {&store.GetOneTime(), &store.GetRepeating()}) {
        // A record counts as repeating by which list it came from, not by its own m_bRepeat.
        const bool bRepeating = list == &store.GetRepeating();
        for (int i = 0; i < list->GetCount(); ++i) {
            const CAppt& appt = list->GetAt(i);
            if (!appt.m_time.IsValid()) continue;  // the files would not keep it either
            const std::uint64_t hash = RecordHash(appt);
            char uid[64];
            std::snprintf(uid, sizeof uid, "%016llx-%d@quelmaris",
                          static_cast<unsigned long long>(hash), uses[hash]++);
            // The printed event is freed right away; its alarm goes with it as a child component.
            const ComponentPtr event(MakeEvent(appt, bRepeating, uid, stampUtc));
            result += PrintedComponent(event.get());
        }
    }
    return result + trailer;
}
