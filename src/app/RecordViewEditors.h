#pragma once

#include "document/FieldType.h"

#include <QString>

#include <string_view>

namespace dorvane {

// What the parts of the record view (its editors and its record commands) share.

/// A note's text as its editor shows it, with LF line ends.
QString noteForEditor(std::string_view value);

/// True for the types typed in the field box itself.
bool typedInBox(FieldType type);

} // namespace dorvane
