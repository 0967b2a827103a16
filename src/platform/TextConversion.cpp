/*
 * Converts between Windows-1252 bytes and QString, by way of UTF-8 in both directions.
 */
#include "TextConversion.h"

#include "common/Charset.h"

namespace dorvane {

QString fromCp1252(std::string_view text)
{
    const std::string utf8 = cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toCp1252(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The view points into utf8, which must outlive the call.
    return utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
        .text;
}

} // namespace dorvane
