#pragma once

#include "document/Document.h"

namespace dorvane {

/// Where Add Field puts the new prompt and its box.
struct FieldPlacement
{
    float visibleTop = 0.0f;  ///< top of the visible part of the page, inches
    float visibleLeft = 0.0f; ///< left of the visible part of the page, inches
    float promptWidth = 1.1f; ///< width of "Blank Prompt" in the new prompt's font, inches
};

/// The first free default name: "Field" followed by the smallest k from 1 to N (N counting
/// the field being added) that no existing field uses.
std::string defaultFieldName(const Document &doc);

/// Add Field: creates field N + 1 as a Character field with its prompt and box copied from
/// the current field's, and appends an empty value to every record (not in import mode, where
/// the import builds its records itself). Sets the changed flag. Returns the new field's
/// number, or 0 when the document already has 50 fields (the caller beeps).
int addField(Document &doc, int currentField, const FieldPlacement &placement = {},
             bool importMode = false);

/// Place field box: the field box takes its prompt's top and the left edge prompt left +
/// prompt width + 0.07 inch, snapped to the grid when snapping is on.
void placeFieldBox(Document &doc, int i, float promptWidth);

/// Grid snap of a coordinate: the nearest whole multiple of the grid size, halves to even.
float snapToGrid(float value, float gridSize);

} // namespace dorvane
