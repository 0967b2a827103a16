#pragma once

#include "document/Document.h"
#include "exchange/AsciiExport.h"

#include <string>
#include <vector>

namespace dorvane {

/// The export field picker (form ExportDialog) as a model: the label template box with its field
/// list in label style, the two field lists and their four buttons in the comma-delimited
/// style. The form shows what this says and forwards every click.
class ExportFieldPicker
{
public:
    /// Opens the picker for a document in a style with the current export settings.
    ExportFieldPicker(const Document &doc, ExportStyle style, const ExportSettings &settings);

    /// "Create Label Style Ascii File" or "Select Fields For Ascii File".
    std::string caption() const;
    ExportStyle style() const { return m_style; }

    /// Combo1: "<<" + trimmed name + ">>" for every field, in field order.
    const std::vector<std::string> &referenceEntries() const { return m_references; }
    /// The entry Combo1 shows (the first on opening), -1 when the list is empty.
    int referenceSelection() const { return m_referenceSelection; }
    /// TextDesign's text, the label template with CR LF line breaks.
    const std::string &templateText() const { return m_template; }
    /// Typing into TextDesign (LF or CR LF line breaks).
    void setTemplateText(std::string_view typed);
    /// Choosing an entry of Combo1: inserts it and one space at the caret. Returns the caret
    /// afterwards, at the end of the text because the template box takes the focus.
    std::size_t chooseReference(int entry, std::size_t caret);

    /// ListSource: every field as "<<" + trimmed name + ">>".
    const std::vector<std::string> &sourceEntries() const { return m_references; }
    /// ListDest: the export fields as "<<" + trimmed name + ">>".
    const std::vector<std::string> &destinationEntries() const { return m_destination; }
    int sourceSelection() const { return m_sourceSelection; }           ///< -1 for none
    int destinationSelection() const { return m_destinationSelection; } ///< -1 for none
    bool addEnabled() const { return m_sourceButtonsEnabled; }          ///< "&Add ->"
    bool addAllEnabled() const { return m_sourceButtonsEnabled; }       ///< "&Add All ->"
    bool removeEnabled() const { return !m_sourceButtonsEnabled; }      ///< "<- &Remove"
    bool clearEnabled() const { return !m_sourceButtonsEnabled; }       ///< "C&lear"

    /// Clicking an entry of ListSource.
    void clickSource(int entry);
    /// Clicking an entry of ListDest.
    void clickDestination(int entry);
    /// "&Add ->": appends the selected source entry.
    void add();
    /// "&Add All ->": every field in field order replaces the destination list.
    void addAll();
    /// "<- &Remove": removes the selected destination entry; the entry now at its place is
    /// selected.
    void remove();
    /// "C&lear": empties the destination list.
    void clear();

    /// "&Okay": the settings with this style's value taken from the picker.
    ExportSettings okay(ExportSettings settings) const;

private:
    ExportStyle m_style;
    std::vector<std::string> m_references;
    int m_referenceSelection = -1;
    std::string m_template;
    std::vector<std::string> m_destination;
    int m_sourceSelection = -1;
    int m_destinationSelection = -1;
    bool m_sourceButtonsEnabled = true;
};

} // namespace dorvane
