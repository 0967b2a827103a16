#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace dorvane {

/// The user's own settings file in the configuration folder ($XDG_CONFIG_HOME/dorvane): what
/// the program remembers for the user, never for a document. The folder is looked up each time;
/// QSettings would keep the one it saw first for the whole run.
inline QString userSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/dorvane/dorvane.ini");
}

} // namespace dorvane
