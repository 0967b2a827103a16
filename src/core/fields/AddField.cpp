/*
 * Appends a field to a document with a free name and the look of an existing field, and works out
 * where its box goes. Field numbers count from 1 and index prompts and fieldBoxes directly; entry
 * 0 of both serves as the model when there is no valid current field. addField must store the new
 * prompt before it calls placeFieldBox, which reads the position from the document.
 */
#include "fields/AddField.h"

#include "common/Charset.h"

#include <cmath>

namespace dorvane {

std::string defaultFieldName(const Document &doc)
{
    const int n = fieldCount(doc) + 1;
    // N existing names can't take up all N + 1 candidates. With Field1 and Field3 present, k = 2
    // is the first free one and gives Field2.
    for (int k = 1; k <= n; ++k) {
        std::string candidate = "Field" + std::to_string(k);
        if (findField(doc, candidate) == 0)
            return candidate;
    }
    return "Field" + std::to_string(n);
}

int addField(Document &doc, int currentField, const FieldPlacement &placement, bool importMode)
{
    if (fieldCount(doc) >= kMaxFields)
        return 0;
    const int n = fieldCount(doc) + 1;
    const auto index = static_cast<std::size_t>(n);
    const bool hasCurrent = currentField >= 1 && currentField < n;
    const Prompt &modelPrompt =
        doc.prompts[hasCurrent ? static_cast<std::size_t>(currentField) : 0];
    const FieldBox &modelBox =
        doc.fieldBoxes[hasCurrent ? static_cast<std::size_t>(currentField) : 0];

    // Starting from the slot's own entry keeps whatever members the lines below don't set.
    Prompt prompt = doc.prompts[index];
    prompt.text = "Blank Prompt";
    prompt.font = modelPrompt.font;
    prompt.textColour = modelPrompt.textColour;
    prompt.top = placement.visibleTop + 0.05f;
    prompt.left = placement.visibleLeft + 0.05f;

    FieldBox box = doc.fieldBoxes[index];
    box.font = modelPrompt.font;
    box.width = modelBox.width;
    box.height = modelBox.height;
    box.textColour = modelBox.textColour;
    box.backColour = modelBox.backColour;
    box.tabOrder = n;

    FieldDef def;
    def.name = defaultFieldName(doc);
    def.type = FieldType::Character;
    def.length = 20;
    def.tabOrder = n;

    doc.fields.push_back(def);
    doc.prompts[index] = prompt;
    doc.fieldBoxes[index] = box;
    placeFieldBox(doc, n, placement.promptWidth);
    if (!importMode)
        appendFieldValue(doc);
    doc.changed = true;
    return n;
}

void placeFieldBox(Document &doc, int i, float promptWidth)
{
    const auto index = static_cast<std::size_t>(i);
    const Prompt &prompt = doc.prompts[index];
    FieldBox &box = doc.fieldBoxes[index];
    box.top = prompt.top;
    // With left 1.0 and width 1.1 the box starts at 2.17; on a grid of 0.25 that is 8.68 steps,
    // rounded to 9, so it moves to 2.25.
    box.left = prompt.left + promptWidth + 0.07f;
    if (doc.snapToGrid)
        box.left = snapToGrid(box.left, doc.gridSize);
}

float snapToGrid(float value, float gridSize)
{
    // Written as a negation so that NaN is caught along with zero and negative sizes; the value
    // then comes back unsnapped and nothing is divided by zero.
    if (!(gridSize > 0.0f))
        return value;
    return gridSize * std::nearbyint(value / gridSize);
}

} // namespace dorvane
