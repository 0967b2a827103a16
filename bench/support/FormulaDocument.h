#pragma once

#include "document/Document.h"

namespace dorvane::bench {

/// A document of 32767 records with Numeric, Date and Character fields and ten Formula fields:
/// arithmetic ones and multi-line If formulas joining comparisons with And and Or.
Document formulaDocument(int records = 32767);

/// The 50-field benchmark document with ten of its fields (the five empty "Spare" fields and
/// the five "Remarks" fields) turned into Formula fields over its Numeric, Date and Character
/// fields: arithmetic ones and multi-line If formulas joining comparisons with And and Or.
Document realisticFormulaDocument(int records = 32767);

} // namespace dorvane::bench
