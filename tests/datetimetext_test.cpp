/*
 * Checks that inserted dates and times have one fixed English form and come from the installed
 * clock. Each test runs with both the Qt locale and the C library's time locale set to German
 * where possible, and both are put back afterwards.
 */
#include "editor/datetimetext.h"
#include "framework/clock.h"
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

// The user's locale must not reach the inserted texts.
class DateTimeText : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A null name only asks for the current locale. The answer is copied, because later
        // setlocale calls may overwrite it.
        if (const char *was = std::setlocale(LC_TIME, nullptr)) oldTimeLocale_ = was;
        // Systems spell the name differently; the first one accepted wins. If none is installed,
        // only the Qt locale is German.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_TIME, name)) break;
    }
    void TearDown() override
    {
        QLocale::setDefault(oldLocale_);
        std::setlocale(LC_TIME, oldTimeLocale_.c_str());
    }

private:
    QLocale oldLocale_;
    std::string oldTimeLocale_ = "C";
};

TEST_F(DateTimeText, DateHasEnglishNamesAndTwoDigitDay)
{
    EXPECT_EQ(FormatDateText(QDate(2026, 3, 1)), "Sunday, March 01, 2026");
    EXPECT_EQ(FormatDateText(QDate(1999, 12, 31)), "Friday, December 31, 1999");
    EXPECT_EQ(FormatDateText(QDate(2024, 2, 29)), "Thursday, February 29, 2024");
}

TEST_F(DateTimeText, TimeIsTwentyFourHourWithoutSeconds)
{
    // Seconds are dropped, not rounded.
    EXPECT_EQ(FormatTimeText(QTime(9, 5, 59)), "09:05");
    EXPECT_EQ(FormatTimeText(QTime(0, 0)), "00:00");
    EXPECT_EQ(FormatTimeText(QTime(13, 7)), "13:07");
    EXPECT_EQ(FormatTimeText(QTime(23, 59, 59)), "23:59");
}

TEST_F(DateTimeText, TextsComeFromTheInstalledClock)
{
    FixedClock fixed(QDateTime(QDate(2001, 7, 4), QTime(18, 30)));
    Clock *previous = SetClock(&fixed);
    EXPECT_EQ(FormatDateText(CurrentDateTime().date()), "Wednesday, July 04, 2001");
    EXPECT_EQ(FormatTimeText(CurrentDateTime().time()), "18:30");
    fixed.Set(QDateTime(QDate(2026, 3, 1), QTime(9, 5)));
    EXPECT_EQ(FormatDateText(CurrentDateTime().date()), "Sunday, March 01, 2026");
    // SetClock returns the clock it replaces. The old one must be back before fixed goes out of
    // scope.
    EXPECT_EQ(SetClock(previous), &fixed);
    EXPECT_NE(CurrentDateTime(), fixed.Now());   // the system clock again
}

} // namespace
