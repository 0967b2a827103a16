/*
 * Stands in for the file dialog in tests: queued paths are handed out first in, first out, and
 * each request is kept for later inspection.
 */
#include "ScriptedFileChooser.h"

namespace dorvane::testing {

void ScriptedFileChooser::queuePath(std::string chosenPath)
{
    FileDialogResult result;
    result.chosenPath = std::move(chosenPath);
    m_results.push_back(std::move(result));
}

FileDialogResult ScriptedFileChooser::choose(const FileDialogRequest &request)
{
    m_requests.push_back(request);
    // The request is already recorded here; an empty queue yields a default-constructed result.
    if (m_results.empty())
        return {};
    FileDialogResult result = std::move(m_results.front());
    m_results.pop_front();
    return result;
}

} // namespace dorvane::testing
