/*
 * Checks that a new Document breaks no invariant, which text a field is spoken by, and the order
 * that tab numbers give the fields. The last two run from tables of cases, where a new case needs
 * only a row with a name of its own.
 */
#include "document/Document.h"
#include "common/Charset.h"

#include <gtest/gtest.h>

using namespace dorvane;

TEST(Document, NewDocumentHoldsTheInvariants)
{
    const Document doc = newDocument();
    EXPECT_EQ(invariantViolation(doc), "");
}

struct SpokenNameCase
{
    const char *name;
    const char *prompt;
    const char *spoken;
};

class SpokenFieldName : public ::testing::TestWithParam<SpokenNameCase>
{
};

TEST_P(SpokenFieldName, ComesFromThePromptOrElseTheFieldName)
{
    Document doc = newDocument();
    // The name differs from every prompt in the table, so the result shows which of the two was
    // used. A prompt of blanks counts as none, and blanks around a prompt are cut.
    field(doc, 1).name = "StockNo";
    doc.prompts[1].text = GetParam().prompt;
    EXPECT_EQ(spokenFieldName(doc, 1), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, SpokenFieldName,
    ::testing::Values(SpokenNameCase{"prompt", "Stock No.", "Stock No."},
                      SpokenNameCase{"paddedprompt", "  Stock No.  ", "Stock No."},
                      SpokenNameCase{"blankprompt", "   ", "StockNo"},
                      SpokenNameCase{"emptyprompt", "", "StockNo"}),
    [](const ::testing::TestParamInfo<SpokenNameCase> &info) { return info.param.name; });

struct TabOrderCase
{
    const char *name;
    std::vector<int> tabOrders; ///< of fields 1, 2, ...
    std::vector<int> fields;    ///< the fields in tab order
};

class FieldsInTabOrder : public ::testing::TestWithParam<TabOrderCase>
{
};

TEST_P(FieldsInTabOrder, FollowTheNumbersAndKeepFieldOrderOnTies)
{
    Document doc;
    doc.fields.resize(GetParam().tabOrders.size());
    // Index k holds field k + 1, as the expected lists count from 1. In "sharednumbers" fields 2
    // and 4 hold 1 and fields 1 and 3 hold 2, giving 2, 4, 1, 3.
    for (std::size_t k = 0; k < doc.fields.size(); ++k)
        doc.fields[k].tabOrder = GetParam().tabOrders[k];
    EXPECT_EQ(fieldsInTabOrder(doc), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FieldsInTabOrder,
    ::testing::Values(TabOrderCase{"nofields", {}, {}},
                      TabOrderCase{"fieldorder", {1, 2, 3}, {1, 2, 3}},
                      TabOrderCase{"reversed", {3, 2, 1}, {3, 2, 1}},
                      TabOrderCase{"moved", {2, 3, 1, 4}, {3, 1, 2, 4}},
                      TabOrderCase{"sharednumbers", {2, 1, 2, 1}, {2, 4, 1, 3}}),
    [](const ::testing::TestParamInfo<TabOrderCase> &info) { return info.param.name; });
