// The store's text forms under the formats of several locales: every form
// reads back as the value it shows.
#include "app/SystemFormats.h"
#include "store/Cp932Codec.h"
#include "store/TextForms.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(SystemFormats, EveryTextFormReadsBackUnderTheLocalesFormats)
{
    // The time of day is added as a fraction of 86400 seconds: 13:02:03 is 46923 s, about 0.54309
    // of a day.
    const double day = EncodeDate(2026, 12, 9);
    const double afternoon = day + (13 * 3600 + 2 * 60 + 3) / 86400.0;
    // 00:30:05 is 1805 s past midnight; it checks that hour zero survives each locale's time form.
    const double morning = day + (0 * 3600 + 30 * 60 + 5) / 86400.0;
    const struct {
        QLocale locale;
        const char* shown;  // the afternoon, as UTF-8, its year in full
    } cases[] = {{QLocale(QLocale::Japanese, QLocale::Japan), "2026/12/09 13時02分03秒"},
                 {QLocale(QLocale::English, QLocale::UnitedStates), "12/9/2026 1:02:03 PM"},
                 {QLocale(QLocale::German, QLocale::Germany), "09.12.2026 13:02:03"},
                 {QLocale(QLocale::Korean, QLocale::SouthKorea), "2026. 12. 9. 13:02:03"}};
    for (const auto& c : cases) {
        const LocaleFormats formats = FormatsOfLocale(c.locale);
        const std::string name = c.locale.name().toStdString();
        // FormatDateTime gives CP932 bytes, so they are converted to UTF-8 before comparing with
        // `shown`.
        EXPECT_EQ(Cp932ToUtf8(FormatDateTime(afternoon, formats)), c.shown) << name;
        for (double serial : {day, afternoon, morning})
            EXPECT_EQ(ParseDateTime(FormatDateTime(serial, formats), formats), serial) << name << " " << serial;
        EXPECT_EQ(ParseReal(FormatGeneralReal(-2.5, formats), formats), -2.5) << name;
        EXPECT_EQ(ParseCurrency(FormatCurrency(12345, formats), formats), 12345) << name;
    }
    // The C locale is expected to give a 24-hour long time without a leading zero on the hour.
    EXPECT_EQ(FormatsOfLocale(QLocale::c()).LongTimeFormat, "H:mm:ss");
}
