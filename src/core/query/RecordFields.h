#pragma once

#include <string_view>
#include <vector>

namespace dorvane {

/// The values of some fields of a record text in one pass over it: values[k] is the value of
/// fields[k] ("" when the record has fewer values). Fields may come in any order.
class RecordFieldReader
{
public:
    explicit RecordFieldReader(std::vector<int> fields);

    /// Reads the chosen fields of one record text; the views point into it.
    const std::vector<std::string_view> &read(std::string_view record);

private:
    std::vector<int> m_fields;
    std::vector<std::size_t> m_order; ///< indexes of m_fields by ascending field number
    std::vector<std::string_view> m_values;
};

} // namespace dorvane
