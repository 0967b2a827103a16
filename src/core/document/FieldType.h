#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dorvane {

/// Field type codes as the data file stores them.
enum class FieldType : std::uint8_t {
    Character = 1, ///< single-line text
    Numeric = 2,   ///< number shown in one of five number styles
    List = 3,      ///< one choice of the field's choice list
    Date = 4,      ///< date shown in one of five date styles
    Note = 5,      ///< multi-line text
    Picture = 6,   ///< Pic/Sound: a picture file and/or a sound file
    Formula = 7,   ///< computed from other fields
    DataList = 8,  ///< a list of items kept inside the record
};

/// The editor pools of the main window; fields of some types own one slot of a pool.
enum class EditorPool : std::uint8_t {
    None,    ///< Character, Date and Formula fields take no slot
    Numeric, ///< 15 slots
    Note,    ///< 3 slots
    List,    ///< 10 slots, shared by List and Data List fields
    Picture, ///< 1 slot
};

/// How the values of a type are compared, by query conditions and by sorts.
enum class ValueKind : std::uint8_t {
    Text,   ///< as text, the case of letters ignored
    Number, ///< as numbers ("$" and commas ignored)
    Date,   ///< as dates read by the document's date conventions
    None,   ///< not compared by value (Pic/Sound, Data List)
};

/// Everything that varies by field type, in one place.
struct FieldTypeTraits
{
    FieldType type;
    std::string_view typeWord;      ///< shown after the field name in design view
    std::string_view optionCaption; ///< option button caption of the field description dialog
    EditorPool pool;
    int defaultFormat;   ///< format code given when the type is chosen
    int defaultDigits;   ///< digit count given when the type is chosen
    ValueKind valueKind; ///< how query conditions compare its values
    bool sortsByValue;   ///< sorting by its column takes the slow sort, not the one by text
    bool hasFormats;     ///< has the five styles of the Field Format submenu
    /// Changing the type away from this one: whether the current record's value is cleared,
    /// and the noun and data words of the question asked first ("" when none is asked).
    bool changeClearsValue;
    std::string_view changeNoun;
    std::string_view changeErases;
};

inline constexpr int kMaxFields = 50;
inline constexpr int kMaxLabels = 10;
inline constexpr int kMaxBoxes = 10;
inline constexpr int kMaxPictures = 5;
inline constexpr int kMaxRecords = 32767;
inline constexpr int kMaxNameLength = 20;

// clang-format off
inline constexpr std::array<FieldTypeTraits, 8> kFieldTypes = {{
    // type, type word, option caption, pool, format, digits, compared as, sorts by value,
    // has formats; changing away: clears the value, question noun, what it erases
    {FieldType::Character, "Character", "Character Field", EditorPool::None, 0, 0,
     ValueKind::Text, false, false, false, "", ""},
    {FieldType::Numeric, "Numeric", "Numeric Field", EditorPool::Numeric, 1, 2,
     ValueKind::Number, true, true, true, "", ""},
    {FieldType::List, "List", "List Field", EditorPool::List, 0, 0,
     ValueKind::Text, false, false, true, "LIST FIELD", "erase all LIST DATA"},
    {FieldType::Date, "Date", "Date Field", EditorPool::None, 1, 0,
     ValueKind::Date, true, true, false, "", ""},
    {FieldType::Note, "Note", "Note Field", EditorPool::Note, 0, 0,
     ValueKind::Text, false, false, true, "NOTE FIELD", "erase all NOTE DATA"},
    {FieldType::Picture, "Picture", "Pic/Sound Field", EditorPool::Picture, 1, 0,
     ValueKind::None, false, true, true, "", ""},
    {FieldType::Formula, "Formula", "Formula Field", EditorPool::None, 1, 0,
     ValueKind::Number, true, true, false, "FORMULA FIELD", "erase it"},
    {FieldType::DataList, "Data List", "Data List Field", EditorPool::List, 0, 0,
     ValueKind::None, false, false, true, "DATA LIST FIELD", "erase all LIST DATA"},
}};
// clang-format on

// Each type's row stands at the place of its code.
static_assert([] {
    for (std::size_t k = 0; k < kFieldTypes.size(); ++k) {
        if (static_cast<std::size_t>(kFieldTypes[k].type) != k + 1)
            return false;
    }
    return true;
}());

/// True for the codes 1..8.
constexpr bool isValidFieldTypeCode(int code)
{
    return code >= 1 && code <= 8;
}

/// The traits of a type.
constexpr const FieldTypeTraits &traitsOf(FieldType type)
{
    return kFieldTypes[static_cast<std::size_t>(type) - 1];
}

/// True for the types whose values are chosen from a list: List and Data List.
constexpr bool isListType(FieldType type)
{
    return type == FieldType::List || type == FieldType::DataList;
}

/// The type word of a type ("Character", ..., "Data List").
constexpr std::string_view typeWord(FieldType type)
{
    return traitsOf(type).typeWord;
}

/// The type whose type word is given, if any.
constexpr std::optional<FieldType> fieldTypeFromWord(std::string_view word)
{
    for (const auto &traits : kFieldTypes) {
        if (traits.typeWord == word)
            return traits.type;
    }
    return std::nullopt;
}

/// Number of slots in a pool (0 for EditorPool::None).
constexpr int poolCapacity(EditorPool pool)
{
    switch (pool) {
    case EditorPool::Numeric: return 15;
    case EditorPool::Note: return 3;
    case EditorPool::List: return 10;
    case EditorPool::Picture: return 1;
    case EditorPool::None: break;
    }
    return 0;
}

} // namespace dorvane
