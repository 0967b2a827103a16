#pragma once

#include "common/Message.h"
#include "common/Outcome.h"
#include "document/Document.h"
#include "fields/FormulaEvaluation.h"
#include "formats/Formats.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// Most record texts a paste accepts, as the Edit menu checks it.
inline constexpr std::size_t kMaxPasteLength = 32000;

/// What record editing needs from the system: its date conventions and today's date.
struct EditContext
{
    const DateConventions &conventions;
    Date today;
};

/// A record as shown: the snapshot Undo Record Changes goes back to, and the formula values.
struct ShownRecord
{
    std::string snapshot; ///< "Dor" followed by the record text
    std::vector<FormulaDisplay> formulas;
};

/// Show record for record index r: Numeric values formatted and written back (blank values and
/// condition markers of the query record stay as they are), Date values that do not read as dates
/// passed through Format date and written back, then the formulas recalculated for a data record.
ShownRecord showRecord(Document &doc, int r, const DateConventions &conventions);

/// Typing into field i of record r: the text without reserved characters becomes the value;
/// a data record marks the document changed. False (nothing stored) for a Formula field of a
/// data record, whose keys are discarded.
bool storeTypedValue(Document &doc, int r, int i, std::string_view text);

/// What leaving a field did.
struct LeftField
{
    std::optional<std::string> shown;     ///< the new text of the box, when it changed
    std::optional<Message> message;       ///< the invalid-date notice
    std::vector<FormulaDisplay> formulas; ///< recalculated formula values
};

/// Leave-field processing for field i of record r, with the field-changed flag: a Date is read
/// and formatted (or refused with "... Is An Invalid Date!" and set to today's date), a Numeric
/// value formatted (not a blank query value), and the formulas of a data record recalculated.
LeftField leaveField(Document &doc, int r, int i, bool fieldChanged, const EditContext &context);

/// Add Record: a new empty record with its Incremental values becomes current. Refused with a
/// message when the document already holds 32767 records.
Outcome addRecord(Document &doc);

/// Delete Record of the current record with the answers given so far to its question; keeps
/// an applied query's match list in step. Refused (after a beep) for the last record, for
/// the last match of an applied query and while the query record is current.
Outcome deleteRecord(Document &doc, const std::vector<MessageAnswer> &answers = {});

/// Delete Record of several records at once (rows selected in the table), with the answers
/// given so far to its one question, which names how many. Refused (after a beep) when no data
/// record would be left, or no match of an applied query. The match list keeps step; the
/// record after the first one deleted (or else the last) becomes current.
Outcome deleteRecords(Document &doc, std::vector<int> records,
                      const std::vector<MessageAnswer> &answers = {});

/// True when clipboard text can be pasted as a record: it begins with "Dor", holds at least one
/// field separator (other text beginning with "Dor", such as a copied query history, is no
/// record) and is shorter than 32000 characters.
bool canPasteRecord(std::string_view clipboard);

/// Paste over the current record, after its question.
Outcome pasteRecord(Document &doc, std::string_view clipboard,
                    const std::vector<MessageAnswer> &answers = {});

/// Undo Record Changes: the current record goes back to a snapshot taken when it was shown.
/// Nothing happens for an empty snapshot.
void undoRecordChanges(Document &doc, std::string_view snapshot);

/// The text Copy Record puts on the clipboard: "Dor" and the current record text.
std::string copyRecordText(const Document &doc);

/// Insert Date into field i of the current record: today's short date, in the field's date
/// style for a Date field. Marks the document changed.
void insertDate(Document &doc, int i, const EditContext &context);

/// A label's text with every <<name>> naming a field (trimmed name, exact case) replaced by
/// that field's value in record r; inserted values are not searched again.
std::string replaceFieldReferences(std::string_view text, const Document &doc, int r);

/// First field: the field with tab-order number 1, else field 1.
int firstField(const Document &doc);

/// The record counter: "3 of 12" for the record or, with a query applied, the match position.
std::string recordCounterText(const Document &doc);

/// The two parts of a Pic/Sound value.
struct PictureValue
{
    std::string picture; ///< a ".BMP" or ".WMF" file, or empty
    std::string sound;   ///< a ".WAV" or ".MID" file, or empty
};

/// True for a picture file name: it ends in ".BMP" or ".WMF", letter case ignored.
bool isPictureFileName(std::string_view name);

/// Splits a Pic/Sound value where a picture part ending in ".BMP" or ".WMF" is followed by
/// "/"; paths may themselves contain "/". A value without such a split is a picture alone when
/// it is a picture file name, else a sound alone.
PictureValue splitPictureValue(std::string_view value);

/// Joins the parts, "/" between them when both are present.
std::string joinPictureValue(const PictureValue &parts);

/// A chosen picture or sound file combined with the field's value: a picture replaces the
/// picture part, a sound the sound part. Reserved characters of the file name are left out.
std::string combinePictureValue(std::string_view value, std::string_view chosenFile);

} // namespace dorvane
