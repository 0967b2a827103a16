/*
 * Checks that a message carries its finished English text together with a key, the same sentence
 * with %1, %2 in place of names and numbers, and the arguments for them. withArguments puts
 * arguments into a key; the message functions are then checked for text, key, arguments and title.
 */
#include "common/Message.h"
#include "document/DocumentFlows.h"
#include "query/SearchReplace.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

struct ArgumentsCase
{
    const char *name;
    const char *key;
    // The first entry replaces %1, the second %2; there may be fewer entries than markers.
    std::vector<std::string> args;
    const char *text;
};

class MessageArguments : public ::testing::TestWithParam<ArgumentsCase>
{
};

TEST_P(MessageArguments, PutInOnceInOnePass)
{
    const ArgumentsCase &c = GetParam();
    EXPECT_EQ(withArguments(c.key, c.args), c.text);
}

// Inserted text is not searched again. Replacing one marker after the other would turn "%1 and %2"
// with these arguments into "100%1 and %1". A marker without an argument and a percent sign
// without a number stay visible.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageArguments,
    ::testing::Values(
        ArgumentsCase{"InOrder",
                      "The printer \"%1\" did not take the job: %2.",
                      {"Lab", "off"},
                      "The printer \"Lab\" did not take the job: off."},
        // A user's name holding "%2" or "%1" stays as it is.
        ArgumentsCase{"ArgumentHoldsMarkers", "%1 and %2", {"100%2", "%1"}, "100%2 and %1"},
        ArgumentsCase{"MissingArgumentStays", "Condition %3 of %1", {"7"}, "Condition %3 of 7"},
        ArgumentsCase{"PercentAtTheEnd", "Zoom 50 %", {}, "Zoom 50 %"},
        ArgumentsCase{"RepeatedMarker", "%1/%1", {"A"}, "A/A"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageKey, KeyedMessagesKeepTheirEnglishTextAndCarryKeyAndArguments)
{
    // The path is put in capitals before it becomes an argument, and ".DNF" belongs to the key, so
    // the argument has no extension.
    const Message saved = queryRecordsSavedMessage("/home/anna/cards");
    EXPECT_EQ(saved.text, "Query Records Saved Under Filename: /HOME/ANNA/CARDS.DNF");
    EXPECT_EQ(saved.key, "Query Records Saved Under Filename: %1.DNF");
    EXPECT_EQ(saved.args, std::vector<std::string>{"/HOME/ANNA/CARDS"});

    const Message found = searchCompleteMessage(12);
    EXPECT_EQ(found.text, "Search Complete: 12 Occurances Found.");
    EXPECT_EQ(found.key, "Search Complete:%1 Occurances Found.");

    // A message without names or numbers is its own key.
    EXPECT_TRUE(notice("Formula Too Long!").key.empty());
}

TEST(MessageKey, NoticesOfAnotherTitleAreNoticesAllTheSame)
{
    const Message plain = notice("Operation complete.");
    const Message titled = notice("Operation complete.", "Import ASCII File");
    EXPECT_EQ(plain.title, "Dorvane");
    EXPECT_EQ(titled.title, "Import ASCII File");
    EXPECT_EQ(titled.icon, plain.icon);
    EXPECT_EQ(titled.buttons, plain.buttons);
    EXPECT_EQ(titled.defaultButton, plain.defaultButton);

    // Setting the title on the untitled notice and comparing whole messages shows that the title
    // is the one difference.
    const Message keyedTitled =
        keyedNotice("File not found. %1", {"/HOME/ANNA/A.TXT"}, "Import ASCII File");
    Message expected = keyedNotice("File not found. %1", {"/HOME/ANNA/A.TXT"});
    EXPECT_EQ(expected.title, "Dorvane");
    expected.title = "Import ASCII File";
    EXPECT_EQ(keyedTitled, expected);
}

} // namespace
} // namespace dorvane
