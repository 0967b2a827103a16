#include "formats/Formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

std::uint64_t powerOfTen(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// The shortcut for formula results must write exactly what the general formatter writes for the
// same value, in every style and digit count, halves and large values included.
TEST(DecimalNumber, WritesWhatTheGeneralFormatterWrites)
{
    struct Value
    {
        std::uint64_t significand;
        int decimals;
    };
    const Value values[] = {{0, 0},
                            {5, 1},
                            {125, 3},
                            {2675, 3},
                            {1234565, 3},
                            {999995, 4},
                            {123456789, 2},
                            {7, 0},
                            {12345, 0},
                            {1, 15},
                            {999999999999999, 0},
                            {5, 3},
                            {105, 2},
                            {314159265358979, 14}};
    for (const Value &v : values) {
        const double magnitude =
            static_cast<double>(v.significand) / static_cast<double>(powerOfTen(v.decimals));
        for (const bool negative : {false, true}) {
            const double value = negative ? -magnitude : magnitude;
            for (int format = 1; format <= 5; ++format) {
                for (const int digits : {0, 1, 2, 3, 5, 10}) {
                    EXPECT_EQ(
                        formatDecimalNumber(format, digits, negative, v.significand, v.decimals),
                        formatNumberValue(format, digits, value))
                        << "value " << value << " format " << format << " digits " << digits;
                }
            }
        }
    }
}

namespace {

// Significands shaped like formula results: every length up to fifteen digits, runs of nines
// that carry when rounded (999.995), halves, zero, and digits that end in 4, 5 or 6 just past
// the decimals shown. Trailing zeros are dropped with their decimals, as results come.
class DecimalGenerator
{
public:
    struct Decimal
    {
        std::uint64_t significand;
        int decimals;
    };

    Decimal next()
    {
        const int length = pick(15) + 1;
        std::uint64_t significand = 0;
        const int shape = pick(6);
        for (int i = 0; i < length; ++i) {
            int digit = pick(10);
            if (shape == 0)
                digit = 9;
            else if (shape == 1 && i + 1 == length)
                digit = 5;
            else if (shape == 2 && i > 0)
                digit = i + 1 == length ? pick(3) + 4 : 9;
            significand = significand * 10 + static_cast<std::uint64_t>(digit);
        }
        if (pick(40) == 0)
            significand = 0;
        int decimals = pick(16);
        while (decimals > 0 && significand % 10 == 0) {
            significand /= 10;
            --decimals;
        }
        return {significand, significand == 0 ? 0 : decimals};
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::mt19937_64 m_random{19950630};
};

// The general form of a decimal: the fewest significant digits, correctly rounded, that read
// back as the same single-precision value, written out without an exponent.
std::string generalSpelledOut(bool negative, std::uint64_t significand, int decimals)
{
    const auto single = static_cast<float>(static_cast<double>(significand) /
                                           static_cast<double>(powerOfTen(decimals)));
    if (single == 0.0f)
        return "0";
    char buffer[64];
    for (int precision = 0;; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(single));
        if (std::strtof(buffer, nullptr) == single)
            break;
    }
    const std::string scientific = buffer;
    const std::size_t e = scientific.find('e');
    std::string mantissa;
    for (const char c : scientific.substr(0, e)) {
        if (c != '.')
            mantissa += c;
    }
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string text = std::string(negative ? "-" : "");
    if (exponent < 0)
        return text + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() <= whole)
        return text + mantissa + std::string(whole - mantissa.size(), '0');
    return text + mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

// The text a format code shows for a decimal, worked out on its digits as text: rounded half
// away from zero to the decimals shown, then signed, grouped and padded; for the codes that show
// the general form, that form.
std::string spelledOut(int format, int digits, bool negative, std::uint64_t significand,
                       int decimals)
{
    const int zeros = std::clamp(digits, 0, 10);
    if ((format == 3 || format == 5) && zeros == 0)
        return generalSpelledOut(negative, significand, decimals);
    const auto shown = static_cast<std::size_t>(format == 1                  ? 2
                                                : format == 3 || format == 5 ? 0
                                                                             : zeros);
    const auto places = static_cast<std::size_t>(decimals);
    std::string text = std::to_string(significand);
    if (text.size() <= places)
        text.insert(0, places + 1 - text.size(), '0');
    std::string fraction = text.substr(text.size() - places);
    const bool up = fraction.size() > shown && fraction[shown] >= '5';
    fraction.resize(shown, '0');
    std::string all = text.substr(0, text.size() - places) + fraction;
    if (up) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
    }
    std::string integer = all.substr(0, all.size() - shown);
    fraction = all.substr(all.size() - shown);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (format == 3 || format == 5)
        integer.insert(
            0, static_cast<std::size_t>(std::max(0, zeros - static_cast<int>(integer.size()))),
            '0');
    else if (integer.empty() && shown == 0)
        integer = "0";
    if (format == 1 || format == 4) {
        for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(static_cast<std::size_t>(i), ",");
    }
    std::string result =
        std::string(negative && !zero ? "-" : "") + (format == 1 ? "$" : "") + integer;
    if (shown > 0 || format == 1)
        result += "." + fraction;
    return result;
}

} // namespace

// Over many generated results: the prepared formatter, written again and again into the same
// text, and the one-off function both write exactly what the general formatter writes for the
// double the decimal reads as, and that is the decimal rounded and laid out digit by digit.
TEST(DecimalNumber, GeneratedResultsWriteWhatTheGeneralFormatterWrites)
{
    DecimalGenerator generator;
    std::vector<DecimalGenerator::Decimal> decimals;
    for (int i = 0; i < 4000; ++i)
        decimals.push_back(generator.next());
    for (int format = 1; format <= 5; ++format) {
        for (int digits = -1; digits <= 11; ++digits) {
            const NumberFormatter formatter(format, digits);
            // Starts long, so that a shorter result must not keep the old tail.
            std::string text = "left over from the previous record, longer than any number";
            for (const DecimalGenerator::Decimal &d : decimals) {
                const double magnitude = static_cast<double>(d.significand) /
                                         static_cast<double>(powerOfTen(d.decimals));
                for (const bool negative : {false, true}) {
                    const std::string expected =
                        formatNumberValue(format, digits, negative ? -magnitude : magnitude);
                    const std::string spelled =
                        spelledOut(format, digits, negative, d.significand, d.decimals);
                    ASSERT_EQ(expected, spelled)
                        << "general formatter, " << d.significand << "e-" << d.decimals
                        << " format " << format << " digits " << digits;
                    formatter.writeDecimal(text, negative, d.significand, d.decimals);
                    ASSERT_EQ(text, expected)
                        << d.significand << "e-" << d.decimals << (negative ? " negative" : "")
                        << " format " << format << " digits " << digits;
                    ASSERT_EQ(
                        formatDecimalNumber(format, digits, negative, d.significand, d.decimals),
                        expected);
                }
            }
        }
    }
}
