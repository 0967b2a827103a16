#pragma once

#include "layout/Layout.h"

#include <QString>

namespace dorvane {

// What the parts of the designer (its pointer, its keys and its commands) share.

// The outline shown while a picture or a field box is resized, and the selection rectangle.
inline constexpr int kOutlineBox = kMaxBoxes + 1;
inline constexpr int kSelectionFrame = kMaxFields + 1;

/// The name of an object kind in the status line and the names of the changes for Undo.
QString kindName(ObjectKind kind);

} // namespace dorvane
