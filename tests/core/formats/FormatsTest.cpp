/*
 * Checks number and date formatting, the reading of numbers and dates back from text, and the
 * discovery of a locale's date order and separator. The larger groups are tables: a struct holds
 * one case, an empty fixture carries it, one TEST_P body runs it, and the instantiation lists the
 * inputs with their expected texts. Plain tests add what a table row can't hold, such as very long
 * results, nested clocks and round trips over many dates. The round trips step through the
 * calendar with small helpers of their own, so the expected dates don't come from the code being
 * tested. Tests that depend on today's date can pin it with a ScopedClock, which holds until its
 * scope ends.
 */
#include "formats/Formats.h"
#include "formats/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

using namespace dorvane;

namespace {

const std::array<std::string, 12> englishNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
const std::array<std::string, 12> englishAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Month names are single-byte text: \xE4 is one byte for a-umlaut, not a UTF-8 pair. The escape
// ends by itself before the r, because r is not a hexadecimal digit.
const std::array<std::string, 12> germanNames{"Januar",    "Februar", "M\xE4rz",  "April",
                                              "Mai",       "Juni",    "Juli",     "August",
                                              "September", "Oktober", "November", "Dezember"};
const std::array<std::string, 12> germanAbbreviations{"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun",
                                                      "Jul", "Aug", "Sep",    "Okt", "Nov", "Dez"};

// Sets only the order (1 month-day-year, 2 day-month-year, 3 year-month-day, 0 unknown) and the
// separator. The month names stay as a new DateConventions has them, and the tables below expect
// those to be English.
DateConventions conventions(int order, char separator)
{
    DateConventions result;
    result.order = order;
    result.separator = separator;
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Number styles

struct NumberCase
{
    // Becomes the last part of the test's name, so within one table it has to be unique and hold
    // only letters, digits and underscores.
    const char *name;
    int formatCode;
    // Asks for decimals in codes 2 and 4 and for a minimum count of integer digits in codes 3 and
    // 5. Code 1 shows two decimals whatever is given here.
    int digits;
    const char *text;
    const char *expected;
};

// Empty on purpose: it only ties the parameter type to the suite name. The table runs as
// Formats/NumberStyle, so the plain TEST(NumberStyle, ...) cases further down form a separate
// suite and don't clash with this fixture class.
class NumberStyle : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberStyle, FormatsTheText)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(formatNumber(c.formatCode, c.digits, c.text), c.expected);
}

// Halves are judged on the decimal digits, not on the binary value: the double for 2.675 lies
// slightly below it, so plain binary rounding would give 2.67, yet $2.68 is expected. The sign
// goes when the rounded result is zero, as for -0.001. With no digits, codes 3 and 5 show the
// shortest single-precision form: 1234567891 becomes the float 1234567936, and 1234568000 is the
// shortest text that reads back as it. That text lies exactly halfway between two floats and reads
// back only because ties go to the even one.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberStyle,
    ::testing::Values(
        NumberCase{"CurrencyGroupsThousands", 1, 2, "1234.56", "$1,234.56"},
        NumberCase{"CurrencyIgnoresDigitCount", 1, 5, "1234.56", "$1,234.56"},
        NumberCase{"CurrencyHasNoZeroBeforePoint", 1, 2, "0.5", "$.50"},
        NumberCase{"CurrencyOfZero", 1, 2, "0", "$.00"},
        NumberCase{"CurrencyMillions", 1, 2, "1234567.891", "$1,234,567.89"},
        NumberCase{"CurrencyNegative", 1, 2, "-1234.56", "-$1,234.56"},
        NumberCase{"CurrencyHalfCentRoundsUp", 1, 2, "1234.565", "$1,234.57"},
        NumberCase{"CurrencyBinaryNeighbourOfHalfRoundsUp", 1, 2, "2.675", "$2.68"},
        NumberCase{"CurrencyNegativeHalfRoundsAwayFromZero", 1, 2, "-0.125", "-$.13"},
        NumberCase{"CurrencyTinyNegativeHasNoSign", 1, 2, "-0.001", "$.00"},
        NumberCase{"CurrencyCarryGrowsIntegerPart", 1, 2, "999999.999", "$1,000,000.00"},
        NumberCase{"CurrencyReadsItsOwnOutput", 1, 2, "$1,234.56", "$1,234.56"},
        NumberCase{"CurrencyReadsItsOwnNegativeOutput", 1, 2, "-$1,234.56", "-$1,234.56"},
        NumberCase{"CurrencyGrowsBeyondPattern", 1, 2, "123456789012345",
                   "$123,456,789,012,345.00"},
        NumberCase{"CurrencyOfNonNumber", 1, 2, "abc", "$.00"},
        NumberCase{"FixedTwoDigits", 2, 2, "1234.56", "1234.56"},
        NumberCase{"FixedNoDigitsRounds", 2, 0, "1234.56", "1235"},
        NumberCase{"FixedNoDigitsHalfRoundsUp", 2, 0, "2.5", "3"},
        NumberCase{"FixedNoDigitsNegativeHalf", 2, 0, "-2.5", "-3"},
        NumberCase{"FixedPadsDecimals", 2, 3, "7", "7.000"},
        NumberCase{"FixedFractionOnly", 2, 2, ".25", ".25"},
        NumberCase{"FixedZeroWithoutPointShowsZero", 2, 0, "0", "0"},
        NumberCase{"FixedNonNumber", 2, 2, "n/a", ".00"},
        NumberCase{"FixedTenDigits", 2, 10, "0.1", ".1000000000"},
        NumberCase{"FixedDigitCountClamped", 2, 12, "1", "1.0000000000"},
        NumberCase{"LeadingZerosSixOfDecimal", 3, 6, "1234.56", "001235"},
        NumberCase{"LeadingZerosPadsSeven", 3, 3, "7", "007"},
        NumberCase{"LeadingZerosTenDigits", 3, 10, "12345", "0000012345"},
        NumberCase{"LeadingZerosLongerNumber", 3, 3, "12345", "12345"},
        NumberCase{"LeadingZerosNegative", 3, 3, "-7", "-007"},
        NumberCase{"LeadingZerosNonNumber", 3, 3, "x", "000"},
        NumberCase{"LeadingZerosNoneGivesGeneralForm", 3, 0, "1234.56", "1234.56"},
        NumberCase{"LeadingZerosNoneWholeNumber", 3, 0, "7", "7"},
        NumberCase{"LeadingZerosNoneFraction", 3, 0, "0.125", ".125"},
        NumberCase{"LeadingZerosNoneNegative", 3, 0, "-8.25", "-8.25"},
        NumberCase{"LeadingZerosNoneLargeIsShortest", 3, 0, "123456789", "123456790"},
        NumberCase{"IncrementalNoneLargeIsShortest", 5, 0, "30000000000", "30000000000"},
        NumberCase{"LeadingZerosNoneNegativeLarge", 3, 0, "-$1,234,567,891", "-1234568000"},
        NumberCase{"CommasOneDigit", 4, 1, "1234.56", "1,234.6"},
        NumberCase{"CommasNoDigitsHasNoPoint", 4, 0, "1234.56", "1,235"},
        NumberCase{"CommasNegative", 4, 2, "-9876543.21", "-9,876,543.21"},
        NumberCase{"CommasReadsItsOwnOutput", 4, 2, "9,876,543.21", "9,876,543.21"},
        NumberCase{"CommasSmallNumberHasNoSeparator", 4, 0, "999", "999"},
        NumberCase{"CommasGroupsOfThreeOnly", 4, 0, "123456", "123,456"},
        NumberCase{"IncrementalPads", 5, 4, "42", "0042"},
        NumberCase{"IncrementalNone", 5, 0, "42", "42"},
        NumberCase{"UnknownCodeLeavesText", 0, 2, "12abc", "12abc"},
        NumberCase{"CodeSixLeavesText", 6, 2, " 1.5", " 1.5"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberStyle, HugeValuesGrowTheIntegerPart)
{
    const std::string currency = formatNumberValue(1, 2, 1e300);
    // An ASSERT, so that a wrong start ends the test before size() - 11 is worked out; on an empty
    // text that subtraction would wrap round and substr would throw. Ten to the 300th is not
    // exactly a double, yet the text is expected to end in zeros rather than in the digits of the
    // binary value.
    ASSERT_EQ(currency.substr(0, 6), "$1,000");
    EXPECT_EQ(currency.substr(currency.size() - 11), ",000,000.00");
    // 301 integer digits, 100 group separators, "$" and ".00".
    EXPECT_EQ(currency.size(), 301u + 100u + 1u + 3u);

    // The text is beyond the range of a double and is read as the largest one, about 1.79769e308,
    // which has 309 integer digits. An infinity passed in as a value is treated differently and
    // shows as zero, as the next test checks.
    const std::string biggest = formatNumber(2, 0, "1e999");
    EXPECT_EQ(biggest.size(), 309u);
    EXPECT_EQ(biggest.substr(0, 6), "179769");

    // This value is far above the largest float, about 3.4e38, so the general form can't simply go
    // through single precision here: the conversion would overflow, and an infinity is written as
    // 0.
    const std::string general = formatNumberValue(3, 0, -1e200);
    EXPECT_EQ(general, "-1" + std::string(200, '0'));
}

TEST(NumberStyle, NotANumberAndInfinityFormatAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatNumberValue(1, 2, nan), "$.00");
    // Negative infinity counts as zero, so it must not leave a minus sign before the dollar sign
    // either.
    EXPECT_EQ(formatNumberValue(1, 2, -inf), "$.00");
    EXPECT_EQ(formatNumberValue(4, 0, inf), "0");
    EXPECT_EQ(formatNumberValue(3, 0, nan), "0");
}

// ---------------------------------------------------------------------------------------------
// Elementary conversions

struct RealTextCase
{
    const char *name;
    // A float, so the literal is already rounded to single precision before the call. 0.1f must
    // come out as .1, although the same value widened to a double is about 0.10000000149.
    float value;
    const char *expected;
};

class RealText : public ::testing::TestWithParam<RealTextCase>
{
};

TEST_P(RealText, WritesTheShortestForm)
{
    EXPECT_EQ(realToText(GetParam().value), GetParam().expected);
}

// A value that isn't negative starts with a space where the minus sign would stand, and negative
// zero counts as not negative. No exponent is ever expected: 1.5e-7 is written as a point, six
// zeros and 15, and the largest float as 34028235 filled up with zeros to 39 digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, RealText,
    ::testing::Values(RealTextCase{"FractionHasNoLeadingZero", 0.125f, " .125"},
                      RealTextCase{"MixedNumber", 8.25f, " 8.25"},
                      RealTextCase{"WholeNumber", 2.0f, " 2"}, RealTextCase{"Zero", 0.0f, " 0"},
                      RealTextCase{"NegativeZero", -0.0f, " 0"},
                      RealTextCase{"Negative", -1.0f, "-1"},
                      RealTextCase{"NegativeFraction", -0.5f, "-.5"},
                      RealTextCase{"SinglePrecisionShortest", 0.1f, " .1"},
                      RealTextCase{"LargeHasNoExponent", 1e10f, " 10000000000"},
                      // The float nearest 123456789 is 123456792; 123456790 reads back as it.
                      RealTextCase{"LargeIsShortestNotExact", 123456789.0f, " 123456790"},
                      RealTextCase{"LargeFillsWithZeros", 3e10f, " 30000000000"},
                      RealTextCase{"NegativeLarge", -2.5e20f, "-250000000000000000000"},
                      RealTextCase{"SmallHasNoExponent", 1.5e-7f, " .00000015"},
                      RealTextCase{"Largest", std::numeric_limits<float>::max(),
                                   " 340282350000000000000000000000000000000"},
                      RealTextCase{"Infinity", std::numeric_limits<float>::infinity(), " 0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IntegerText, KeepsTheSignPlace)
{
    EXPECT_EQ(integerToText(12), " 12");
    EXPECT_EQ(integerToText(0), " 0");
    EXPECT_EQ(integerToText(-1), "-1");
    // The smallest long long has no positive counterpart: its magnitude is one more than the
    // largest value, so negating it in the same type would overflow. The expected text needs the
    // full magnitude.
    EXPECT_EQ(integerToText(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

struct TextNumberCase
{
    const char *name;
    const char *text;
    double expected;
};

class TextNumber : public ::testing::TestWithParam<TextNumberCase>
{
};

TEST_P(TextNumber, ReadsTheLeadingNumber)
{
    // The comparison is exact, with no tolerance, so the reader has to return precisely the double
    // that the compiler makes of the expected literal.
    EXPECT_EQ(textToNumber(GetParam().text), GetParam().expected);
}

// The longest leading part that forms a number counts, and the rest is ignored. An exponent counts
// only when digits follow it, so 7e+x is 7, and text with no number at the start is 0. The two
// ends of the range differ: 1e400 is held at the largest double with its sign kept, while 1e-400
// becomes 0. In 0.0001e-330 neither part is extreme alone; together they make 1e-334, below the
// smallest double.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextNumber,
    ::testing::Values(
        TextNumberCase{"FractionWithSignPlace", " .125", 0.125},
        TextNumberCase{"MixedWithSignPlace", " 8.25", 8.25}, TextNumberCase{"Negative", "-1", -1.0},
        TextNumberCase{"ExplicitPlus", "+3", 3.0}, TextNumberCase{"Exponent", "1.5e3", 1500.0},
        TextNumberCase{"NegativeExponent", "25E-2", 0.25},
        TextNumberCase{"IncompleteExponentIgnored", "7e", 7.0},
        TextNumberCase{"SignedIncompleteExponent", "7e+x", 7.0},
        TextNumberCase{"TrailingPoint", "5.", 5.0}, TextNumberCase{"StopsAtGarbage", "12abc", 12.0},
        TextNumberCase{"GarbagePrefix", "abc12", 0.0}, TextNumberCase{"Empty", "", 0.0},
        TextNumberCase{"LoneSign", "-", 0.0}, TextNumberCase{"LonePoint", ".", 0.0},
        TextNumberCase{"CommaStops", "1,234", 1.0},
        TextNumberCase{"Overflow", "1e400", std::numeric_limits<double>::max()},
        TextNumberCase{"NegativeOverflow", "-1e400", -std::numeric_limits<double>::max()},
        // Used to give the largest double instead of zero.
        TextNumberCase{"UnderflowIsZero", "1e-400", 0.0},
        TextNumberCase{"UnderflowOfLongFraction", "0.0001e-330", 0.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldTextNumber, ReadsShownCurrencyAndCommas)
{
    // This reader accepts the dollar sign and the group commas that the currency and comma styles
    // write, so shown text can be read again. The stricter textToNumber stops at the comma and
    // reads 1,234 as 1.
    EXPECT_EQ(fieldTextToNumber("$1,234.56"), 1234.56);
    EXPECT_EQ(fieldTextToNumber("  $.50"), 0.5);
    EXPECT_EQ(fieldTextToNumber("-$1,234.56"), -1234.56);
    EXPECT_EQ(fieldTextToNumber("1,234,567"), 1234567.0);
    // One dollar sign may come before the digits. A second one makes the text no number at all,
    // which reads as zero.
    EXPECT_EQ(fieldTextToNumber("$$5"), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Date styles

struct DateStyleCase
{
    const char *name;
    int order;
    // Shows only in the numeric styles 4 and 5. A zero character stands for no separator found,
    // and those styles then write a slash.
    char separator;
    int style;
    const char *expected;
};

class DateStyle : public ::testing::TestWithParam<DateStyleCase>
{
};

TEST_P(DateStyle, WritesFourthOfJuly1995)
{
    const DateStyleCase &c = GetParam();
    const DateConventions conv = conventions(c.order, c.separator);
    // July 4 has a one-digit month and day, so the table shows which styles pad them. Styles 2, 4
    // and 5 write 04, while styles 1 and 3 write 4.
    EXPECT_EQ(formatDate(c.style, Date{1995, 7, 4}, conv), c.expected);
    // The same from typed text in the conventions' numeric form.
    const std::string typed = formatDate(4, Date{1995, 7, 4}, conv);
    // Compared with the literal, not with the first result, so a failure tells whether writing or
    // reading went wrong. In the case without a separator the typed text is 07/04/1995, so the
    // slash has to be readable although the conventions don't name it.
    EXPECT_EQ(formatDate(c.style, typed, conv), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, DateStyle,
                         ::testing::Values(DateStyleCase{"MdyStyle1", 1, '/', 1, "July 4, 1995"},
                                           DateStyleCase{"MdyStyle2", 1, '/', 2, "Jul 04 1995"},
                                           DateStyleCase{"MdyStyle3", 1, '/', 3, "Jul 4 95"},
                                           DateStyleCase{"MdyStyle4", 1, '/', 4, "07/04/1995"},
                                           DateStyleCase{"MdyStyle5", 1, '/', 5, "07/04/95"},
                                           DateStyleCase{"DmyStyle1", 2, '/', 1, "4 July, 1995"},
                                           DateStyleCase{"DmyStyle2", 2, '/', 2, "04 Jul 1995"},
                                           DateStyleCase{"DmyStyle3", 2, '/', 3, "4 Jul 95"},
                                           DateStyleCase{"DmyStyle4Dot", 2, '.', 4, "04.07.1995"},
                                           DateStyleCase{"DmyStyle5Dot", 2, '.', 5, "04.07.95"},
                                           DateStyleCase{"YmdStyle1", 3, '-', 1, "1995 July 4"},
                                           DateStyleCase{"YmdStyle2", 3, '-', 2, "1995 Jul 04"},
                                           DateStyleCase{"YmdStyle3", 3, '-', 3, "95 Jul 4"},
                                           DateStyleCase{"YmdStyle4", 3, '-', 4, "1995-07-04"},
                                           DateStyleCase{"YmdStyle5", 3, '-', 5, "95-07-04"},
                                           DateStyleCase{"MissingSeparatorWritesSlash", 1, '\0', 4,
                                                         "07/04/1995"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DateStyle, UnknownOrderLeavesEveryTextUnchanged)
{
    // Order 0 means that the order of the parts isn't known. Even a text that names its month, and
    // so could be understood without an order, has to come back as it was.
    const DateConventions conv = conventions(0, '/');
    for (int style = 1; style <= 5; ++style) {
        EXPECT_EQ(formatDate(style, "07/04/1995", conv), "07/04/1995");
        EXPECT_EQ(formatDate(style, "July 4, 1995", conv), "July 4, 1995");
    }
}

TEST(DateStyle, OtherStylesAndNonDatesLeaveTextUnchanged)
{
    const DateConventions conv = conventions(1, '/');
    EXPECT_EQ(formatDate(0, "07/04/1995", conv), "07/04/1995");
    EXPECT_EQ(formatDate(6, "07/04/1995", conv), "07/04/1995");
    EXPECT_EQ(formatDate(1, "next tuesday", conv), "next tuesday");
    // The shape is right but February has no 30th day. The text stays as typed rather than rolling
    // over into March.
    EXPECT_EQ(formatDate(1, "02/30/1995", conv), "02/30/1995");
    EXPECT_EQ(formatDate(1, "", conv), "");
}

TEST(DateStyle, UsesTheConventionsMonthNames)
{
    DateConventions conv = conventions(2, '.');
    conv.monthNames = germanNames;
    conv.monthAbbreviations = germanAbbreviations;
    EXPECT_EQ(formatDate(1, "04.03.1995", conv), "4 M\xE4rz, 1995");
    EXPECT_EQ(formatDate(2, "04.03.1995", conv), "04 M\xE4r 1995");
    // \xC4 is the capital form of \xE4 in the single-byte set. Matching month names without regard
    // to case therefore has to cover letters beyond ASCII, which a plain A to Z folding would
    // miss.
    EXPECT_EQ(formatDate(4, "4 m\xC4rz, 1995", conv), "04.03.1995");
}

// ---------------------------------------------------------------------------------------------
// Reading dates

struct ReadDateCase
{
    const char *name;
    int order;
    char separator;
    const char *text;
    // An empty optional means that the text must be refused, not read as some nearby date.
    std::optional<Date> expected;
};

class ReadDate : public ::testing::TestWithParam<ReadDateCase>
{
};

TEST_P(ReadDate, ReadsOrRefuses)
{
    const ReadDateCase &c = GetParam();
    EXPECT_EQ(readDate(c.text, conventions(c.order, c.separator)), c.expected) << c.text;
}

// Two-digit years 00 to 29 mean 2000 to 2029, and 30 to 99 mean 1930 to 1999; other years need
// four digits. Slash, dash and dot are read whatever the conventions' own separator is, but one
// text can't mix them: 07/04-1995 is refused. A four-digit number in first place is taken as the
// year, even when the order puts the month first. Otherwise the order is binding, so 31/12/1995 is
// refused under month-day-year instead of being swapped.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReadDate,
    ::testing::Values(
        ReadDateCase{"MdySlash", 1, '/', "7/4/1995", Date{1995, 7, 4}},
        ReadDateCase{"MdyDash", 1, '/', "07-04-95", Date{1995, 7, 4}},
        ReadDateCase{"MdyDot", 1, '/', "07.04.95", Date{1995, 7, 4}},
        ReadDateCase{"DmySlash", 2, '.', "4/7/1995", Date{1995, 7, 4}},
        ReadDateCase{"YmdSlash", 3, '-', "1995/7/4", Date{1995, 7, 4}},
        ReadDateCase{"LeadingFourDigitYearInMdy", 1, '/', "1995-07-04", Date{1995, 7, 4}},
        ReadDateCase{"OwnSeparator", 2, ' ', "04 07 1995", Date{1995, 7, 4}},
        ReadDateCase{"SurroundingSpaces", 1, '/', "  07/04/95 ", Date{1995, 7, 4}},
        ReadDateCase{"YearZeroZeroIs2000", 1, '/', "01/01/00", Date{2000, 1, 1}},
        ReadDateCase{"Year29Is2029", 1, '/', "12/31/29", Date{2029, 12, 31}},
        ReadDateCase{"Year30Is1930", 1, '/', "01/01/30", Date{1930, 1, 1}},
        ReadDateCase{"Year99Is1999", 1, '/', "12/31/99", Date{1999, 12, 31}},
        ReadDateCase{"FourDigitYearTakenAsWritten", 1, '/', "1/1/2099", Date{2099, 1, 1}},
        ReadDateCase{"LeapDay", 1, '/', "2/29/2000", Date{2000, 2, 29}},
        ReadDateCase{"FullNameMdy", 1, '/', "July 4, 1995", Date{1995, 7, 4}},
        ReadDateCase{"FullNameIgnoresCase", 1, '/', "jULY 4, 1995", Date{1995, 7, 4}},
        ReadDateCase{"AbbreviationTwoDigitYearDmy", 2, '/', "4 Jul 95", Date{1995, 7, 4}},
        ReadDateCase{"AbbreviationTwoDigitYearYmd", 3, '/', "95 jul 4", Date{1995, 7, 4}},
        ReadDateCase{"NamedWithFourDigitYearFirstInMdy", 1, '/', "1995 July 4", Date{1995, 7, 4}},
        ReadDateCase{"NamedWithDashes", 2, '/', "04-Jul-1995", Date{1995, 7, 4}},
        ReadDateCase{"MonthThirteen", 1, '/', "13/01/95", std::nullopt},
        ReadDateCase{"MonthThirtyOne", 1, '/', "31/31/95", std::nullopt},
        ReadDateCase{"MonthZero", 1, '/', "00/10/95", std::nullopt},
        ReadDateCase{"DayZero", 1, '/', "10/00/95", std::nullopt},
        ReadDateCase{"FebruaryThirtieth", 1, '/', "02/30/1995", std::nullopt},
        ReadDateCase{"NamedFebruaryThirtieth", 1, '/', "February 30, 1995", std::nullopt},
        ReadDateCase{"NoLeapDay1900", 1, '/', "2/29/1900", std::nullopt},
        ReadDateCase{"DayMonthSwappedForMdy", 1, '/', "31/12/1995", std::nullopt},
        ReadDateCase{"YearZero", 1, '/', "1/1/0000", std::nullopt},
        ReadDateCase{"ThreeDigitYear", 1, '/', "1/1/995", std::nullopt},
        ReadDateCase{"FiveDigitYear", 1, '/', "1/1/19950", std::nullopt},
        ReadDateCase{"MixedSeparators", 1, '/', "07/04-1995", std::nullopt},
        ReadDateCase{"DoubledSeparator", 1, '/', "07//04/1995", std::nullopt},
        ReadDateCase{"OtherSeparator", 1, '/', "07:04:1995", std::nullopt},
        ReadDateCase{"TwoParts", 1, '/', "07/04", std::nullopt},
        ReadDateCase{"FourParts", 1, '/', "07/04/19/95", std::nullopt},
        ReadDateCase{"TrailingText", 1, '/', "07/04/1995 noon", std::nullopt},
        ReadDateCase{"TrailingSeparator", 1, '/', "07/04/1995/", std::nullopt},
        ReadDateCase{"UnknownWord", 1, '/', "Julyish 4, 1995", std::nullopt},
        ReadDateCase{"TwoMonthNames", 1, '/', "July June 1995", std::nullopt},
        ReadDateCase{"NumberText", 1, '/', "1234.56", std::nullopt},
        ReadDateCase{"Empty", 1, '/', "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Gregorian lengths: 1900 has no leap day, 2000 has one. The month has to be 1 to 12; any other
// number would fall through to 31.
int monthLength(int year, int month)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2)
        return leap ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// The date `days` days after `date`.
Date addDays(Date date, int days)
{
    // Adds all the days to the day field first, then carries them month by month. With 211 days
    // from January 1 of year 1 the day becomes 212; taking off January to June (31, 28, 31, 30,
    // 31, 30) leaves July 31. The loop carries forward only, so `days` must not be negative.
    date.day += days;
    while (date.day > monthLength(date.year, date.month)) {
        // Taken off before the month moves on, because the length that counts is that of the month
        // being left.
        date.day -= monthLength(date.year, date.month);
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

// Writes each sampled date in each given style and reads it back, for the three orders and the
// given separators. The step has to be positive, or the date loop would never end. The function
// returns void because the ASSERT macros leave it with a plain return; they end this helper, not
// the calling test.
void expectEveryStyleReadsBack(Date first, Date last, int step, std::initializer_list<int> styles,
                               std::initializer_list<char> separators)
{
    for (const char separator : separators) {
        for (int order = 1; order <= 3; ++order) {
            const DateConventions conv = conventions(order, separator);
            // `last` bounds the range but need not be hit. A step past December 31, 9999 gives a
            // date in year 10000, which ends the loop before it is formatted.
            for (Date date = first; date <= last; date = addDays(date, step)) {
                for (const int style : styles) {
                    const std::string text = formatDate(style, date, conv);
                    ASSERT_EQ(readDate(text, conv), date)
                        << "order " << order << " style " << style << ": \"" << text << "\"";
                    // Writing the text again in its own style must change nothing. This can't
                    // stand alone: formatDate also returns text unchanged when it can't read it,
                    // so the readDate check before it is what proves that the text was understood.
                    ASSERT_EQ(formatDate(style, text, conv), text);
                }
            }
        }
    }
}

// Every style's output reads back as the same date, in every order.
TEST(ReadDate, EveryStyleReadsBackInEveryOrder)
{
    // These are exactly the hundred years that two-digit years can name, so styles 3 and 5 lose
    // nothing here. A step of 7 days gives 5,218 dates for each pairing of order and separator.
    expectEveryStyleReadsBack(Date{1930, 1, 1}, Date{2029, 12, 31}, 7, {1, 2, 3, 4, 5},
                              {'/', '.', '-', ' '});
}

TEST(ReadDate, FourDigitYearStylesReadBackAcrossTheCalendar)
{
    // Styles 3 and 5 are left out because their two-digit year would bring 1895 back as 1995.
    // Years below 1000 have to be written with four digits, since one with three is refused and
    // one with two would be moved into 1930 to 2029.
    expectEveryStyleReadsBack(Date{1, 1, 1}, Date{9999, 12, 31}, 211, {1, 2, 4}, {'/', '.'});
}

TEST(ReadDate, ReadsBackWithOtherMonthNames)
{
    DateConventions conv = conventions(2, '.');
    conv.monthNames = germanNames;
    conv.monthAbbreviations = germanAbbreviations;
    // Ends when addDays carries the date into 1996. Steps of three days land in each month several
    // times, including Mai, whose full name and abbreviation are the same word.
    for (Date date{1995, 1, 1}; date.year == 1995; date = addDays(date, 3)) {
        for (int style = 1; style <= 5; ++style)
            ASSERT_EQ(readDate(formatDate(style, date, conv), conv), date);
    }
}

// ---------------------------------------------------------------------------------------------
// Conventions

struct ConventionCase
{
    const char *name;
    const char *pattern;
    int order;
    char separator;
};

class Conventions : public ::testing::TestWithParam<ConventionCase>
{
};

// The separator is read from today's date: every part of the month (a one-digit day that a
// pattern may pad with a space, a two-digit day, the month's last) and both sides of a year's end.
constexpr std::array kDetectionDays{Date{2027, 1, 1},  Date{2027, 1, 9},   Date{2027, 1, 10},
                                    Date{2027, 1, 31}, Date{2026, 12, 31}, Date{2027, 2, 3},
                                    Date{2027, 10, 5}};

TEST_P(Conventions, DetectOrderAndSeparator)
{
    const ConventionCase &c = GetParam();
    for (const Date &day : kDetectionDays) {
        SCOPED_TRACE(testing::Message() << day.year << '-' << day.month << '-' << day.day);
        // Pins today for one pass of the loop, because fromShortDate finds the separator in
        // today's date written out with the pattern. Without it the result for a space-padded day
        // could depend on the day the test runs.
        const ScopedClock clock(day);
        const DateConventions conv =
            DateConventions::fromShortDate(c.pattern, englishNames, englishAbbreviations);
        EXPECT_EQ(conv.order, c.order);
        EXPECT_EQ(conv.separator, c.separator);
        EXPECT_EQ(conv.shortDatePattern, c.pattern);
    }
}

// The order is 0 when the parts come in an arrangement that isn't supported, or when one of them
// is absent, yet the separator is still found. With no separator at all the order is 0 too,
// although %Y%m%d lists its parts in a known order. %C%y together count as the year, and a flag as
// in %-d doesn't hide the day.
INSTANTIATE_TEST_SUITE_P(Formats, Conventions,
                         ::testing::Values(ConventionCase{"CLocale", "%m/%d/%y", 1, '/'},
                                           ConventionCase{"UnitedStates", "%m/%d/%Y", 1, '/'},
                                           ConventionCase{"German", "%d.%m.%Y", 2, '.'},
                                           ConventionCase{"Iso", "%Y-%m-%d", 3, '-'},
                                           ConventionCase{"UnitedKingdom", "%d/%m/%Y", 2, '/'},
                                           ConventionCase{"DateShorthand", "%D", 1, '/'},
                                           ConventionCase{"IsoShorthand", "%F", 3, '-'},
                                           ConventionCase{"SpacePaddedDay", "%e/%m/%y", 2, '/'},
                                           ConventionCase{"SpacePaddedDayDots", "%e.%m.%Y", 2, '.'},
                                           ConventionCase{"SpacePaddedMonthDay", "%m/%e/%Y", 1,
                                                          '/'},
                                           ConventionCase{"PaddedDayAndName", "%e %b %Y", 2, ' '},
                                           ConventionCase{"UnpaddedFlags", "%-d.%-m.%Y", 2, '.'},
                                           ConventionCase{"MonthName", "%d %b %Y", 2, ' '},
                                           ConventionCase{"CenturyAndYear", "%C%y/%m/%d", 3, '/'},
                                           ConventionCase{"YearDayMonth", "%Y/%d/%m", 0, '/'},
                                           ConventionCase{"NoYear", "%d/%m", 0, '/'},
                                           ConventionCase{"NoSeparator", "%Y%m%d", 0, '\0'}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Conventions, SeparatorIsFirstCharacterOutsideTheDigits)
{
    EXPECT_EQ(detectDateSeparator("12/31/1995"), '/');
    EXPECT_EQ(detectDateSeparator("31.12.1995"), '.');
    EXPECT_EQ(detectDateSeparator("1995-12-31"), '-');
    EXPECT_EQ(detectDateSeparator("31 Dec 1995"), ' ');
    EXPECT_EQ(detectDateSeparator("19951231"), '\0');
    // The space here pads a one-digit day and isn't the separator, so the search goes on to the
    // slash. A space counts when nothing better follows: the text with Jan and the one made only
    // of spaces both give a space.
    EXPECT_EQ(detectDateSeparator(" 3/01/27"), '/');
    EXPECT_EQ(detectDateSeparator("01/ 3/27"), '/');
    EXPECT_EQ(detectDateSeparator(" 3 Jan 2027"), ' ');
    EXPECT_EQ(detectDateSeparator("   "), ' ');
    EXPECT_EQ(detectDateSeparator(""), '\0');
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit after it,
    // so the 1 and 2 would become part of \xFF. The search has to pass over the \xFF byte and stop
    // at \xFE.
    EXPECT_EQ(detectDateSeparator("1995\xFF"
                                  "12\xFE"),
              '\xFE');
    // Split so that \0 doesn't take in the 1 as an octal escape. The length 4 is given because a
    // view made from the pointer alone would end at the zero character. That character means no
    // separator, so it is passed over and the colon is found.
    EXPECT_EQ(detectDateSeparator(std::string_view("\0"
                                                   "1:2",
                                                   4)),
              ':');
}

TEST(Conventions, ShortDateUsesTheConventionsNames)
{
    DateConventions conv =
        DateConventions::fromShortDate("%d. %B %Y (%b)", germanNames, germanAbbreviations);
    EXPECT_EQ(shortDateText(Date{1995, 3, 4}, conv), "04. M\xE4rz 1995 (M\xE4r)");
    EXPECT_EQ(conv.order, 2);
    // Doesn't need a fixed clock: %d writes two digits on any day, so the dot is the first
    // character after the digits whatever today is.
    EXPECT_EQ(conv.separator, '.');
}

TEST(Conventions, FromSystemGivesUsableConventions)
{
    const DateConventions conv = DateConventions::fromSystem();
    for (const std::string &name : conv.monthNames)
        EXPECT_FALSE(name.empty());
    // The result depends on the machine's locale, so no order or separator can be expected by
    // value. An order of 0 is a legitimate outcome, and formatDate then writes no date that could
    // be read back.
    if (conv.order != 0) {
        // Day, month and two-digit year are three different numbers, 3, 2 and 1, so swapping any
        // two parts gives another date and fails the comparison.
        const Date date{2001, 2, 3};
        for (int style = 1; style <= 5; ++style)
            EXPECT_EQ(readDate(formatDate(style, date, conv), conv), date);
    }
}

TEST(Today, IsAValidDate)
{
    EXPECT_TRUE(isValidDate(today()));
}

TEST(Today, FollowsAFixedClockAndComesBackAfterIt)
{
    const LocalTime before = localNow();
    {
        const ScopedClock outer(LocalTime{Date{1999, 12, 31}, 23, 59});
        EXPECT_EQ(today(), (Date{1999, 12, 31}));
        {
            const ScopedClock inner(Date{2000, 1, 1});
            EXPECT_EQ(today(), (Date{2000, 1, 1}));
        }
        // Leaving the block ends the inner clock, and the outer one has to be in force again with
        // its time of 23:59, not the system clock. The clocks therefore have to end in the reverse
        // order of their start, which the nested scopes ensure.
        EXPECT_EQ(localNow().minute, 59);
    }
    // The system clock again (allowing for midnight passing during the test).
    EXPECT_LE(before.date, today());
}

// ---------------------------------------------------------------------------------------------
// Captions and picture sizes

TEST(Captions, KeepTheirTrailingSpaces)
{
    // The spaces are part of the expected text. They fill Currency and the shorter picture
    // captions to 13 characters, the length of Leading Zeros, while Fixed, Commas and Incremental
    // carry none. A code outside the known ones gives an empty caption.
    EXPECT_EQ(numberFormatCaption(1), "Currency     ");
    EXPECT_EQ(numberFormatCaption(2), "Fixed");
    EXPECT_EQ(numberFormatCaption(3), "Leading Zeros");
    EXPECT_EQ(numberFormatCaption(4), "Commas");
    EXPECT_EQ(numberFormatCaption(5), "Incremental");
    EXPECT_EQ(numberFormatCaption(0), "");
    EXPECT_EQ(pictureFormatCaption(1), "Small Size   ");
    EXPECT_EQ(pictureFormatCaption(2), "Medium-Small ");
    EXPECT_EQ(pictureFormatCaption(3), "Medium       ");
    EXPECT_EQ(pictureFormatCaption(4), "Medium-Large ");
    EXPECT_EQ(pictureFormatCaption(5), "Large        ");
    EXPECT_EQ(pictureFormatCaption(6), "");
}

TEST(PictureHeight, GrowsWithTheCode)
{
    EXPECT_EQ(pictureHeight(1), 0.5);
    EXPECT_EQ(pictureHeight(2), 1.25);
    EXPECT_EQ(pictureHeight(3), 2.0);
    // Codes 4 and 5 are checked only for being larger than the code before them, so their exact
    // heights can change without breaking this test. The heights of codes 1 to 3 are fixed.
    EXPECT_GT(pictureHeight(4), 2.0);
    EXPECT_GT(pictureHeight(5), pictureHeight(4));
    // Codes outside 1 to 5 fall back to 2.0, the height of code 3, rather than to zero.
    EXPECT_EQ(pictureHeight(0), 2.0);
    EXPECT_EQ(pictureHeight(9), 2.0);
}
