#pragma once

#include <functional>

namespace dorvane {

/// Reports the progress of a long command over many records: step done (1-based) of total. The
/// window turns it into its progress bar; an empty callback reports nothing.
using ProgressCallback = std::function<void(int done, int total)>;

/// Redraws are costly, so progress is reported for the first step and every fifth one.
inline void reportProgress(const ProgressCallback &progress, int done, int total)
{
    if (progress && (done == 1 || done % 5 == 0))
        progress(done, total);
}

} // namespace dorvane
