/*
 * Keeps the choices made before an ASCII export as text wrapped in "<<" and ">>", and changes
 * neither the document nor the settings it was opened with. The constructor reads the field names
 * once, so the lists don't follow later edits of the document. Label style edits one template
 * text, while the other style gathers entries in a destination list. The click methods leave at
 * most one of the two lists selected, and okay() turns the result back into plain names in a copy
 * of the settings.
 */
#include "exchange/ExportFieldPicker.h"

#include "common/Charset.h"

#include <algorithm>

namespace dorvane {
namespace {

std::string reference(std::string_view name)
{
    return "<<" + std::string(trimSpaces(name)) + ">>";
}

// Also refuses -1, the value for no selection, so a selection can be passed in unchecked.
bool validEntry(int entry, std::size_t size)
{
    return entry >= 0 && static_cast<std::size_t>(entry) < size;
}

} // namespace

ExportFieldPicker::ExportFieldPicker(const Document &doc, ExportStyle style,
                                     const ExportSettings &settings)
    : m_style(style)
    , m_template(settings.labelTemplate)
{
    for (const FieldDef &def : doc.fields)
        m_references.push_back(reference(def.name));
    for (const std::string &name : settings.exportFields)
        m_destination.push_back(reference(name));
    const int first = m_references.empty() ? -1 : 0;
    if (style == ExportStyle::LabelStyle)
        m_referenceSelection = first;
    else
        m_sourceSelection = first;
}

std::string ExportFieldPicker::caption() const
{
    return m_style == ExportStyle::LabelStyle ? "Create Label Style Ascii File"
                                              : "Select Fields For Ascii File";
}

void ExportFieldPicker::setTemplateText(std::string_view typed)
{
    m_template = labelTemplateText(typed);
}

std::size_t ExportFieldPicker::chooseReference(int entry, std::size_t caret)
{
    if (validEntry(entry, m_references.size())) {
        m_referenceSelection = entry;
        // The caret is capped at the text's length because string::insert throws when the position
        // lies beyond it.
        m_template.insert(std::min(caret, m_template.size()),
                          m_references[static_cast<std::size_t>(entry)] + " ");
    }
    return m_template.size();
}

void ExportFieldPicker::clickSource(int entry)
{
    if (!validEntry(entry, m_references.size()))
        return;
    m_sourceSelection = entry;
    m_destinationSelection = -1;
    m_sourceButtonsEnabled = true;
}

void ExportFieldPicker::clickDestination(int entry)
{
    if (!validEntry(entry, m_destination.size()))
        return;
    m_destinationSelection = entry;
    m_sourceSelection = -1;
    m_sourceButtonsEnabled = false;
}

void ExportFieldPicker::add()
{
    // The selection stays as it is, so a second call appends the same entry again; duplicates are
    // kept.
    if (validEntry(m_sourceSelection, m_references.size()))
        m_destination.push_back(m_references[static_cast<std::size_t>(m_sourceSelection)]);
}

void ExportFieldPicker::addAll()
{
    m_destination = m_references;
    m_destinationSelection = -1;
}

void ExportFieldPicker::remove()
{
    if (!validEntry(m_destinationSelection, m_destination.size()))
        return;
    m_destination.erase(m_destination.begin() + m_destinationSelection);
    // The index now names the entry that moved up. With three entries and index 2 removed, two are
    // left, so 2 is out of range and becomes -1.
    if (!validEntry(m_destinationSelection, m_destination.size()))
        m_destinationSelection = -1;
}

void ExportFieldPicker::clear()
{
    m_destination.clear();
    m_destinationSelection = -1;
}

ExportSettings ExportFieldPicker::okay(ExportSettings settings) const
{
    if (m_style == ExportStyle::LabelStyle) {
        settings.labelTemplate = m_template;
        return settings;
    }
    settings.exportFields.clear();
    // Takes two characters off each end: "<<City>>" has 8, so substr(2, 4) gives "City". A blank
    // name is stored as "<<>>" and comes back as an empty string.
    for (const std::string &entry : m_destination)
        settings.exportFields.push_back(entry.size() >= 4 ? entry.substr(2, entry.size() - 4)
                                                          : std::string());
    return settings;
}

} // namespace dorvane
