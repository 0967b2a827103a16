#pragma once

#include "layout/Layout.h"
#include "menus/MenuCommand.h"

#include <string>

namespace dorvane {

/// The name a design command's change is recorded under on the design history, and shown
/// after "Undo" and "Redo" ("Bold", "Add Label", "Delete Picture" for the current object's
/// kind); "" for a command that changes no template.
std::string designChangeName(Command command, ObjectKind currentObjectKind);

} // namespace dorvane
