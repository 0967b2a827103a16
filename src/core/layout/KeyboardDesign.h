#pragma once

#include "layout/Layout.h"

#include <optional>
#include <vector>

namespace dorvane {

/// One object of the page, as the designer's keys go through them.
struct PageObject
{
    ObjectKind kind = ObjectKind::Prompt;
    int index = 0;
    bool operator==(const PageObject &) const = default;
};

/// The object after (or, backwards, before) the given one in the order the Tab key goes
/// through the page: the prompts in field order, then the labels, the boxes and the pictures,
/// from the last round to the first. From an object the page does not hold it starts at the
/// first prompt (the last object backwards).
PageObject nextPageObject(const Document &doc, PageObject from, bool backwards);

/// The smallest width and height Shift and the arrow keys make a box or picture.
inline constexpr float kSmallestKeySize = 0.01f;

/// Shift and an arrow key: the width and height of a box or picture change by the given
/// amounts, never below kSmallestKeySize; its top-left corner stays. A prompt's field box
/// takes the width change. False (nothing changed) for a label or a prompt's height, whose
/// size follows their text. Sets the changed flag.
bool resizeObjectByKey(Document &doc, ObjectKind kind, int index, Size by);

/// The margin the selection frame of the keys keeps round the objects it holds.
inline constexpr float kKeySelectionMargin = 0.05f;

/// The selection key: the object joins the selection (which begins with it when there is
/// none) and the frame becomes the smallest rectangle round every object it holds (a
/// prompt's field box included),
/// kKeySelectionMargin larger on each side where the page allows, as a rectangle drawn round
/// them would be. Pictures are never selected: nullopt then, as for an object the page does
/// not hold.
std::optional<Selection> extendSelection(const Document &doc,
                                         const std::optional<Selection> &selection,
                                         PageObject object, const std::vector<Size> &promptSizes);

} // namespace dorvane
