/*
 * Checks how metafile bytes become a list of typed commands, and what is then worked out from that
 * list: the window, the size in inches and the extent of the drawing. Tests chain records on
 * MetafileBytes, pass the bytes through readOk and pick commands by position with commandAt, so
 * the order of the records in a test fixes the indices it checks. Damaged input goes straight to
 * readMetafile, because there an error and a partly read metafile can come together. The last
 * tests cover the rules for sizing pictures and for the viewer's scroll bars.
 */
#include "pictures/Metafile.h"
#include "MetafileBytes.h"
#include "pictures/PictureRules.h"

#include <gtest/gtest.h>

using namespace dorvane;
using dorvane::testing::MetafileBytes;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// read with no metafile the caller gets an empty one, and its own checks go on to report what is
// absent.
Metafile readOk(const std::string &bytes)
{
    MetafileRead read = readMetafile(bytes);
    EXPECT_EQ(read.error, MetafileError::None) << metafileErrorText(read.error);
    return read.metafile.value_or(Metafile{});
}

// Returns a reference into the metafile, so the metafile must outlive it; the tests keep it in a
// local variable. A wrong index or kind is recorded as a failure without ending the test.
template<typename Command>
const Command &commandAt(const Metafile &metafile, std::size_t k)
{
    // Static, so the reference returned after a failure stays valid. There is one for each command
    // type, which must be default constructible.
    static const Command none{};
    if (k >= metafile.commands.size()) {
        ADD_FAILURE() << "no command " << k;
        return none;
    }
    const Command *command = std::get_if<Command>(&metafile.commands[k]);
    if (!command) {
        ADD_FAILURE() << "command " << k << " is of another kind";
        return none;
    }
    return *command;
}

} // namespace

TEST(MetafileTest, PlaceableHeaderGivesBoundsAndInchSize)
{
    // The bounds are 1440 by 720 units at 1440 to the inch, so 1.0 by 0.5 inches. The left edge of
    // -100 is stored as the word 0xFF9C and must be read back as signed.
    const Metafile metafile = readOk(MetafileBytes::placeable(-100, 50, 1340, 770, 1440).bytes());
    ASSERT_TRUE(metafile.placeable);
    EXPECT_EQ(metafile.placeable->bounds, (MetafileRect{-100, 50, 1340, 770}));
    EXPECT_EQ(metafile.placeable->unitsPerInch, 1440);
    const auto size = metafileSizeInches(metafile);
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->first, 1.0);
    EXPECT_DOUBLE_EQ(size->second, 0.5);
    // There is no window record, so the window is taken from the bounds in the placeable header.
    EXPECT_EQ(metafileWindow(metafile), (MetafileRect{-100, 50, 1340, 770}));
}

TEST(MetafileTest, PlainMetafileTakesItsSizeFromTheWindowInTwips)
{
    const Metafile metafile = readOk(MetafileBytes::plain()
                                         .record(0x020B, {20, 10})    // window org y, x
                                         .record(0x020C, {720, 2880}) // window ext y, x
                                         .bytes());
    EXPECT_FALSE(metafile.placeable);
    // Origin (10, 20) plus extent 2880 by 720 gives right 2890 and bottom 740. With no units per
    // inch in the file, 1440 units make an inch: 2880 / 1440 = 2.0.
    EXPECT_EQ(metafileWindow(metafile), (MetafileRect{10, 20, 2890, 740}));
    const auto size = metafileSizeInches(metafile);
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->first, 2.0);
    EXPECT_DOUBLE_EQ(size->second, 0.5);
}

TEST(MetafileTest, DrawingRecordsKeepTheirParameters)
{
    // Records with single points or rectangles hold their words in reverse, y before x and bottom
    // before left, while lists of points hold x before y. The values in each record differ where a
    // swap could go unnoticed.
    const Metafile metafile =
        readOk(MetafileBytes::plain()
                   .record(0x0103, {8})                    // map mode anisotropic
                   .record(0x0102, {1})                    // background transparent
                   .record(0x0214, {5, 4})                 // move to (4, 5)
                   .record(0x0213, {7, 6})                 // line to (6, 7)
                   .record(0x041B, {40, 30, 20, 10})       // rectangle bottom, right, top, left
                   .record(0x0418, {4, 3, 2, 1})           // ellipse
                   .record(0x0324, {3, 0, 0, 10, 0, 5, 8}) // polygon of 3 points
                   .record(0x0325, {2, 1, 2, 3, 4})        // polyline of 2 points
                   .record(0x0538, {2, 3, 1, 0, 0, 9, 0, 0, 9, 5, 5})
                   .colourRecord(0x0209, 0x12, 0x34, 0x56)
                   .bytes());
    ASSERT_EQ(metafile.commands.size(), 10u);
    EXPECT_EQ(commandAt<wmf::SetMapMode>(metafile, 0).mode, 8);
    EXPECT_EQ(commandAt<wmf::SetBkMode>(metafile, 1).mode, 1);
    EXPECT_EQ(commandAt<wmf::MoveTo>(metafile, 2).to, (MetafilePoint{4, 5}));
    EXPECT_EQ(commandAt<wmf::LineTo>(metafile, 3).to, (MetafilePoint{6, 7}));
    // The words 40, 30, 20, 10 are bottom, right, top and left.
    EXPECT_EQ(commandAt<wmf::Rectangle>(metafile, 4).rect, (MetafileRect{10, 20, 30, 40}));
    EXPECT_EQ(commandAt<wmf::Ellipse>(metafile, 5).rect, (MetafileRect{1, 2, 3, 4}));
    EXPECT_EQ(commandAt<wmf::Polygon>(metafile, 6).points,
              (std::vector<MetafilePoint>{{0, 0}, {10, 0}, {5, 8}}));
    EXPECT_EQ(commandAt<wmf::Polyline>(metafile, 7).points,
              (std::vector<MetafilePoint>{{1, 2}, {3, 4}}));
    // The record gives the number of polygons, then all their point counts, then the points in one
    // run: counts 3 and 1 split four points into three and one. Reading a count before each
    // polygon's points would take coordinates for counts.
    const auto &poly = commandAt<wmf::PolyPolygon>(metafile, 8).polygons;
    ASSERT_EQ(poly.size(), 2u);
    EXPECT_EQ(poly[0], (std::vector<MetafilePoint>{{0, 0}, {9, 0}, {0, 9}}));
    EXPECT_EQ(poly[1], (std::vector<MetafilePoint>{{5, 5}}));
    // Red is in the low byte, the reverse of the bitmap tests' 0xRRGGBB: 0x12, 0x34, 0x56 gives
    // 0x563412.
    EXPECT_EQ(commandAt<wmf::SetTextColor>(metafile, 9).colour, 0x12 + 256 * 0x34 + 65536 * 0x56);
}

TEST(MetafileTest, TextRecordsReadPaddedTextAndTheClipRectangle)
{
    std::string ext;
    // The words are y, x, the length of the text and the options, then the clip rectangle from
    // left to bottom, which is present because of the option 0x0004.
    for (int w : {30, 20, 3, 0x0004, 1, 2, 3, 4})
        MetafileBytes::put16(ext, std::uint16_t(w));
    ext += "Cat";
    const Metafile metafile =
        readOk(MetafileBytes::plain().textOut(100, 200, "Dog").raw(0x0A32, ext).bytes());
    const auto &plain = commandAt<wmf::TextOut>(metafile, 0);
    // Three characters are padded to four bytes in the record; the stored length of 3 keeps the
    // padding out of the text.
    EXPECT_EQ(plain.text, "Dog");
    EXPECT_EQ(plain.at, (MetafilePoint{100, 200}));
    EXPECT_FALSE(plain.clip);
    const auto &extended = commandAt<wmf::TextOut>(metafile, 1);
    EXPECT_EQ(extended.text, "Cat");
    EXPECT_EQ(extended.at, (MetafilePoint{20, 30}));
    EXPECT_EQ(extended.clip, (MetafileRect{1, 2, 3, 4}));
}

TEST(MetafileTest, ObjectsTakeTheLowestFreeSlot)
{
    std::string font;
    // Height, width, escapement, orientation and weight. The negative height must survive as a
    // signed value.
    for (int w : {-24, 0, 900, 0, 700})
        MetafileBytes::put16(font, std::uint16_t(w));
    // Eight single bytes; the first three are italic, underline and strike-out, so here the first
    // two are set and the third is not.
    font += std::string{'\1', '\1', '\0', '\0', '\0', '\0', '\0', '\0'};
    // The length is given because the literal contains a zero byte. The face name ends at that
    // byte, and what follows must not become part of it.
    font += std::string("Arial\0junk", 10);
    // Records name objects by slot number alone, so the reader has to hand out slots in the same
    // way as the writer assumed, or later selections would pick the wrong object.
    const Metafile metafile = readOk(MetafileBytes::plain(3)
                                         .pen(1, 5, 255, 0, 0)
                                         .brush(2, 0, 255, 0, 3)
                                         .raw(0x02FB, font)
                                         .record(0x01F0, {0}) // delete the pen
                                         .record(0x012D, {1}) // select the brush
                                         .pen(0, 0, 0, 0, 255)
                                         .bytes());
    const auto &pen = commandAt<wmf::CreatePen>(metafile, 0);
    EXPECT_EQ(pen.slot, 0);
    EXPECT_EQ(pen.style, 1);
    EXPECT_EQ(pen.width, 5);
    EXPECT_EQ(pen.colour, 255);
    const auto &brush = commandAt<wmf::CreateBrush>(metafile, 1);
    EXPECT_EQ(brush.slot, 1);
    EXPECT_EQ(brush.style, 2);
    EXPECT_EQ(brush.colour, 255 * 256);
    EXPECT_EQ(brush.hatch, 3);
    const auto &created = commandAt<wmf::CreateFont>(metafile, 2);
    EXPECT_EQ(created.slot, 2);
    EXPECT_EQ(created.height, -24);
    EXPECT_EQ(created.escapement, 900);
    EXPECT_EQ(created.weight, 700);
    EXPECT_TRUE(created.italic);
    EXPECT_TRUE(created.underline);
    EXPECT_FALSE(created.strikeOut);
    EXPECT_EQ(created.faceName, "Arial");
    EXPECT_EQ(commandAt<wmf::DeleteObject>(metafile, 3).slot, 0);
    EXPECT_EQ(commandAt<wmf::SelectObject>(metafile, 4).slot, 1);
    // Pen, brush and font took slots 0, 1 and 2; deleting the pen freed slot 0, so the new pen
    // goes there and not into a fourth slot.
    EXPECT_EQ(commandAt<wmf::CreatePen>(metafile, 5).slot, 0);
}

TEST(MetafileTest, RecordsThatAreNotDrawnAreSkippedButTakeTheirSlot)
{
    const Metafile metafile = readOk(MetafileBytes::plain(2)
                                         .record(0x0104, {13})             // raster operation
                                         .record(0x00F7, {0x300, 1, 0, 0}) // palette
                                         .brush(0, 1, 2, 3)
                                         .bytes());
    // Only the raster operation counts as skipped, and it leaves no command. The palette is kept
    // as a CreateOther.
    EXPECT_EQ(metafile.skippedRecords, 1);
    EXPECT_EQ(commandAt<wmf::CreateOther>(metafile, 0).slot, 0);
    // The palette holds slot 0. If it were dropped without taking a slot, the brush would land in
    // 0 and every later slot number would be off by one.
    EXPECT_EQ(commandAt<wmf::CreateBrush>(metafile, 1).slot, 1);
}

TEST(MetafileTest, AnObjectTableTooSmallGrowsAsTheRecordsNeedIt)
{
    // The header declares one object; the file makes two and selects the second.
    const Metafile metafile = readOk(MetafileBytes::plain(1)
                                         .brush(0, 1, 0, 0)
                                         .brush(0, 2, 0, 0)
                                         .record(0x012D, {1})
                                         .record(0x041B, {4, 3, 2, 1})
                                         .bytes());
    // Grown from the declared 1 to 2, so that the second brush has a slot and the selection of
    // slot 1 refers to something.
    EXPECT_EQ(metafile.objectSlots, 2);
    EXPECT_EQ(commandAt<wmf::CreateBrush>(metafile, 1).slot, 1);
    EXPECT_EQ(metafile.commands.size(), 4u);
}

TEST(MetafileTest, ArcsBitmapsAndClippingKeepTheirParameters)
{
    // Forty bytes that begin with their own size and hold no pixels. The metafile reader keeps the
    // bitmap's bytes as they are, so this is enough to compare them.
    std::string dib(40, '\0');
    dib[0] = 40;
    const Metafile metafile =
        readOk(MetafileBytes::plain()
                   .record(0x0817, {9, 8, 7, 6, 40, 30, 20, 10}) // arc: end y x, start y x, rect
                   .record(0x081A, {9, 8, 7, 6, 40, 30, 20, 10}) // pie
                   .record(0x0830, {9, 8, 7, 6, 40, 30, 20, 10}) // chord
                   .record(0x061D, {0x0021, 0x00F0, 5, 6, 7, 8}) // patblt: rop, h, w, y, x
                   .record(0x0416, {4, 3, 2, 1})                 // intersect clip
                   .record(0x0415, {4, 3, 2, 1})                 // exclude clip
                   .raw(0x0F43,
                        [&] {
                            // After the two words of the raster operation and one more word come
                            // the source height, width, y and x, then the destination height,
                            // width, y and x.
                            std::string p;
                            for (int w : {0x0020, 0x00CC, 0, 2, 3, 0, 0, 20, 30, 5, 6})
                                MetafileBytes::put16(p, std::uint16_t(w));
                            return p + dib;
                        }())
                   .raw(0x0940,
                        [&] { // DIBBitBlt with a bitmap: rop, ysrc, xsrc, h, w, y, x
                            std::string p;
                            for (int w : {0x0086, 0x00EE, 1, 2, 10, 11, 12, 13})
                                MetafileBytes::put16(p, std::uint16_t(w));
                            return p + dib;
                        }())
                   .record(0x0940, {0x0062, 0x00FF, 1, 2, 0, 10, 11, 12, 13}) // without a bitmap
                   .bytes());
    const auto &arc = commandAt<wmf::Arc>(metafile, 0);
    EXPECT_EQ(arc.kind, wmf::ArcKind::Arc);
    EXPECT_EQ(arc.rect, (MetafileRect{10, 20, 30, 40}));
    // The eight words run from the end point back to the rectangle: end (8, 9), start (6, 7), then
    // bottom, right, top and left.
    EXPECT_EQ(arc.start, (MetafilePoint{6, 7}));
    EXPECT_EQ(arc.end, (MetafilePoint{8, 9}));
    EXPECT_EQ(commandAt<wmf::Arc>(metafile, 1).kind, wmf::ArcKind::Pie);
    EXPECT_EQ(commandAt<wmf::Arc>(metafile, 2).kind, wmf::ArcKind::Chord);
    const auto &pat = commandAt<wmf::PatBlt>(metafile, 3);
    // The low word comes first: 0x0021 then 0x00F0 makes 0x00F00021.
    EXPECT_EQ(pat.rop, 0x00F00021u);
    // Position (8, 7) with width 6 and height 5 gives right 8 + 6 = 14 and bottom 7 + 5 = 12.
    EXPECT_EQ(pat.rect, (MetafileRect{8, 7, 14, 12}));
    EXPECT_FALSE(commandAt<wmf::ClipRect>(metafile, 4).exclude);
    EXPECT_TRUE(commandAt<wmf::ClipRect>(metafile, 5).exclude);
    const auto &stretch = commandAt<wmf::DrawBitmap>(metafile, 6);
    EXPECT_EQ(stretch.rop, 0x00CC0020u);
    EXPECT_EQ(stretch.source, (MetafileRect{0, 0, 3, 2}));
    // Position (6, 5) and size 30 by 20. The source keeps its own size of 3 by 2, as this record
    // can stretch.
    EXPECT_EQ(stretch.dest, (MetafileRect{6, 5, 36, 25}));
    EXPECT_EQ(stretch.dib, dib);
    const auto &blt = commandAt<wmf::DrawBitmap>(metafile, 7);
    EXPECT_EQ(blt.rop, 0x00EE0086u);
    EXPECT_EQ(blt.dest, (MetafileRect{13, 12, 24, 22}));
    // This record has a single width and height, 11 by 10, which serve both rectangles: the source
    // starts at (2, 1) and the destination at (13, 12).
    EXPECT_EQ(blt.source, (MetafileRect{2, 1, 13, 11}));
    // The same function number without a bitmap has one extra word before the height, and is read
    // as a PatBlt. Missing that word would shift the height, the width and the position.
    EXPECT_EQ(commandAt<wmf::PatBlt>(metafile, 8).rect, (MetafileRect{13, 12, 24, 22}));
}

TEST(MetafileTest, ExtTextOutKeepsTheDistancesToEachNextCharacter)
{
    std::string ext;
    // The options are 0, so no rectangle stands between these words and the text.
    for (int w : {30, 20, 3, 0})
        MetafileBytes::put16(ext, std::uint16_t(w));
    // The padding byte is written by hand because more words follow: the distances start at an
    // even offset, after four bytes and not three.
    ext += std::string("Cat\0", 4);
    for (int w : {10, 12, 14})
        MetafileBytes::put16(ext, std::uint16_t(w));
    const Metafile metafile = readOk(MetafileBytes::plain().raw(0x0A32, ext).bytes());
    EXPECT_EQ(commandAt<wmf::TextOut>(metafile, 0).advances, (std::vector<int>{10, 12, 14}));
}

TEST(MetafileTest, ExtTextOutWithPairsKeepsBothDistances)
{
    // The pairs flag: (along, up) for each character; the third character stands 60 along.
    std::string ext;
    for (int w : {30, 20, 3, 0x2000})
        MetafileBytes::put16(ext, std::uint16_t(w));
    ext += std::string("Cat\0", 4);
    // Six words for three characters. Without the flag they would read as the distances 30, 0 and
    // 30; with it the first of each pair goes to advances and the second, which may be negative,
    // to rises.
    for (int w : {30, 0, 30, 5, 30, -5})
        MetafileBytes::put16(ext, std::uint16_t(w));
    const Metafile metafile = readOk(MetafileBytes::plain().raw(0x0A32, ext).bytes());
    const auto &text = commandAt<wmf::TextOut>(metafile, 0);
    EXPECT_EQ(text.advances, (std::vector<int>{30, 30, 30}));
    EXPECT_EQ(text.rises, (std::vector<int>{0, 5, -5}));
}

namespace {

// A font record: height, width, escapement, weight and a face name.
std::string fontRecord(int height, int width, int escapement)
{
    std::string params;
    for (int w : {height, width, escapement, escapement, 400, 0, 0, 0})
        MetafileBytes::put16(params, std::uint16_t(w));
    return params + std::string("Arial\0", 6);
}

// Every text is 10 units a character and reaches 8 above and 2 below its baseline.
MetafileTextExtent tenAPiece(const wmf::TextOut &text, const wmf::CreateFont *)
{
    // The font is ignored, so only the position, the alignment and the escapement decide where the
    // box of a text falls.
    return {10.0 * double(text.text.size()), 8, 2};
}

struct TextExtentCase
{
    const char *name;
    int align;
    // In tenths of a degree, anticlockwise: 900 is a quarter turn.
    int escapement;
    // The rectangle and the text together, so a text lying inside the rectangle leaves it at 0, 0,
    // 100, 100.
    MetafileRect expected;
};

class TextExtentTest : public ::testing::TestWithParam<TextExtentCase>
{
};

} // namespace

TEST_P(TextExtentTest, TheDrawingsBoxHoldsEachTextAsMeasured)
{
    // A box from (0, 0) to (100, 100) and a text 90 units long at its bottom-right corner.
    const TextExtentCase &c = GetParam();
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x041B, {100, 100, 0, 0}).record(0x012E, {c.align});
    // The font is the first object made, so it takes slot 0, which is the slot selected. Alignment
    // and font must both be set before the text that they apply to.
    m.raw(0x02FB, fontRecord(-10, 0, c.escapement)).record(0x012D, {0});
    m.textOut(100, 100, "Last line");
    EXPECT_EQ(metafileDrawingBounds(readOk(m.bytes()), tenAPiece), c.expected);
}

// The text starts at (100, 100), 90 long, 8 above and 2 below its baseline. Aligned at the top it
// spans 100 to 110 down the page; on the baseline, 92 to 102. Centred, it reaches 100 + 45 = 145
// to the right. Aligned right and bottom, it lies inside the box. Turned upright, the 2 below the
// baseline point right, giving 102. Turned downward from its top, it hangs to the left of x = 100
// and ends at y = 190.
INSTANTIATE_TEST_SUITE_P(
    MetafileTest, TextExtentTest,
    ::testing::Values(TextExtentCase{"top_left", 0, 0, {0, 0, 190, 110}},
                      TextExtentCase{"baseline", 24, 0, {0, 0, 190, 102}},
                      TextExtentCase{"centred", 6, 0, {0, 0, 145, 110}},
                      TextExtentCase{"right_and_bottom", 2 + 8, 0, {0, 0, 100, 100}},
                      // Turned a quarter anticlockwise, the line runs up from its point.
                      TextExtentCase{"upright", 24, 900, {0, 0, 102, 100}},
                      // Turned a quarter clockwise, it runs down, its top to the right.
                      TextExtentCase{"downward", 0, 2700, {0, 0, 100, 190}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MetafileTest, WithoutAMeasureTextIsEstimatedFromItsFont)
{
    // The last line of a picture without a window: its text, 30 units high and 15 wide a
    // character, is part of the drawing's extent.
    MetafileBytes m = MetafileBytes::plain();
    m.record(0x041B, {100, 100, 0, 0});
    m.raw(0x02FB, fontRecord(-30, 15, 0)).record(0x012D, {0});
    m.textOut(0, 100, "Totals here");
    const std::optional<MetafileRect> box = metafileWindow(readOk(m.bytes()));
    ASSERT_TRUE(box);
    // Eleven characters of 15 units from x = 0 give 165, past the rectangle's right edge of 100.
    EXPECT_EQ(box->right, 165);
    // The text hangs from y = 100 and is at least 30 high. The check is a lower bound, because the
    // estimate may allow for more than the font height.
    EXPECT_GE(box->bottom, 130);
}

TEST(MetafileTest, WithoutWindowOrHeaderTheDrawingGivesTheExtent)
{
    const Metafile metafile = readOk(MetafileBytes::plain()
                                         .record(0x041B, {400, 300, 200, 100})
                                         .record(0x0214, {500, 50})
                                         .bytes());
    // The rectangle covers (100, 200) to (300, 400). The move to (50, 500) widens the box to the
    // left and down, although nothing is drawn there.
    EXPECT_EQ(metafileWindow(metafile), (MetafileRect{50, 200, 300, 500}));
    const auto size = metafileSizeInches(metafile);
    ASSERT_TRUE(size);
    // With neither a header nor a window, 96 units make an inch, not the 1440 used for a window.
    EXPECT_DOUBLE_EQ(size->first, 250.0 / 96);
    EXPECT_DOUBLE_EQ(size->second, 300.0 / 96);
}

TEST(MetafileTest, CharacterSetsNameTheirCodePages)
{
    EXPECT_EQ(codePageOfCharSet(0), 1252);
    EXPECT_EQ(codePageOfCharSet(204), 1251);
    EXPECT_EQ(codePageOfCharSet(161), 1253);
    EXPECT_EQ(codePageOfCharSet(238), 1250);
    // The symbol character set has no code page, and 0 says so; a caller has to handle that value
    // before it converts text.
    EXPECT_EQ(codePageOfCharSet(2), 0);
}

TEST(MetafileTest, AMissingEndRecordEndsTheMetafileAtTheLastRecord)
{
    // One stray byte is too short for the size and function of a record. It ends the metafile
    // without an error, which readOk checks.
    const Metafile metafile =
        readOk(MetafileBytes::plain().record(0x0214, {1, 2}).unterminated() + "\x05");
    EXPECT_EQ(metafile.commands.size(), 1u);
}

namespace {

struct DamagedCase
{
    const char *name;
    std::string bytes;
    MetafileError error;
    // True by default, so only the cases with a damaged header have to say false.
    bool headersWhole = true; ///< the records before the damage are kept
};

class DamagedMetafileTest : public ::testing::TestWithParam<DamagedCase>
{
};

} // namespace

// A damaged header gives no metafile; a damaged record keeps the records before it (each case
// begins with one MoveTo after the header).
TEST_P(DamagedMetafileTest, GivesAClearErrorAndKeepsWhatWasReadBeforeTheDamage)
{
    const MetafileRead read = readMetafile(GetParam().bytes);
    EXPECT_EQ(read.error, GetParam().error) << metafileErrorText(read.error);
    // The error does not rule out a metafile: after a damaged record both are set. Asserted first,
    // as the checks below depend on it.
    ASSERT_EQ(read.metafile.has_value(), GetParam().headersWhole);
    if (read.metafile) {
        // Exactly one: the damaged record itself must not leave a half-filled command behind.
        ASSERT_EQ(read.metafile->commands.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<wmf::MoveTo>(read.metafile->commands[0]));
    }
}

namespace {

// Overwrites two bytes, low byte first, in its own copy. The offset counts bytes, and at + 1 must
// lie within the string. In a plain header offset 0 is the type, 2 the header size and 4 the
// version.
std::string withWord(std::string bytes, std::size_t at, std::uint16_t word)
{
    bytes[at] = char(word & 0xFF);
    bytes[at + 1] = char(word >> 8);
    return bytes;
}

std::string headerOnly()
{
    // Eighteen bytes: nine words, as the header itself states.
    return MetafileBytes::plain().unterminated();
}

// A header and one whole MoveTo record, then the damage.
std::string oneRecord()
{
    return MetafileBytes::plain().record(0x0214, {1, 2}).unterminated();
}

MetafileBytes afterOneRecord()
{
    // The chained call returns a reference to a temporary. The result is moved out into the return
    // value before that temporary is destroyed, so callers can go on adding records.
    return std::move(MetafileBytes::plain().record(0x0214, {1, 2}));
}

} // namespace

// A record's size counts words and includes the three of its own head, so 0 is impossible, and
// 0x40 claims 128 bytes where 10 are present. 0xFFFFFFFF would overflow 32 bits when doubled to
// bytes. These are written as raw strings with explicit lengths because they contain zero bytes.
// The BadParameters cases go through the builder, so their record sizes are right and only the
// contents fall short: 30 points from two words, or a text length of -4, stored as 0xFFFC.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMetafileTest,
    ::testing::Values(
        DamagedCase{"Empty", "", MetafileError::TooShort, false},
        DamagedCase{"HalfAHeader", headerOnly().substr(0, 10), MetafileError::TooShort, false},
        DamagedCase{"PlaceableHeaderAlone",
                    MetafileBytes::placeable(0, 0, 10, 10, 1440).unterminated().substr(0, 20),
                    MetafileError::TooShort, false},
        DamagedCase{"WrongType", withWord(headerOnly(), 0, 7), MetafileError::BadHeader, false},
        DamagedCase{"WrongHeaderSize", withWord(headerOnly(), 2, 12), MetafileError::BadHeader,
                    false},
        DamagedCase{"WrongVersion", withWord(headerOnly(), 4, 0x200), MetafileError::BadHeader,
                    false},
        DamagedCase{"RecordOfSizeZero", oneRecord() + std::string("\0\0\0\0\x14\x02", 6),
                    MetafileError::RecordOutOfBounds},
        DamagedCase{"RecordPastTheEnd", oneRecord() + std::string("\x40\0\0\0\x14\x02\1\0\2\0", 10),
                    MetafileError::RecordOutOfBounds},
        DamagedCase{"HugeRecordSize", oneRecord() + std::string("\xff\xff\xff\xff\x14\x02", 6),
                    MetafileError::RecordOutOfBounds},
        DamagedCase{"MoveToWithoutItsPoint", afterOneRecord().record(0x0214, {1}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"PolygonCountingMorePoints",
                    afterOneRecord().record(0x0324, {30, 1, 2}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"NegativePointCount", afterOneRecord().record(0x0325, {-1, 1, 2}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"PolyPolygonCountingMorePolygons",
                    afterOneRecord().record(0x0538, {400, 1}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"TextLongerThanItsRecord",
                    afterOneRecord().record(0x0521, {90, 0x4141, 0, 0}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"NegativeTextLength",
                    afterOneRecord().record(0x0A32, {0, 0, -4, 0, 0x4141}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"ArcWithoutItsRectangle", afterOneRecord().record(0x0817, {1, 2, 3, 4}).bytes(),
                    MetafileError::BadParameters},
        DamagedCase{"StretchDibWithoutItsRectangles",
                    afterOneRecord().record(0x0F43, {0x20, 0xCC, 0}).bytes(),
                    MetafileError::BadParameters}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return info.param.name; });

TEST(MetafileTest, EveryCutOfAGoodFileIsReadOrRefusedWithoutHarm)
{
    const std::string good = MetafileBytes::placeable(0, 0, 100, 100, 100)
                                 .record(0x020C, {100, 100})
                                 .record(0x0324, {3, 0, 0, 10, 0, 5, 8})
                                 .textOut(1, 2, "Hello")
                                 .pen(0, 1, 1, 2, 3)
                                 .bytes();
    for (std::size_t length = 0; length <= good.size(); ++length) {
        const MetafileRead read = readMetafile(std::string_view(good).substr(0, length));
        // Every cut that keeps the headers whole reads as a metafile of the records before it.
        EXPECT_EQ(read.metafile.has_value(), length >= 22 + 18) << length;
    }
}

namespace {

struct SizingCase
{
    const char *name;
    PictureInches natural;
    int formatCode;
    PictureInches expected;
};

class PictureSizingTest : public ::testing::TestWithParam<SizingCase>
{
};

} // namespace

TEST_P(PictureSizingTest, TakesTheFieldHeightAndKeepsProportions)
{
    // The format code alone fixes the height, and the width follows from the natural proportions:
    // width x new height / natural height.
    const PictureInches sized = sizedToFieldHeight(GetParam().natural, GetParam().formatCode);
    EXPECT_DOUBLE_EQ(sized.width, GetParam().expected.width);
    EXPECT_DOUBLE_EQ(sized.height, GetParam().expected.height);
}

// Codes 1, 2 and 3 give heights of 0.5, 1.25 and 2 inches. A 4 x 2 picture with code 1 becomes 4 x
// 0.5 / 2 = 1 wide, and 1 x 4 with code 2 becomes 0.3125 wide. Small pictures are enlarged too:
// 0.5 x 0.25 grows to 4 x 2. A natural height of zero leaves no proportion to divide by, so the
// result is a square.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSizingTest,
    ::testing::Values(SizingCase{"SmallWide", {4.0, 2.0}, 1, {1.0, 0.5}},
                      SizingCase{"MediumTall", {1.0, 4.0}, 2, {0.3125, 1.25}},
                      SizingCase{"LargeGrows", {0.5, 0.25}, 3, {4.0, 2.0}},
                      SizingCase{"UnknownCodeIsTwoInches", {3.0, 3.0}, 9, {2.0, 2.0}},
                      SizingCase{"NoHeightIsSquare", {3.0, 0.0}, 1, {0.5, 0.5}}),
    [](const ::testing::TestParamInfo<SizingCase> &info) { return info.param.name; });

TEST(PictureViewerTest, ScrollBarsOnlyForPicturesLargerThanTheWindow)
{
    // This size still counts as fitting in both directions.
    const ViewerScrolling small = viewerScrolling(8625, 6120);
    EXPECT_FALSE(small.horizontal);
    EXPECT_FALSE(small.vertical);
    EXPECT_FALSE(small.corner);

    const ViewerScrolling wide = viewerScrolling(10000, 100);
    EXPECT_TRUE(wide.horizontal);
    // The picture's width less the part that can be seen: 10000 - 8470. That part is narrower than
    // the 8625 that fits without a bar, so the maximum is not 10000 - 8625 = 1375.
    EXPECT_EQ(wide.horizontalMaximum, 1530);
    EXPECT_FALSE(wide.vertical);
    // One bar is enough for the corner to be shown; it does not take both.
    EXPECT_TRUE(wide.corner);

    const ViewerScrolling tall = viewerScrolling(100, 8000);
    EXPECT_FALSE(tall.horizontal);
    EXPECT_TRUE(tall.vertical);
    // 8000 - 5680 = 2320. A height of 6405 - 285 = 6120 fits without a bar; once the picture
    // scrolls, a further 440 is taken off the visible part.
    EXPECT_EQ(tall.verticalMaximum, 8000 - (6405 - 285 - 440));
}
