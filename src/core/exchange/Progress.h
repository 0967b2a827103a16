#pragma once

#include <functional>

namespace dorvane {

/// Reports the progress of a long command: record done of total. The main window turns it into
/// its progress bar; an empty callback reports nothing.
using ProgressCallback = std::function<void(int done, int total)>;

} // namespace dorvane
