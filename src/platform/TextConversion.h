#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace dorvane {

/// Windows-1252 bytes of the core as a QString for a widget.
QString fromCp1252(std::string_view text);

/// A widget's text as the core's Windows-1252 bytes; characters without a Windows-1252 form
/// become "?".
std::string toCp1252(const QString &text);

} // namespace dorvane
