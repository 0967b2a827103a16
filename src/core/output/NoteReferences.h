#pragma once

#include "document/Document.h"

#include <string>
#include <string_view>

namespace dorvane {

/// Fill field references of a text for one record: every "<<name>>" whose inner text is a
/// field's trimmed name is replaced by that field's trimmed value when the value is not empty;
/// every other reference is removed, together with the line break after it when it stands
/// alone at the start of a line, or with the one space after it. A "<<" without a later ">>"
/// and everything after it stay as they are. Values put in are never read as references.
std::string fillFieldReferences(const Document &doc, std::string_view record,
                                std::string_view text);

/// Fill field references for record index r of the document.
std::string fillFieldReferences(const Document &doc, int r, std::string_view text);

} // namespace dorvane
