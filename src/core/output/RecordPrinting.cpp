/*
 * Holds the rules of the print dialog and prints record pages and the query history on a
 * PrintSurface, measured in inches. openPrintConfig fills the dialog from the settings and
 * acceptPrintConfig takes it back. printRecords then goes through the pages: recordOfPage names
 * the record, showRecord yields its formula texts, and drawRecordPage runs the groups of
 * PageDrawing over it. While it works it may move the document's current record and query
 * position, and it puts both back at the end, after a cancel as well. printHistory shares the
 * surface but none of the record steps.
 */
#include "output/RecordPrinting.h"

#include "common/Charset.h"
#include "editing/RecordEditing.h"
#include "fields/ListEditor.h"
#include "formats/NumberText.h"
#include "output/NoteReferences.h"

#include <algorithm>

namespace dorvane {

namespace {

constexpr double kHistoryPageWidth = 7.5;

FontSpec courierNew(float size)
{
    FontSpec font;
    font.name = "Courier New";
    font.size = size;
    font.bold = true;
    return font;
}

void drawTextIfAny(PrintSurface &surface, double x, double y, std::string_view text)
{
    // An empty line draws nothing, but drawLines and noteFields still move down for it.
    if (!text.empty())
        surface.drawText(x, y, text);
}

// Splits at CR LF, and at a lone CR or LF as well: texts typed on other systems keep their
// line ends.
std::vector<std::string_view> splitLines(std::string_view text)
{
    // The pieces are views into text, so text has to outlive the list.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        lines.push_back(text.substr(start, at - start));
        // CR LF counts as one break: without the skip, "a", CR LF, "b" would give an empty line
        // between a and b.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    // The rest is added even when empty, so an empty text gives one empty line and a break at the
    // end gives one more.
    lines.push_back(text.substr(start));
    return lines;
}

// A text of several lines printed line under line from (x, y).
void drawLines(PrintSurface &surface, double x, double y, std::string_view text)
{
    // Measured in the font now set on the surface, so the caller sets the font first. The fixed
    // sample gives empty lines the same height as full ones.
    const double lineHeight = surface.textHeight("Test");
    for (std::string_view line : splitLines(text)) {
        drawTextIfAny(surface, x, y, line);
        y += lineHeight;
    }
}

// A formula's text is a number after one leading "$" and every "," are taken out: optional
// sign, digits with an optional decimal point, an optional exponent, spaces around.
bool readsAsNumber(std::string_view text)
{
    // Trimming comes before the "$" test, which looks at the first character alone: " $1,234.50 "
    // is judged as "1234.50".
    std::string clean(trimSpaces(text));
    if (clean.starts_with('$'))
        clean.erase(0, 1);
    std::erase(clean, ',');
    return readsAsWholeNumber(clean);
}

std::string formulaText(const std::vector<FormulaDisplay> &formulas, const Document &doc, int r,
                        int i)
{
    for (const FormulaDisplay &display : formulas) {
        if (display.field == i)
            return display.text;
    }
    return std::string(value(doc, r, i));
}

// Draws the groups of a page in their order; the cancel request is looked at after each.
class PageDrawing
{
public:
    PageDrawing(const Document &doc, int r, const std::vector<FormulaDisplay> &formulas,
                const PrintSettings &settings, PrintSurface &surface)
        : m_doc(doc)
        , m_r(r)
        , m_formulas(formulas)
        , m_settings(settings)
        , m_surface(surface)
    {
    }

    void boxes() const
    {
        m_surface.drawOutline(at(0, 0, 0.01, 0.01), kWhite, 3);
        // Boxes count from 1 and are drawn from the last down to the first, so where two overlap
        // box 1 ends on top. The loops over pictures, labels and prompts below run the same way.
        for (int j = m_doc.boxCount; j >= 1; --j) {
            const Box &box = m_doc.boxes[std::size_t(j)];
            const InchRect rect = at(box.left, box.top, box.width, box.height);
            if (m_settings.colour && box.fill == 1)
                m_surface.fillRect(rect, box.fillColour);
            // A box less than 0.02 inch high is a drawn line.
            m_surface.drawOutline(rect, kBlack, box.height < 0.02f ? 1 : 3);
        }
    }

    void pictures() const
    {
        for (int j = m_doc.pictureCount; j >= 1; --j) {
            const TemplatePicture &picture = m_doc.pictures[std::size_t(j)];
            if (!trimSpaces(picture.fileName).empty())
                m_surface.drawPicture(picture.fileName,
                                      at(picture.left, picture.top, picture.width, picture.height));
        }
    }

    void labels() const
    {
        for (int j = m_doc.labelCount; j >= 1; --j) {
            const Label &label = m_doc.labels[std::size_t(j)];
            m_surface.setFont(label.font, colour(label.textColour));
            drawLines(m_surface, label.left + left(), label.top + top(),
                      replaceFieldReferences(label.text, m_doc, m_r));
        }
    }

    void prompts() const
    {
        for (int i = fieldCount(m_doc); i >= 1; --i) {
            const Prompt &prompt = m_doc.prompts[std::size_t(i)];
            m_surface.setFont(prompt.font, colour(prompt.textColour));
            drawLines(m_surface, prompt.left + left(), prompt.top + top(), prompt.text);
        }
    }

    void numericEditors() const
    {
        for (int slot = poolUsed(m_doc, EditorPool::Numeric); slot >= 1; --slot) {
            const int i = fieldOfSlot(m_doc, EditorPool::Numeric, slot);
            // Trimmed because the text is placed by its right edge, where trailing spaces would
            // push the digits to the left.
            fieldText(i, boxRect(i), trimSpaces(value(m_doc, m_r, i)), true);
        }
    }

    void formulaFields() const
    {
        for (int i = fieldCount(m_doc); i >= 1; --i) {
            if (field(m_doc, i).type != FieldType::Formula)
                continue;
            const std::string text(trimSpaces(formulaText(m_formulas, m_doc, m_r, i)));
            // Numbers stand at the right edge like numeric fields; a formula that yields other
            // text stands at the left.
            fieldText(i, boxRect(i), text, readsAsNumber(text));
        }
    }

    void characterAndDateFields() const
    {
        for (int i = fieldCount(m_doc); i >= 1; --i) {
            const FieldType type = field(m_doc, i).type;
            if (type == FieldType::Character || type == FieldType::Date)
                fieldText(i, boxRect(i), value(m_doc, m_r, i), false);
        }
    }

    void listEditors() const
    {
        for (int slot = poolUsed(m_doc, EditorPool::List); slot >= 1; --slot) {
            const int i = fieldOfSlot(m_doc, EditorPool::List, slot);
            InchRect rect = boxRect(i);
            // The strip of the drop-down button is left off, so the back colour does not cover it;
            // a box narrower than the button gives width 0, not a negative one.
            rect.width = std::max(0.0, rect.width - kListButtonWidth);
            const DropDown dropDown = listDropDown(m_doc, i, value(m_doc, m_r, i));
            // An index outside the entries, such as -1, prints no text, yet colour printing still
            // fills the back colour.
            const bool selected =
                dropDown.selected >= 0 && dropDown.selected < int(dropDown.entries.size());
            fieldText(i, rect, selected ? dropDown.entries[std::size_t(dropDown.selected)] : "",
                      false);
        }
    }

    void pictureField() const
    {
        for (int slot = poolUsed(m_doc, EditorPool::Picture); slot >= 1; --slot) {
            const int i = fieldOfSlot(m_doc, EditorPool::Picture, slot);
            const std::string picture = splitPictureValue(value(m_doc, m_r, i)).picture;
            if (!picture.empty()) {
                const InchRect rect = boxRect(i);
                m_surface.drawFieldPicture(picture, rect.left, rect.top, field(m_doc, i).format);
            }
        }
    }

    void noteFields() const
    {
        const InchRect area = m_surface.printableArea();
        const double pageBottom = area.top + area.height;
        for (int slot = poolUsed(m_doc, EditorPool::Note); slot >= 1; --slot) {
            const int i = fieldOfSlot(m_doc, EditorPool::Note, slot);
            const FieldBox &box = m_doc.fieldBoxes[std::size_t(i)];
            // Set before wrapNote, which measures each line in the current font.
            m_surface.setFont(box.font, colour(box.textColour));
            const double lineHeight = m_surface.textHeight("Test");
            double y = box.top + top();
            // A note that runs past the bottom of the page is cut off there.
            for (const std::string &line :
                 wrapNote(prepareNote(m_doc, m_r, value(m_doc, m_r, i)), box.width, m_surface)) {
                // A line is printed whole or not at all: with the page bottom at 10.5 and a line
                // height of 0.2, a line starting at 10.4 ends the note. The limit is the page and
                // not the field box, whose height is not looked at.
                if (y + lineHeight > pageBottom)
                    break;
                drawTextIfAny(m_surface, box.left + left(), y, line);
                y += lineHeight;
            }
        }
    }

private:
    double left() const { return m_settings.leftMargin; }
    double top() const { return m_settings.topMargin; }
    Colour colour(Colour c) const { return m_settings.colour ? c : kBlack; }

    InchRect at(double x, double y, double width, double height) const
    {
        // Template positions begin at the margins: with a left margin of 0.5, x = 1 lands at 1.5.
        // Widths and heights are not scaled.
        return {x + left(), y + top(), width, height};
    }

    InchRect boxRect(int i) const
    {
        const FieldBox &box = m_doc.fieldBoxes[std::size_t(i)];
        return at(box.left, box.top, box.width, box.height);
    }

    // A field's text in its box's font, on the box's back colour in colour printing.
    void fieldText(int i, const InchRect &rect, std::string_view text, bool rightAligned) const
    {
        const FieldBox &box = m_doc.fieldBoxes[std::size_t(i)];
        m_surface.setFont(box.font, colour(box.textColour));
        // The fill comes before the text, which it would otherwise cover.
        if (m_settings.colour)
            m_surface.fillRect(rect, box.backColour);
        // textWidth needs the font set above. In a box at 1 inch, 2 wide, a right-aligned text of
        // 0.5 starts at 2.5; one wider than its box starts left of it.
        const double x =
            rightAligned ? rect.left + rect.width - m_surface.textWidth(text) : rect.left;
        drawTextIfAny(m_surface, x, rect.top, text);
    }

    const Document &m_doc;
    int m_r;
    const std::vector<FormulaDisplay> &m_formulas;
    const PrintSettings &m_settings;
    PrintSurface &m_surface;
};

} // namespace

PrintConfigDialog openPrintConfig(PrintSettings &settings, bool queryApplied)
{
    // Copies, range and colour start afresh each time the dialog opens; the margins keep their
    // last values.
    settings.copies = 1;
    settings.range = PrintRange::CurrentRecord;
    settings.colour = false;
    PrintConfigDialog dialog;
    dialog.copiesText = integerToText(settings.copies);
    dialog.topMarginText = realToText(settings.topMargin);
    dialog.leftMarginText = realToText(settings.leftMargin);
    dialog.range = settings.range;
    dialog.queriedEnabled = queryApplied;
    dialog.colour = settings.colour;
    return dialog;
}

void choosePrintRange(PrintConfigDialog &dialog, PrintRange range)
{
    if (range == PrintRange::QueriedRecords && !dialog.queriedEnabled)
        return;
    dialog.range = range;
    // Copies belong to the current record alone, so another range puts the count back to 1, and
    // copiesAcceptTyping then refuses typing.
    if (range != PrintRange::CurrentRecord)
        dialog.copiesText = integerToText(1);
}

bool copiesAcceptTyping(const PrintConfigDialog &dialog)
{
    return dialog.range == PrintRange::CurrentRecord;
}

std::optional<std::string> normaliseMargin(std::string_view text)
{
    std::string margin(trimSpaces(text));
    if (margin.empty())
        return margin;
    // Refuses zero and negative numbers as well as values under 0.01.
    if (textToNumber(margin) < 0.01)
        return std::nullopt;
    const std::size_t point = margin.find('.');
    if (point == std::string::npos) {
        // Without a point the last two characters are kept: "125" becomes "25".
        if (margin.size() > 2)
            margin.erase(0, margin.size() - 2);
        return margin;
    }
    std::size_t wholeDigits = point;
    // Four or more characters before the point are cut to the last three: "12345.5" has its point
    // at 5, loses 5 - 3 = 2 characters and becomes "345.5".
    if (wholeDigits >= 4) {
        margin.erase(0, wholeDigits - 3);
        wholeDigits = 3;
    }
    // Four more characters are the point and three decimals: "1.23456" becomes "1.234". The rest
    // is cut off, not rounded.
    if (margin.size() > wholeDigits + 4)
        margin.resize(wholeDigits + 4);
    return margin;
}

std::string marginAfterEditing(std::string_view remembered, std::string_view typed)
{
    const std::optional<std::string> normalised = normaliseMargin(typed);
    if (normalised && textToNumber(*normalised) >= 0)
        return *normalised;
    return std::string(remembered);
}

void acceptPrintConfig(PrintSettings &settings, const PrintConfigDialog &dialog)
{
    const double copies = textToNumber(dialog.copiesText);
    // A count that rounds to nothing, such as .3, still prints the record once.
    settings.copies = copies > 0 ? std::max(1, int(roundToInt32(copies))) : 1;
    settings.cancelled = false;
    settings.topMargin = float(textToNumber(dialog.topMarginText));
    settings.leftMargin = float(textToNumber(dialog.leftMarginText));
    settings.range = dialog.range;
    settings.colour = dialog.colour;
}

void cancelPrintConfig(PrintSettings &settings)
{
    settings.cancelled = true;
}

std::string printingRecordText(int record)
{
    return "Printing Record" + integerToText(record);
}

std::optional<Message> orientationRefusal(double widthInches, double heightInches)
{
    if (widthInches <= heightInches)
        return std::nullopt;
    return notice("Sorry... Your printer page size does not match your label page size!  Print "
                  "Manager should to be set to 'Portrait'.");
}

int printPageCount(const Document &doc, const PrintSettings &settings, bool printerMakesCopies)
{
    switch (settings.range) {
    case PrintRange::AllRecords: return recordCount(doc);
    // Without an applied query the count is 0, and printRecords then ends without beginning a job.
    case PrintRange::QueriedRecords: return doc.query.applied ? doc.query.matchCount() : 0;
    case PrintRange::CurrentRecord: break;
    }
    // When the printer repeats the page itself one page is enough; otherwise 3 copies become 3
    // equal pages.
    return printerMakesCopies ? 1 : std::max(1, settings.copies);
}

int recordOfPage(const Document &doc, const PrintSettings &settings, int page)
{
    switch (settings.range) {
    case PrintRange::AllRecords: return page >= 1 && page <= recordCount(doc) ? page : 0;
    case PrintRange::QueriedRecords:
        // The matches count from 1, as pages do. A page out of range gives 0, which is no record.
        return page >= 1 && page <= doc.query.matchCount() ? doc.query.matches[std::size_t(page)]
                                                           : 0;
    case PrintRange::CurrentRecord: break;
    }
    return doc.currentRecord;
}

bool drawRecordPage(const Document &doc, int r, const std::vector<FormulaDisplay> &formulas,
                    const PrintSettings &settings, PrintSurface &surface,
                    const std::function<bool()> &cancelRequested)
{
    const PageDrawing page(doc, r, formulas, settings, surface);
    using Group = void (PageDrawing::*)() const;
    // The order is the painting order: later groups go over earlier ones, so boxes and template
    // pictures lie under the labels and fields.
    static constexpr Group Groups[] = {&PageDrawing::boxes,
                                       &PageDrawing::pictures,
                                       &PageDrawing::labels,
                                       &PageDrawing::prompts,
                                       &PageDrawing::numericEditors,
                                       &PageDrawing::formulaFields,
                                       &PageDrawing::characterAndDateFields,
                                       &PageDrawing::listEditors,
                                       &PageDrawing::pictureField,
                                       &PageDrawing::noteFields};
    for (Group group : Groups) {
        (page.*group)();
        // An empty function means no cancelling. The question is put after the last group too, so
        // a fully drawn page can still return false.
        if (cancelRequested && cancelRequested())
            return false;
    }
    return true;
}

PrintOutcome printRecords(Document &doc, const PrintSettings &settings, PrintSurface &surface,
                          const PrintHooks &hooks, const DateConventions &conventions)
{
    PrintOutcome outcome;
    const InchRect area = surface.printableArea();
    outcome.message = orientationRefusal(area.width, area.height);
    if (outcome.message)
        return outcome;
    // Asked before the pages are counted, because the answer decides whether copies need pages of
    // their own.
    const bool printerMakesCopies = surface.requestCopies(std::max(1, settings.copies));
    const int pages = printPageCount(doc, settings, printerMakesCopies);
    // Having nothing to print ends quietly, with no message and no job.
    if (pages <= 0)
        return outcome;
    if (!surface.beginJob()) {
        outcome.message = printFailedMessage(surface.failureReason());
        return outcome;
    }

    const int rememberedRecord = doc.currentRecord;
    const int rememberedPosition = doc.query.position;
    const bool moves = settings.range != PrintRange::CurrentRecord;
    for (int p = 1; p <= pages; ++p) {
        const int r = recordOfPage(doc, settings, p);
        if (moves) {
            doc.currentRecord = r;
            if (settings.range == PrintRange::QueriedRecords)
                doc.query.position = p;
        }
        // Has to come before the drawing, which takes its formula texts, and after the current
        // record has been moved.
        const ShownRecord shown = showRecord(doc, r, conventions);
        if (moves && hooks.recordShown)
            hooks.recordShown();
        if (hooks.progress)
            hooks.progress(printingRecordText(r));
        // Counted before it is drawn, so a page broken off by a cancel is included.
        ++outcome.pagesPrinted;
        if (!drawRecordPage(doc, r, shown.formulas, settings, surface, hooks.cancelRequested)) {
            outcome.cancelled = true;
            break;
        }
        // The job's first page needs no call, and a call after the last would add an empty one.
        if (p < pages)
            surface.newPage();
    }
    // Reached after a cancel as well, since break leaves just the loop: a job that began is ended
    // either way.
    surface.endJob();

    if (moves) {
        doc.currentRecord = rememberedRecord;
        doc.query.position = rememberedPosition;
        showRecord(doc, rememberedRecord, conventions);
        if (hooks.recordShown)
            hooks.recordShown();
    }
    return outcome;
}

std::string prepareNote(const Document &doc, int r, std::string_view note)
{
    return fillFieldReferences(doc, r, note);
}

std::vector<std::string> wrapNote(std::string_view note, double width, PrintSurface &surface)
{
    std::vector<std::string> lines;
    for (std::string_view paragraph : splitLines(note)) {
        std::string line;
        for (char c : paragraph) {
            // The line grows by one character and is measured again each time. If 9 characters
            // fit, "the old barn" overflows at "the old ba": "the old" is stored and "ba" goes on
            // as the next line.
            line += c;
            if (surface.textWidth(line) <= width)
                continue;
            // Cut at the last space; a word wider than the editor runs on to the next space.
            const std::size_t space = line.rfind(' ');
            if (space == std::string::npos)
                continue;
            lines.push_back(line.substr(0, space));
            line.erase(0, space + 1);
        }
        // Also added when empty, which keeps a blank line of the note as a blank line on paper.
        lines.push_back(line);
    }
    return lines;
}

Message printRefusedMessage(std::string_view printer, std::string_view reason)
{
    return keyedNotice("The printer \"%1\" did not take the job: %2. Nothing was printed.",
                       {std::string(printer), std::string(reason)});
}

Message printFailedMessage(std::string_view reason)
{
    return keyedNotice("Printing could not begin: %1. Nothing was printed.", {std::string(reason)});
}

Message noPrinterMessage(std::string_view reason)
{
    return keyedNotice("No printer can be used: %1. The print dialog can still print to a file.",
                       {std::string(reason)});
}

std::string historyPrintText(const QueryHistory &history)
{
    return history.text + historySummary(history.text, history.formats).text + historyTrailer();
}

bool printHistory(std::string_view printText, std::string_view header, PrintSurface &surface)
{
    if (!surface.beginJob())
        return false;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Text after the first kHistoryPrintLines lines is not printed. Only CR LF ends a line here,
    // unlike in splitLines.
    while (int(lines.size()) < kHistoryPrintLines) {
        const std::size_t end = printText.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(printText.substr(start));
            break;
        }
        lines.push_back(printText.substr(start, end - start));
        start = end + 2;
    }

    // The history has no template: it is laid out from the corner of the part the printer
    // can print on.
    const InchRect area = surface.printableArea();
    surface.setFont(courierNew(18.0f), kBlack);
    double lineHeight = surface.textHeight("Test");
    double y = area.top + 2 * lineHeight;
    // The header is centred on the page and never runs off its edges: it holds as many of its
    // first characters as the box promises and the page width takes.
    const double pageWidth = std::min(kHistoryPageWidth, area.width);
    std::string_view title = header.substr(0, std::min(header.size(), kHistoryHeaderLength));
    while (!title.empty() && surface.textWidth(title) > pageWidth)
        title.remove_suffix(1);
    // A title 3 inches wide on a width of 7.5 starts (7.5 - 3) / 2 = 2.25 inches from the left of
    // the printable area.
    drawTextIfAny(surface, area.left + std::max(0.0, (pageWidth - surface.textWidth(title)) / 2), y,
                  title);
    y += 2 * lineHeight;

    surface.setFont(courierNew(12.0f), kBlack);
    lineHeight = surface.textHeight("Testing");
    // The lowest y at which a whole line still fits above the bottom edge.
    const double bodyBottom = area.top + area.height - lineHeight;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        drawTextIfAny(surface, area.left, y, lines[k]);
        y += lineHeight;
        // No page is begun for nothing after the last line.
        if (y > bodyBottom && k + 1 < lines.size()) {
            surface.newPage();
            // Further pages leave two body lines free at the top and do not repeat the title.
            y = area.top + 2 * lineHeight;
        }
    }
    surface.endJob();
    return true;
}

} // namespace dorvane
