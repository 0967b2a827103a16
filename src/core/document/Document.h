#pragma once

#include "document/FieldType.h"
#include "document/RecordList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

/// RGB colour as red + 256 * green + 65536 * blue.
using Colour = std::int32_t;

inline constexpr Colour kBlack = 0;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kLightGrey = 0xC0C0C0;

/// Typeface settings of a prompt, field box or label.
struct FontSpec
{
    std::string name = "Arial";
    float size = 10.0f; ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec &) const = default;
};

/// The prompt of a field; its size follows its text and font.
struct Prompt
{
    std::string text = "Blank Prompt";
    FontSpec font;
    Colour textColour = kBlack;
    Colour backColour = kLightGrey;
    float top = 0.0f;  ///< inches from the top of the page
    float left = 0.0f; ///< inches from the left of the page

    bool operator==(const Prompt &) const = default;
};

/// The box in which a field's value is shown and typed.
struct FieldBox
{
    FontSpec font;
    Colour textColour = kBlack;
    Colour backColour = kWhite;
    float top = 0.0f;
    float left = 0.0f;
    float width = 1.5f;
    float height = 0.22f;
    int tabOrder = 0; ///< tab-order number kept with the box in the template file

    bool operator==(const FieldBox &) const = default;
};

/// A free text label on the page; may contain <<field>> references.
struct Label
{
    std::string text;
    FontSpec font;
    Colour textColour = kBlack;
    float top = 0.0f;
    float left = 0.0f;
    float width = 1.0f;
    float height = 0.22f;

    bool operator==(const Label &) const = default;
};

/// A drawn rectangle on the page.
struct Box
{
    float top = 0.0f;
    float left = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    int fill = 0; ///< 1 filled with fillColour, 0 not filled
    Colour fillColour = kWhite;

    bool operator==(const Box &) const = default;
};

/// A bitmap or metafile placed on the page.
struct TemplatePicture
{
    std::string fileName; ///< full path of the ".BMP" or ".WMF" file, or empty
    float top = 0.0f;
    float left = 0.0f;
    float height = 1.0f;
    float width = 1.0f;
    Colour backColour = kLightGrey;

    bool operator==(const TemplatePicture &) const = default;
};

/// The definition of one field.
struct FieldDef
{
    FieldType type = FieldType::Character;
    int length = 20; ///< kept and stored, not otherwise used
    int format = 1;  ///< format code 0..5, meaning by type
    int digits = 2;  ///< decimal places or leading zeros, 0..10
    std::int32_t incrementStart = 0;
    std::string name;                 ///< 1..20 characters, stored without surrounding spaces
    std::string formula;              ///< Formula fields only; lines separated by CR LF
    int tabOrder = 1;                 ///< 1..N
    std::vector<std::string> choices; ///< choice list of a List or Data List field

    bool operator==(const FieldDef &) const = default;
};

/// Placement of the main window as the document remembers it.
struct WindowSettings
{
    int state = 0;     ///< 0 normal, 1 minimised, 2 maximised
    int width = 9600;  ///< twips
    int height = 7200; ///< twips
    int top = 0;       ///< twips
    int left = 0;      ///< twips

    bool operator==(const WindowSettings &) const = default;
};

/// The record set selected by an applied query.
struct QueryState
{
    bool applied = false;
    std::vector<int> matches{0}; ///< positions 1..M hold record indexes; position 0 holds 0
    int position = 1;            ///< current position 1..M while applied
    bool saveQueryRecordsOnly = false;

    /// Number of matching records M.
    int matchCount() const { return static_cast<int>(matches.size()) - 1; }
    bool operator==(const QueryState &) const = default;
};

/// The open database: template, field definitions and records.
struct Document
{
    std::string description;
    std::string path; ///< folder and base name, without extension
    bool changed = false;
    /// Never saved under its path (recovered changes named after their document): Save asks
    /// for a name, as for a document whose name begins with "UNTITLED".
    bool untitled = false;

    std::vector<FieldDef> fields; ///< field i is fields[i - 1]; 1..50 of them

    std::array<Prompt, kMaxFields + 1> prompts{};             ///< [0] holds the defaults
    std::array<FieldBox, kMaxFields + 1> fieldBoxes{};        ///< [0] holds the defaults
    std::array<Label, kMaxLabels + 1> labels{};               ///< [0] holds the defaults
    std::array<Box, kMaxBoxes + 1> boxes{};                   ///< [0] holds the defaults
    std::array<TemplatePicture, kMaxPictures + 1> pictures{}; ///< [0] holds the defaults
    int labelCount = 0;
    int boxCount = 0;
    int pictureCount = 0;

    bool snapToGrid = false;
    float gridSize = 0.125f;
    bool designLocked = false;
    WindowSettings window;
    Colour pageColour = kLightGrey;

    /// records[0] is the query record, records[1..R] the data records. Every record holds
    /// exactly N values, each followed by FIELD_SEP. A copy of the document shares the
    /// buffers its records were read into.
    RecordList records;
    int currentRecord = 1;
    QueryState query;

    bool operator==(const Document &) const = default;
};

/// The document created at start-up and by New: one Character field Field1, one empty record.
Document newDocument(const FontSpec &promptFont = FontSpec{});

/// Field count N.
inline int fieldCount(const Document &doc)
{
    return static_cast<int>(doc.fields.size());
}

/// Record count R (the query record not counted).
inline int recordCount(const Document &doc)
{
    return static_cast<int>(doc.records.size()) - 1;
}

/// The definition of field i (1-based).
inline FieldDef &field(Document &doc, int i)
{
    return doc.fields[static_cast<std::size_t>(i - 1)];
}
inline const FieldDef &field(const Document &doc, int i)
{
    return doc.fields[static_cast<std::size_t>(i - 1)];
}

/// The field whose trimmed name equals name (names compare exactly), or 0.
int findField(const Document &doc, std::string_view name);

/// The fields in tab order; fields that share a tab-order number keep their field order.
std::vector<int> fieldsInTabOrder(const Document &doc);

/// The pool a field type belongs to.
inline EditorPool poolOf(FieldType type)
{
    return traitsOf(type).pool;
}

/// Number of slots of a pool in use: the fields of that pool.
int poolUsed(const Document &doc, EditorPool pool);

/// Editor slot of field i: the k-th field of its pool in field order has slot k; 0 for fields
/// without a pool.
int editorSlot(const Document &doc, int i);

/// The field that owns slot k of a pool, or 0.
int fieldOfSlot(const Document &doc, EditorPool pool, int slot);

/// Number of Formula fields.
int formulaCount(const Document &doc);

/// What field i is called to a screen reader and in its editor's name: its prompt's text
/// without the spaces round it, or the field's name when the prompt shows nothing.
std::string spokenFieldName(const Document &doc, int i);

/// Display name: upper-case base name of the path followed by ".DNF".
std::string displayName(const Document &doc);

/// Main window caption: "Dorvane: " followed by the display name.
std::string windowCaption(const Document &doc);

/// An empty record of n values.
std::string emptyRecord(int n);

/// Position of the value of field i inside a record text, 0-based: the value is
/// record[begin, end) and record[end] is its FIELD_SEP.
struct FieldBounds
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// Bounds of field i (1-based) in a record text; both npos when the record has fewer values.
FieldBounds fieldBounds(std::string_view record, int i);

/// The value of field i in a record text ("" when the record has fewer values).
std::string_view fieldValue(std::string_view record, int i);

/// Replaces the value of field i in a record text; no change when it has fewer values.
void setFieldValue(std::string &record, int i, std::string_view value);

/// The values of a record text, in field order.
std::vector<std::string_view> recordValues(std::string_view record);

/// Builds a record text from values.
std::string joinRecord(const std::vector<std::string> &values);

/// Get value: field i of record index r.
std::string_view value(const Document &doc, int r, int i);

/// Set value: field i of record index r. Does not set the changed flag.
void setValue(Document &doc, int r, int i, std::string_view text);

/// Adds one empty value at the end of every record, the query record included.
void appendFieldValue(Document &doc);

/// Removes value i from every record, the query record included.
void removeFieldValue(Document &doc, int i);

/// Appends an empty record, makes it current, fills its Incremental fields and sets the
/// changed flag. The caller checks the record limit.
void newRecord(Document &doc);

/// Sets the query record to N empty values.
void blankQueryRecord(Document &doc);

/// Makes a record text hold exactly n values: extra values are cut, missing ones empty.
void normaliseRecord(std::string &record, int n);

/// Checks the invariants of a document; returns an empty string when they hold, else a
/// description of the first one broken (for tests and debugging checks).
std::string invariantViolation(const Document &doc);

} // namespace dorvane
