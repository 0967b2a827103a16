#pragma once

#include "common/Message.h"

#include <QString>
#include <QStringList>

namespace dorvane {

/// The languages the user asked for, most wanted first, from LANGUAGE (a colon-separated
/// list), LC_MESSAGES and LANG in that order, as Qt locale names ("de_DE", "de"). "C" and
/// "POSIX" ask for none.
QStringList requestedLanguages();

/// The folders the program's translations are looked for in: "translations" beside the
/// program (a build tree) and share/dorvane/translations beside its bin folder (an installed
/// program).
QStringList translationFolders(const QString &programFolder);

/// Loads the program's translation for the first requested language that has one, and Qt's own
/// for the same language when it is installed. Returns the language loaded, or "" when none
/// matched (the interface then stays in English).
QString installTranslations(const QStringList &folders);

/// The language installTranslations loaded ("de"), or "" when the interface is in English.
QString installedLanguage();

/// The help in the interface's language: "dorvane_de.hlp" beside "dorvane.hlp" while the
/// German translation is loaded and that file is there, else the English file itself.
QString translatedHelpFile(const QString &englishFile);

/// Removes what installTranslations loaded.
void removeTranslations();

/// The text of a message in the interface's language: the translation of its key (with its
/// arguments put in), or of its English text, or the English text when there is none.
QString translatedMessageText(const Message &message);

/// A message box title in the interface's language.
QString translatedMessageTitle(const Message &message);

} // namespace dorvane
