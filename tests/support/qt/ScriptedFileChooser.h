#pragma once

#include "FileChooser.h"

#include <deque>
#include <vector>

namespace dorvane::testing {

/// A file chooser for tests: answers from a queue (a cancelled dialog when it is empty) and
/// records every request.
class ScriptedFileChooser : public FileChooser
{
public:
    /// Queues the result of the next dialog.
    void queueResult(FileDialogResult result) { m_results.push_back(std::move(result)); }
    /// Queues a dialog closed with OK on this path (folder and name without extension).
    void queuePath(std::string chosenPath);
    /// Every request, in order.
    const std::vector<FileDialogRequest> &requests() const { return m_requests; }
    std::size_t pendingResults() const { return m_results.size(); }

    FileDialogResult choose(const FileDialogRequest &request) override;

private:
    std::deque<FileDialogResult> m_results;
    std::vector<FileDialogRequest> m_requests;
};

} // namespace dorvane::testing
