// Picture folders and names, the band label, the year box and the preview.
#include "core/capture/capture_rules.h"

#include <gtest/gtest.h>

#include "core/picture/picture_folder.h"

namespace {

// Each case pairs a work folder and a year with the expected folder. The current year gives the
// work folder with one trailing backslash removed. Any other year adds a backslash and the year as
// written, with no padding. For example, "C:\\Pics\\" with 2001, when the current year is 2031,
// gives "C:\\Pics\\2001", and "C:\\" with 2032 gives "C:\\2032".
TEST(PictureFolderTest, WorkFolderForTheCurrentYearYearFolderOtherwise) {
    struct Case {
        const char* workDir;
        unsigned year;
        int currentYear;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Pics\\", 2031, 2031, "C:\\Pics"},
        {"C:\\Pics", 2031, 2031, "C:\\Pics"},
        {"C:\\Pics\\", 2001, 2031, "C:\\Pics\\2001"},
        {"C:\\Pics", 2001, 2031, "C:\\Pics\\2001"},
        {"C:\\", 2032, 2031, "C:\\2032"},
        {"C:\\Pics\\\\", 2031, 2031, "C:\\Pics\\"},  // only one backslash goes
        {"C:\\Pics", 0, 2031, "C:\\Pics\\0"},
        {"C:\\Pics", 9999, 2031, "C:\\Pics\\9999"},
    };
    for (const Case& c : cases) {
        // The trace names the work folder and year, because several cases share a work folder and
        // would otherwise fail alike.
        SCOPED_TRACE(std::string(c.workDir) + " " + std::to_string(c.year));
        EXPECT_EQ(PictureFolderFor(c.workDir, c.year, c.currentYear), c.folder);
    }
}

// Month indexes 0 to 11 map to the upper-case month name with ".BMP". Indexes on either side of
// that range give an empty name. The two messages are compared as whole strings.
TEST(PictureFolderTest, FileNamesAndMessages) {
    EXPECT_EQ(PictureFileName(0), "JANUARY.BMP");
    EXPECT_EQ(PictureFileName(2), "MARCH.BMP");
    EXPECT_EQ(PictureFileName(11), "DECEMBER.BMP");
    EXPECT_EQ(PictureFileName(12), "");
    EXPECT_EQ(PictureFileName(-1), "");
    // All three arguments are equal here, so this case cannot show which argument fills which
    // place in the message.
    EXPECT_EQ(MissingWorkDirMessage("Quelmaris.INI", "Quelmaris", "Quelmaris"),
              "Quelmaris.INI Is Corrupted. Please Add In Section [Quelmaris] An Entry "
              "WorkDir=<directory where Quelmaris is installed>");
    EXPECT_EQ(FolderNotCreatedMessage("C:\\Pics\\2001"),
              "Error: Directory C:\\Pics\\2001 Cannot Be Created. Please Contact Our Technical "
              "Support.");
}

// The Windows NT refusal comes before the busy refusal, even while a capture runs. Only the
// Windows 95 family with no capture running gives a null refusal, which means capture may start.
TEST(CaptureRulesTest, CaptureStartsOnlyOnTheWindows95FamilyAndOnceAtATime) {
    struct Case {
        bool windows95Family;
        bool capturing;
        const char* refusal;
    };
    const Case cases[] = {
        {false, false, "Capture not available in Windows NT"},
        {false, true, "Capture not available in Windows NT"},
        {true, true, "Already capturing.  Try again later."},
        {true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windows95Family) + " " + std::to_string(c.capturing));
        const char* refusal = CaptureRefusal(c.windows95Family, c.capturing);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, nullptr);
        } else {
            // ASSERT_NE ends this case before EXPECT_STREQ could read a null pointer.
            ASSERT_NE(refusal, nullptr);
            EXPECT_STREQ(refusal, c.refusal);
        }
    }
}

TEST(CaptureRulesTest, BandLabelGivesSizeAndHeightOverWidth) {
    // The second number is height over width with two decimals. 240 / 320 gives 0.75, 2 / 3 shows
    // as 0.67, so it is rounded, and 301 / 100 gives 3.01.
    EXPECT_EQ(BandLabel(320, 240), "320x240 : 0.75");
    EXPECT_EQ(BandLabel(1, 1), "1x1 : 1.00");
    EXPECT_EQ(BandLabel(3, 2), "3x2 : 0.67");
    EXPECT_EQ(BandLabel(100, 301), "100x301 : 3.01");
}

// Only plain digits are taken, with spaces allowed around them. A sign, a point, inner spaces or
// an empty entry is not a number. More than four digits is out of range, even past what an
// unsigned holds.
TEST(CaptureRulesTest, YearBoxTakesWholeNumbersUpToFourDigits) {
    struct Case {
        const char* text;
        YearEntry entry;
        unsigned year;
    };
    const Case cases[] = {
        {"2001", YearEntry::kAccepted, 2001},
        {"2020", YearEntry::kAccepted, 2020},
        {"2021", YearEntry::kAccepted, 2021},  // this year and later ones are taken
        {"2031", YearEntry::kAccepted, 2031},
        {"0", YearEntry::kAccepted, 0},
        {"9999", YearEntry::kAccepted, 9999},
        {" 1999 ", YearEntry::kAccepted, 1999},
        {"10000", YearEntry::kOutOfRange, 7},
        {"99999999999999999999999", YearEntry::kOutOfRange, 7},
        {"", YearEntry::kNotANumber, 7},
        {"   ", YearEntry::kNotANumber, 7},
        {"-1", YearEntry::kNotANumber, 7},
        {"+2001", YearEntry::kNotANumber, 7},
        {"20x1", YearEntry::kNotANumber, 7},
        {"2001.5", YearEntry::kNotANumber, 7},
        {"20 01", YearEntry::kNotANumber, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // 7 is a value no accepted case gives, so every refused case expects it back unchanged.
        unsigned year = 7;
        EXPECT_EQ(ReadYearEntry(c.text, year), c.entry);
        EXPECT_EQ(year, c.year);  // a refused entry leaves the year alone
        // A message is empty exactly when the entry is accepted, so each refusal has text to show.
        EXPECT_EQ(*YearEntryMessage(c.entry) == '\0', c.entry == YearEntry::kAccepted);
    }
}

TEST(CaptureRulesTest, PreviewKeepsProportionsUpToFourByThreeAndStretchesWiderPictures) {
    // Top 10 below the box's top, bottom 5 above its bottom: 167 pixels high.
    const CPreviewRect box{25, 6, 328, 188};
    // This box is one pixel wider than the other, which puts an odd width of 304 between its
    // edges.
    const CPreviewRect oddBox{25, 6, 329, 188};
    struct Case {
        const char* name;
        CPreviewRect box;
        int width;
        int height;
        CPreviewRect preview;
    };
    // The numbers fit this rule: height 167, width 167 × w / h truncated, and on each side a
    // margin of (303 − width) / 2 truncated. A square is 167 wide, (303 − 167) / 2 = 68, giving 93
    // to 260. At 4:3 or wider, the picture fills the box minus 5 pixels on each side, giving 30 to
    // 323. For 399x300 the width is 222, so 40 pixels are left on each side.
    const Case cases[] = {
        {"square: full height, centred", box, 100, 100, {93, 16, 260, 183}},
        // The two halves truncate toward zero: one pixel wider in an odd box.
        {"square in an odd box", oddBox, 100, 100, {93, 16, 261, 183}},
        {"twice as wide: the box's width", box, 200, 100, {30, 16, 323, 183}},
        {"just under 4:3", box, 399, 300, {65, 16, 288, 183}},
        {"exactly 4:3 is stretched", box, 400, 300, {30, 16, 323, 183}},
        {"tall", box, 50, 200, {156, 16, 197, 183}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitCapturePreview(c.box, c.width, c.height), c.preview);
    }
}

}  // namespace
