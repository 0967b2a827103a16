/*
 * Chooses the interface language from the environment, loads its translators and looks up
 * translated messages and help files. installTranslations() walks the requested languages and
 * stores what it loaded in one shared record, which installedLanguage(), translatedHelpFile() and
 * removeTranslations() read or clear. The message functions ask QCoreApplication instead, so they
 * return English until a translator is installed. The record has no lock.
 */
#include "Translations.h"

#include "TextConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace dorvane {

namespace {

// "de_DE.UTF-8@euro" names the language "de_DE".
QString languageOf(QString name)
{
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        name.truncate(cut);
    return name.trimmed();
}

// QCoreApplication does not own the translators installed in it, so these pointers keep them alive
// while they are in use. The language is empty while no program translation is loaded.
struct Loaded
{
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    QString language;
};

Loaded &loaded()
{
    static Loaded translators;
    return translators;
}

// "de_DE" tries "de_DE", then "de".
QStringList candidatesOf(const QString &language)
{
    QStringList candidates{language};
    const qsizetype underscore = language.indexOf(QLatin1Char('_'));
    // A name that starts with an underscore adds no empty candidate.
    if (underscore > 0)
        candidates << language.left(underscore);
    return candidates;
}

// Puts the arguments in for %1 to %9 in one pass, so that an argument's own "%2" stays as it is.
QString withArguments(const QString &pattern, const std::vector<std::string> &args)
{
    // With the arguments "%2" and "5", "%1 of %2" becomes "%2 of 5". A placeholder without an
    // argument stays as written, and "%12" is read as "%1" followed by a "2".
    QString text;
    text.reserve(pattern.size());
    for (qsizetype k = 0; k < pattern.size(); ++k) {
        const QChar c = pattern.at(k);
        if (c == QLatin1Char('%') && k + 1 < pattern.size() &&
            pattern.at(k + 1) >= QLatin1Char('1') && pattern.at(k + 1) <= QLatin1Char('9')) {
            const auto index = static_cast<std::size_t>(pattern.at(k + 1).unicode() - '1');
            if (index < args.size()) {
                text += fromCp1252(args[index]);
                ++k;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace

QStringList requestedLanguages()
{
    QStringList languages;
    const auto add = [&languages](const QString &name) {
        // The name is cut before it is tested, so "C.UTF-8" is dropped as "C". Only exact repeats
        // are left out: LANGUAGE "de:fr" with LANG "de_DE.UTF-8" gives "de", "fr", "de_DE".
        const QString language = languageOf(name);
        if (language.isEmpty() || language == QLatin1String("C") ||
            language == QLatin1String("POSIX") || languages.contains(language))
            return;
        languages << language;
    };
    for (const QString &name :
         qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        add(name);
    add(qEnvironmentVariable("LC_MESSAGES"));
    add(qEnvironmentVariable("LANG"));
    return languages;
}

QStringList translationFolders(const QString &programFolder)
{
    const QDir folder(programFolder);
    return {folder.filePath(QStringLiteral("translations")),
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/dorvane/translations")))};
}

QString installTranslations(const QStringList &folders)
{
    // What an earlier call loaded goes first, so translators do not pile up and a call that finds
    // nothing leaves the interface in English.
    removeTranslations();
    for (const QString &language : requestedLanguages()) {
        for (const QString &candidate : candidatesOf(language)) {
            // Only the file of this very language: QTranslator's own fallbacks would load
            // "de" for "de_AT" and report it as "de_AT".
            auto program = std::make_unique<QTranslator>();
            bool found = false;
            // Every folder is tried for one candidate before the next candidate: "de_AT" in the
            // second folder wins over "de" in the first.
            for (const QString &folder : folders) {
                const QString file =
                    QDir(folder).filePath(QStringLiteral("dorvane_") + candidate + ".qm");
                if (QFileInfo(file).isFile() && program->load(file)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
            QCoreApplication::installTranslator(program.get());
            // Moving the pointer does not move the translator, so the address just installed stays
            // valid.
            loaded().program = std::move(program);
            loaded().language = candidate;
            // Qt's own texts (the standard buttons of message boxes, the file dialog) come
            // from Qt's translation of the same language, when it is installed.
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(QStringLiteral("qtbase_") + candidate,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt.get());
                loaded().qt = std::move(qt);
            }
            // The shorter name is reported when it was the one that matched, "de" for a request of
            // "de_AT"; translatedHelpFile() builds its file name from it.
            return candidate;
        }
    }
    return {};
}

void removeTranslations()
{
    Loaded &translators = loaded();
    // Both are taken out of the application before they are freed.
    if (translators.qt)
        QCoreApplication::removeTranslator(translators.qt.get());
    if (translators.program)
        QCoreApplication::removeTranslator(translators.program.get());
    translators.qt.reset();
    translators.program.reset();
    translators.language.clear();
}

QString installedLanguage()
{
    return loaded().language;
}

QString translatedHelpFile(const QString &englishFile)
{
    const QString language = installedLanguage();
    if (language.isEmpty())
        return englishFile;
    const QFileInfo english(englishFile);
    // Only the last suffix is split off, so "a.b.hlp" becomes "a.b_de.hlp" in the same folder.
    const QString translated =
        english.dir().filePath(english.completeBaseName() + QLatin1Char('_') + language +
                               QLatin1Char('.') + english.suffix());
    return QFileInfo(translated).isFile() ? translated : englishFile;
}

QString translatedMessageText(const Message &message)
{
    if (!message.key.empty()) {
        const QString key = fromCp1252(message.key);
        // translate() returns its source string when it knows no translation, so a result equal to
        // the key means that none was found.
        const QString translated = QCoreApplication::translate("Message", key.toUtf8().constData());
        // Without a translation the English text stays exactly as the core wrote it.
        if (translated != key)
            return withArguments(translated, message.args);
        return fromCp1252(message.text);
    }
    // Without a key the English text is itself what is looked up, and the arguments are not used.
    const QString text = fromCp1252(message.text);
    return QCoreApplication::translate("Message", text.toUtf8().constData());
}

QString translatedMessageTitle(const Message &message)
{
    const QString title = fromCp1252(message.title);
    return QCoreApplication::translate("Message", title.toUtf8().constData());
}

} // namespace dorvane
