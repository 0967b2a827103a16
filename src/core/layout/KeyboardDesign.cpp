/*
 * Moves, resizes and selects page objects by keyboard on top of the geometry functions of the
 * layout code. Objects are named by kind and a number counted from 1, and each function checks
 * that number against the document's current counts before it reads the object. Sizes are written
 * through the layout setters, which also raise the changed flag. Selecting changes nothing in the
 * document: it hands back a new Selection for the caller to keep.
 */
#include "layout/KeyboardDesign.h"

#include <algorithm>
#include <array>

namespace dorvane {

namespace {

constexpr std::array<ObjectKind, 4> TabOrder = {ObjectKind::Prompt, ObjectKind::Label,
                                                ObjectKind::Box, ObjectKind::Picture};

bool holds(const Document &doc, PageObject object)
{
    return object.index >= 1 && object.index <= objectCount(doc, object.kind);
}

// Prompt numbers start at 1 and the vector at 0. A prompt without a measured size gets a zero
// size, so it counts as a single point at its top-left corner.
Size promptSizeOf(const std::vector<Size> &sizes, int i)
{
    return i >= 1 && std::size_t(i) <= sizes.size() ? sizes[std::size_t(i - 1)] : Size{};
}

} // namespace

PageObject nextPageObject(const Document &doc, PageObject from, bool backwards)
{
    std::vector<PageObject> order;
    for (ObjectKind kind : TabOrder)
        for (int index = 1; index <= objectCount(doc, kind); ++index)
            order.push_back({kind, index});
    if (order.empty())
        return from;
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end())
        return backwards ? order.back() : order.front();
    const auto position = std::size_t(at - order.begin());
    const std::size_t count = order.size();
    // Adding count before subtracting keeps the unsigned sum from wrapping at position 0: with 5
    // objects, going back from 0 gives (0 + 5 - 1) % 5 = 4, the last one.
    return order[backwards ? (position + count - 1) % count : (position + 1) % count];
}

bool resizeObjectByKey(Document &doc, ObjectKind kind, int index, Size by)
{
    if (!holds(doc, {kind, index}))
        return false;
    if (kind == ObjectKind::Prompt) {
        if (by.width == 0.0f)
            return false;
        const Rect box = fieldBoxRect(doc, index);
        // The lower limit also keeps the width positive, as setFieldBoxWidth ignores anything
        // else: 0.05 changed by -0.1 becomes 0.01.
        setFieldBoxWidth(doc, index, std::max(kSmallestKeySize, box.width + by.width));
        return true;
    }
    if (kind == ObjectKind::Label)
        return false;
    Rect rect = objectRect(doc, kind, index);
    rect.width = std::max(kSmallestKeySize, rect.width + by.width);
    rect.height = std::max(kSmallestKeySize, rect.height + by.height);
    setObjectRect(doc, kind, index, rect);
    return true;
}

std::optional<Selection> extendSelection(const Document &doc,
                                         const std::optional<Selection> &selection,
                                         PageObject object, const std::vector<Size> &promptSizes)
{
    if (object.kind == ObjectKind::Picture || !holds(doc, object))
        return std::nullopt;
    Selection extended = selection.value_or(Selection{});
    // A reference into the copy, so the push below changes extended and leaves the caller's
    // selection as it was.
    std::vector<int> &numbers = object.kind == ObjectKind::Prompt  ? extended.prompts
                                : object.kind == ObjectKind::Label ? extended.labels
                                                                   : extended.boxes;
    if (std::find(numbers.begin(), numbers.end(), object.index) == numbers.end())
        numbers.push_back(object.index);

    // The first rectangle sets all four edges; starting from the zeros would stretch the frame to
    // the page corner.
    bool first = true;
    float left = 0, top = 0, right = 0, bottom = 0;
    const auto include = [&](const Rect &rect) {
        left = first ? rect.left : std::min(left, rect.left);
        top = first ? rect.top : std::min(top, rect.top);
        right = first ? rect.right() : std::max(right, rect.right());
        bottom = first ? rect.bottom() : std::max(bottom, rect.bottom());
        first = false;
    };
    const auto take = [&](ObjectKind kind, const std::vector<int> &indexes) {
        for (int index : indexes) {
            // A number kept from before a deletion may name no object now; it adds nothing to the
            // frame but stays in its list.
            if (!holds(doc, {kind, index}))
                continue;
            include(objectRect(doc, kind, index, promptSizeOf(promptSizes, index)));
            // A prompt's field box goes with it.
            if (kind == ObjectKind::Prompt)
                include(fieldBoxRect(doc, index));
        }
    };
    take(ObjectKind::Prompt, extended.prompts);
    take(ObjectKind::Label, extended.labels);
    take(ObjectKind::Box, extended.boxes);
    // The width is taken from the limited left edge: objects from 0.03 to 1.03 give left 0 and
    // width 1.08.
    left = std::max(0.0f, left - kKeySelectionMargin);
    top = std::max(0.0f, top - kKeySelectionMargin);
    extended.frame = {left, top, right + kKeySelectionMargin - left,
                      bottom + kKeySelectionMargin - top};
    return extended;
}

} // namespace dorvane
