/*
 * Runs the picture, print and print-history commands and checks the files they write by their
 * outer structure: the size in a PNG header and the number of page objects in a PDF. SetUp puts a
 * red metafile into the test's folder, which the picture tests draw and the print test stores in a
 * record. Builds without DORVANE_CLI_DRAWS skip the tests. Small helpers here read and write whole
 * files as bytes.
 */
#include "../core/pictures/BitmapBytes.h"
#include "../core/pictures/MetafileBytes.h"
#include "CliFixture.h"

#include <fstream>
#include <iterator>

#include <sys/stat.h>

using dorvane::testing::BitmapBytes;
using dorvane::testing::CliFixture;
using dorvane::testing::MetafileBytes;

namespace {

void writeFile(const std::string &path, const std::string &bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // a command opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string &path)
{
    // A missing file reads as an empty string, which pngSize turns into 0 by 0 and pageCount into
    // 0, so the checks fail without a crash.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::string &png)
{
    // The eight-byte signature and the length and type of the first chunk come before the width at
    // 16 and the height at 20, so 24 bytes are needed.
    if (png.size() < 24 || png.substr(1, 3) != "PNG")
        return {0, 0};
    const auto be32 = [&](std::size_t at) {
        // Going through uint8_t keeps bytes above 0x7F positive. A width of 192 ends in the byte
        // 0xC0, which a signed char would turn into -64.
        return int(std::uint8_t(png[at])) << 24 | int(std::uint8_t(png[at + 1])) << 16 |
               int(std::uint8_t(png[at + 2])) << 8 | int(std::uint8_t(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

int pageCount(const std::string &pdf)
{
    int pages = 0;
    // The page tree's "/Type /Pages" begins with the same text as a page, so each match is
    // compared over 12 characters and the tree is left out. This relies on page objects being
    // written uncompressed and with this spacing.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

class MediaCommandsTest : public CliFixture
{
protected:
    void SetUp() override
    {
#ifndef DORVANE_CLI_DRAWS
        // A skip in SetUp returns at once and keeps the test body from running.
        GTEST_SKIP() << "this build has no drawing";
#endif
        CliFixture::SetUp();
        // A 2 x 1 inch metafile filled red.
        writeFile(path("RED.WMF"), MetafileBytes::placeable(0, 0, 200, 100, 100)
                                       .record(0x020C, {100, 200})
                                       .brush(0, 255, 0, 0)
                                       .record(0x012D, {0})
                                       .record(0x041B, {100, 200, 0, 0})
                                       .bytes());
    }
};

} // namespace

TEST_F(MediaCommandsTest, PictureDrawsMetafilesAndBitmapsAsTheProgramDoes)
{
    ASSERT_EQ(cli({"picture", path("RED.WMF"), path("natural.png")}), 0) << err();
    // 200 by 100 units at 100 to the inch are 2 by 1 inches, drawn at 96 pixels to the inch.
    EXPECT_EQ(pngSize(readFile(path("natural.png"))), (std::pair{192, 96}));
    ASSERT_EQ(cli({"picture", path("RED.WMF"), path("sized.png"), "--size", "40x30"}), 0);
    // The given size is used as it is, even though 40 by 30 does not keep the picture's 2 to 1
    // shape.
    EXPECT_EQ(pngSize(readFile(path("sized.png"))), (std::pair{40, 30}));

    BitmapBytes bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    // Two rows of 12 bytes; rows in a BMP file are padded to a multiple of four.
    bitmap.pixels = std::string(24, '\x40');
    writeFile(path("GREY.BMP"), bitmap.file());
    ASSERT_EQ(cli({"picture", path("GREY.BMP"), path("own.png")}), 0) << err();
    EXPECT_EQ(pngSize(readFile(path("own.png"))), (std::pair{3, 2}));
    ASSERT_EQ(cli({"picture", path("GREY.BMP"), path("big.png"), "--size", "30x20"}), 0);
    EXPECT_EQ(pngSize(readFile(path("big.png"))), (std::pair{30, 20}));
}

TEST_F(MediaCommandsTest, PictureRefusesFilesThatDoNotLoad)
{
    const std::string whole = BitmapBytes{}.file();
    writeFile(path("CUT.BMP"), whole.substr(0, whole.size() - 1));
    EXPECT_EQ(cli({"picture", path("CUT.BMP"), path("cut.png")}), 1);
    EXPECT_NE(err().find("cut short"), std::string::npos) << err();
    writeFile(path("BAD.WMF"), "not a metafile at all");
    EXPECT_EQ(cli({"picture", path("BAD.WMF"), path("bad.png")}), 1);
    // A size needs both numbers, so this is a usage error with status 2, unlike the files that
    // fail to load.
    EXPECT_EQ(cli({"picture", path("RED.WMF"), path("x.png"), "--size", "40"}), 2);
    // A device or a FIFO is refused at once, never read without end or waited for.
    EXPECT_EQ(cli({"picture", "/dev/zero", path("zero.png")}), 1);
    EXPECT_NE(err().find("cannot be read"), std::string::npos) << err();
    // Nobody writes to this FIFO, so a plain blocking open would hang the test.
    ASSERT_EQ(::mkfifo(path("PIPE.BMP").c_str(), 0600), 0);
    EXPECT_EQ(cli({"picture", path("PIPE.BMP"), path("pipe.png")}), 1);
}

TEST_F(MediaCommandsTest, PrintWritesOnePageARecordAndEachCopy)
{
    const std::string doc = path("PICS");
    ASSERT_EQ(cli({"new", doc}), 0);
    ASSERT_EQ(cli({"add-field", doc, "--name", "Photo", "--type", "Picture"}), 0) << err();
    ASSERT_EQ(cli({"add-record", doc, "Photo=" + path("RED.WMF")}), 0) << err();
    ASSERT_EQ(cli({"add-record", doc}), 0);
    ASSERT_EQ(cli({"print", doc, path("all.pdf"), "--all", "--color"}), 0) << err();
    // The blank record of the new document, the one with the photo and the empty one added last
    // make three pages.
    EXPECT_EQ(pageCount(readFile(path("all.pdf"))), 3);
    ASSERT_EQ(cli({"print", doc, path("copies.pdf"), "--record", "2", "--copies", "2"}), 0);
    EXPECT_EQ(pageCount(readFile(path("copies.pdf"))), 2);
    // A record that does not exist is a failure with status 1; choosing both --all and one record
    // is a usage error with status 2.
    EXPECT_EQ(cli({"print", doc, path("x.pdf"), "--record", "9"}), 1);
    EXPECT_EQ(cli({"print", doc, path("x.pdf"), "--all", "--record", "1"}), 2);
}

TEST_F(MediaCommandsTest, PrintHistoryWritesTheLogUnderItsHeader)
{
    const std::string doc = path("LOG");
    ASSERT_EQ(cli({"new", doc}), 0);
    ASSERT_EQ(cli({"add-record", doc, "Field1=apple"}), 0);
    // The query is run for its side effect: --history writes the log that print-history then turns
    // into a page.
    ASSERT_EQ(cli({"query", doc, "--where", "Field1=apple", "--history", path("RUN.DHF")}), 0)
        << err();
    ASSERT_EQ(cli({"print-history", path("RUN.DHF"), path("log.pdf"), "--header", "Apples"}), 0)
        << err();
    EXPECT_EQ(pageCount(readFile(path("log.pdf"))), 1);
    EXPECT_EQ(cli({"print-history", path("NONE.DHF"), path("none.pdf")}), 1);
}
