/*
 * Runs the printing code against a surface that records drawing calls instead of printing, then
 * compares texts, positions, colours and page numbers with values worked out by hand. The tests
 * follow a print from the settings dialog through printRecords, which steps through records and
 * copies, to drawRecordPage, which draws a single record, and close with the printout of the query
 * history. Expected positions are simple sums in inches, because the surface gives characters a
 * fixed width. Line heights come from the font set last, so a font has to be set before text is
 * measured or drawn.
 */
#include "output/RecordPrinting.h"
#include "../exchange/ExchangeTestSupport.h"
#include "MessageAssert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// Records what printing draws. Every character is 0.1 inch wide; a line is as high as the
// font's point size in inches / 72.
class RecordingSurface : public PrintSurface
{
public:
    struct Text
    {
        int page;
        double x;
        double y;
        std::string text;
        Colour colour;
        float size;
    };
    struct Fill
    {
        InchRect rect;
        Colour colour;
    };

    // Left, top, width and height in inches. The tests replace it to get a landscape page, a
    // narrow one, a short one or one that does not start at the paper's corner.
    InchRect area{0, 0, 8.0, 10.5};
    // The answer to requestCopies. When it is false, printing has to repeat the page itself.
    bool makesCopies = false;
    int requestedCopies = 0;
    bool opens = true; ///< false: the printer cannot be used
    bool begun = false;
    bool ended = false;
    // Starts at 1 because newPage is called between pages and not before the first: three pages
    // take two calls and leave 3 here.
    int page = 1;
    std::vector<Text> texts;
    std::vector<Fill> fills;
    std::vector<InchRect> outlines;
    std::vector<int> outlineWidths;
    std::vector<std::string> pictures;

    InchRect printableArea() const override { return area; }
    bool requestCopies(int copies) override
    {
        requestedCopies = copies;
        return makesCopies;
    }
    // Assigns and returns in one step, so begun stays false both when no job was started and when
    // the printer refused it.
    bool beginJob() override { return begun = opens; }
    void endJob() override { ended = true; }
    void newPage() override { ++page; }
    void setFont(const FontSpec &font, Colour colour) override
    {
        m_font = font;
        m_colour = colour;
    }
    // The font has no influence here: ten characters are 1.0 inch wide at 12 points and at 18.
    double textWidth(std::string_view text) override { return 0.1 * double(text.size()); }
    // 18 points give 0.25 inch and 12 points give 1/6 inch, the two line heights the history tests
    // count with.
    double textHeight(std::string_view) override { return m_font.size / 72.0; }
    void drawText(double x, double y, std::string_view text) override
    {
        texts.push_back({page, x, y, std::string(text), m_colour, m_font.size});
    }
    void fillRect(const InchRect &rect, Colour colour) override { fills.push_back({rect, colour}); }
    void drawOutline(const InchRect &rect, Colour, int lineWidth) override
    {
        outlines.push_back(rect);
        outlineWidths.push_back(lineWidth);
    }
    void drawPicture(const std::string &file, const InchRect &) override
    {
        pictures.push_back(file);
    }
    void drawFieldPicture(const std::string &file, double, double, int) override
    {
        // The prefix keeps field pictures apart from those of drawPicture, since both go into the
        // same list in drawing order.
        pictures.push_back("at " + file);
    }

    // The whole text has to match, so "line1" does not find "line16". The result is a copy of the
    // first match on whichever page it was drawn, or nullopt if it was not drawn.
    std::optional<Text> find(std::string_view text) const
    {
        for (const Text &t : texts) {
            if (t.text == text)
                return t;
        }
        return std::nullopt;
    }
    std::vector<std::string> textsOfPage(int p) const
    {
        std::vector<std::string> out;
        for (const Text &t : texts) {
            if (t.page == p)
                out.push_back(t.text);
        }
        return out;
    }

private:
    FontSpec m_font;
    Colour m_colour = kBlack;
};

// Two fields Name and City laid out one under the other; three records.
Document printedDocument()
{
    Document doc = dorvane::testing::documentWith(
        {"Name", "City"}, {{"Ann", "Rome"}, {"Bob", "Oslo"}, {"Cy", "Lima"}});
    // Prompts and field boxes are addressed by field number, which counts from 1. Prompt and value
    // of a field share a top but differ in left and in text colour, so a test can tell which of
    // them was drawn where.
    for (int i = 1; i <= 2; ++i) {
        doc.prompts[std::size_t(i)].text = "Prompt" + std::to_string(i);
        doc.prompts[std::size_t(i)].top = float(i);
        doc.prompts[std::size_t(i)].left = 0.5f;
        doc.prompts[std::size_t(i)].textColour = 0x0000FF;
        doc.fieldBoxes[std::size_t(i)].top = float(i);
        doc.fieldBoxes[std::size_t(i)].left = 2.0f;
        doc.fieldBoxes[std::size_t(i)].backColour = 0x00FFFF;
        doc.fieldBoxes[std::size_t(i)].textColour = 0x00FF00;
    }
    // A run through the three records ends on record 3, so a print that does not go back to the
    // current record is noticed.
    doc.currentRecord = 2;
    return doc;
}

const DateConventions Conventions{};

struct MarginCase
{
    const char *name;
    std::string typed;
    // nullopt means the input is refused, while an empty string is an accepted margin. The two
    // must stay distinct.
    std::optional<std::string> normalised;
};

class MarginText : public ::testing::TestWithParam<MarginCase>
{
};

TEST_P(MarginText, IsNormalisedOrRefused)
{
    EXPECT_EQ(normaliseMargin(GetParam().typed), GetParam().normalised);
    // Refused input falls back to the text from before the edit, here " .5" with its leading
    // space. Accepted empty text does replace it.
    EXPECT_EQ(marginAfterEditing(" .5", GetParam().typed), GetParam().normalised.value_or(" .5"));
}

// Surplus digits are cut, not rounded: "1.23456" becomes "1.234". Without a point the last two
// digits stay, so "150" becomes "50"; with a point up to three digits before it stay, so "12345.5"
// becomes "345.5". The lower limit lies above 0.005, which is refused, and no higher than .01,
// which is accepted.
INSTANTIATE_TEST_SUITE_P(
    Margins, MarginText,
    ::testing::Values(MarginCase{"Plain", "1.5", "1.5"},
                      MarginCase{"SpacesTrimmed", "  .75 ", ".75"},
                      MarginCase{"EmptyStaysEmpty", "   ", ""},
                      MarginCase{"ThreeDecimalsKept", "1.23456", "1.234"},
                      MarginCase{"LastTwoDigitsWithoutPoint", "150", "50"},
                      MarginCase{"ThreeDigitsBeforeThePoint", "12345.5", "345.5"},
                      MarginCase{"FourDigitsBeforeThePoint", "1234.5", "234.5"},
                      MarginCase{"SmallestValue", ".01", ".01"},
                      MarginCase{"ZeroRefused", "0", std::nullopt},
                      MarginCase{"TooSmallRefused", "0.005", std::nullopt},
                      MarginCase{"NegativeRefused", "-2", std::nullopt},
                      MarginCase{"TextRefused", "abc", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintConfiguration, OpeningStartsOverButKeepsTheMargins)
{
    PrintSettings settings;
    // Copies, range and colour get values other than those the dialog should open with, so a value
    // carried over by mistake is noticed: 4 copies have to come up as " 1".
    settings.copies = 4;
    settings.range = PrintRange::AllRecords;
    settings.colour = true;
    settings.topMargin = 1.25f;
    PrintConfigDialog dialog = openPrintConfig(settings, false);
    EXPECT_EQ(dialog.copiesText, " 1");
    EXPECT_EQ(dialog.topMarginText, " 1.25");
    EXPECT_EQ(dialog.leftMarginText, " 0");
    EXPECT_EQ(dialog.range, PrintRange::CurrentRecord);
    EXPECT_FALSE(dialog.colour);
    EXPECT_FALSE(dialog.queriedEnabled);
    EXPECT_TRUE(copiesAcceptTyping(dialog));

    // Queried records cannot be chosen without an applied query.
    choosePrintRange(dialog, PrintRange::QueriedRecords);
    EXPECT_EQ(dialog.range, PrintRange::CurrentRecord);
    // The second argument tells whether a query is applied, and it alone decides whether queried
    // records can be chosen.
    EXPECT_TRUE(openPrintConfig(settings, true).queriedEnabled);
}

TEST(PrintConfiguration, AllRecordsResetTheCopiesAndBlockTyping)
{
    PrintSettings settings;
    PrintConfigDialog dialog = openPrintConfig(settings, true);
    dialog.copiesText = "5";
    // Choosing the range also changes the copies: the "5" typed before is replaced by " 1".
    choosePrintRange(dialog, PrintRange::AllRecords);
    EXPECT_EQ(dialog.copiesText, " 1");
    EXPECT_FALSE(copiesAcceptTyping(dialog));
    choosePrintRange(dialog, PrintRange::QueriedRecords);
    EXPECT_EQ(dialog.range, PrintRange::QueriedRecords);
    EXPECT_FALSE(copiesAcceptTyping(dialog));
    choosePrintRange(dialog, PrintRange::CurrentRecord);
    // Whether typing is accepted follows the range chosen at the moment, so going back to the
    // current record allows it again.
    EXPECT_TRUE(copiesAcceptTyping(dialog));
}

struct CopiesCase
{
    const char *name;
    std::string typed;
    int copies;
};

class CopiesText : public ::testing::TestWithParam<CopiesCase>
{
};

TEST_P(CopiesText, IsReadAsAWholeNumberOfAtLeastOne)
{
    PrintSettings settings;
    // Set beforehand to show that accepting the dialog clears an earlier cancel.
    settings.cancelled = true;
    PrintConfigDialog dialog = openPrintConfig(settings, false);
    dialog.copiesText = GetParam().typed;
    // An empty margin is allowed and is stored as 0.
    dialog.topMarginText = "";
    dialog.leftMarginText = ".5";
    dialog.colour = true;
    acceptPrintConfig(settings, dialog);
    EXPECT_EQ(settings.copies, GetParam().copies);
    EXPECT_FALSE(settings.cancelled);
    EXPECT_FLOAT_EQ(settings.topMargin, 0.0f);
    EXPECT_FLOAT_EQ(settings.leftMargin, 0.5f);
    EXPECT_TRUE(settings.colour);
}

// Fractions are rounded to the nearest whole number, and the result is held at 1 or more: ".3"
// would round to 0 and gives 1, as "-4" does. Text that is no number also gives 1.
INSTANTIATE_TEST_SUITE_P(
    Copies, CopiesText,
    ::testing::Values(CopiesCase{"Whole", "3", 3}, CopiesCase{"RoundedUp", "2.6", 3},
                      CopiesCase{"RoundedDown", "2.4", 2},
                      // Used to give no copies and print nothing.
                      CopiesCase{"BelowOneHalf", ".3", 1}, CopiesCase{"Zero", "0", 1},
                      CopiesCase{"Negative", "-4", 1}, CopiesCase{"Text", "many", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintConfiguration, CancelMarksThePrintCancelled)
{
    PrintSettings settings;
    cancelPrintConfig(settings);
    EXPECT_TRUE(settings.cancelled);
}

// A printer that could not be opened printed nothing, and it looked as if it had printed.
TEST(PrintRecords, APrinterThatCannotBeUsedIsReported)
{
    Document doc = printedDocument();
    RecordingSurface surface;
    surface.opens = false;
    // The hooks are left empty, so printing must get by without a callback to report to or to ask
    // about cancelling.
    const PrintOutcome outcome = printRecords(doc, PrintSettings{}, surface, {}, Conventions);
    EXPECT_TRUE(dorvane::testing::isMessage(
        outcome.message,
        "Printing could not begin: the printer cannot be used. Nothing was printed."));
    EXPECT_EQ(outcome.pagesPrinted, 0);
    EXPECT_TRUE(surface.texts.empty());
}

TEST(PrintRecords, LandscapePageIsRefusedAndNothingPrinted)
{
    Document doc = printedDocument();
    RecordingSurface surface;
    // 11 inches wide and 8.5 high. The page shape has to be checked before beginJob, which is why
    // begun is expected to be false: a refused page leaves no job behind at the printer.
    surface.area = {0, 0, 11.0, 8.5};
    const PrintOutcome outcome = printRecords(doc, PrintSettings{}, surface, {}, Conventions);
    EXPECT_TRUE(dorvane::testing::isMessage(
        outcome.message, "Sorry... Your printer page size does not match your label page size!  "
                         "Print Manager should to be set to 'Portrait'."));
    EXPECT_FALSE(surface.begun);
    EXPECT_TRUE(surface.texts.empty());
}

struct PagesCase
{
    const char *name;
    PrintRange range;
    int copies;
    bool printerMakesCopies;
    std::vector<std::string> names; ///< the Name printed on each page
};

class PrintedPages : public ::testing::TestWithParam<PagesCase>
{
};

TEST_P(PrintedPages, HoldOneRecordEach)
{
    Document doc = printedDocument();
    doc.query.applied = true;
    // Matches are read from index 1, so the 0 in front is a filler and the order is record 3, then
    // record 1. Record 2, the current one, is not a match, so printing must restore it separately
    // from the query position.
    doc.query.matches = {0, 3, 1};
    doc.query.position = 1;
    doc.currentRecord = 2;
    PrintSettings settings;
    settings.range = GetParam().range;
    settings.copies = GetParam().copies;
    RecordingSurface surface;
    surface.makesCopies = GetParam().printerMakesCopies;
    std::vector<int> shown;
    std::vector<std::string> progress;
    PrintHooks hooks;
    // Reads the document at the moment of the call, so the list shows which record was current
    // each time printing reported one.
    hooks.recordShown = [&] { shown.push_back(doc.currentRecord); };
    hooks.progress = [&](const std::string &text) { progress.push_back(text); };
    const PrintOutcome outcome = printRecords(doc, settings, surface, hooks, Conventions);

    EXPECT_EQ(surface.requestedCopies, GetParam().copies);
    // Counts the pages drawn, not the sheets that come out: with three copies made by the printer
    // it is 1.
    EXPECT_EQ(outcome.pagesPrinted, int(GetParam().names.size()));
    EXPECT_EQ(surface.page, int(GetParam().names.size()));
    for (std::size_t p = 0; p < GetParam().names.size(); ++p) {
        // The surface numbers pages from 1, while the expected names are indexed from 0.
        const auto texts = surface.textsOfPage(int(p) + 1);
        EXPECT_NE(std::find(texts.begin(), texts.end(), GetParam().names[p]), texts.end())
            << "page " << p + 1;
    }
    EXPECT_TRUE(surface.ended);
    EXPECT_FALSE(outcome.cancelled);
    // The record that was current is current and shown again.
    EXPECT_EQ(doc.currentRecord, 2);
    EXPECT_EQ(doc.query.position, 1);
    // Printing the current record does not move through the document, so the hook stays silent.
    // The other ranges do, and their last report has to be the return to record 2.
    if (settings.range != PrintRange::CurrentRecord) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 2);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    // Stops the test here if there was no progress text, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), settings.range == PrintRange::QueriedRecords ? "Printing Record 3"
                                : settings.range == PrintRange::AllRecords   ? "Printing Record 1"
                                                                             : "Printing Record 2");
}

// The first two rows ask for three copies. If the printer makes none, the page is drawn three
// times; if it does, once is enough, and drawing more would multiply the copies.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PrintedPages,
    ::testing::Values(
        PagesCase{"CopiesAsPagesWithoutPrinterCopies",
                  PrintRange::CurrentRecord,
                  3,
                  false,
                  {"Bob", "Bob", "Bob"}},
        PagesCase{"OnePageWithPrinterCopies", PrintRange::CurrentRecord, 3, true, {"Bob"}},
        PagesCase{"AllRecords", PrintRange::AllRecords, 1, false, {"Ann", "Bob", "Cy"}},
        PagesCase{
            "QueriedRecordsInMatchOrder", PrintRange::QueriedRecords, 1, false, {"Cy", "Ann"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintRecords, CancelEndsTheJobAfterTheCurrentGroup)
{
    Document doc = printedDocument();
    // Gives the group before the pictures something to draw. With the white corner mark, the box
    // makes up the two outlines expected below.
    doc.boxCount = 1;
    PrintSettings settings;
    settings.range = PrintRange::AllRecords;
    RecordingSurface surface;
    PrintHooks hooks;
    int checks = 0;
    // Cancel is pressed while the pictures are drawn: the page ends after them.
    hooks.cancelRequested = [&] { return ++checks >= 2; };
    const PrintOutcome outcome = printRecords(doc, settings, surface, hooks, Conventions);
    EXPECT_TRUE(outcome.cancelled);
    // The page that was broken off still counts as printed.
    EXPECT_EQ(outcome.pagesPrinted, 1);
    // Cancel is not asked about again once the answer was yes, so records 2 and 3 are not started.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(surface.page, 1);
    EXPECT_TRUE(surface.texts.empty());
    EXPECT_EQ(surface.outlines.size(), 2u);
    EXPECT_TRUE(surface.ended);
    EXPECT_EQ(doc.currentRecord, 2);
}

TEST(DrawRecordPage, ChecksForCancelAfterEveryGroup)
{
    const Document doc = printedDocument();
    RecordingSurface surface;
    int checks = 0;
    EXPECT_TRUE(drawRecordPage(doc, 1, {}, PrintSettings{}, surface, [&] {
        ++checks;
        return false;
    }));
    // One check for each group drawn, so a group added to the page or taken from it changes this
    // number.
    EXPECT_EQ(checks, 10);
}

class PageColours : public ::testing::TestWithParam<bool>
{
};

TEST_P(PageColours, FillAndColourOnlyInColourPrinting)
{
    const bool colour = GetParam();
    Document doc = printedDocument();
    doc.boxCount = 2;
    // The numbers are top, left, width and height in inches, then one that sets the outline width,
    // then the colour. That fifth number is 1 here and gives width 3; the 0 of the next box gives
    // width 1.
    doc.boxes[1] = Box{0.5f, 0.5f, 3.0f, 2.0f, 1, 0x808080};
    doc.boxes[2] = Box{3.0f, 0.5f, 3.0f, 0.01f, 0, kWhite};
    PrintSettings settings;
    settings.colour = colour;
    settings.topMargin = 0.25f;
    settings.leftMargin = 0.5f;
    RecordingSurface surface;
    drawRecordPage(doc, 1, {}, settings, surface, {});

    // The white mark at the corner, then the boxes from the highest number down.
    ASSERT_EQ(surface.outlines.size(), 3u);
    // Box 2 comes first: left 0.5 + margin 0.5 = 1.0 and top 3.0 + margin 0.25 = 3.25. The height
    // is written as double(0.01f) because the float is widened to double, and a plain 0.01 would
    // not compare equal.
    EXPECT_EQ(surface.outlines[1], (InchRect{1.0, 3.25, 3.0, double(0.01f)}));
    EXPECT_EQ(surface.outlineWidths[1], 1);
    EXPECT_EQ(surface.outlineWidths[2], 3);
    const auto prompt = surface.find("Prompt1");
    ASSERT_TRUE(prompt);
    EXPECT_DOUBLE_EQ(prompt->x, 1.0);
    EXPECT_DOUBLE_EQ(prompt->y, 1.25);
    EXPECT_EQ(prompt->colour, colour ? 0x0000FF : kBlack);
    // The record is the one passed as an argument, 1, and not doc.currentRecord, which is 2 and
    // would print "Bob".
    const auto name = surface.find("Ann");
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->x, 2.5);
    EXPECT_EQ(name->colour, colour ? 0x00FF00 : kBlack);
    if (colour) {
        // The filled box, then the backs of the two field boxes.
        ASSERT_EQ(surface.fills.size(), 3u);
        // This is box 1. The white box 2 adds no fill, otherwise there would be four.
        EXPECT_EQ(surface.fills[0].colour, 0x808080);
        EXPECT_EQ(surface.fills[1].colour, 0x00FFFF);
    } else {
        EXPECT_TRUE(surface.fills.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Printing, PageColours, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Colour" : "BlackAndWhite"; });

TEST(DrawRecordPage, NumbersAndNumericFormulasAreRightAligned)
{
    // The amount is stored with a leading space but has to be drawn as "12.5", so the space does
    // not count in its width.
    Document doc = dorvane::testing::documentWith({"Amount", "Total", "Word"}, {{" 12.5", "", ""}});
    field(doc, 1).type = FieldType::Numeric;
    field(doc, 2).type = FieldType::Formula;
    field(doc, 3).type = FieldType::Formula;
    for (int i = 1; i <= 3; ++i) {
        // Left 1.0 and width 2.0 put the right edge of the boxes at 3.0.
        doc.fieldBoxes[std::size_t(i)].left = 1.0f;
        doc.fieldBoxes[std::size_t(i)].width = 2.0f;
    }
    // Holds the field number, the text to print and whether it is a number. The record's own
    // values for these two fields are empty, so the printed text can only come from here.
    const std::vector<FormulaDisplay> formulas = {{2, "$1,250.00", true}, {3, "Big", false}};
    RecordingSurface surface;
    drawRecordPage(doc, 1, formulas, PrintSettings{}, surface, {});
    ASSERT_TRUE(surface.find("12.5"));
    // Four characters are 0.4 inch wide, so the text starts at 2.6 to end at the edge. The nine
    // characters of "$1,250.00" start at 2.1 in the same way, while "Big" is no number and stays
    // at the left.
    EXPECT_DOUBLE_EQ(surface.find("12.5")->x, 3.0 - 0.4);
    ASSERT_TRUE(surface.find("$1,250.00"));
    EXPECT_DOUBLE_EQ(surface.find("$1,250.00")->x, 3.0 - 0.9);
    ASSERT_TRUE(surface.find("Big"));
    EXPECT_DOUBLE_EQ(surface.find("Big")->x, 1.0);
}

TEST(DrawRecordPage, ListsPicturesAndLabelsAsTheRecordShowsThem)
{
    // The photo's value names two files with a slash between them, and the part before the slash
    // is the picture to draw.
    Document doc =
        dorvane::testing::documentWith({"Kind", "Photo"}, {{"Pear", "C:\\P\\A.BMP/C:\\S.WAV"}});
    field(doc, 1).type = FieldType::List;
    field(doc, 1).choices = {"Pear", "Apple"};
    field(doc, 2).type = FieldType::Picture;
    doc.labelCount = 1;
    // The field name between the angle brackets is replaced by the record's value, which gives
    // "Kind: Pear".
    doc.labels[1].text = "Kind: <<Kind>>";
    doc.pictureCount = 1;
    doc.pictures[1].fileName = "C:\\LOGO.BMP";
    RecordingSurface surface;
    drawRecordPage(doc, 1, {}, PrintSettings{}, surface, {});
    EXPECT_TRUE(surface.find("Pear"));
    EXPECT_TRUE(surface.find("Kind: Pear"));
    // The template's own picture is drawn before the picture of the field.
    EXPECT_EQ(surface.pictures, (std::vector<std::string>{"C:\\LOGO.BMP", "at C:\\P\\A.BMP"}));
}

TEST(Notes, EmptyReferencesAreRemovedAndLinesWrapped)
{
    Document doc = dorvane::testing::documentWith({"Name", "Letter"}, {{"", ""}});
    field(doc, 2).type = FieldType::Note;
    // With Name empty, the first line becomes "Dear ,". The second held nothing but the reference
    // and disappears. The third is too wide for the 1.0 inch box, which takes ten characters, and
    // is cut into two pieces of nine.
    setValue(doc, 1, 2, "Dear <<Name>>,\r\n<<Name>>\r\nthe quick brown fox");
    doc.fieldBoxes[2].width = 1.0f;
    doc.fieldBoxes[2].top = 2.0f;
    doc.fieldBoxes[2].font.size = 18.0f;
    RecordingSurface surface;
    drawRecordPage(doc, 1, {}, PrintSettings{}, surface, {});
    std::vector<std::string> lines;
    std::vector<double> tops;
    for (const auto &text : surface.texts) {
        // Picks out the note, whose box starts 2 inches down, and leaves out what is drawn higher
        // up.
        if (text.y >= 2.0) {
            lines.push_back(text.text);
            tops.push_back(text.y);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Dear ,", "the quick", "brown fox"}));
    ASSERT_EQ(tops.size(), 3u);
    // Lines follow each other at the height of the 18-point font, 18 / 72 = 0.25 inch.
    EXPECT_DOUBLE_EQ(tops[2] - tops[1], 0.25);
}

struct WrapCase
{
    const char *name;
    std::string note;
    std::vector<std::string> lines;
};

class NoteWrapping : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(NoteWrapping, CutsAtTheLastSpaceThatFits)
{
    RecordingSurface surface;
    EXPECT_EQ(wrapNote(GetParam().note, 1.0, surface), GetParam().lines);
}

// The width of 1.0 inch takes ten characters, and a line of exactly ten still fits. In "aaaa bbbb
// cccc" the last usable space is the one after nine characters. A word of 13 has no space to cut
// at, so it runs past the edge until the next space. Both kinds of line break work, and an empty
// line between two breaks is kept.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteWrapping,
    ::testing::Values(WrapCase{"FitsOnOneLine", "ten chars!", {"ten chars!"}},
                      WrapCase{"CutAtSpace", "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
                      WrapCase{"LongWordRunsOn", "abcdefghijklm xy", {"abcdefghijklm", "xy"}},
                      WrapCase{"LineBreaksKept", "a\r\n\r\nb\nc", {"a", "", "b", "c"}}),
    [](const auto &info) { return std::string(info.param.name); });

// There is no line break after the last line, so the text has exactly count lines and no empty one
// at the end.
std::string historyLines(int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "line" + std::to_string(k) + (k < count ? "\r\n" : "");
    return text;
}

TEST(HistoryPrintout, HeaderIsCutAndCentredAboveTheLines)
{
    RecordingSurface surface;
    const std::string header(70, 'H');
    ASSERT_TRUE(printHistory(historyLines(3), header, surface));
    // The header and three lines. Empty lines move the position down but draw nothing.
    ASSERT_EQ(surface.texts.size(), 4u);
    // The header box promises 50 characters: the printout holds no more.
    EXPECT_EQ(surface.texts[0].text, std::string(50, 'H'));
    // 50 characters are 5.0 inches wide. They are centred in 7.5 inches, half an inch less than
    // the width of the area, so x is 1.25.
    EXPECT_DOUBLE_EQ(surface.texts[0].x, (7.5 - 5.0) / 2);
    EXPECT_DOUBLE_EQ(surface.texts[0].y, 0.5);
    EXPECT_EQ(surface.texts[0].size, 18.0f);
    // Two empty lines, the header and one empty line of 18 points, then 12-point lines.
    EXPECT_EQ(surface.texts[1].text, "line1");
    // Four lines of 18 points, 4 x 0.25 inch, lie above the first line.
    EXPECT_DOUBLE_EQ(surface.texts[1].y, 1.0);
    EXPECT_EQ(surface.texts[1].size, 12.0f);
    EXPECT_DOUBLE_EQ(surface.texts[2].y, 1.0 + 1.0 / 6);
    EXPECT_TRUE(surface.ended);
}

TEST(HistoryPrintout, AHeaderWiderThanThePageIsCutToItsWidth)
{
    RecordingSurface surface;
    surface.area = {0, 0, 3.0, 10.0};
    ASSERT_TRUE(printHistory(historyLines(1), std::string(50, 'W'), surface));
    ASSERT_FALSE(surface.texts.empty());
    EXPECT_EQ(surface.texts[0].text, std::string(30, 'W'));
    // Thirty characters fill the 3.0 inches completely. Centring in half an inch less would give
    // -0.25, so the start is held at the left edge.
    EXPECT_DOUBLE_EQ(surface.texts[0].x, 0.0);
}

TEST(HistoryPrintout, NewPagesStartBelowTwoEmptyLines)
{
    RecordingSurface surface;
    // The last line may start at 2.05 - 1/6 = 1.883. On page 1 the lines begin at 1.0 even without
    // a header, so line6 at 1.833 still fits. Page 2 begins at 0.333 and takes ten lines, up to
    // line16, which leaves line17 to open page 3.
    surface.area = {0, 0, 8.0, 2.05};
    // 12-point lines of 1/6 inch; the body ends one line above the bottom.
    printHistory(historyLines(20), "", surface);
    EXPECT_EQ(surface.textsOfPage(1),
              (std::vector<std::string>{"line1", "line2", "line3", "line4", "line5", "line6"}));
    const auto second = surface.find("line7");
    // Ends the test if the line was not drawn, since reading through an empty optional is
    // undefined.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 2);
    EXPECT_DOUBLE_EQ(second->y, 2.0 / 6);
    EXPECT_EQ(surface.find("line16")->page, 2);
    EXPECT_EQ(surface.find("line17")->page, 3);
    EXPECT_EQ(surface.page, 3);
}

TEST(HistoryPrintout, StartsAtTheCornerThePrinterCanPrintOn)
{
    // Positions are from the paper's edge; the history keeps to the part the printer reaches.
    RecordingSurface surface;
    // The last two numbers are width and height, not the right and bottom edges, so pages break at
    // the same lines as with an area that starts at 0, 0. Positions just move by 0.25 across and
    // 0.5 down.
    surface.area = {0.25, 0.5, 8.0, 2.05};
    printHistory(historyLines(20), std::string(10, 'H'), surface);
    EXPECT_DOUBLE_EQ(surface.find(std::string(10, 'H'))->x, 0.25 + (7.5 - 1.0) / 2);
    EXPECT_DOUBLE_EQ(surface.find(std::string(10, 'H'))->y, 0.5 + 0.5);
    EXPECT_DOUBLE_EQ(surface.find("line1")->x, 0.25);
    const auto second = surface.find("line7");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 2);
    EXPECT_DOUBLE_EQ(second->y, 0.5 + 2.0 / 6);
}

TEST(HistoryPrintout, NoEmptyPageAfterTheLastLine)
{
    RecordingSurface surface;
    surface.area = {0, 0, 8.0, 2.05};
    // Six lines fill the first page exactly. A new page may be started only when another line
    // follows, not as soon as the page is full.
    printHistory(historyLines(6), "", surface);
    EXPECT_EQ(surface.page, 1);
}

TEST(HistoryPrintout, AtMostTheFirstLinesArePrinted)
{
    RecordingSurface surface;
    // Five lines more than the constant make sure that the cut is reached. The last line expected
    // on paper is line1999.
    printHistory(historyLines(kHistoryPrintLines + 5), "", surface);
    EXPECT_TRUE(surface.find("line1999"));
    EXPECT_FALSE(surface.find("line2000"));
}

TEST(HistoryPrintout, TextHoldsTheSummaryAndTheTrailer)
{
    QueryHistory history;
    // Ends with a line break, because the summary is expected directly behind the text with no
    // break put in between.
    history.text = "Header\r\n";
    const std::string text = historyPrintText(history);
    EXPECT_TRUE(text.starts_with("Header\r\n.Total Matches All Queries.: 0"));
    // The trailer has no line break after it, so the printout does not end with an empty line.
    EXPECT_TRUE(text.ends_with("End History"));
}

} // namespace
