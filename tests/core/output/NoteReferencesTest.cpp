/*
 * Fills <<field>> references in a note with the values of a record, here the single record set up
 * in the fixture. A known name with a value is replaced by its trimmed value; an empty value or an
 * unknown name removes the reference, along with a space after it or a line that held nothing
 * else.
 */
#include "output/NoteReferences.h"
#include "../exchange/ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace dorvane;

namespace {

struct ReferenceCase
{
    const char *name;
    std::string text;
    std::string expected;
};

class FillFieldReferences : public ::testing::TestWithParam<ReferenceCase>
{
protected:
    // Empty is an empty value; Code holds text that looks like a reference.
    const Document doc = dorvane::testing::documentWith({"Name", "City", "Empty", "Code"},
                                                        {{"Ann", "  Rome  ", "", "<<City>>"}});
};

TEST_P(FillFieldReferences, ReplacesAndRemovesReferences)
{
    EXPECT_EQ(fillFieldReferences(doc, 1, GetParam().text), GetParam().expected);
}

// "<<Name>> <<Empty>> <<x" gives "Ann <<x": the empty reference takes the space after it along,
// and the opening without a close stays as text. A line break goes only if the reference began its
// line, so "x <<Empty>>" keeps its break. Inserted values aren't searched again, which is why Code
// yields a literal "<<City>>".
INSTANTIATE_TEST_SUITE_P(
    Notes, FillFieldReferences,
    ::testing::Values(
        ReferenceCase{"Replaced", "Dear <<Name>>,", "Dear Ann,"},
        ReferenceCase{"ValueTrimmed", "<<City>>!", "Rome!"},
        ReferenceCase{"EmptyValueOnlyReferenceRemoved", "Dear <<Empty>>,", "Dear ,"},
        ReferenceCase{"FollowingSpaceRemoved", "Dear <<Empty>> Sir", "Dear Sir"},
        ReferenceCase{"LineOfOnlyTheReferenceDropped", "A\r\n<<Empty>>\r\nC", "A\r\nC"},
        ReferenceCase{"ReferenceAtTextStartDropsItsLine", "<<Empty>>\r\nC", "C"},
        ReferenceCase{"ConsecutiveEmptyLinesDropped", "<<Empty>>\r\n<<Empty>>\r\nC", "C"},
        ReferenceCase{"LineFeedOnlyLineDropped", "A\n<<Empty>>\nC", "A\nC"},
        ReferenceCase{"LineBreakKeptAfterText", "x <<Empty>>\r\nC", "x \r\nC"},
        ReferenceCase{"UnknownNameRemoved", "<<Nope>> A", "A"},
        ReferenceCase{"InnerTextMustEqualTheName", "<< Name>>x", "x"},
        ReferenceCase{"EmptyReferenceRemoved", "a<<>>b", "ab"},
        ReferenceCase{"UnclosedStaysUnchanged", "a <<Name and <<Empty", "a <<Name and <<Empty"},
        ReferenceCase{"UnclosedEndsTheRemoval", "<<Name>> <<Empty>> <<x", "Ann <<x"},
        ReferenceCase{"LastOpeningBeforeTheClosingCounts", "<<a <<Name>>", "<<a Ann"},
        ReferenceCase{"ValueIsNotReadAsReference", "<<Code>>", "<<City>>"},
        ReferenceCase{"NoReferences", "plain\r\ntext", "plain\r\ntext"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
