/*
 * Builds small documents from lists of names and values, reads their data records back in the same
 * shape, and gives a test a folder that lives as long as its object. Record 0 is kept apart from
 * the data: documentWith fills it with an empty record, and dataValues starts reading at record 1.
 */
#pragma once

#include "document/Document.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dorvane::testing {

/// A document of Character fields with the given names and data records.
inline Document documentWith(const std::vector<std::string> &names,
                             const std::vector<std::vector<std::string>> &rows)
{
    Document doc = newDocument();
    doc.fields.clear();
    for (const std::string &name : names) {
        FieldDef def;
        def.name = name;
        // The size before the push gives tab orders 1, 2, 3 in the order of the names.
        def.tabOrder = static_cast<int>(doc.fields.size()) + 1;
        doc.fields.push_back(def);
    }
    doc.records = {emptyRecord(static_cast<int>(names.size()))};
    for (const auto &row : rows)
        doc.records.push_back(joinRecord(row));
    return doc;
}

/// The values of every data record of a document.
inline std::vector<std::vector<std::string>> dataValues(const Document &doc)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= recordCount(doc); ++r) {
        std::vector<std::string> row;
        for (int i = 1; i <= fieldCount(doc); ++i)
            row.emplace_back(value(doc, r, i));
        rows.push_back(row);
    }
    return rows;
}

/// A fresh folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer;
        // m_path is set only on success.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ec;
        // Owner rights are added back first, because remove_all cannot empty a folder left without
        // them.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder while the other object still used it.
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace dorvane::testing
