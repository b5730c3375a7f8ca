// iCalendar export and import, judged by python-icalendar and
// recurring-ical-events (ics_judge.py) in Berlin's zone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/date.h"
#include "core/ical/ical_export.h"
#include "core/ical/ical_import.h"
#include "core/schedule/appt_store.h"
#include "run_command.h"
#include "zone_guard.h"

namespace {

// Empty lines are dropped, so a trailing newline in a command's output adds no element.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Judge(const std::string& arguments) {
    // The macros must be string literals, because they join the leading text by adjacent-literal
    // concatenation before the std::string arguments are added.
    return RunCommand("TZ=Europe/Berlin " QM_DEBIAN_PYTHON " " QM_ICS_JUDGE " " + arguments);
}

std::string ReadFile(const std::filesystem::path& path) {
    // The file is read in binary mode so that CRLF line ends reach the importer unchanged.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window the judge and the calendar are compared over: 24 months.
constexpr int kFirst[3] = {2026, 12, 13};
// Each date is {year, month, day}, and both ends are included: 731 days, with 29 February 2028
// among them. The tests also write these dates as text in their expand arguments, so a change here
// must be made there too.
constexpr int kLast[3] = {2028, 12, 12};

// "text|YYYY-MM-DD HH:MM" for every day of the window an appointment of the
// store occurs on, as the calendar marks it.
std::vector<std::string> CalendarLines(const CApptStore& store) {
    std::vector<std::string> lines;
    const std::int64_t nFirst = DaysFromCivil(kFirst[0], kFirst[1], kFirst[2]);
    const std::int64_t nLast = DaysFromCivil(kLast[0], kLast[1], kLast[2]);
    // The one-time list is walked first, then the repeating list. The list's address tells
    // OccursOn which rule applies.
    for (const auto* list : {&store.GetOneTime(), &store.GetRepeating()}) {
        const bool bRepeating = list == &store.GetRepeating();
        for (int i = 0; i < list->GetCount(); ++i) {
            const CAppt& appt = list->GetAt(i);
            // Every day of the window is tested one by one. Each line takes the appointment's own
            // hour and minute, whatever the day.
            for (std::int64_t nDay = nFirst; nDay <= nLast; ++nDay) {
                CLocalFields day;
                CivilFromDays(nDay, day);
                if (!appt.OccursOn(day.nYear, day.nMonth, day.nDay, bRepeating)) continue;
                // snprintf cuts any line longer than 159 characters, so long appointment texts are
                // compared in shortened form.
                char line[160];
                std::snprintf(line, sizeof line, "%s|%04d-%02d-%02d %02d:%02d",
                              appt.m_strText.c_str(), day.nYear, day.nMonth, day.nDay,
                              appt.m_time.GetHour(), appt.m_time.GetMinute());
                lines.push_back(line);
            }
        }
    }
    // Sorting makes the comparison ignore the order of the lists and of the appointments.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Each test gets a fresh folder under the temp directory, named by the process id so that test
// processes running at once do not share one. SetUp creates the folder and TearDown deletes it
// with its contents. The zone guard is built from "Europe/Berlin" and lasts as long as the
// fixture.
class ICalTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(m_folder); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // A negative nRepeatUnit makes a one-time appointment and leaves the repeat fields at their
    // defaults. Any unit of 0 or more sets m_bRepeat together with the unit and interval.
    static std::unique_ptr<CAppt> Appt(const char* text, int y, int mo, int d, int h, int mi,
                                       int nRepeatUnit = -1, int nEvery = 1) {
        auto appt = std::make_unique<CAppt>();
        appt->m_strText = text;
        appt->m_time = CTime(y, mo, d, h, mi, 0);
        if (nRepeatUnit >= 0) {
            appt->m_bRepeat = 1;
            appt->m_nUnit = nRepeatUnit;
            appt->m_nEvery = nEvery;
        }
        return appt;
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    CZoneGuard m_zone{"Europe/Berlin"};
    // "Today" is the first day of the window at 10:00. Export and import both receive it.
    const CTime m_today{kFirst[0], kFirst[1], kFirst[2], 10, 0, 0};
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ical-test-" + std::to_string(::getpid()));
};

TEST_F(ICalTest, ExportExpandsToTheDaysTheCalendarMarks) {
    CApptStore store;
    store.Add(Appt("once", 2027, 5, 4, 9, 15));
    store.Add(Appt("every 3 days", 2026, 12, 30, 8, 0, CAppt::unitDays, 3));
    store.Add(Appt("every 2 weeks over summer time", 2027, 3, 8, 7, 45, CAppt::unitWeeks, 2));
    store.Add(Appt("every month on the 31st", 2027, 1, 31, 18, 0, CAppt::unitMonths, 1));
    store.Add(Appt("every 5 months on the 30th", 2026, 12, 30, 6, 0, CAppt::unitMonths, 5));
    store.Add(Appt("every year on 29 February", 2024, 2, 29, 12, 0, CAppt::unitYears, 1));
    store.Add(Appt("every 2 years", 2025, 6, 15, 23, 30, CAppt::unitYears, 2));
    store.Add(Appt("in the hour summer time skips", 2027, 3, 28, 2, 30, CAppt::unitDays, 1));
    // An interval of 0 is an edge case. The "9" from the check below counts it along with the
    // other eight appointments.
    auto never = Appt("never", 2027, 1, 1, 10, 0, CAppt::unitWeeks, 0);
    store.Add(std::move(never));

    const std::string path = Write("export.ics", ExportICalendar(store, m_today));
    EXPECT_EQ(Judge("check " + path), "9\n");
    const std::vector<std::string> judged =
        Lines(Judge("expand " + path + " 2026-12-13 2028-12-12"));
    const std::vector<std::string> marked = CalendarLines(store);
    // More than 300 days are marked; "every 3 days" alone gives over 240. This keeps an empty
    // export and an empty calendar from matching.
    EXPECT_GT(marked.size(), 300u);
    EXPECT_EQ(judged, marked);
}

TEST_F(ICalTest, ExportThenImportGivesBackEveryRecord) {
    CApptStore store;
    // The text holds a CRLF, a space before the line end and bytes above 0x7F, to test escaping
    // and folding in both directions.
    auto full = Appt("Line 1\r\nLine 2 \xE4\x80\xA9", 2027, 2, 3, 4, 5);
    full->m_strProgram = "C:\\Tools\\P.EXE";
    full->m_strArguments = "/x \"a b\"";
    full->m_strCloseWindow = "Untitled - Notepad";
    full->m_strWavFile = "C:\\ding.wav";
    full->m_bContinuous = 1;
    // Program, arguments, window, sound and flags are all set, so the round trip must carry every
    // field and not just the time and text.
    full->m_bFired = 1;
    full->m_nUnit = CAppt::unitDays;  // kept even though it does not repeat
    full->m_nEvery = 4;
    store.Add(std::move(full));
    store.Add(Appt("weekly", 2027, 1, 4, 9, 0, CAppt::unitWeeks, 3));
    store.Add(Appt("twice", 2027, 1, 4, 9, 0));
    store.Add(Appt("twice", 2027, 1, 4, 9, 0));  // equal records stay two

    CApptStore empty;
    CICalImport result;
    std::string error;
    ASSERT_TRUE(ImportICalendar(ExportICalendar(store, m_today), empty, m_today, result, error))
        << error;
    // Of the four records, the second "twice" is dropped as equal to the first and counted once as
    // skipped.
    ASSERT_EQ(result.appts.size(), 3u) << "an equal record is one record for an import";
    EXPECT_EQ(result.nRepeating, 1);
    EXPECT_EQ(result.nExpanded, 0);
    EXPECT_EQ(result.skipped.at("already in the schedule"), 1);
    // Results follow export order: the one-time records first, then the repeating one.
    EXPECT_TRUE(result.appts[0]->IsEqual(store.GetOneTime().GetAt(0)));
    EXPECT_EQ(result.appts[0]->m_strArguments, "/x \"a b\"");
    EXPECT_TRUE(result.appts[1]->IsEqual(store.GetOneTime().GetAt(1)));
    EXPECT_TRUE(result.appts[2]->IsEqual(store.GetRepeating().GetAt(0)));

    // Again into the store that holds them: nothing new.
    ASSERT_TRUE(ImportICalendar(ExportICalendar(store, m_today), store, m_today, result, error));
    EXPECT_TRUE(result.appts.empty());
    EXPECT_EQ(result.skipped.at("already in the schedule"), 4);
}

TEST_F(ICalTest, ImportedEventsOccurWhereTheJudgeExpandsThem) {
    const std::string path = (m_folder / "rules.ics").string();
    // The judge writes its own file of rules, so the importer is tested on text it did not
    // produce.
    Judge("write rules " + path);
    CApptStore empty;
    CICalImport result;
    std::string error;
    ASSERT_TRUE(ImportICalendar(ReadFile(path), empty, m_today, result, error)) << error;

    CApptStore imported;
    for (std::unique_ptr<CAppt>& appt : result.appts) imported.Add(std::move(appt));
    std::vector<std::string> expected;
    for (std::string line : Lines(Judge("expand " + path + " 2026-12-13 2028-12-12"))) {
        // All-day events are appointments at the start of the working day.
        if (line.ends_with(" date")) line.replace(line.size() - 4, 4, "09:00");
        expected.push_back(line);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(CalendarLines(imported), expected);
    // Rules our repetition says exactly stay one appointment each; a zone
    // whose summer time starts on other days than ours is listed instead.
    EXPECT_EQ(result.nRepeating, 4);  // daily 3, weekly 2 berlin, monthly 31, yearly leap
    EXPECT_TRUE(result.skipped.empty());
}

// The third file shows that one bad event refuses the whole file, including the good event before
// it. The error names the event by its number and summary.
TEST_F(ICalTest, AFileThatCannotBeReadAddsNothingAndSaysWhere) {
    struct Case {
        const char* szText;
        const char* szError;
    } cases[] = {
        {"", "This is not an iCalendar file."},
        {"hello\r\n", "This is not an iCalendar file."},
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:fine\r\n"
         "DTSTART:20270101T100000\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nSUMMARY:bad\r\n"
         "DTSTART:2027-01-01 ten\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         "Event 2 (\"bad\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        CApptStore empty;
        CICalImport result;
        std::string error;
        EXPECT_FALSE(ImportICalendar(c.szText, empty, m_today, result, error));
        EXPECT_TRUE(result.appts.empty());
        // rfind with position 0 checks that the error begins with the expected text, whatever
        // follows.
        EXPECT_EQ(error.rfind(c.szError, 0), 0u) << error;
    }
}

// Every calendar of libical's own test data imports or is refused, without a
// crash (ASan watches) and without half an import.
TEST_F(ICalTest, LibicalTestDataImportsOrIsRefused) {
    const std::filesystem::path root = QM_LIBICAL_TEST_DATA;
    // The test is skipped rather than failed when the libical sources are not present.
    if (!std::filesystem::exists(root)) GTEST_SKIP() << "no libical source in " << root;
    int nFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Files under zoneinfo are skipped and are not counted toward the total below.
        if (entry.path().extension() != ".ics" ||
            entry.path().string().find("/zoneinfo/") != std::string::npos)
            continue;
        SCOPED_TRACE(entry.path().string());
        CApptStore empty;
        CICalImport result;
        std::string error;
        // Only refusals are checked: they need a message and no appointments. Files that import
        // successfully are not examined further.
        if (!ImportICalendar(ReadFile(entry.path()), empty, m_today, result, error)) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(result.appts.empty());
        }
        ++nFiles;
    }
    // More than 30 files guards against a wrong root that would pass with nothing read.
    EXPECT_GT(nFiles, 30);
}

}  // namespace
