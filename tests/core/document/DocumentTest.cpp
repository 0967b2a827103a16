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
