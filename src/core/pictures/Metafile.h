#pragma once

#include "document/Document.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dorvane {

/// The first four bytes of a placeable metafile, read as a little-endian number.
inline constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7u;

/// A point in the metafile's logical units.
struct MetafilePoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const MetafilePoint &, const MetafilePoint &) = default;
};

/// A rectangle in logical units, as the metafile stores it (right and bottom exclusive).
struct MetafileRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const MetafileRect &, const MetafileRect &) = default;
};

/// The 22-byte header that places a metafile: its bounds in logical units and how many of
/// those units make an inch.
struct PlaceableHeader
{
    MetafileRect bounds;
    int unitsPerInch = 0;
};

namespace wmf {

struct SetWindowOrg
{
    MetafilePoint origin;
};
struct SetWindowExt
{
    int width = 0;
    int height = 0;
};
struct SetMapMode
{
    int mode = 0;
};
struct SetBkMode
{
    int mode = 0; ///< 1 transparent, 2 opaque
};
struct SetBkColor
{
    Colour colour = 0;
};
struct SetTextColor
{
    Colour colour = 0;
};
struct SetTextAlign
{
    int flags = 0;
};
struct SetPolyFillMode
{
    int mode = 0; ///< 1 alternate, 2 winding
};
struct MoveTo
{
    MetafilePoint to;
};
struct LineTo
{
    MetafilePoint to;
};
struct Rectangle
{
    MetafileRect rect;
};
struct RoundRect
{
    MetafileRect rect;
    int cornerWidth = 0;
    int cornerHeight = 0;
};
struct Ellipse
{
    MetafileRect rect;
};
struct Polygon
{
    std::vector<MetafilePoint> points;
};
struct Polyline
{
    std::vector<MetafilePoint> points;
};
struct PolyPolygon
{
    std::vector<std::vector<MetafilePoint>> polygons;
};
/// Arc, Pie and Chord: an arc of the ellipse in the rectangle, anticlockwise from the point
/// where the line from its centre to start meets it, to the point of end.
enum class ArcKind { Arc, Pie, Chord };
struct Arc
{
    ArcKind kind = ArcKind::Arc;
    MetafileRect rect;
    MetafilePoint start;
    MetafilePoint end;
};
/// TextOut and ExtTextOut; the rectangle only when ExtTextOut carries one.
struct TextOut
{
    MetafilePoint at;
    std::string text; ///< bytes in the code page of the selected font's character set
    int options = 0;  ///< ExtTextOut flags: 2 opaque, 4 clipped, 0x2000 (dx, dy) pairs
    std::optional<MetafileRect> clip;
    std::vector<int> advances; ///< ExtTextOut's distance to each next character, when given
    /// With the pairs flag, the upward distance to each next character, beside `advances`.
    std::vector<int> rises;
};
/// A rectangle filled by the brush through a raster operation (PatBlt, and the bitmap records
/// without a bitmap).
struct PatBlt
{
    MetafileRect rect;
    std::uint32_t rop = 0;
};
/// StretchDIB, DIBStretchBlt, DIBBitBlt and SetDIBitsToDevice: a part of a device-independent
/// bitmap copied through a raster operation onto a rectangle.
struct DrawBitmap
{
    MetafileRect dest;   ///< logical units
    MetafileRect source; ///< pixels of the bitmap; y counted from its bottom row when bottom-up
    std::uint32_t rop = 0;
    bool paletteIndices = false; ///< the colour table holds palette indices
    std::string dib;             ///< the information header, colour table and pixels
};
/// IntersectClipRect and ExcludeClipRect.
struct ClipRect
{
    MetafileRect rect;
    bool exclude = false;
};
struct SetPixel
{
    MetafilePoint at;
    Colour colour = 0;
};
/// Every object record names the object table slot it fills: the lowest free one.
struct CreatePen
{
    int slot = 0;
    int style = 0; ///< 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int width = 0; ///< logical units; 0 is one device pixel
    Colour colour = 0;
};
struct CreateBrush
{
    int slot = 0;
    int style = 0; ///< 0 solid, 1 none, 2 hatched; others are drawn solid
    Colour colour = 0;
    int hatch = 0;
};
struct CreateFont
{
    int slot = 0;
    int height = 0; ///< logical units; negative is the character height, positive the cell
    int width = 0;
    int escapement = 0; ///< tenths of a degree, anticlockwise
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    std::string faceName;
};
/// A brush that tiles a device-independent bitmap.
struct CreatePatternBrush
{
    int slot = 0;
    bool paletteIndices = false;
    std::string dib;
};
/// Palettes, regions and old-style pattern brushes: they take a slot but are not drawn.
struct CreateOther
{
    int slot = 0;
    int function = 0;
};
struct SelectObject
{
    int slot = 0;
};
struct DeleteObject
{
    int slot = 0;
};
struct SaveDC
{
};
struct RestoreDC
{
    int which = -1; ///< negative: that many states back; positive: that saved state
};

} // namespace wmf

/// One drawing command of a metafile, with its parameters.
using MetafileCommand =
    std::variant<wmf::SetWindowOrg, wmf::SetWindowExt, wmf::SetMapMode, wmf::SetBkMode,
                 wmf::SetBkColor, wmf::SetTextColor, wmf::SetTextAlign, wmf::SetPolyFillMode,
                 wmf::MoveTo, wmf::LineTo, wmf::Rectangle, wmf::RoundRect, wmf::Ellipse,
                 wmf::Polygon, wmf::Polyline, wmf::PolyPolygon, wmf::Arc, wmf::TextOut, wmf::PatBlt,
                 wmf::DrawBitmap, wmf::ClipRect, wmf::SetPixel, wmf::CreatePen, wmf::CreateBrush,
                 wmf::CreatePatternBrush, wmf::CreateFont, wmf::CreateOther, wmf::SelectObject,
                 wmf::DeleteObject, wmf::SaveDC, wmf::RestoreDC>;

/// A metafile read into its drawing commands.
struct Metafile
{
    std::optional<PlaceableHeader> placeable;
    int objectSlots = 0; ///< size of the object table: as the header asks, or as the records need
    std::vector<MetafileCommand> commands;
    int skippedRecords = 0; ///< records of kinds that are not drawn (bitmaps, clipping, ...)
};

/// Why a metafile could not be read.
enum class MetafileError {
    None,
    TooShort,          ///< fewer bytes than a header
    BadHeader,         ///< the standard header is not one
    RecordOutOfBounds, ///< a record's size runs past the end of the file or is too small
    BadParameters,     ///< a record is too short for what its parameters say
    TooManyObjects,    ///< more objects live at once than any metafile can hold
};

/// The result of reading a metafile. A file whose headers are whole gives a metafile; when a
/// record further on is damaged, the metafile holds the records before it and the error says
/// what was wrong where.
struct MetafileRead
{
    std::optional<Metafile> metafile;
    MetafileError error = MetafileError::None;
    std::size_t errorOffset = 0; ///< byte offset of the record at fault
};

/// Reads a placeable or plain Windows metafile from the file's bytes.
MetafileRead readMetafile(std::string_view bytes);

/// A short English description of an error, for tools and logs.
std::string_view metafileErrorText(MetafileError error);

/// How far a text of a metafile reaches from its reference point, in logical units: its
/// advance width, and its height above and below the baseline.
struct MetafileTextExtent
{
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

/// Measures a text in the font it is drawn with (none: the default font), in logical units.
/// The drawing of the platform measures with its fonts; without one the extent is estimated
/// from the font's height and width.
using MetafileTextMeasure =
    std::function<MetafileTextExtent(const wmf::TextOut &, const wmf::CreateFont *)>;

/// The estimate used without a measure: a character as wide as the font's width, else half
/// its height; the character height is the negative height, or 4/5 of a positive (cell) one.
MetafileTextExtent estimatedTextExtent(const wmf::TextOut &text, const wmf::CreateFont *font);

/// The logical rectangle a metafile draws in: the window its commands set (origin and extent
/// of the first SetWindowOrg/SetWindowExt), else the placeable bounds, else the rectangle
/// that holds everything it draws; nullopt when none of them has an extent.
std::optional<MetafileRect> metafileWindow(const Metafile &metafile,
                                           const MetafileTextMeasure &measure = {});

/// The rectangle that holds every point the metafile's drawing records name, and the box of
/// each text as measured, turned by its font's escapement.
std::optional<MetafileRect> metafileDrawingBounds(const Metafile &metafile,
                                                  const MetafileTextMeasure &measure = {});

/// The code page a font's character set stands for (1252 for ANSI and for sets without one);
/// 0 for the symbol set, whose bytes are the symbol font's own.
int codePageOfCharSet(int charSet);

/// The natural size of a metafile in inches: the placeable bounds at their units per inch;
/// without a placeable header the window extent, taken in twips; without either, the extent of
/// what it draws in the units of its mapping mode (pixels at 96 per inch by default).
std::optional<std::pair<double, double>>
metafileSizeInches(const Metafile &metafile, const MetafileTextMeasure &measure = {});

} // namespace dorvane
