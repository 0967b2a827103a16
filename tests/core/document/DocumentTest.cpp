/*
 * Checks that a new document breaks no invariant; empty text means none.
 */
#include "document/Document.h"
#include "document/Charset.h"

#include <gtest/gtest.h>

using namespace dorvane;

TEST(Document, NewDocumentHoldsTheInvariants)
{
    const Document doc = newDocument();
    EXPECT_EQ(invariantViolation(doc), "");
}
