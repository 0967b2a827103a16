/*
 * Carries records through editing: showRecord formats one for display, storeTypedValue takes what
 * is typed, leaveField tidies the value and recalculates, and other functions add, delete, copy,
 * paste and undo. Data records count from 1; index 0 is the query record, whose values are
 * conditions, so much of the formatting and all recalculation pass it by. Deleting and pasting
 * take two calls: without answers they return a question, and called again with the answer they
 * repeat their checks and act. A record's text behind the prefix "Dor" serves both as clipboard
 * text and as undo snapshot.
 */
#include "editing/RecordEditing.h"

#include "common/Charset.h"
#include "query/Conditions.h"

#include <algorithm>

namespace dorvane {
namespace {

bool isBlank(std::string_view text)
{
    return trimSpaces(text).empty();
}

// A blank query value means "any value" and the condition marker hands the field to its
// conditions; formatting either as a number would turn it into a condition on zero.
bool keepsQueryValue(int r, std::string_view text)
{
    return r == 0 && (isBlank(text) || isConditionMarker(text));
}

// The ending must be given in capitals, since only the text is converted. The size test comes
// first because the subtraction would wrap around for a shorter text.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() &&
           toUpperCp1252(text.substr(text.size() - ending.size())) == ending;
}

// The record text a paste or an undo puts in place: exactly N values, and none of the
// characters only the document files use.
void replaceCurrentRecord(Document &doc, std::string_view text)
{
    std::string record(text);
    std::erase_if(record, [](char c) { return c == CR_ESC || c == LF_ESC; });
    // Runs after the characters are removed and brings the text to one value per field, whatever
    // number the pasted record had.
    normaliseRecord(record, fieldCount(doc));
    doc.records.set(static_cast<std::size_t>(doc.currentRecord), std::move(record));
    doc.changed = true;
}

} // namespace

// Formatting writes into the record itself but does not mark the document changed, so merely
// looking at a record asks for no save. A number outside 0 to the record count gives an empty
// result, whose empty snapshot undoRecordChanges ignores.
ShownRecord showRecord(Document &doc, int r, const DateConventions &conventions)
{
    ShownRecord shown;
    if (r < 0 || r > recordCount(doc))
        return shown;
    for (int i = 1; i <= fieldCount(doc); ++i) {
        const FieldDef &def = field(doc, i);
        // A copy, because setValue below rewrites the record the value is read from.
        const std::string stored(value(doc, r, i));
        if (def.type == FieldType::Numeric) {
            if (keepsQueryValue(r, stored))
                continue;
            setValue(doc, r, i, formatNumber(def.format, def.digits, stored));
        } else if (def.type == FieldType::Date && !readDate(stored, conventions)) {
            setValue(doc, r, i, formatDate(def.format, std::string_view(stored), conventions));
        }
    }
    // Taken after formatting and before the formulas are recalculated, so undo returns to the
    // formatted values, not to the raw stored ones.
    shown.snapshot = "Dor";
    shown.snapshot += doc.records[static_cast<std::size_t>(r)];
    if (r != 0 && formulaCount(doc) > 0)
        shown.formulas = recalculate(doc, r, conventions);
    return shown;
}

bool storeTypedValue(Document &doc, int r, int i, std::string_view text)
{
    // In a data record a formula's value is computed and typing is refused; in the query record
    // the same field takes a condition.
    if (r != 0 && field(doc, i).type == FieldType::Formula)
        return false;
    std::string typed(text);
    // A reserved character would be read as part of the record's structure and shift the values
    // after it.
    dropReserved(typed);
    setValue(doc, r, i, typed);
    // Conditions typed into the query record are no change to the document's data.
    if (r != 0)
        doc.changed = true;
    return true;
}

// Tidies a value once typing is over and returns the text to show, if it was rewritten, with any
// message and the recalculated formulas. The order of the tests matters: an untouched field or an
// emptied box returns first, then conditions on dates and formulas, so neither is reported as an
// invalid date.
LeftField leaveField(Document &doc, int r, int i, bool fieldChanged, const EditContext &context)
{
    LeftField left;
    const FieldDef &def = field(doc, i);
    const std::string text(value(doc, r, i));
    // Numeric is not among these, so a blank number in a data record goes on to be formatted.
    const bool inFieldBox = def.type == FieldType::Character || def.type == FieldType::Date ||
                            def.type == FieldType::Formula;
    if (!fieldChanged || (inFieldBox && isBlank(text)))
        return left;
    if (r == 0 && (def.type == FieldType::Date || def.type == FieldType::Formula))
        return left;
    if (def.type == FieldType::Date && r != 0) {
        if (const auto date = readDate(text, context.conventions)) {
            left.shown = formatDate(def.format, *date, context.conventions);
        } else {
            left.message = keyedNotice("%1 Is An Invalid Date!", {text});
            // Text that is no date does not stay in the record: today's date takes its place, and
            // the message quotes what was typed.
            left.shown = shortDateText(context.today, context.conventions);
        }
        setValue(doc, r, i, *left.shown);
        doc.changed = true;
    } else if (def.type == FieldType::Numeric && !keepsQueryValue(r, text)) {
        left.shown = formatNumber(def.format, def.digits, text);
        setValue(doc, r, i, *left.shown);
        if (r != 0)
            doc.changed = true;
    }
    // Comes after the tidied value is stored, so that formulas work with what the record now
    // holds.
    if (r != 0 && formulaCount(doc) > 0)
        left.formulas = recalculate(doc, r, context.conventions);
    return left;
}

Outcome addRecord(Document &doc)
{
    if (recordCount(doc) >= kMaxRecords)
        return Outcome::refused({notice("The database cannot hold more than 32767 records.")});
    newRecord(doc);
    return Outcome::done();
}

Outcome deleteRecord(Document &doc, const std::vector<MessageAnswer> &answers)
{
    QueryState &query = doc.query;
    // Only a data record can be deleted; erasing at index 0 would take the query record with
    // it and make record 1 the query record.
    if (doc.currentRecord < 1 || doc.currentRecord > recordCount(doc))
        return Outcome::beep();
    if (recordCount(doc) <= 1)
        return Outcome::beep({notice("You cannot delete the last Record!")});
    if (query.applied && query.matchCount() == 1)
        return Outcome::beep({notice("You cannot delete the last Query Record while a Query is "
                                     "applied! Clear the Query, then delete this record.")});
    if (answers.empty())
        return Outcome::ask(question("Delete This Record From The Database?  Are you sure?",
                                     MessageButtons::OkCancel, 2, "Delete Dorvane Record"));
    if (answers.front() != MessageAnswer::Ok)
        return Outcome::cancelled();

    // Records are numbered from 1 behind the query record, so the number is also the index to
    // erase.
    const int c = doc.currentRecord;
    const bool wasLast = c == recordCount(doc);
    doc.records.erase(doc.records.begin() + c);
    doc.changed = true;

    // The match list names records by number: the deleted record leaves it and every later
    // record's number drops by one. A current record outside the list (a record added while
    // the query is applied) takes no match with it.
    const auto found = query.applied ? std::find(query.matches.begin() + 1, query.matches.end(), c)
                                     : query.matches.end();
    if (query.applied) {
        // Only numbers change here, not the list's length, so found stays valid. It had to be
        // looked up earlier: once 6 has dropped to 5, a search for 5 could no longer tell the two
        // apart.
        for (std::size_t k = 1; k < query.matches.size(); ++k) {
            if (query.matches[k] > c)
                --query.matches[k];
        }
    }
    if (found != query.matches.end()) {
        // The next match moves into the freed place and becomes current, or the last one when
        // there is no next. Deleting record 5 from matches 2, 5, 7 leaves 2, 6 with position 2, so
        // record 6 is shown.
        const auto position = static_cast<int>(found - query.matches.begin());
        query.matches.erase(found);
        query.position = std::min(position, query.matchCount());
        doc.currentRecord = query.matches[static_cast<std::size_t>(query.position)];
    } else if (wasLast) {
        // In the other case the number stays as it is and now names the record that followed.
        doc.currentRecord = c - 1;
    }
    return Outcome::done();
}

Outcome deleteRecords(Document &doc, std::vector<int> records,
                      const std::vector<MessageAnswer> &answers)
{
    // Sorted and without duplicates, as the binary searches, the count in the question and the
    // erasing from the back all require. Numbers outside the data records go too, which protects
    // the query record.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    std::erase_if(records, [&](int r) { return r < 1 || r > recordCount(doc); });
    if (records.empty())
        return Outcome::beep();
    QueryState &query = doc.query;
    // At least one data record has to remain; the list is unique by now, so its size is a true
    // count.
    if (int(records.size()) >= recordCount(doc))
        return Outcome::beep({notice("You cannot delete the last Record!")});
    const auto deleted = [&](int r) {
        return std::binary_search(records.begin(), records.end(), r);
    };
    if (query.applied && std::all_of(query.matches.begin() + 1, query.matches.end(), deleted))
        return Outcome::beep({notice("You cannot delete the last Query Record while a Query is "
                                     "applied! Clear the Query, then delete this record.")});
    if (answers.empty())
        return Outcome::ask(keyedQuestion("Delete These %1 Records From The Database?  Are you "
                                          "sure?",
                                          {std::to_string(records.size())},
                                          MessageButtons::OkCancel, 2, "Delete Dorvane Record"));
    if (answers.front() != MessageAnswer::Ok)
        return Outcome::cancelled();

    // A record's new number: less by the deleted records before it.
    const auto renumbered = [&](int r) {
        // With records 2 and 4 deleted, record 5 has two before it and becomes 3.
        return r - int(std::lower_bound(records.begin(), records.end(), r) - records.begin());
    };
    const int first = records.front();
    // From the highest down, so that each erase leaves the indexes still to come untouched.
    for (auto k = records.rbegin(); k != records.rend(); ++k)
        doc.records.erase(doc.records.begin() + *k);
    doc.changed = true;
    if (query.applied) {
        // The list starts with a filler at index 0, so matches count from 1 and a position of 0
        // can mean that no match was deleted.
        std::vector<int> kept{0};
        int position = 0;
        for (std::size_t k = 1; k < query.matches.size(); ++k) {
            const int r = query.matches[k];
            if (deleted(r)) {
                // The first deleted match marks the place where the next surviving one will land.
                // Deleting record 3 from matches 1, 3, 5 gives position 2, and the list becomes 1,
                // 4, so record 4 is shown.
                if (position == 0)
                    position = int(kept.size());
                continue;
            }
            kept.push_back(renumbered(r));
        }
        query.matches = std::move(kept);
        // The upper bound serves the case where the last matches were deleted; the test above made
        // sure that one is left.
        query.position =
            std::clamp(position == 0 ? query.position : position, 1, query.matchCount());
        doc.currentRecord = query.matches[static_cast<std::size_t>(query.position)];
    } else {
        // No deleted record lies before the first, so it keeps its number, now held by the next
        // survivor; the limit applies when the end of the table was deleted.
        doc.currentRecord = std::min(renumbered(first), recordCount(doc));
    }
    return Outcome::done();
}

// Text from other programs is turned away by the prefix, the length limit and the need for at
// least one field separator after the prefix.
bool canPasteRecord(std::string_view clipboard)
{
    return clipboard.substr(0, 3) == "Dor" && clipboard.size() < kMaxPasteLength &&
           clipboard.find(FIELD_SEP, 3) != std::string_view::npos;
}

Outcome pasteRecord(Document &doc, std::string_view clipboard,
                    const std::vector<MessageAnswer> &answers)
{
    if (!canPasteRecord(clipboard))
        return Outcome::beep();
    if (answers.empty())
        return Outcome::ask(
            question("Paste Record Over Current Record?", MessageButtons::OkCancel, 2));
    if (answers.front() != MessageAnswer::Ok)
        return Outcome::cancelled();
    // The prefix is cut off first; left in place it would become part of the first value.
    replaceCurrentRecord(doc, clipboard.substr(3));
    return Outcome::done();
}

// Writes to the current record, so the snapshot must be the one showRecord took of that same
// record.
void undoRecordChanges(Document &doc, std::string_view snapshot)
{
    if (snapshot.empty())
        return;
    // The limit keeps substr from throwing on a snapshot shorter than the prefix.
    replaceCurrentRecord(doc, snapshot.substr(std::min<std::size_t>(3, snapshot.size())));
}

std::string copyRecordText(const Document &doc)
{
    std::string text = "Dor";
    text += doc.records[static_cast<std::size_t>(doc.currentRecord)];
    return text;
}

void insertDate(Document &doc, int i, const EditContext &context)
{
    std::string text = shortDateText(context.today, context.conventions);
    const FieldDef &def = field(doc, i);
    // A Date field gets its own format; any other field takes the short date as it is.
    if (def.type == FieldType::Date)
        text = formatDate(def.format, std::string_view(text), context.conventions);
    setValue(doc, doc.currentRecord, i, text);
    doc.changed = true;
}

// Puts a field's value in place of its name in double angle brackets. With "Ann" in the field
// Name, "Dear <<Name>>!" has its brackets at 5 and 11, so 8 characters are replaced and the search
// goes on at 8.
std::string replaceFieldReferences(std::string_view text, const Document &doc, int r)
{
    std::string out(text);
    std::size_t from = 0;
    while (true) {
        const auto open = out.find("<<", from);
        if (open == std::string::npos)
            break;
        const auto close = out.find(">>", open + 2);
        if (close == std::string::npos)
            break;
        const std::string name = out.substr(open + 2, close - open - 2);
        int found = 0;
        for (int i = 1; i <= fieldCount(doc) && found == 0; ++i) {
            // Spaces around the field's own name are ignored, but those inside the brackets count,
            // as do capitals.
            if (trimSpaces(field(doc, i).name) == name)
                found = i;
        }
        if (found == 0) {
            // An unknown name stays in the text. Moving on by one character lets "<<<Name>>" match
            // at its second bracket.
            from = open + 1;
            continue;
        }
        const std::string_view inserted = value(doc, r, found);
        out.replace(open, close + 2 - open, inserted);
        // Skips the inserted value, so brackets inside it are not replaced in turn and the loop is
        // sure to end.
        from = open + inserted.size();
    }
    return out;
}

int firstField(const Document &doc)
{
    for (int i = 1; i <= fieldCount(doc); ++i) {
        if (field(doc, i).tabOrder == 1)
            return i;
    }
    // Without a field of tab order 1, the first field by number is used.
    return 1;
}

std::string recordCounterText(const Document &doc)
{
    // Under a query the counter gives the place among the matches, not the record's number.
    if (doc.query.applied)
        return std::to_string(doc.query.position) + " of " + std::to_string(doc.query.matchCount());
    return std::to_string(doc.currentRecord) + " of " + std::to_string(recordCount(doc));
}

bool isPictureFileName(std::string_view name)
{
    return endsWithIgnoringCase(name, ".BMP") || endsWithIgnoringCase(name, ".WMF");
}

// The parts divide at the slash right after a picture extension, so slashes between folders do no
// harm. "LOGO.BMP/DING.WAV" has its mark at 4 and splits at 8 into LOGO.BMP and DING.WAV. A value
// without a picture name is all sound.
PictureValue splitPictureValue(std::string_view value)
{
    // Capitals keep each character at its index, so a place found here holds for the original
    // value, which is returned in its own spelling.
    const std::string upper = toUpperCp1252(value);
    std::size_t split = std::string::npos;
    for (const std::string_view mark : {".BMP/", ".WMF/"}) {
        const auto at = upper.find(mark);
        if (at != std::string::npos)
            split = std::min(split, at + 4);
    }
    if (split != std::string::npos)
        return {std::string(value.substr(0, split)), std::string(value.substr(split + 1))};
    if (isPictureFileName(value))
        return {std::string(value), {}};
    return {{}, std::string(value)};
}

// The slash is written only between two parts, since a lone name must read back without one.
std::string joinPictureValue(const PictureValue &parts)
{
    if (parts.picture.empty())
        return parts.sound;
    if (parts.sound.empty())
        return parts.picture;
    return parts.picture + "/" + parts.sound;
}

std::string combinePictureValue(std::string_view value, std::string_view chosenFile)
{
    // A path may hold letters the record text reserves for itself (240 ends a value); they
    // are left out as they are from typed text, so that the record keeps its N values.
    std::string file(chosenFile);
    dropReserved(file);
    PictureValue parts = splitPictureValue(value);
    // The chosen file's extension decides which part it replaces; the other part is kept.
    if (isPictureFileName(file))
        parts.picture = std::move(file);
    else
        parts.sound = std::move(file);
    return joinPictureValue(parts);
}

} // namespace dorvane
