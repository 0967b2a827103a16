#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <utility>

namespace dorvane {

/// The user's own settings file in the configuration folder ($XDG_CONFIG_HOME/dorvane): what
/// the program remembers for the user, never for a document. The folder is looked up each time;
/// QSettings would keep the one it saw first for the whole run.
inline QString userSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/dorvane/dorvane.ini");
}

/// The one store of the user's settings file: the parts of the window read and write what they
/// remember for the user here (the zoom, the table's columns), never the file themselves.
class UserSettings
{
public:
    /// The values under a group ("TableColumns/NAME"), or at the top of the file.
    explicit UserSettings(QString group = {})
        : m_group(std::move(group))
    {
    }

    QVariant value(const QString &key, const QVariant &fallback = {}) const
    {
        return QSettings(userSettingsFile(), QSettings::IniFormat).value(fullKey(key), fallback);
    }

    void setValue(const QString &key, const QVariant &value)
    {
        QSettings(userSettingsFile(), QSettings::IniFormat).setValue(fullKey(key), value);
    }

private:
    QString fullKey(const QString &key) const
    {
        return m_group.isEmpty() ? key : m_group + QLatin1Char('/') + key;
    }

    QString m_group;
};

} // namespace dorvane
