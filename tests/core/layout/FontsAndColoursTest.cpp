/*
 * Pins the colours and fonts of the layout: palette values, what a swatch click changes for each
 * target, which selections refuse colour, how size rows are built, matched and cached, and how the
 * fonts dialog and the text attribute commands write to a document. Swatch tests compare the whole
 * document with an expected copy, so a stray change fails as well. Font sizes come from a fake
 * measurer that answers from a table and counts its calls, which shows when a row is measured
 * again. The dialog tests follow one flow: open loads a pending font, choices alter it, and okay
 * writes it to the selected object.
 */
#include "layout/FontsAndColours.h"

#include "fields/AddField.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace dorvane {
namespace {

// ---- palette ----

struct PaletteRow
{
    const char *name;
    int swatch;
    int red, green, blue;
};

class PaletteColour : public ::testing::TestWithParam<PaletteRow>
{
};

TEST_P(PaletteColour, HasItsClassicRgbValue)
{
    const PaletteRow &row = GetParam();
    // Red sits in the lowest byte, then green, then blue: brown is 128 + 256 * 128 = 32896, and
    // light blue is 65536 * 255 = 16711680.
    EXPECT_EQ(kPalette[std::size_t(row.swatch)], row.red + 256 * row.green + 65536 * row.blue);
}

// The order matters, as the other tests name colours by index. Swatches 1 to 6 use the level 128,
// 9 to 14 repeat their hues at 255, and the greys lie between them at 7 and 8.
INSTANTIATE_TEST_SUITE_P(
    Swatches, PaletteColour,
    ::testing::Values(
        PaletteRow{"black", 0, 0, 0, 0}, PaletteRow{"blue", 1, 0, 0, 128},
        PaletteRow{"green", 2, 0, 128, 0}, PaletteRow{"cyan", 3, 0, 128, 128},
        PaletteRow{"red", 4, 128, 0, 0}, PaletteRow{"magenta", 5, 128, 0, 128},
        PaletteRow{"brown", 6, 128, 128, 0}, PaletteRow{"lightGrey", 7, 192, 192, 192},
        PaletteRow{"darkGrey", 8, 128, 128, 128}, PaletteRow{"lightBlue", 9, 0, 0, 255},
        PaletteRow{"lightGreen", 10, 0, 255, 0}, PaletteRow{"lightCyan", 11, 0, 255, 255},
        PaletteRow{"lightRed", 12, 255, 0, 0}, PaletteRow{"lightMagenta", 13, 255, 0, 255},
        PaletteRow{"yellow", 14, 255, 255, 0}, PaletteRow{"white", 15, 255, 255, 255}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- swatches by target ----

constexpr Colour kStartPage = 0xC0C0C0;

// Two fields, a label, a filled box and two pictures, none of them at its default colours.
Document colourDocument()
{
    Document doc = newDocument();
    // Adds the second field. The tests select field 2, so a change that lands on field 1 by
    // mistake shows up, and 3 is the first number without a field.
    addField(doc, 1);
    doc.labelCount = 1;
    doc.labels[1].text = "Title";
    doc.labels[1].textColour = kPalette[2];
    doc.boxCount = 1;
    // A filled box. The white swatch sets this back to 0.
    doc.boxes[1].fill = 1;
    doc.boxes[1].fillColour = kPalette[5];
    doc.pictureCount = 2;
    // One metafile and one bitmap, the two sorts of picture that colourCommandRefused tells apart.
    doc.pictures[1].fileName = "/home/ann/logo.wmf";
    doc.pictures[2].fileName = "/home/ann/photo.BMP";
    doc.pageColour = kPalette[3];
    doc.fieldBoxes[2].textColour = kPalette[4];
    doc.fieldBoxes[2].backColour = kPalette[6];
    return doc;
}

// Fills in an index for every kind of object, so the tests show that the kind and the target
// decide what is coloured, not which index happens to be set.
DesignSelection selectionOf(ObjectKind kind)
{
    DesignSelection selection;
    selection.kind = kind;
    selection.field = 2;
    selection.picture = 1;
    selection.box = 1;
    selection.label = 1;
    return selection;
}

struct SwatchRow
{
    const char *name;
    ColourTarget target;
    ObjectKind kind;
    int swatch;
    ColourChange change;
    // Edits the expected document and not the one under test. The lambdas in the table capture
    // nothing, so they convert to a plain function pointer.
    void (*expect)(Document &expected); ///< the one change the swatch makes
};

class SwatchClick : public ::testing::TestWithParam<SwatchRow>
{
};

TEST_P(SwatchClick, ChangesExactlyItsTarget)
{
    const SwatchRow &row = GetParam();
    Document doc = colourDocument();
    Document expected = colourDocument();
    row.expect(expected);
    // A swatch that takes effect marks the document as changed, so the expected copy needs the
    // flag as well.
    expected.changed = true;

    EXPECT_EQ(applySwatch(doc, row.target, selectionOf(row.kind), row.swatch, kStartPage),
              row.change);
    EXPECT_EQ(doc, expected);
}

// The page and field rows carry an unrelated object kind, because there the target alone decides.
// White, swatch 15, is the special case: it empties a box and turns field text into the start page
// colour, but stays plain white for prompts and field backgrounds.
INSTANTIATE_TEST_SUITE_P(
    Targets, SwatchClick,
    ::testing::Values(
        SwatchRow{"promptText", ColourTarget::Object, ObjectKind::Prompt, 12, ColourChange::Prompt,
                  [](Document &d) { d.prompts[2].textColour = kPalette[12]; }},
        SwatchRow{"pictureBackground", ColourTarget::Object, ObjectKind::Picture, 14,
                  ColourChange::Picture,
                  [](Document &d) { d.pictures[1].backColour = kPalette[14]; }},
        SwatchRow{"labelText", ColourTarget::Object, ObjectKind::Label, 9, ColourChange::Label,
                  [](Document &d) { d.labels[1].textColour = kPalette[9]; }},
        SwatchRow{"boxFill", ColourTarget::Object, ObjectKind::Box, 1, ColourChange::Box,
                  [](Document &d) { d.boxes[1].fillColour = kPalette[1]; }},
        SwatchRow{"whiteMakesTheBoxTransparent", ColourTarget::Object, ObjectKind::Box, 15,
                  ColourChange::Box, [](Document &d) { d.boxes[1].fill = 0; }},
        SwatchRow{"whitePromptIsWhite", ColourTarget::Object, ObjectKind::Prompt, 15,
                  ColourChange::Prompt, [](Document &d) { d.prompts[2].textColour = kWhite; }},
        SwatchRow{"page", ColourTarget::Page, ObjectKind::Box, 8, ColourChange::Page,
                  [](Document &d) { d.pageColour = kPalette[8]; }},
        SwatchRow{"fieldBackground", ColourTarget::FieldBack, ObjectKind::Label, 0,
                  ColourChange::FieldBox, [](Document &d) { d.fieldBoxes[2].backColour = kBlack; }},
        SwatchRow{"whiteFieldBackgroundIsWhite", ColourTarget::FieldBack, ObjectKind::Prompt, 15,
                  ColourChange::FieldBox, [](Document &d) { d.fieldBoxes[2].backColour = kWhite; }},
        SwatchRow{"fieldText", ColourTarget::FieldFore, ObjectKind::Picture, 10,
                  ColourChange::FieldBox,
                  [](Document &d) { d.fieldBoxes[2].textColour = kPalette[10]; }},
        SwatchRow{"whiteFieldTextIsTheStartPageColour", ColourTarget::FieldFore, ObjectKind::Prompt,
                  15, ColourChange::FieldBox,
                  [](Document &d) { d.fieldBoxes[2].textColour = kStartPage; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SwatchClick, TransparentBoxKeepsItsFillColourForTheNextFill)
{
    Document doc = colourDocument();
    applySwatch(doc, ColourTarget::Object, selectionOf(ObjectKind::Box), 15, kStartPage);
    // Only the fill flag goes to 0; the colour set by colourDocument remains stored in the box.
    EXPECT_EQ(doc.boxes[1].fill, 0);
    EXPECT_EQ(doc.boxes[1].fillColour, kPalette[5]);
}

TEST(SwatchClick, WithoutAnObjectToColourChangesNothing)
{
    Document doc = colourDocument();
    DesignSelection noLabel = selectionOf(ObjectKind::Label);
    // Labels count from 1, so 0 means that none is selected.
    noLabel.label = 0;
    DesignSelection noField = selectionOf(ObjectKind::Prompt);
    // The document has two fields, so this number lies just past the last one.
    noField.field = 3;
    EXPECT_EQ(applySwatch(doc, ColourTarget::Object, noLabel, 4, kStartPage), ColourChange::None);
    EXPECT_EQ(applySwatch(doc, ColourTarget::FieldFore, noField, 4, kStartPage),
              ColourChange::None);
    // Swatches run from 0 to 15, so 16 and -1 are the nearest numbers outside. The missing field
    // plays no part here, as the target is the page.
    EXPECT_EQ(applySwatch(doc, ColourTarget::Page, noField, 16, kStartPage), ColourChange::None);
    EXPECT_EQ(applySwatch(doc, ColourTarget::Page, noField, -1, kStartPage), ColourChange::None);
    EXPECT_EQ(doc, colourDocument());
}

struct RefusalRow
{
    const char *name;
    ObjectKind kind;
    // Also set for rows whose kind is not a picture, to show that a leftover picture index does
    // not count.
    int picture;
    bool refused;
};

class ColourRefusal : public ::testing::TestWithParam<RefusalRow>
{
};

TEST_P(ColourRefusal, OnlyABitmapPictureRefusesColour)
{
    Document doc = colourDocument();
    // Raised along with the two new entries, so that pictures 3 and 4 are within the count when
    // selected.
    doc.pictureCount = 4;
    doc.pictures[3].fileName = "";
    doc.pictures[4].fileName = "/home/ann/CHART.WMF";
    DesignSelection selection = selectionOf(GetParam().kind);
    selection.picture = GetParam().picture;
    EXPECT_EQ(colourCommandRefused(doc, selection), GetParam().refused);
}

// The two metafile rows differ in the case of the extension, which must not matter. The prompt row
// points at the bitmap, picture 2, and is still accepted because its kind is checked as well.
INSTANTIATE_TEST_SUITE_P(
    Objects, ColourRefusal,
    ::testing::Values(RefusalRow{"lowerCaseMetafile", ObjectKind::Picture, 1, false},
                      RefusalRow{"upperCaseMetafile", ObjectKind::Picture, 4, false},
                      RefusalRow{"bitmap", ObjectKind::Picture, 2, true},
                      RefusalRow{"pictureWithoutFile", ObjectKind::Picture, 3, true},
                      RefusalRow{"promptWhileABitmapIsTheLastPicture", ObjectKind::Prompt, 2,
                                 false},
                      RefusalRow{"box", ObjectKind::Box, 2, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- size rows ----

// A measuring platform with a table of real sizes per font that counts its calls.
struct Measurer
{
    // Maps a family to its real size for each size asked. A family or size not in the table
    // behaves as scalable and gives back the size asked for.
    std::map<std::string, std::map<float, float>> real;
    int calls = 0;

    FontMeasure measure()
    {
        // Captures this, so the Measurer must outlive every function made here. The table is read
        // at call time, so entries added later still count.
        return [this](const std::string &family, float size) {
            ++calls;
            const auto font = real.find(family);
            if (font == real.end())
                return size;
            // Looking up a float by exact value works because the table is filled from the same
            // kListedFontSizes values that are asked for.
            const auto found = font->second.find(size);
            return found == font->second.end() ? size : found->second;
        };
    }
};

std::map<float, float> bitmapFontSizes()
{
    // A bitmap font gives 8.25 for 8 and 9, 9.75 for 10..12 and 12 for everything larger.
    std::map<float, float> sizes;
    for (const float size : kListedFontSizes)
        sizes[size] = size < 10 ? 8.25f : size <= 12 ? 9.75f : 12.0f;
    return sizes;
}

TEST(SizeRow, ScalableFontKeepsEveryListedSize)
{
    Measurer measurer;
    EXPECT_EQ(buildSizeRow("Arial", measurer.measure()),
              (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18", "21", "24",
                                        "28", "36", "48", "72", "144"}));
    // One measurement for each of the fifteen listed sizes.
    EXPECT_EQ(measurer.calls, 15);
}

TEST(SizeRow, BitmapFontShowsEachRealSizeOnce)
{
    Measurer measurer;
    measurer.real["Courier"] = bitmapFontSizes();
    // The fifteen answers are 8.25 twice, 9.75 three times and 12 ten times, which leaves three
    // entries.
    EXPECT_EQ(buildSizeRow("Courier", measurer.measure()),
              (std::vector<std::string>{"8.25", "9.75", "12"}));
}

TEST(SizeRow, OnlyConsecutiveRepeatsAreDropped)
{
    // A size that comes back after another one is a new entry, as the row compares with the
    // text appended last.
    Measurer measurer;
    std::map<float, float> sizes;
    for (const float size : kListedFontSizes)
        sizes[size] = 10.0f;
    // The answers are now 10 for the four sizes below 12, then 12 once, then 10 for the ten sizes
    // above it, so 10 appears on both sides.
    sizes[12] = 12.0f;
    measurer.real["Odd"] = sizes;
    EXPECT_EQ(buildSizeRow("Odd", measurer.measure()),
              (std::vector<std::string>{"10", "12", "10"}));
}

TEST(SizeRow, RefusedSizesArePassedOver)
{
    Measurer measurer;
    std::map<float, float> sizes;
    // Zero, a negative size and NaN each stand for a refusal. Three of fifteen sizes drop out,
    // leaving twelve that begin with 11.
    for (const float size : kListedFontSizes)
        sizes[size] = size == 8    ? 0.0f
                      : size == 9  ? -1.0f
                      : size == 10 ? std::numeric_limits<float>::quiet_NaN()
                                   : size;
    measurer.real["Picky"] = sizes;
    const std::vector<std::string> row = buildSizeRow("Picky", measurer.measure());
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row.front(), "11");
    // A FontMeasure made without a function has nothing to call, so the row has to come out empty.
    EXPECT_TRUE(buildSizeRow("Arial", FontMeasure{}).empty());
}

struct SizeEntryRow
{
    const char *name;
    float size;
    // Index into the row, counted from 0.
    int entry;
};

class SizeEntry : public ::testing::TestWithParam<SizeEntryRow>
{
};

TEST_P(SizeEntry, SelectsEqualElseNextLargerElseLast)
{
    // Size 10 is missing, so the next larger entry, 12 at index 2, is taken. Size 2 gets the first
    // entry by the same rule, and 72, larger than all, falls back to the last.
    const std::vector<std::string> row{"8.25", "9.75", "12", "18"};
    EXPECT_EQ(sizeEntryFor(row, GetParam().size), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeEntry,
                         ::testing::Values(SizeEntryRow{"equal", 9.75f, 1},
                                           SizeEntryRow{"equalLast", 18.0f, 3},
                                           SizeEntryRow{"between", 10.0f, 2},
                                           SizeEntryRow{"belowAll", 2.0f, 0},
                                           SizeEntryRow{"aboveAll", 72.0f, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SizeEntry, EmptyRowSelectsNothing)
{
    // -1 means that no entry is selected. Callers must not use it as an index.
    EXPECT_EQ(sizeEntryFor({}, 10.0f), -1);
}

TEST(FontSizeCache, MeasuresARowOnceForTheRun)
{
    Measurer measurer;
    measurer.real["Courier"] = bitmapFontSizes();
    FontSizeCache cache({"Arial", "Courier", "Times New Roman"});
    EXPECT_EQ(cache.position("Courier"), 1);
    // Names are matched with their case, so this spelling is not found.
    EXPECT_EQ(cache.position("courier"), -1);
    EXPECT_FALSE(cache.isBuilt(1));
    EXPECT_EQ(cache.row(1, measurer.measure()).size(), 3u);
    EXPECT_EQ(cache.row(1, measurer.measure()).size(), 3u);
    // Two requests cost one set of fifteen measurements, so the second row came from the cache.
    EXPECT_EQ(measurer.calls, 15);
    EXPECT_TRUE(cache.isBuilt(1));
    EXPECT_FALSE(cache.isBuilt(0));
    // Positions run from 0 to 2 here. One outside that range gives an empty row and measures
    // nothing that fails.
    EXPECT_TRUE(cache.row(3, measurer.measure()).empty());
    EXPECT_TRUE(cache.row(-1, measurer.measure()).empty());
}

// ---- the fonts dialog ----

class FontsDialog : public ::testing::Test
{
protected:
    // The model gets its measuring function before the Courier table is filled in below. That
    // works because the table is looked up only when a row is measured.
    FontsDialog()
        : model({"Arial", "Courier", "Times New Roman"}, measurer.measure())
    {
        measurer.real["Courier"] = bitmapFontSizes();
        // Prompt, field box and label each get a different font, so a test can tell which one the
        // dialog has read or written.
        doc.prompts[1].font = FontSpec{"Times New Roman", 12.0f, true, false, true};
        doc.fieldBoxes[1].font = FontSpec{"Arial", 10.0f, false, false, false};
        doc.labelCount = 1;
        doc.labels[1].font = FontSpec{"Courier", 9.75f, false, true, false};
    }

    // A default selection stands for the prompt of field 1.
    DesignSelection prompt() const { return DesignSelection{}; }
    DesignSelection label() const
    {
        DesignSelection selection;
        selection.kind = ObjectKind::Label;
        selection.label = 1;
        return selection;
    }

    // Must stay declared before model, since members are built in this order and the model's
    // initializer uses the measurer.
    Measurer measurer;
    Document doc = newDocument();
    FontsDialogModel model;
};

TEST_F(FontsDialog, OpeningForAPromptShowsItsFont)
{
    model.open(doc, prompt());
    EXPECT_EQ(model.pending(), doc.prompts[1].font);
    EXPECT_EQ(model.selectedName(), 2);
    EXPECT_EQ(model.sizes().size(), 15u);
    // selectedSize is an index into sizes, not a size, hence the lookup.
    EXPECT_EQ(model.sizes()[std::size_t(model.selectedSize())], "12");
    EXPECT_TRUE(model.ticked(TextAttribute::Bold));
    EXPECT_FALSE(model.ticked(TextAttribute::Italic));
    EXPECT_TRUE(model.ticked(TextAttribute::Underline));
}

TEST_F(FontsDialog, OpeningForALabelShowsItsFont)
{
    model.open(doc, label());
    EXPECT_EQ(model.pending(), doc.labels[1].font);
    EXPECT_EQ(model.selectedName(), 1);
    EXPECT_EQ(model.sizes(), (std::vector<std::string>{"8.25", "9.75", "12"}));
    EXPECT_EQ(model.selectedSize(), 1);
    EXPECT_FALSE(model.ticked(TextAttribute::Bold));
    EXPECT_TRUE(model.ticked(TextAttribute::Italic));
}

TEST_F(FontsDialog, TakingALabelsFontLeavesThePendingStyle)
{
    model.open(doc, prompt());
    // The name goes into the pending font, but the label's style reaches only the ticks. The two
    // can therefore disagree until setTicked is called: bold is pending and not ticked.
    model.takeObjectFont(doc, label());
    EXPECT_EQ(model.pending().name, "Courier");
    EXPECT_TRUE(model.pending().bold) << "the prompt's bold stays pending";
    EXPECT_FALSE(model.ticked(TextAttribute::Bold));
    EXPECT_TRUE(model.ticked(TextAttribute::Italic));
}

TEST_F(FontsDialog, TakingAPictureOrBoxFontChangesNothing)
{
    model.open(doc, prompt());
    DesignSelection box;
    box.kind = ObjectKind::Box;
    // Unlike open, which shows the current label's font for a box, this call leaves the dialog as
    // it was.
    model.takeObjectFont(doc, box);
    EXPECT_EQ(model.pending(), doc.prompts[1].font);
    EXPECT_EQ(model.selectedName(), 2);
}

TEST_F(FontsDialog, UnknownFontNameIsShownAndKept)
{
    // A font the machine lacks selects no unrelated entry, and Okay keeps the document's name.
    model.open(doc, prompt());
    doc.prompts[1].font.name = "Gone Sans";
    model.takeObjectFont(doc, prompt());
    // -1 marks a name that is not in the list. The sizes must still be filled, so the user can
    // choose one.
    EXPECT_EQ(model.selectedName(), -1);
    EXPECT_EQ(model.pending().name, "Gone Sans");
    EXPECT_FALSE(model.sizes().empty());
    model.okay(doc, prompt());
    EXPECT_EQ(doc.prompts[1].font.name, "Gone Sans");
}

TEST(FontList, FamiliesAreListedOnceWithoutFoundriesOrAliases)
{
    const std::vector<std::string> families = {
        "Nimbus Sans [urw]", "C059 [UKWN]", "Nimbus Sans [URW ]", "C059 [urw]",
        "Sans Serif",        "arial",       "DejaVu Sans",        "Odd [Name"};
    const auto alias = [](const std::string &name) { return name == "Sans Serif"; };
    // The foundry in brackets is cut off first, so the two C059 entries become one, and the alias
    // is left out. Sorting ignores case, which puts "arial" before "C059". "Odd [Name" has no
    // closing bracket and stays whole.
    EXPECT_EQ(
        fontListNames(families, alias),
        (std::vector<std::string>{"arial", "C059", "DejaVu Sans", "Nimbus Sans", "Odd [Name"}));
    EXPECT_EQ(familyWithoutFoundry("Standard Symbols PS [URW ]"), "Standard Symbols PS");
    // Cutting the brackets here would leave no name at all, so the text is kept.
    EXPECT_EQ(familyWithoutFoundry("[urw]"), "[urw]");
}

TEST_F(FontsDialog, ChoosingAFontTakesTheNearestRealSize)
{
    model.open(doc, prompt());
    model.chooseName(1);
    EXPECT_EQ(model.pending().name, "Courier");
    EXPECT_EQ(model.sizes(), (std::vector<std::string>{"8.25", "9.75", "12"}));
    // The pending size 12 exists in the Courier row at index 2, so it is carried over unchanged.
    EXPECT_EQ(model.selectedSize(), 2);
    EXPECT_EQ(model.pending().size, 12.0f);
    // Selects 8.25, a size Arial lacks, so the next change of font has to look for a neighbour.
    model.chooseSize(0);
    model.chooseName(0);
    EXPECT_EQ(model.pending().size, 9.0f) << "8.25 asks for the next larger size of Arial";
}

TEST_F(FontsDialog, ChoosingAMeasuredFontAgainDoesNotMeasure)
{
    model.open(doc, prompt());
    model.chooseName(1);
    // Taken once the prompt's font and Courier have been shown. Of the steps below only Arial
    // needs measuring; going back to Courier and opening for the Courier label must use the cache.
    const int calls = measurer.calls;
    model.chooseName(0);
    model.chooseName(1);
    model.open(doc, label());
    EXPECT_EQ(measurer.calls, calls + 15) << "only Arial was new";
}

TEST_F(FontsDialog, OkayGivesThePromptAndItsBoxThePendingFont)
{
    model.open(doc, prompt());
    model.chooseName(0);
    // An index again: entry 5 of the Arial row is 14.
    model.chooseSize(5);
    model.setTicked(TextAttribute::Italic, true);
    model.setTicked(TextAttribute::Bold, false);
    // Underline is still set because it came with the prompt's font and no call below open changed
    // it.
    const FontSpec expected{"Arial", 14.0f, false, true, true};
    EXPECT_EQ(model.pending(), expected);
    EXPECT_EQ(model.okay(doc, prompt()), ObjectKind::Prompt);
    EXPECT_EQ(doc.prompts[1].font, expected);
    // The field box takes the whole pending font, although it had its own size and style before.
    EXPECT_EQ(doc.fieldBoxes[1].font, expected);
    EXPECT_EQ(doc.labels[1].font, (FontSpec{"Courier", 9.75f, false, true, false}));
    EXPECT_TRUE(doc.changed);
}

TEST_F(FontsDialog, OkayWithoutChangesStillMarksTheDocument)
{
    model.open(doc, label());
    EXPECT_EQ(model.okay(doc, label()), ObjectKind::Label);
    EXPECT_EQ(doc.labels[1].font, (FontSpec{"Courier", 9.75f, false, true, false}));
    EXPECT_TRUE(doc.changed);
}

TEST_F(FontsDialog, OkayForABoxChangesNoObject)
{
    DesignSelection box;
    box.kind = ObjectKind::Box;
    box.box = 1;
    box.label = 1;
    model.open(doc, box);
    EXPECT_EQ(model.pending(), doc.labels[1].font) << "a box shows the current label's font";
    const Document before = doc;
    // No object receives the font, which okay reports as nullopt.
    EXPECT_EQ(model.okay(doc, box), std::nullopt);
    // Clears the flag so that the comparison concerns the rest of the document and makes no demand
    // on whether okay sets it.
    doc.changed = false;
    EXPECT_EQ(doc, before);
}

// ---- the Text menu ----

struct AttributeRow
{
    const char *name;
    TextAttribute attribute;
    // A pointer to member lets one test body read and set bold, italic or underline through
    // font.*row.member.
    bool FontSpec::*member;
};

class TextAttributeToggle : public ::testing::TestWithParam<AttributeRow>
{
};

TEST_P(TextAttributeToggle, TogglesThePromptTogetherWithItsBox)
{
    const AttributeRow &row = GetParam();
    Document doc = newDocument();
    doc.fieldBoxes[1].font.*row.member = true; // the prompt decides, not the box
    ASSERT_TRUE(toggleTextAttribute(doc, DesignSelection{}, row.attribute));
    // The prompt was off and the box on, and both end up on: the prompt's new state is copied to
    // the box. Toggling each by itself would have turned the box off.
    EXPECT_TRUE(doc.prompts[1].font.*row.member);
    EXPECT_TRUE(doc.fieldBoxes[1].font.*row.member);
    EXPECT_TRUE(doc.changed);
    ASSERT_TRUE(toggleTextAttribute(doc, DesignSelection{}, row.attribute));
    EXPECT_FALSE(doc.prompts[1].font.*row.member);
    EXPECT_FALSE(doc.fieldBoxes[1].font.*row.member);
}

TEST_P(TextAttributeToggle, TogglesTheLabelAlone)
{
    const AttributeRow &row = GetParam();
    Document doc = newDocument();
    doc.labelCount = 1;
    DesignSelection label;
    label.kind = ObjectKind::Label;
    label.label = 1;
    ASSERT_TRUE(toggleTextAttribute(doc, label, row.attribute));
    EXPECT_TRUE(doc.labels[1].font.*row.member);
    // The selection still holds its default field, so this shows that the kind keeps the prompt
    // out of it.
    EXPECT_FALSE(doc.prompts[1].font.*row.member);
}

TEST_P(TextAttributeToggle, IsRefusedForPicturesAndBoxes)
{
    for (const ObjectKind kind : {ObjectKind::Picture, ObjectKind::Box}) {
        Document doc = newDocument();
        // With one object of each kind present and every index at 1, the refusal can only come
        // from the kind.
        doc.pictureCount = doc.boxCount = doc.labelCount = 1;
        DesignSelection selection{kind, 1, 1, 1, 1};
        const Document before = doc;
        EXPECT_FALSE(toggleTextAttribute(doc, selection, GetParam().attribute));
        EXPECT_EQ(doc, before);
    }
}

// Each row runs through all three parameterized tests above, which makes nine tests.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TextAttributeToggle,
    ::testing::Values(AttributeRow{"bold", TextAttribute::Bold, &FontSpec::bold},
                      AttributeRow{"italic", TextAttribute::Italic, &FontSpec::italic},
                      AttributeRow{"underline", TextAttribute::Underline, &FontSpec::underline}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextAttributes, NormalClearsAllThreeOnPromptAndBox)
{
    Document doc = newDocument();
    doc.prompts[1].font = FontSpec{"Arial", 10.0f, true, true, true};
    // Italic differs from the prompt, so a toggle in place of a clear would turn it on here.
    doc.fieldBoxes[1].font = FontSpec{"Arial", 10.0f, true, false, true};
    ASSERT_TRUE(clearTextAttributes(doc, DesignSelection{}));
    // Only the three attributes are cleared; name and size have to survive.
    EXPECT_EQ(doc.prompts[1].font, (FontSpec{"Arial", 10.0f, false, false, false}));
    EXPECT_EQ(doc.fieldBoxes[1].font, (FontSpec{"Arial", 10.0f, false, false, false}));
    EXPECT_TRUE(doc.changed);
    DesignSelection box;
    box.kind = ObjectKind::Box;
    // A box has no text of its own to clear, so the command is refused, as with the toggles.
    EXPECT_FALSE(clearTextAttributes(doc, box));
}

} // namespace
} // namespace dorvane
