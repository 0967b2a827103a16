/*
 * Applies colours and fonts to the designer's current object and holds the state behind the fonts
 * dialog. Colour and Text menu commands change the document at once, while the dialog collects its
 * choices in a pending font that reaches the document only through okay. Font writes share one
 * lookup that pairs a prompt with its field box, so both receive the same change. Size lists come
 * from measuring what a font really takes; the cache keeps the rows by position in the name list,
 * and the dialog works on a copy of the current row.
 */
#include "layout/FontsAndColours.h"

#include "common/Charset.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dorvane {

namespace {

// Pool elements count from 1, so index 0 is refused here and in the three checks below; for labels
// this keeps element 0, the defaults, from being changed as an object.
bool validField(const Document &doc, int i)
{
    return i >= 1 && i <= fieldCount(doc);
}

bool validLabel(const Document &doc, int j)
{
    return j >= 1 && j <= doc.labelCount;
}

bool validPicture(const Document &doc, int m)
{
    return m >= 1 && m <= doc.pictureCount;
}

bool validBox(const Document &doc, int k)
{
    return k >= 1 && k <= doc.boxCount;
}

// Returns a reference so that callers can assign through it; hasAttribute is the counterpart for
// fonts that may only be read.
bool &attributeOf(FontSpec &font, TextAttribute attribute)
{
    switch (attribute) {
    case TextAttribute::Bold: return font.bold;
    case TextAttribute::Italic: return font.italic;
    case TextAttribute::Underline: return font.underline;
    }
    return font.bold;
}

bool hasAttribute(const FontSpec &font, TextAttribute attribute)
{
    switch (attribute) {
    case TextAttribute::Bold: return font.bold;
    case TextAttribute::Italic: return font.italic;
    case TextAttribute::Underline: return font.underline;
    }
    return false;
}

constexpr std::array<TextAttribute, 3> kAttributes = {TextAttribute::Bold, TextAttribute::Italic,
                                                      TextAttribute::Underline};

// The font a change of the Text menu or the fonts dialog lands on: the prompt and its field
// box together, or the label; empty when no such object exists.
std::vector<FontSpec *> textFonts(Document &doc, const DesignSelection &selection)
{
    // The prompt's font must stay first, because toggleTextAttribute takes the current state from
    // the front entry. The pointers lead into the document itself.
    if (selection.kind == ObjectKind::Prompt && validField(doc, selection.field))
        return {&doc.prompts[std::size_t(selection.field)].font,
                &doc.fieldBoxes[std::size_t(selection.field)].font};
    if (selection.kind == ObjectKind::Label && validLabel(doc, selection.label))
        return {&doc.labels[std::size_t(selection.label)].font};
    return {};
}

} // namespace

// ---- colours ----

bool colourCommandRefused(const Document &doc, const DesignSelection &selection)
{
    // Only an existing picture can be refused; with any other selection applySwatch decides
    // whether there is something to colour.
    if (selection.kind != ObjectKind::Picture || !validPicture(doc, selection.picture))
        return false;
    const std::string &name = doc.pictures[std::size_t(selection.picture)].fileName;
    // Names chosen on this system may be in lower case; only the letters count.
    return name.size() < 3 ||
           toUpperCp1252(std::string_view(name).substr(name.size() - 3)) != "WMF";
}

ColourChange applySwatch(Document &doc, ColourTarget target, const DesignSelection &selection,
                         int swatch, Colour startPageColour)
{
    // Refused before the palette is indexed; the document and its changed flag stay as they were.
    if (swatch < 0 || swatch >= int(kPalette.size()))
        return ColourChange::None;
    const Colour colour = kPalette[std::size_t(swatch)];
    ColourChange change = ColourChange::None;
    switch (target) {
    case ColourTarget::Object:
        switch (selection.kind) {
        case ObjectKind::Prompt:
            if (validField(doc, selection.field)) {
                doc.prompts[std::size_t(selection.field)].textColour = colour;
                change = ColourChange::Prompt;
            }
            break;
        case ObjectKind::Picture:
            if (validPicture(doc, selection.picture)) {
                doc.pictures[std::size_t(selection.picture)].backColour = colour;
                change = ColourChange::Picture;
            }
            break;
        case ObjectKind::Box:
            if (validBox(doc, selection.box)) {
                Box &box = doc.boxes[std::size_t(selection.box)];
                // White means "no fill": the box turns transparent and keeps its fill colour.
                if (swatch == kWhiteSwatch) {
                    box.fill = 0;
                } else {
                    box.fill = 1;
                    box.fillColour = colour;
                }
                change = ColourChange::Box;
            }
            break;
        case ObjectKind::Label:
            if (validLabel(doc, selection.label)) {
                doc.labels[std::size_t(selection.label)].textColour = colour;
                change = ColourChange::Label;
            }
            break;
        }
        break;
    case ColourTarget::Page:
        doc.pageColour = colour;
        change = ColourChange::Page;
        break;
    case ColourTarget::FieldBack:
    case ColourTarget::FieldFore:
        // Both field targets follow selection.field whatever the selected kind is, so a field box
        // can be coloured while a label or picture is current.
        if (validField(doc, selection.field)) {
            FieldBox &box = doc.fieldBoxes[std::size_t(selection.field)];
            // White has its second meaning only for the text: swatch 15 makes a background plain
            // white but gives text the start page colour, which may differ from the present
            // doc.pageColour.
            if (target == ColourTarget::FieldBack)
                box.backColour = colour;
            else
                box.textColour = swatch == kWhiteSwatch ? startPageColour : colour;
            change = ColourChange::FieldBox;
        }
        break;
    }
    // Giving an object the colour it already has still counts as a change.
    if (change != ColourChange::None)
        doc.changed = true;
    return change;
}

// ---- font sizes ----

std::string sizeText(float size)
{
    // realToText puts a blank in the sign place, so 8.25 arrives as " 8.25" and is listed as
    // "8.25".
    std::string text = realToText(size);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

// Narrows to float so that a listed text can be compared with a FontSpec size by == in
// sizeEntryFor.
float sizeValue(std::string_view text)
{
    return static_cast<float>(textToNumber(text));
}

std::vector<std::string> buildSizeRow(const std::string &family, const FontMeasure &measure)
{
    std::vector<std::string> row;
    if (!measure)
        return row;
    std::string lastAppended;
    for (const float asked : kListedFontSizes) {
        const float real = measure(family, asked);
        // Drops NaN, infinities, zero and negative results, none of which can be listed as a size.
        if (!std::isfinite(real) || real <= 0.0f)
            continue;
        std::string text = sizeText(real);
        // Compares only with the text kept last: measured sizes 8, 8, 10, 10, 12 give "8", "10",
        // "12", but a size that returns after a different one is listed again.
        if (text != lastAppended) {
            row.push_back(text);
            lastAppended = std::move(text);
        }
    }
    return row;
}

int sizeEntryFor(const std::vector<std::string> &row, float size)
{
    if (row.empty())
        return -1;
    // The search for an equal size runs over the whole row first, so an exact match wins even if a
    // larger size stands before it. With "8", "10", "12", size 10 gives entry 1, 11 gives entry 2
    // and 20 gives the last entry, 2.
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (sizeValue(row[k]) == size)
            return int(k);
    }
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (sizeValue(row[k]) > size)
            return int(k);
    }
    return int(row.size()) - 1;
}

FontSizeCache::FontSizeCache(std::vector<std::string> names)
    : m_names(std::move(names))
{
    // One row for each name: a position in m_names is also the index into m_rows, so the two must
    // keep the same length.
    m_rows.resize(m_names.size());
}

int FontSizeCache::position(std::string_view name) const
{
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    return found == m_names.end() ? -1 : int(found - m_names.begin());
}

bool FontSizeCache::isBuilt(int position) const
{
    return position >= 0 && position < int(m_rows.size()) && !m_rows[std::size_t(position)].empty();
}

const std::vector<std::string> &FontSizeCache::row(int position, const FontMeasure &measure)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::string> none;
    if (position < 0 || position >= int(m_rows.size()))
        return none;
    std::vector<std::string> &row = m_rows[std::size_t(position)];
    // An empty row means "not measured yet". A font for which no size is usable keeps an empty row
    // and is measured again at the next request.
    if (row.empty())
        row = buildSizeRow(m_names[std::size_t(position)], measure);
    return row;
}

// ---- font names ----

std::string familyWithoutFoundry(std::string_view family)
{
    if (family.ends_with(']')) {
        const std::size_t open = family.rfind(" [");
        // A name that starts with " [" is kept whole, since cutting there would leave nothing.
        // Only the last bracketed part goes: "A [B] [C]" becomes "A [B]".
        if (open != std::string_view::npos && open > 0)
            family = family.substr(0, open);
    }
    return std::string(family);
}

std::vector<std::string> fontListNames(const std::vector<std::string> &families,
                                       const std::function<bool(const std::string &)> &isAlias)
{
    // Each name with its lower-case key, so that a name is lowered once.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const std::string &family : families) {
        // The foundry goes first, so families that differ only in foundry share one key, and
        // isAlias is asked about the bare name.
        std::string name = familyWithoutFoundry(family);
        if (name.empty() || (isAlias && isAlias(name)))
            continue;
        std::string key = toLowerCp1252(name);
        const bool listed = std::any_of(keyed.begin(), keyed.end(),
                                        [&](const auto &entry) { return entry.first == key; });
        // The first spelling met is the one listed: "Arial" followed by "ARIAL" leaves "Arial".
        if (!listed)
            keyed.emplace_back(std::move(key), std::move(name));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto &entry : keyed)
        names.push_back(std::move(entry.second));
    return names;
}

// ---- the fonts dialog ----

FontsDialogModel::FontsDialogModel(std::vector<std::string> screenFonts, FontMeasure measure)
    : m_cache(std::move(screenFonts))
    , m_measure(std::move(measure))
{
}

bool FontsDialogModel::ticked(TextAttribute attribute) const
{
    return m_ticks[std::size_t(attribute)];
}

// Clears the size selection because the old index belongs to the previous list; selectSizeEntry
// has to follow to choose an entry again.
void FontsDialogModel::fillSizes(int position)
{
    m_sizes = m_cache.row(position, m_measure);
    m_selectedSize = -1;
}

// Moves only the selection. With sizes "8", "10", "12" and a pending size of 11, entry "12" is
// selected while the pending font stays at 11.
void FontsDialogModel::selectSizeEntry()
{
    m_selectedSize = sizeEntryFor(m_sizes, m_pending.size);
}

void FontsDialogModel::takeObjectFont(const Document &doc, const DesignSelection &selection)
{
    if (selection.kind != ObjectKind::Prompt && selection.kind != ObjectKind::Label)
        return;
    const FontSpec &font = currentTextFont(doc, selection);
    m_pending.name = font.name;
    m_pending.size = font.size;
    // A font the machine lacks is shown by its own name, with the sizes its stand-in takes,
    // and kept unless the user chooses another.
    m_selectedName = m_cache.position(font.name);
    if (m_selectedName >= 0) {
        fillSizes(m_selectedName);
    } else {
        // The cache has no position for this font, so its sizes are measured anew each time.
        m_sizes = buildSizeRow(font.name, m_measure);
        m_selectedSize = -1;
    }
    selectSizeEntry();
    for (const TextAttribute attribute : kAttributes) {
        m_ticks[std::size_t(attribute)] = hasAttribute(font, attribute);
        // For a prompt the boxes' own handlers run and carry the ticks into the pending font;
        // for a label they stay quiet.
        if (selection.kind == ObjectKind::Prompt)
            attributeOf(m_pending, attribute) = hasAttribute(font, attribute);
    }
}

void FontsDialogModel::open(const Document &doc, const DesignSelection &selection)
{
    const FontSpec &font = currentTextFont(doc, selection);
    // Takes the whole font, because takeObjectFont copies just name and size for a label; the
    // label's style attributes reach the pending font here.
    m_pending = font;
    for (const TextAttribute attribute : kAttributes) {
        if (hasAttribute(font, attribute))
            m_ticks[std::size_t(attribute)] = true;
    }
    takeObjectFont(doc, selection);
}

void FontsDialogModel::chooseName(int entry)
{
    if (entry < 0 || entry >= int(names().size()))
        return;
    m_selectedName = entry;
    m_pending.name = names()[std::size_t(entry)];
    fillSizes(entry);
    // Matches the previous pending size against the new font's list, so it must run before that
    // size is replaced. A pending 11 becomes 12 if the new list offers "10" and "12"; with an
    // empty list it stays 11.
    selectSizeEntry();
    if (m_selectedSize >= 0)
        m_pending.size = sizeValue(m_sizes[std::size_t(m_selectedSize)]);
}

void FontsDialogModel::chooseSize(int entry)
{
    if (entry < 0 || entry >= int(m_sizes.size()))
        return;
    m_selectedSize = entry;
    m_pending.size = sizeValue(m_sizes[std::size_t(entry)]);
}

// Tick and pending font change together, so the box shows what okay will apply.
void FontsDialogModel::setTicked(TextAttribute attribute, bool ticked)
{
    m_ticks[std::size_t(attribute)] = ticked;
    attributeOf(m_pending, attribute) = ticked;
}

std::optional<ObjectKind> FontsDialogModel::okay(Document &doc,
                                                 const DesignSelection &selection) const
{
    // The pending font replaces the whole font of each target, so a prompt and a field box that
    // differed before become alike.
    const std::vector<FontSpec *> fonts = textFonts(doc, selection);
    for (FontSpec *font : fonts)
        *font = m_pending;
    doc.changed = true;
    if (fonts.empty())
        return std::nullopt;
    return selection.kind;
}

// ---- the Text menu ----

const FontSpec &currentTextFont(const Document &doc, const DesignSelection &selection)
{
    // Clamps instead of refusing, since a reference must be returned; the pools have one element
    // more than their maximum, so both ends of the range are valid indexes.
    if (selection.kind == ObjectKind::Prompt)
        return doc.prompts[std::size_t(std::clamp(selection.field, 0, kMaxFields))].font;
    return doc.labels[std::size_t(std::clamp(selection.label, 0, kMaxLabels))].font;
}

bool toggleTextAttribute(Document &doc, const DesignSelection &selection, TextAttribute attribute)
{
    const std::vector<FontSpec *> fonts = textFonts(doc, selection);
    if (fonts.empty())
        return false;
    // The prompt's or label's state decides, as the menu's check mark shows it.
    const bool on = !hasAttribute(*fonts.front(), attribute);
    // The state is worked out once for both fonts: if the prompt is bold and its field box is not,
    // both end up not bold.
    for (FontSpec *font : fonts)
        attributeOf(*font, attribute) = on;
    doc.changed = true;
    return true;
}

bool clearTextAttributes(Document &doc, const DesignSelection &selection)
{
    const std::vector<FontSpec *> fonts = textFonts(doc, selection);
    if (fonts.empty())
        return false;
    for (FontSpec *font : fonts)
        font->bold = font->italic = font->underline = false;
    doc.changed = true;
    return true;
}

} // namespace dorvane
