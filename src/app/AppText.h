#pragma once

#include "document/Charset.h"

#include <QString>

#include <string>
#include <string_view>

namespace dorvane {

/// The program's Windows-1252 text as a QString.
inline QString toQString(std::string_view cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

/// A QString as the program's Windows-1252 text; characters it cannot hold are dropped.
inline std::string fromQString(const QString &text)
{
    return utf8ToCp1252(text.toStdString()).text;
}

/// A file system path (UTF-8 on this system) as a std::string for the core.
inline std::string pathToStd(const QString &path)
{
    return path.toStdString();
}

} // namespace dorvane
