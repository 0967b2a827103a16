#pragma once

#include "document/Document.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane::cli {

/// A document named on the command line, with or without its ".DNF": the path without it.
std::string documentPath(std::string_view argument);

/// Opens a document; prints the failure to err and returns nullopt when it cannot be read.
std::optional<Document> openDocument(const std::string &path, std::ostream &err);

/// Saves a document to its own path; prints the file error to err on failure.
bool saveDocument(Document &doc, std::ostream &err);

/// Converts a UTF-8 argument to the document's text: Windows-1252 with the reserved
/// characters dropped; says on err how many characters became "?" or were dropped.
std::string documentText(std::string_view utf8, std::ostream &err);

/// Converts document text to UTF-8 for the terminal.
std::string terminalText(std::string_view cp1252);

/// Writes a program message (Windows-1252) to err as one UTF-8 line.
void reportMessage(std::ostream &err, std::string_view message);

/// Reads a positive integer argument; throws UsageError when it is not one.
int integerArgument(std::string_view text, std::string_view what);

/// Takes the value following an option at args[i]; throws UsageError when it is missing.
std::string optionValue(const std::vector<std::string> &args, std::size_t &i);

/// "--" ends the options, as usual on the command line: when args[i] is "--", appends every
/// argument after it to operands, as they are (even one that starts with "--"), and returns true
/// so that the caller stops looking for options.
bool takeOperandsAfterEndOfOptions(const std::vector<std::string> &args, std::size_t i,
                                   std::vector<std::string> &operands);

} // namespace dorvane::cli
