/*
 * Runs the real window, its dialogs and the help lookup under chosen language variables and checks
 * the texts they show against the German translation or the English originals. Collector functions
 * flatten the menus, the tool strip and the field dialog into one list of ShownText, which the
 * tests look up in a translator or compare place by place between two languages. Messages made by
 * the core are translated by their key and checked for their arguments. The environment and the
 * installed translations belong to the whole process, so a test sets the variables, then installs
 * translations, then builds the window, and cleanup undoes all three.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "ConditionsDialog.h"
#include "Designer.h"
#include "DigitsDialog.h"
#include "DocumentSession.h"
#include "FieldDialog.h"
#include "HelpWindow.h"
#include "PageView.h"
#include "ScriptedPlatform.h"
#include "TextConversion.h"
#include "ToolStrip.h"
#include "Translations.h"
#include "menus/MenuRules.h"

#include "SqliteExchange.h"
#include "document/RecoveryCopy.h"
#include "editing/CellClipboard.h"
#include "exchange/AsciiImport.h"
#include "fields/AddField.h"
#include "fields/FieldDefinition.h"
#include "fields/FormulaLanguage.h"
#include "fields/NumericSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// One text a user sees: where it is, the Qt Linguist context it is translated in, and the text.
struct ShownText
{
    // Built from object names and fixed labels, not from captions, so it is the same in both
    // languages and can be compared between two runs.
    QString where;
    // Points at a string literal, so it stays valid after the window the text came from is gone.
    const char *context;
    QString text;
};

// Captions German writes as English does.
const std::set<QString> kSameInGerman = {QStringLiteral("&Text"), QStringLiteral("&Normal"),
                                         QStringLiteral("&Name")};

// The field dialog's buttons that put a word or sign of the formula language into the formula:
// their captions are that word, which stored formulas hold, in every language.
const std::set<QString> kFormulaTokenButtons = {
    QStringLiteral("ComIf"),       QStringLiteral("ComDisplay"),    QStringLiteral("ComAnd"),
    QStringLiteral("ComOr"),       QStringLiteral("Comadd"),        QStringLiteral("ComMinus"),
    QStringLiteral("ComTimes"),    QStringLiteral("ComDivide"),     QStringLiteral("ComEquals"),
    QStringLiteral("ComLessthan"), QStringLiteral("Comgreaterthan")};

// Adds one text to the list that the translation tests walk through.
void addText(std::vector<ShownText> &texts, const QString &where, const char *context,
             const QString &text)
{
    // Widgets without a caption, tool tip or accessible name would otherwise show up as texts that
    // have no translation.
    if (!text.isEmpty())
        texts.push_back({where, context, text});
}

// Every caption of a menu and of the menus below it, in menu order.
void collectMenu(std::vector<ShownText> &texts, QMenu *menu)
{
    // A submenu's title is added here when the function calls itself, which is why the loop below
    // does not add the text of the action that opens it.
    addText(texts, menu->objectName(), "Menu", menu->title());
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // The recursion comes before the next sibling, so the list has a fixed depth-first order
        // and the English and German runs line up.
        if (QMenu *submenu = action->menu()) {
            collectMenu(texts, submenu);
            continue;
        }
        addText(texts, action->objectName(), "Menu", action->text());
    }
}

// The tool strip's tool tips, captions and the names screen readers say.
void collectToolStrip(std::vector<ShownText> &texts, const ToolStrip &strip)
{
    // Relies on the values of ToolButton running from 0 to kToolButtonCount - 1 without a gap.
    for (std::size_t k = 0; k < kToolButtonCount; ++k) {
        const QToolButton *button = strip.button(ToolButton(k));
        addText(texts, button->objectName() + ".toolTip", "dorvane::ToolStrip", button->toolTip());
        addText(texts, button->objectName() + ".text", "dorvane::ToolStrip", button->text());
    }
    // The search goes through all descendants, so the buttons from the loop above come round
    // again, this time for their accessible names.
    for (const QWidget *widget : strip.findChildren<QWidget *>()) {
        addText(texts, widget->objectName() + ".accessibleName", "dorvane::ToolStrip",
                widget->accessibleName());
    }
}

// The field dialog's title, labels, frames, buttons and accessible names, in creation order.
std::vector<ShownText> fieldDialogTexts(const QDialog &dialog)
{
    std::vector<ShownText> texts;
    const char *context = "dorvane::FieldDialog";
    addText(texts, QStringLiteral("title"), context, dialog.windowTitle());
    const auto widgets = dialog.findChildren<QWidget *>();
    // The index is needed as well as the widget, because it becomes part of the label.
    for (int k = 0; k < widgets.size(); ++k) {
        const QWidget *widget = widgets[k];
        // The index tells widgets apart that share a name or have none: an unnamed widget at index
        // 2 is labelled "#2". Both runs must therefore create the dialog's widgets in the same
        // order.
        const QString where = widget->objectName() + QLatin1Char('#') + QString::number(k);
        // The skip covers the accessible name and the tool tip of these buttons too, not just the
        // caption.
        if (kFormulaTokenButtons.count(widget->objectName()))
            continue;
        // QAbstractButton takes in push buttons, radio buttons and check boxes alike. Widgets of
        // other kinds add no caption, but still reach the two lines after the chain.
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            addText(texts, where, context, button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            addText(texts, where, context, label->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            addText(texts, where, context, group->title());
        addText(texts, where + ".accessibleName", context, widget->accessibleName());
        addText(texts, where + ".toolTip", context, widget->toolTip());
    }
    return texts;
}

QString listed(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

/// The interface in the user's language: the German translation covers the menus, the tool
/// strip and the field dialog, the window shows it for LANGUAGE=de, and English stays exactly as
/// it is when no translation matches.
using MakeMessage = std::function<Message()>;

// A document of the fields Amount (Numeric), Born (Date) and Self (Formula).
Document partsDocument()
{
    // The helpers below name these fields by number: 1 is Amount, 2 is Born and 3 is Self. A field
    // added in between would make their rows test something else.
    Document doc = newDocument();
    field(doc, 1).name = "Amount";
    field(doc, 1).type = FieldType::Numeric;
    const int born = addField(doc, 1);
    field(doc, born).name = "Born";
    field(doc, born).type = FieldType::Date;
    const int self = addField(doc, 1);
    field(doc, self).name = "Self";
    field(doc, self).type = FieldType::Formula;
    return doc;
}

// Tries to paste a single value into record 1 and returns the reason it was refused. An accepted
// paste gives a default Message, so the row that expected a refusal has no key to translate.
Message pasteRefusal(std::vector<int> fields, std::string value)
{
    const std::optional<Message> refusal =
        checkCellPaste(partsDocument(), {1}, fields, {{std::move(value)}}, DateConventions{})
            .refusal;
    return refusal ? *refusal : Message{};
}

// Validates the formula as that of field 3, the Formula field. When validation reports several
// messages the last one is returned, and when it reports none a default Message.
Message formulaRefusal(const char *formula)
{
    const FormulaValidation result = validateFormula(partsDocument(), 3, formula);
    return result.messages.empty() ? Message{} : result.messages.back();
}

// Only the path and the state vary between the rows. The time is a fixed text, so the question is
// the same on each run.
Message recoveryMessage(const char *path, RecoveryState state)
{
    RecoveryCopy copy;
    copy.documentPath = path;
    return recoveryQuestion(copy, "10:15", state);
}

// An import may report details as notes beside its overall message. The first note is preferred,
// and the message stands in when there are none.
Message firstNote(const ImportOutcome &outcome)
{
    return outcome.notes.empty() ? outcome.message : outcome.notes.front();
}

// The rows hold functions, not messages, so a message is made only when its row runs. The list is
// static and keeps its order, which lets the test's data table refer to a row by its index.
const std::vector<std::pair<const char *, MakeMessage>> &partMessages()
{
    static const std::vector<std::pair<const char *, MakeMessage>> messages = {
        {"paste: not a number", [] { return pasteRefusal({1}, "five"); }},
        {"paste: not a date", [] { return pasteRefusal({2}, "32/13/95"); }},
        {"paste: a line break", [] { return pasteRefusal({1}, "1\n2"); }},
        {"paste: a formula", [] { return pasteRefusal({3}, "9"); }},
        {"paste: record numbers", [] { return pasteRefusal({0}, "7"); }},
        {"formula: invalid field", [] { return formulaRefusal("<<Qyt>> + 1"); }},
        {"formula: invalid operand", [] { return formulaRefusal("<<Amount>> + Qyt"); }},
        {"formula: unrecognized", [] { return formulaRefusal("<<Amount>> Plus 1"); }},
        {"changed value of a field",
         [] {
             // Amount gets the value 12 before the change from Numeric to Character is asked
             // about. If no question comes back, value_or supplies a default Message.
             Document doc = partsDocument();
             doc.currentRecord = 1;
             setValue(doc, 1, 1, "12");
             return changedValuesQuestion(doc, 1, FieldType::Character).value_or(Message{});
         }},
        {"recovery: saved is newer",
         [] { return recoveryMessage("/home/anna/LETTERS", RecoveryState::SavedIsNewer); }},
        {"recovery: document missing",
         [] { return recoveryMessage("/home/anna/LETTERS", RecoveryState::DocumentMissing); }},
        {"recovery: current",
         [] { return recoveryMessage("/home/anna/LETTERS", RecoveryState::Current); }},
        {"recovery copies failed",
         [] { return recoveryCopiesFailedMessage(FileStatus::failed(13, "/home/anna/recovery")); }},
        {"ASCII import: wrong type",
         [] {
             // The explicit length of 9 counts three zero bytes and the six letters of "binary".
             // Without it the string would end at the first zero and the import would get no bytes
             // at all.
             Document doc;
             return importAsciiBytes(doc, std::string("\0\0\0binary", 9), "/home/anna/DATA")
                 .message;
         }},
        {"ASCII import: values per line",
         [] {
             // The middle line has one value where the lines around it have two, which is what the
             // note is about.
             Document doc;
             return firstNote(importAsciiBytes(doc, "a,b\nc\nd,e\n", "/home/anna/DATA"));
         }},
        {"ASCII import: UTF-8 without a form",
         [] {
             // The three escaped bytes are a single character in UTF-8, placed as the second value
             // of the line.
             Document doc;
             return firstNote(importAsciiBytes(doc, "a,\xE2\x98\x83\n", "/home/anna/DATA"));
         }},
        {"SQLite import: not a database",
         [] {
             Document doc;
             return importSqliteBytes(doc, "not a database", "T", DateConventions{}).message;
         }},
    };
    return messages;
}

// Tests that need a window build it in f after the language is set, so that its captions are made
// in that language. The helpers come first and the test slots after them, each _data slot
// supplying the rows for the slot of the same name.
class TranslationsTest : public QObject
{
    Q_OBJECT

private:
    // Null except while a test has a window up. The helpers that collect texts build it and take
    // it down again, and cleanup catches whatever an early return leaves behind.
    std::unique_ptr<WindowFixture> f;

    // Must not be called while f is null, since it dereferences f without a check.
    MainWindow &window() { return *f->window; }

    static QStringList folders() { return {QStringLiteral(DORVANE_TRANSLATIONS_DIR)}; }

    // A null pointer removes the variable, while an empty string sets it to an empty value. The
    // tests need both, because a variable that is set but empty is a case of its own.
    static void setLanguage(const char *language, const char *messages, const char *lang)
    {
        const auto set = [](const char *name, const char *value) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("LANGUAGE", language);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }

    // Opens a document of two fields and makes the first current, as its prompt's click does.
    void openSample()
    {
        // The document has to be on disk first, as the session opens it by path.
        QVERIFY(writeDocument(sampleDocument(2, 2), f->inProgramFolder("SAMPLE")));
        QVERIFY(window().session().openWithoutDialog(f->inProgramFolder("SAMPLE")));
    }

    QMenu *openMenu(const char *name) { return f->openMenu(name); }

    // Every menu caption as the menus show them when opened through the menu bar.
    std::vector<ShownText> menuTexts()
    {
        // Opens the top-level menus one after another and reads them while they are up, so that
        // captions settled on opening are the ones collected.
        std::vector<ShownText> texts;
        for (QAction *top : window().menuBar()->actions()) {
            QMenu *menu = top->menu();
            // A menu bar entry without a menu has nothing to open.
            if (!menu)
                continue;
            QMenu *shown = openMenu(menu->objectName().toLatin1().constData());
            if (!shown) {
                qWarning("menu %s did not open", qPrintable(menu->objectName()));
                // Drops what was collected so far: a list cut off in the middle could pass for a
                // complete one.
                return {};
            }
            collectMenu(texts, shown);
            // The menu is closed, and the wait below sees it hidden, before the next one opens.
            // Otherwise the open popup would take the input meant for the next menu.
            QTest::keyClick(shown, Qt::Key_Escape);
            if (!QTest::qWaitFor([shown] { return !shown->isVisible(); }))
                qWarning("menu %s did not close", qPrintable(menu->objectName()));
        }
        return texts;
    }

    // Opens Field > Field Settings through the menu bar and returns the field dialog's texts.
    std::vector<ShownText> fieldDialogThroughMenu()
    {
        QMenu *menu = openMenu("MenuField");
        if (!menu)
            return {};
        // Stays null if the menu has no item of that name, and the function then returns an empty
        // list instead of clicking.
        QAction *settings = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->objectName() == QLatin1String("MenuFieldInfo"))
                settings = item;
        }
        if (!settings)
            return {};
        std::vector<ShownText> texts;
        bool seen = false;
        // Queued before the click, because a modal dialog runs its own event loop and the click
        // may not return until the dialog is closed. The timer's function runs in that loop, reads
        // the dialog and closes it.
        QTimer::singleShot(0, [&texts, &seen] {
            // The cast gives null both when no modal window is up and when it is one of another
            // type. In either case seen stays false.
            auto *dialog = qobject_cast<FieldDialog *>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (dialog) {
                texts = fieldDialogTexts(*dialog);
                // Rejecting after the texts are read ends the dialog without applying anything and
                // lets the click return.
                dialog->reject();
            } else if (QWidget *other = QApplication::activeModalWidget()) {
                // Another modal window, such as a message box, would block the test for good, so
                // it is closed too. The warning below then tells that the field dialog was not the
                // one that opened.
                other->close();
            }
        });
        // An open menu is a window of its own, so an action's rectangle in the menu is also its
        // place in the window handle.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(settings).center());
        // Returns at once if the dialog has already been read during the click.
        if (!QTest::qWaitFor([&seen] { return seen; }, 5000))
            qWarning("the field dialog did not open");
        return texts;
    }

    // What the window shows: its menus, its tool strip and its field dialog.
    std::vector<ShownText> windowTexts()
    {
        // A new window is built on each call, so the captions come from the translations installed
        // at that moment. The order of menus, tool strip and dialog is fixed, since the comparison
        // of two languages goes by position.
        f = std::make_unique<WindowFixture>();
        f->start();
        openSample();
        std::vector<ShownText> texts = menuTexts();
        collectToolStrip(texts, window().toolStrip());
        for (ShownText &text : fieldDialogThroughMenu())
            texts.push_back(std::move(text));
        // The list holds copies of the texts, so the window can go before the caller installs
        // another language.
        f.reset();
        return texts;
    }

    // The Field Format items a Date field shows, from the submenu opened through the menu bar.
    QStringList dateFormatCaptions()
    {
        // Builds its own window with a document whose first field is a Date, as the items of the
        // Field Format menu depend on the field's type. An early return gives an empty list and
        // leaves the window to cleanup.
        f = std::make_unique<WindowFixture>();
        f->start();
        Document doc = sampleDocument(2, 2);
        doc.fields[0].type = FieldType::Date;
        doc.fields[0].format = 1;
        if (!writeDocument(doc, f->inProgramFolder("DATES")) ||
            !window().session().openWithoutDialog(f->inProgramFolder("DATES")))
            return {};
        QMenu *field = openMenu("MenuField");
        QMenu *formats = window().commands().menu(Menu::FieldFormat);
        if (!field || !formats)
            return {};
        // Clicks the entry for the submenu in its parent menu, so the submenu opens the way a user
        // opens it.
        QTest::mouseClick(field->windowHandle(), Qt::LeftButton, {},
                          field->actionGeometry(formats->menuAction()).center());
        if (!QTest::qWaitFor([formats] { return formats->isVisible(); }))
            return {};
        QStringList captions;
        for (QAction *action : formats->actions())
            captions << action->text();
        // The captions are copied out before this line, because the actions go with the window.
        f.reset();
        return captions;
    }

private slots:
    // Makes sure that a test starts without translations, the first one included, which no cleanup
    // has run before.
    void init() { removeTranslations(); }

    void cleanup()
    {
        // The window goes before the translations, so it is not there to react when they are
        // removed.
        f.reset();
        removeTranslations();
        // Removes the three variables and does not bring back the values the run began with. A
        // test that depends on the language must therefore set it itself.
        setLanguage(nullptr, nullptr, nullptr);
    }

    void languagesComeFromTheEnvironmentInOrder_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QStringList>("expected");
        // LANGUAGE is split at the colon into fr_FR and de, then LC_MESSAGES and LANG follow with
        // ".UTF-8" cut off, which gives four names in that order.
        QTest::newRow("LANGUAGE list first")
            << QByteArray("fr_FR:de") << QByteArray("it_IT.UTF-8") << QByteArray("es_ES.UTF-8")
            << QStringList{"fr_FR", "de", "it_IT", "es_ES"};
        // A default QByteArray is null and leaves LANGUAGE unset. Both the encoding and the
        // "@euro" part are dropped from the name.
        QTest::newRow("LC_MESSAGES before LANG")
            << QByteArray() << QByteArray("de_AT.UTF-8@euro") << QByteArray("en_GB.UTF-8")
            << QStringList{"de_AT", "en_GB"};
        // Here LANGUAGE is set but empty, unlike the null in the row above, and must not add an
        // empty name.
        QTest::newRow("C and POSIX ask for none")
            << QByteArray("") << QByteArray("C") << QByteArray("POSIX") << QStringList{};
        // The three mentions become equal once the encoding is cut off, so a single de_DE is left.
        QTest::newRow("repeats once") << QByteArray("de_DE:de_DE.UTF-8") << QByteArray()
                                      << QByteArray("de_DE") << QStringList{"de_DE"};
    }

    void languagesComeFromTheEnvironmentInOrder()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, messages);
        QFETCH(QByteArray, lang);
        QFETCH(QStringList, expected);
        // Asks isNull and not isEmpty, so that the row with an empty LANGUAGE really sets the
        // variable.
        setLanguage(language.isNull() ? nullptr : language.constData(),
                    messages.isNull() ? nullptr : messages.constData(),
                    lang.isNull() ? nullptr : lang.constData());
        QCOMPARE(requestedLanguages(), expected);
    }

    void loadsTheFirstLanguageWithATranslation_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("German") << QByteArray("de") << QStringLiteral("de");
        QTest::newRow("Austrian German falls back to German")
            << QByteArray("de_AT") << QStringLiteral("de");
        // sv_SE has no translation, de_CH falls back to de, and that settles the result before fr.
        QTest::newRow("first language without one")
            << QByteArray("sv_SE:de_CH:fr") << QStringLiteral("de");
        // Nothing found is reported as an empty name.
        QTest::newRow("no translation") << QByteArray("sv_SE:xx") << QString();
    }

    void loadsTheFirstLanguageWithATranslation()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, loaded);
        // LANG is set to C, which asks for no language, so LANGUAGE alone decides the result.
        setLanguage(language.constData(), nullptr, "C");
        QCOMPARE(installTranslations(folders()), loaded);
    }

    void everyShownTextHasAGermanTranslation()
    {
        // With a language that has no translation the window shows its source texts, and these are
        // the keys the translator is asked for further down.
        setLanguage("xx", nullptr, "C");
        QCOMPARE(installTranslations(folders()), QString());
        std::vector<ShownText> texts = windowTexts();
        // Guards against a collector that came back empty: with few or no texts to look up, the
        // list of missing ones would be empty and the test would pass.
        QVERIFY(texts.size() > 100);
        // The Field Format items of numeric and picture fields, which the menus change to.
        for (const FieldType type : {FieldType::Numeric, FieldType::Picture}) {
            // The core keeps its captions in code page 1252, so they are converted before the
            // lookup.
            for (const std::string &caption : fieldFormatCaptions(type, {}))
                addText(texts, QStringLiteral("MenuFieldFOptions"), "Menu", fromCp1252(caption));
        }

        QTranslator german;
        // The translator is only loaded, not installed, so it answers lookups without changing
        // what the application shows.
        QVERIFY(german.load(QStringLiteral("dorvane_de"), folders().front()));
        QStringList missing;
        for (const ShownText &shown : texts) {
            // translate returns an empty string when the context has no entry for the text, so a
            // text filed under the wrong context is reported as missing too.
            if (german.translate(shown.context, shown.text.toUtf8().constData()).isEmpty())
                missing << shown.where + QStringLiteral(": ") + shown.context +
                               QStringLiteral(" \"") + shown.text + QLatin1Char('"');
        }
        QVERIFY2(missing.isEmpty(), qPrintable(listed(missing)));
    }

    void germanWindowShowsNoEnglishText()
    {
        // No translation is installed for this first run, because init has removed them, so the
        // texts are the English ones.
        setLanguage(nullptr, nullptr, "C");
        const std::vector<ShownText> english = windowTexts();

        setLanguage("de", nullptr, "C");
        QCOMPARE(installTranslations(folders()), QStringLiteral("de"));
        const std::vector<ShownText> german = windowTexts();

        // The loop below uses one index for both lists, so equal sizes are a condition for it and
        // not just a check.
        QCOMPARE(german.size(), english.size());
        QStringList stillEnglish;
        for (std::size_t k = 0; k < english.size(); ++k) {
            // Proves that the two texts belong to the same widget or item before they are
            // compared.
            QCOMPARE(german[k].where, english[k].where);
            // Equal texts count as untranslated unless the caption is listed in kSameInGerman. A
            // new caption that is the same word in German has to be added there, with its
            // ampersand.
            if (german[k].text == english[k].text && !kSameInGerman.count(english[k].text))
                stillEnglish << english[k].where + QStringLiteral(": \"") + english[k].text +
                                    QLatin1Char('"');
        }
        QVERIFY2(stillEnglish.isEmpty(), qPrintable(listed(stillEnglish)));
    }

    void datesFollowTheDocumentNotTheTranslation()
    {
        setLanguage(nullptr, nullptr, "C");
        const QStringList english = dateFormatCaptions();
        // Settles that the list is not empty, which an early return would give. Two empty lists
        // would compare as equal at the end.
        QCOMPARE(english.size(), 5);
        // Each item shows the platform's today, 31 December 1995, in one of the date styles.
        QCOMPARE(english.filter(QStringLiteral("95")).size(), 5);
        setLanguage("de", nullptr, "C");
        QCOMPARE(installTranslations(folders()), QStringLiteral("de"));
        // Compares the whole list, so neither the texts nor their order may change with the
        // language.
        QCOMPARE(dateFormatCaptions(), english);
    }

    void withoutATranslationEveryCaptionIsAsBefore()
    {
        // Asks for two languages that have no translation, so the fallback is tested with real
        // requests and not with an empty environment.
        setLanguage("sv_SE", "fr_FR.UTF-8", "C");
        QCOMPARE(installTranslations(folders()), QString());
        f = std::make_unique<WindowFixture>();
        f->start();
        QStringList changed;
        // Goes through the command table, so a command added there is checked without a change
        // here.
        for (const CommandInfo &info : commandInfos()) {
            QAction *action = window().commands().action(info.command);
            const QString expected = fromCp1252(info.caption);
            if (action->text() != expected)
                changed << action->objectName() + QStringLiteral(": \"") + action->text() +
                               QLatin1Char('"');
        }
        QVERIFY2(changed.isEmpty(), qPrintable(listed(changed)));
        QCOMPARE(window().menuBar()->findChild<QMenu *>("MenuFile")->title(),
                 QStringLiteral("&File"));
        QCOMPARE(window().toolStrip().button(ToolButton::SaveIt)->toolTip(),
                 QStringLiteral("Save Dorvane"));
    }

    void designViewNamesTypesAndEdgesInTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("fieldBox");
        QTest::addColumn<QString>("status");
        // The status text ends in a blank on purpose: it is compared as the start of a longer
        // line, and the blank makes sure that the word for the edge ends there.
        QTest::newRow("German") << QByteArray("de") << QStringLiteral("Field1: Text")
                                << QStringLiteral("Eingabeaufforderung 1   Links ");
        QTest::newRow("no translation") << QByteArray("sv") << QStringLiteral("Field1: Character")
                                        << QStringLiteral("Prompt 1   Left ");
    }

    void designViewNamesTypesAndEdgesInTheLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, fieldBox);
        QFETCH(QString, status);
        setLanguage(language.constData(), nullptr, "C");
        installTranslations(folders());
        f = std::make_unique<WindowFixture>();
        f->start();
        QCOMPARE(window().pageView().fieldBox(1)->text(), fieldBox);
        // The click selects the prompt, and the status line then describes it. The field box is
        // read before that, as it needs no selection.
        f->click(window().pageView().prompt(1), {5, 5});
        const QString shown = window().designer().statusText()->text();
        QVERIFY2(shown.startsWith(status), qPrintable(shown));
        // The numbers between the edge and the width are not compared, so the word for the width
        // is looked for on its own.
        QVERIFY2(shown.contains(language == "de" ? QStringLiteral("   Breite ")
                                                 : QStringLiteral("   Width ")),
                 qPrintable(shown));
    }

    // The operators and the digit options are shown in the language and chosen by their place,
    // so the query and the history keep the English names.
    void dialogChoicesInTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("operatorShown");
        QTest::addColumn<QString>("connector");
        QTest::addColumn<QString>("digitsQuestion");
        QTest::addColumn<QString>("noDigits");
        // The leading blank in the digits caption is part of the text and has to match as well.
        QTest::newRow("German") << QByteArray("de") << QStringLiteral("Ist größer als")
                                << QStringLiteral("Und")
                                << QStringLiteral("Wie viele Stellen nach dem Komma?")
                                << QStringLiteral(" 0 Stellen.");
        QTest::newRow("no translation")
            << QByteArray("sv") << QStringLiteral("Is Greater Than") << QStringLiteral("And")
            << QStringLiteral("How many digits to the right of the decimal?")
            << QStringLiteral(" 0 digits.");
    }

    void dialogChoicesInTheLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, operatorShown);
        QFETCH(QString, connector);
        QFETCH(QString, digitsQuestion);
        QFETCH(QString, noDigits);
        setLanguage(language.constData(), nullptr, "C");
        installTranslations(folders());

        Document doc = partsDocument();
        QueryConditions conditions;
        ScriptedPlatform platform;
        // The dialog is declared after the document, the conditions and the platform, so it is
        // destroyed before them.
        ConditionsDialog dialog(doc, conditions, 1, platform);
        auto *operators = dialog.findChild<QComboBox *>(QStringLiteral("Combo1(0)"));
        QVERIFY(operators);
        QCOMPARE(operators->count(), 9);
        // The place comes from positionOfOperator and only the text found there is compared. This
        // ties the shown word to the operator and not merely to some entry of the list.
        QCOMPARE(operators->itemText(positionOfOperator(ConditionOperator::IsGreaterThan)),
                 operatorShown);
        auto *join = dialog.findChild<QPushButton *>(QStringLiteral("Command4(0)"));
        QVERIFY(join);
        QCOMPARE(join->text(), connector);

        DigitsDialog digits(openDigitsDialog(DigitsMode::Decimals, 2, 0));
        QCOMPARE(digits.findChild<QLabel *>(QStringLiteral("Label1"))->text(), digitsQuestion);
        QCOMPARE(digits.findChild<QRadioButton *>(QStringLiteral("OptionDecimal(0)"))->text(),
                 noDigits);
        // A caption that is only a number stays the same in both languages, so it needs no column
        // in the table.
        QCOMPARE(digits.findChild<QRadioButton *>(QStringLiteral("OptionDecimal(3)"))->text(),
                 QStringLiteral(" 3"));
    }

    void helpFollowsTheTranslation_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<bool>("germanHelpThere");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German") << QByteArray("de_DE") << true << QStringLiteral("dorvane_de.hlp");
        // The translation is installed but its help file is not in the folder, so the English help
        // has to be shown.
        QTest::newRow("German without its help")
            << QByteArray("de") << false << QStringLiteral("dorvane.hlp");
        QTest::newRow("no translation")
            << QByteArray("sv") << true << QStringLiteral("dorvane.hlp");
    }

    void helpFollowsTheTranslation()
    {
        QFETCH(QByteArray, language);
        QFETCH(bool, germanHelpThere);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        // The help is kept as HTML in the source tree and copied under the name the program looks
        // for.
        QVERIFY(QFile::copy(QFINDTESTDATA("../../docs/help/dorvane.html"),
                            dir.filePath("dorvane.hlp")));
        if (germanHelpThere)
            QVERIFY(QFile::copy(QFINDTESTDATA("../../docs/help/dorvane_de.html"),
                                dir.filePath("dorvane_de.hlp")));
        setLanguage(language.constData(), nullptr, "C");
        installTranslations(folders());
        QCOMPARE(translatedHelpFile(dir.filePath("dorvane.hlp")), dir.filePath(shown));
        removeTranslations();
        // The German file is still in the folder and LANGUAGE is unchanged, so it is the installed
        // translation that selects the German help.
        QCOMPARE(translatedHelpFile(dir.filePath("dorvane.hlp")), dir.filePath("dorvane.hlp"));
    }

    // The German help has a section for every English one, in the same order, each in German.
    void germanHelpHasEverySectionInGerman()
    {
        // The two files are loaded by path, so this test needs neither a language setting nor an
        // installed translation.
        HelpWindow english;
        english.loadHelpFile(QFINDTESTDATA("../../docs/help/dorvane.html"));
        HelpWindow german;
        german.loadHelpFile(QFINDTESTDATA("../../docs/help/dorvane_de.html"));
        const QStringList englishTitles = english.sectionTitles();
        const QStringList germanTitles = german.sectionTitles();
        // A file that did not load would give no titles, and two empty lists would pass the checks
        // that follow.
        QVERIFY(englishTitles.size() > 20);
        QCOMPARE(germanTitles.size(), englishTitles.size());
        QStringList untranslated;
        for (qsizetype k = 0; k < englishTitles.size(); ++k) {
            // Zoom is the same word in both languages and the one title allowed to be equal.
            if (germanTitles[k] == englishTitles[k] && englishTitles[k] != QStringLiteral("Zoom"))
                untranslated << englishTitles[k];
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(listed(untranslated)));
        QVERIFY(german.showSection(QStringLiteral("Abfragen")));
    }

    // Messages the core puts together from parts, made by the core itself: each has a German
    // text with every name and number of the English one put in.
    void messagesBuiltFromPartsAreInGerman_data()
    {
        QTest::addColumn<int>("row");
        // The index travels through the test table instead of the function, since QFETCH needs a
        // type known to Qt's meta-type system.
        for (std::size_t k = 0; k < partMessages().size(); ++k)
            QTest::newRow(partMessages()[k].first) << static_cast<int>(k);
    }

    void messagesBuiltFromPartsAreInGerman()
    {
        QFETCH(int, row);
        // Made before German is installed, so the text is the core's own, and the translation has
        // to work from the key and the arguments alone.
        const Message message = partMessages()[static_cast<std::size_t>(row)].second();
        // A message without a key cannot be looked up. This also catches the default Message that
        // the helpers return when the expected refusal did not happen.
        QVERIFY2(!message.key.empty(), message.text.c_str());
        setLanguage("de", nullptr, "C");
        QCOMPARE(installTranslations(folders()), QStringLiteral("de"));
        const QString german = translatedMessageText(message);
        QVERIFY2(german != fromCp1252(message.text), qPrintable(german));
        // A placeholder left over means that an argument was not put in. The check works because
        // no argument in partMessages contains a percent sign followed by a digit.
        QVERIFY2(!german.contains(QRegularExpression(QStringLiteral("%[1-9]"))),
                 qPrintable(german));
        for (std::size_t k = 0; k < message.args.size(); ++k) {
            // Arguments count from 0 and placeholders from 1, so args[0] belongs to "%1". An
            // argument the key does not mention is skipped.
            if (message.key.find('%' + std::to_string(k + 1)) != std::string::npos)
                QVERIFY2(german.contains(fromCp1252(message.args[k])), qPrintable(german));
        }
    }

    // Every German message puts in the same arguments as its English key.
    void germanMessagesKeepTheirArguments()
    {
        // Reads the translation source itself, so messages that no test builds are covered too.
        QFile file(QStringLiteral(DORVANE_SOURCE_DIR "/translations/dorvane_de.ts"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString ts = QString::fromUtf8(file.readAll());
        // The dot must match line breaks as well, because a text may run over several lines. The
        // lazy groups stop at the first closing tag that fits.
        const QRegularExpression entry(
            QStringLiteral("<source>(.*?)</source>\\s*<translation>(.*?)</translation>"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression argument(QStringLiteral("%[1-9]"));
        const auto argumentsOf = [&](const QString &text) {
            QStringList found;
            for (auto it = argument.globalMatch(text); it.hasNext();)
                found << it.next().captured();
            // Sorting and removing repeats leaves the set of placeholders: "%2 in %1" and "%1: %2,
            // %1" both give %1 and %2. A translation may change their order or repeat one.
            found.sort();
            found.removeDuplicates();
            return found;
        };
        QStringList differing;
        int checked = 0;
        for (auto it = entry.globalMatch(ts); it.hasNext(); ++checked) {
            const QRegularExpressionMatch m = it.next();
            if (argumentsOf(m.captured(1)) != argumentsOf(m.captured(2)))
                differing << m.captured(1);
        }
        // Shows that the pattern still fits the file. Without matches there would be no
        // differences, and the test would pass unchecked.
        QVERIFY(checked > 400);
        QVERIFY2(differing.isEmpty(), qPrintable(listed(differing)));
    }

    void messagesAreTranslatedByTheirKey_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");
        // The file name itself contains "%2". It has to come out unchanged, so the inserted name
        // must not be searched for placeholders again.
        QTest::newRow("German, the name put in as it is")
            << true << QStringLiteral("/HOME/ANNA/100%2.TXT ist bereits vorhanden.  Überschreiben?")
            << QStringLiteral("Datei vorhanden");
        QTest::newRow("English as the core wrote it")
            << false << QStringLiteral("/HOME/ANNA/100%2.TXT already exists.  Overwrite it?")
            << QStringLiteral("File Exists");
    }

    void messagesAreTranslatedByTheirKey()
    {
        QFETCH(bool, german);
        QFETCH(QString, shown);
        QFETCH(QString, title);
        setLanguage(german ? "de" : "sv", nullptr, "C");
        installTranslations(folders());
        const Message message =
            keyedQuestion("%1 already exists.  Overwrite it?", {"/HOME/ANNA/100%2.TXT"},
                          MessageButtons::OkCancel, 2, "File Exists");
        // The message's own text stays English whichever language is installed, since only the
        // translated functions below look at the translation.
        QCOMPARE(fromCp1252(message.text),
                 QStringLiteral("/HOME/ANNA/100%2.TXT already exists.  Overwrite it?"));
        QCOMPARE(translatedMessageText(message), shown);
        // The title is looked up apart from the text and has its own translation.
        QCOMPARE(translatedMessageTitle(message), title);
        // A message whose text is its own key.
        QCOMPARE(translatedMessageText(notice("Formula Too Long!")),
                 german ? QStringLiteral("Formel zu lang!") : QStringLiteral("Formula Too Long!"));
    }
};

// The include that follows brings in the meta-object code for TranslationsTest. It is needed
// because a class with Q_OBJECT is defined in a .cpp file, and it has to come after the class.
DORVANE_QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
