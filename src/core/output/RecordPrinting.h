#pragma once

#include "common/Message.h"
#include "document/Document.h"
#include "fields/FormulaEvaluation.h"
#include "formats/Formats.h"
#include "query/QueryHistory.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Which records a print puts on paper.
enum class PrintRange {
    CurrentRecord = 1,  ///< the current record, once per copy
    AllRecords = 2,     ///< every record, one page each
    QueriedRecords = 3, ///< the records of the match list, one page each
};

/// The print settings of the run.
struct PrintSettings
{
    int copies = 1;         ///< copies of the current record
    float topMargin = 0.0f; ///< inches added to every vertical template position
    float leftMargin = 0.0f;
    PrintRange range = PrintRange::CurrentRecord;
    bool colour = false;    ///< fills and colours printed; otherwise everything black on white
    bool cancelled = false; ///< the configuration dialog was closed with "&Cancel"

    bool operator==(const PrintSettings &) const = default;
};

/// What the print configuration dialog shows and the user changes in it.
struct PrintConfigDialog
{
    std::string copiesText;
    std::string topMarginText;
    std::string leftMarginText;
    PrintRange range = PrintRange::CurrentRecord;
    bool queriedEnabled = false; ///< "Print Queried Records" can be chosen
    bool colour = false;

    bool operator==(const PrintConfigDialog &) const = default;
};

/// Opening the configuration dialog: copies, range and colour start over, the margins are
/// shown as they were last set.
PrintConfigDialog openPrintConfig(PrintSettings &settings, bool queryApplied);

/// Choosing a range; all and queried records print one copy each.
void choosePrintRange(PrintConfigDialog &dialog, PrintRange range);

/// Keys typed into the copies box count only while the current record is printed.
bool copiesAcceptTyping(const PrintConfigDialog &dialog);

/// A margin text as the box keeps it, or nullopt when it is refused: an empty text stays
/// empty; values below 0.01 are refused; the whole part keeps at most its last two digits
/// without a point or three before one, the part after the point at most three digits.
std::optional<std::string> normaliseMargin(std::string_view text);

/// The text a margin box shows after editing: the normalised text, or the remembered one
/// when the typed text is refused.
std::string marginAfterEditing(std::string_view remembered, std::string_view typed);

/// "&Print": the settings taken from the dialog.
void acceptPrintConfig(PrintSettings &settings, const PrintConfigDialog &dialog);

/// "&Cancel" of the configuration dialog.
void cancelPrintConfig(PrintSettings &settings);

/// The progress texts of the printing dialog.
inline constexpr std::string_view kPrintingIdleText = "Printing...";
inline constexpr std::string_view kPrintingRecordsText = "Printing Records...";
/// "Printing Record" followed by the record number as number-to-text writes it.
std::string printingRecordText(int record);

/// The refusal of a page wider than it is high; nullopt for a portrait page.
std::optional<Message> orientationRefusal(double widthInches, double heightInches);

/// The notice of a job the print service would not take, in the service's words; nothing is
/// printed.
Message printRefusedMessage(std::string_view printer, std::string_view reason);
/// The notice of a job that could not begin (the printer could not be opened, the file not
/// written); nothing is printed.
Message printFailedMessage(std::string_view reason);
/// The notice shown before the print dialog when the print service offers no printer; the
/// dialog can still print to a file.
Message noPrinterMessage(std::string_view reason);

/// Pages the print sends: the copies of the current record when the printer cannot make
/// copies itself (one otherwise), the record count or the match count.
int printPageCount(const Document &doc, const PrintSettings &settings, bool printerMakesCopies);

/// The record printed on page p (1-based); 0 when there is none.
int recordOfPage(const Document &doc, const PrintSettings &settings, int page);

/// A rectangle on the printed page, in inches.
struct InchRect
{
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const InchRect &) const = default;
};

/// Where the printing draws; every position is in inches from the top left of the paper, as
/// the template's positions and the margins are. Failing steps are skipped by the
/// implementation without a word.
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;
    /// The part of the paper the printer can print on, in inches from the paper's top left.
    virtual InchRect printableArea() const = 0;
    /// Asks the printer for this many copies of each page; false when it cannot make them.
    virtual bool requestCopies(int copies) = 0;
    /// Starts the print job; false when the printer cannot be used.
    virtual bool beginJob() = 0;
    /// Why the job could not begin, in words for the user.
    virtual std::string failureReason() const { return "the printer cannot be used"; }
    virtual void endJob() = 0;
    virtual void newPage() = 0;
    /// The font and text colour of the texts that follow.
    virtual void setFont(const FontSpec &font, Colour colour) = 0;
    /// Width and height of a text in the current font, in inches.
    virtual double textWidth(std::string_view text) = 0;
    virtual double textHeight(std::string_view text) = 0;
    /// One line of text with its top-left corner at (x, y).
    virtual void drawText(double x, double y, std::string_view text) = 0;
    virtual void fillRect(const InchRect &rect, Colour colour) = 0;
    /// The outline of a rectangle, lineWidth in device pixels.
    virtual void drawOutline(const InchRect &rect, Colour colour, int lineWidth) = 0;
    /// A picture file stretched into a rectangle.
    virtual void drawPicture(const std::string &file, const InchRect &rect) = 0;
    /// The picture field's picture, with its top-left corner at (x, y), in the rectangle its
    /// picture editor takes on the screen for that picture and the field's format code.
    virtual void drawFieldPicture(const std::string &file, double x, double y, int formatCode) = 0;
};

/// What printing asks of the window while it runs.
struct PrintHooks
{
    /// The current record changed: the window shows it.
    std::function<void()> recordShown;
    /// The printing dialog's progress text.
    std::function<void(const std::string &)> progress;
    /// Lets pending input through; true once "&Cancel" of the printing dialog was pressed.
    std::function<bool()> cancelRequested;
};

/// How a print ended.
struct PrintOutcome
{
    std::optional<Message> message; ///< the landscape refusal, or why nothing could print
    int pagesPrinted = 0;
    bool cancelled = false;
};

/// Prints the records of the settings' range, one page each, as the template lays them out.
/// The current record (and match position) is the same afterwards.
PrintOutcome printRecords(Document &doc, const PrintSettings &settings, PrintSurface &surface,
                          const PrintHooks &hooks, const DateConventions &conventions);

/// Draws record r on the current page; stops after a group of objects when cancel is
/// requested and then returns false.
bool drawRecordPage(const Document &doc, int r, const std::vector<FormulaDisplay> &formulas,
                    const PrintSettings &settings, PrintSurface &surface,
                    const std::function<bool()> &cancelRequested);

/// A note prepared for record r: its field references filled.
std::string prepareNote(const Document &doc, int r, std::string_view note);

/// The lines of a note wrapped to a width, with the surface's current font measuring them.
std::vector<std::string> wrapNote(std::string_view note, double width, PrintSurface &surface);

/// The height a note editor takes on the page, in inches.
inline constexpr double kNoteEditorHeight = 1.0;
/// The width of a list editor's button, which its editor leaves free, in inches.
inline constexpr double kListButtonWidth = 435.0 / 1440.0;

/// At most this many lines of the history are printed.
inline constexpr int kHistoryPrintLines = 1999;
/// The header of the history printout is cut to this many characters.
inline constexpr std::size_t kHistoryHeaderLength = 50;

/// The text a history printout holds: the history, its summary and the trailer.
std::string historyPrintText(const QueryHistory &history);

/// Prints the history text under a header, in Courier New. The page body ends one text line
/// above the bottom of the printable area. False when the job could not begin.
bool printHistory(std::string_view printText, std::string_view header, PrintSurface &surface);

} // namespace dorvane
