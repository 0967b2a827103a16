#pragma once

#include "document/Document.h"
#include "query/Conditions.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace dorvane::cli {

/// One query option of the command line.
struct QueryOption
{
    enum class Kind {
        Where,      ///< --where FIELD=VALUE: a plain value in the query record
        Condition,  ///< --condition FIELD OPERATOR STRING: the next condition, after "And"
        OrCondition ///< --or-condition FIELD OPERATOR STRING: the next condition, after "Or"
    };
    Kind kind = Kind::Where;
    std::string field; ///< field name as given (UTF-8)
    std::string op;    ///< operator name, for conditions
    std::string text;  ///< the value or the search string (UTF-8)
};

/// The synopsis of the query options for usage lines.
inline constexpr const char *kQueryOptionsUsage =
    "[--where FIELD=VALUE]... [--condition|--or-condition FIELD OPERATOR STRING]...";

/// When args[i] is a query option, takes it with its values (advancing i to its last argument)
/// and returns it; nullopt for any other argument. Throws UsageError when values are missing,
/// a --where value among them: an empty plain value would not restrict the query.
std::optional<QueryOption> parseQueryOption(const std::vector<std::string> &args, std::size_t &i);

/// Writes the options into the query record and the conditions, as query record mode and the
/// conditions dialog would. Throws UsageError for an unknown field or operator, a fourth
/// condition, or a field given both a value and conditions; returns false after printing the
/// dialog's message when a condition lacks its search string.
bool fillQueryRecord(Document &doc, QueryConditions &conditions,
                     const std::vector<QueryOption> &options, std::ostream &err);

/// Result of applying query options.
enum class QueryApplication {
    None,    ///< no query options: the command works on all records
    Applied, ///< the matches are the records the command works on (possibly none)
    Failed,  ///< a message was printed; the command stops
};

/// Fills the query record from the options and applies the query without a history. With a
/// non-empty query record the document's match list then holds the matches and the query
/// counts as applied even when nothing matched, so that the command works on no records
/// rather than on all.
QueryApplication applyQueryOptions(Document &doc, const std::vector<QueryOption> &options,
                                   std::ostream &err);

} // namespace dorvane::cli
