#pragma once

#include "document/Document.h"
#include "layout/Layout.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// ---- the object the designer has selected ----

/// The current object of the designer: its kind and the current element of each pool.
struct DesignSelection
{
    ObjectKind kind = ObjectKind::Prompt;
    int field = 1;   ///< current field (its prompt and field box)
    int picture = 0; ///< current picture, 0 when there is none
    int box = 0;     ///< current box, 0 when there is none
    int label = 0;   ///< current label, 0 when there is none (element 0 holds the defaults)
};

// ---- the colour palette and the colour targets ----

/// The sixteen colours of the colour dialog, swatch 0 (black) to swatch 15 (white).
inline constexpr std::array<Colour, 16> kPalette = {
    0x000000, // 0 black
    0x800000, // 1 blue
    0x008000, // 2 green
    0x808000, // 3 cyan
    0x000080, // 4 red
    0x800080, // 5 magenta
    0x008080, // 6 brown
    0xC0C0C0, // 7 light grey
    0x808080, // 8 dark grey
    0xFF0000, // 9 light blue
    0x00FF00, // 10 light green
    0xFFFF00, // 11 light cyan
    0x0000FF, // 12 light red
    0xFF00FF, // 13 light magenta
    0x00FFFF, // 14 yellow
    0xFFFFFF, // 15 white
};

/// The swatch with the second meaning: no fill for a box, the start page colour for field text.
inline constexpr int kWhiteSwatch = 15;

/// The colour of an RGB triple, red + 256 * green + 65536 * blue.
constexpr Colour rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

/// What a colour command colours.
enum class ColourTarget {
    Object = 1,    ///< "Label, Picture, and Prompt C&olor": the current object
    Page = 2,      ///< "B&ackground Screen": the page
    FieldBack = 3, ///< "Field Backgro&und": the current field box's background
    FieldFore = 4, ///< "Fi&eld Foreground": the current field box's text
};

/// True when the colour commands only beep: the current object is a template picture whose
/// file is not a metafile (its name does not end in "WMF", compared without case).
bool colourCommandRefused(const Document &doc, const DesignSelection &selection);

/// What the page must show again after a colour was applied.
enum class ColourChange {
    None,     ///< nothing to colour (no such object); the document is unchanged
    Prompt,   ///< the current prompt's text colour
    Picture,  ///< the current picture's background
    Box,      ///< the current box's fill
    Label,    ///< the current label's text colour
    Page,     ///< the page colour
    FieldBox, ///< a colour of the current field box
};

/// Applies swatch 0..15 to a target. startPageColour is the page colour the run started with,
/// which swatch 15 gives a field box's text. Sets the changed flag when an object was coloured.
ColourChange applySwatch(Document &doc, ColourTarget target, const DesignSelection &selection,
                         int swatch, Colour startPageColour);

// ---- font names ----

/// A font family as users know it: without the foundry the font system adds in brackets when
/// several foundries make a family of one name ("Nimbus Sans [URW ]" is "Nimbus Sans").
std::string familyWithoutFoundry(std::string_view family);

/// The font list of the dialogs: every family once, without foundries, in alphabetical order
/// (letter case not counted). Families for which isAlias holds (names that only stand for
/// another family, such as "Sans Serif") are left out.
std::vector<std::string>
fontListNames(const std::vector<std::string> &families,
              const std::function<bool(const std::string &)> &isAlias = {});

// ---- font sizes ----

/// The point sizes the size list is built from, in ascending order.
inline constexpr std::array<float, 15> kListedFontSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                           21, 24, 28, 36, 48, 72, 144};

/// Asks the platform which point size a font really takes when a size is requested.
using FontMeasure = std::function<float(const std::string &family, float size)>;

/// A size as the size list shows it: a plain decimal without a leading blank ("8.25", "10").
std::string sizeText(float size);

/// The value of a size list entry.
float sizeValue(std::string_view text);

/// The distinct real sizes of a font: each listed size is measured in turn and its text is kept
/// when it differs from the text kept last. Sizes the font refuses (not a positive number) are
/// passed over.
std::vector<std::string> buildSizeRow(const std::string &family, const FontMeasure &measure);

/// The entry of a size list for a size: the first equal entry, else the first larger one,
/// else the last; -1 for an empty list.
int sizeEntryFor(const std::vector<std::string> &row, float size);

/// The size rows of the font name list, one per entry by position. A row is measured the
/// first time its font is used and kept for the rest of the run.
class FontSizeCache
{
public:
    /// The cache of a name list, which the platform gives in alphabetical order.
    explicit FontSizeCache(std::vector<std::string> names = {});

    const std::vector<std::string> &names() const { return m_names; }
    /// The position of the first name equal to a name (exact comparison), or -1.
    int position(std::string_view name) const;
    /// True when the row at a position has been measured.
    bool isBuilt(int position) const;
    /// The row of the font at a position, measured first when it is still empty; an empty row
    /// for a position outside the list.
    const std::vector<std::string> &row(int position, const FontMeasure &measure);

private:
    std::vector<std::string> m_names;
    std::vector<std::vector<std::string>> m_rows;
};

// ---- the fonts dialog ----

/// One of the three style attributes.
enum class TextAttribute { Bold, Italic, Underline };

/// The fonts dialog's state. It lives for the run, so the name list, the measured size rows
/// and the pending font survive between openings. An update guard keeps the list and box
/// handlers quiet while the dialog itself changes the selections, as the window's controls do.
class FontsDialogModel
{
public:
    /// The model over the screen fonts; measure gives the sizes a font really takes.
    FontsDialogModel(std::vector<std::string> screenFonts, FontMeasure measure);

    const std::vector<std::string> &names() const { return m_cache.names(); }
    /// The selected entry of the name list, -1 when none is selected.
    int selectedName() const { return m_selectedName; }
    /// The entries of the size list: the size row of the selected font.
    const std::vector<std::string> &sizes() const { return m_sizes; }
    /// The selected entry of the size list, -1 when none is selected.
    int selectedSize() const { return m_selectedSize; }
    /// The font "&Okay" applies, which the sample shows.
    const FontSpec &pending() const { return m_pending; }
    /// The ticks of the "Bold", "Italic" and "Under" boxes.
    bool ticked(TextAttribute attribute) const;
    /// True when the size row of the font at a position has been measured.
    bool isMeasured(int position) const { return m_cache.isBuilt(position); }

    /// Take object font: the lists, the boxes and the pending font follow the current prompt
    /// or label; other objects change nothing.
    void takeObjectFont(const Document &doc, const DesignSelection &selection);
    /// Opening the dialog: the pending font takes the whole font of the current prompt (or
    /// else of the current label), then Take object font.
    void open(const Document &doc, const DesignSelection &selection);

    /// A name chosen in the name list.
    void chooseName(int entry);
    /// A size chosen in the size list.
    void chooseSize(int entry);
    /// A style box ticked or cleared.
    void setTicked(TextAttribute attribute, bool ticked);

    /// "&Okay": the current prompt and its field box, or the current label, take the pending
    /// font. Sets the changed flag in every case. Returns the kind of object that changed, or
    /// nothing when no prompt or label was current.
    std::optional<ObjectKind> okay(Document &doc, const DesignSelection &selection) const;

private:
    void fillSizes(int position);
    void selectSizeEntry();

    FontSizeCache m_cache;
    FontMeasure m_measure;
    FontSpec m_pending;
    int m_selectedName = -1;
    std::vector<std::string> m_sizes;
    int m_selectedSize = -1;
    std::array<bool, 3> m_ticks{};
};

// ---- the Text menu ----

/// The font of the current prompt (kind 0) or else of the current label (element 0, the
/// defaults, when there is none).
const FontSpec &currentTextFont(const Document &doc, const DesignSelection &selection);

/// Toggles an attribute of the current prompt together with its field box, or of the current
/// label; the new state is the opposite of the prompt's or label's. Returns false, changing
/// nothing, when the current object is a picture or a box. Sets the changed flag.
bool toggleTextAttribute(Document &doc, const DesignSelection &selection, TextAttribute attribute);

/// "&Normal": removes bold, italic and underline as toggleTextAttribute applies them.
bool clearTextAttributes(Document &doc, const DesignSelection &selection);

} // namespace dorvane
