/*
 * Ties the main window together: it owns the document and the current mode, field and object,
 * which the page, record editors, table, dialogs and commands work on. Menu actions and tool
 * buttons pass through runCommand, which finishes typing, opens an undo step and hands the command
 * to the part that lists it. Changes of mode or document end in applyMode, which brings the views
 * into line with that state. Signals of the session lead back here when a document is replaced,
 * opened or saved. A guard flag keeps the window's own updates of the scroller from being taken
 * for the user's.
 */
#include "MainWindow.h"

#include "ListEditorDialog.h"

#include "AboutBox.h"
#include "CommandTable.h"
#include "DesignUndo.h"
#include "Designer.h"
#include "DocumentSession.h"
#include "FieldDialogCommands.h"
#include "FocusReturn.h"
#include "FontColourCommands.h"
#include "MenuShortcuts.h"
#include "OccurrenceMarkers.h"
#include "PageView.h"
#include "PageZoom.h"
#include "PictureCommands.h"
#include "PrintCommands.h"
#include "PromptFont.h"
#include "QueryDialogCommands.h"
#include "QueryRecordController.h"
#include "RecordView.h"
#include "RecoveryController.h"
#include "SoundCommands.h"
#include "TableSearchBar.h"
#include "TableView.h"
#include "TextConversion.h"
#include "WindowLayout.h"
#include "common/Charset.h"
#include "document/DocumentFlows.h"
#include "fields/AddField.h"
#include "files/Configuration.h"
#include "files/DataFolders.h"
#include "files/FileSystem.h"
#include "formats/Formats.h"
#include "layout/FontsAndColours.h"
#include "layout/Units.h"
#include "query/TableFilter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace dorvane {

namespace {

/// The place of the text cursor in a field's line or note editor; -1 for any other widget.
int textCursorOf(const QWidget *widget)
{
    // The cast gives null for a null widget as well, so the function may be called when nothing
    // has the focus.
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->cursorPosition();
    if (auto *note = qobject_cast<const QPlainTextEdit *>(widget))
        return note->textCursor().position();
    return -1;
}

/// Puts the text cursor of a line or note editor back at a place, with nothing selected.
void placeTextCursor(QWidget *widget, int position)
{
    // A negative place is what textCursorOf gives for other widgets; the cursor then stays where
    // it is.
    if (position < 0)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->deselect();
        line->setCursorPosition(position);
    } else if (auto *note = qobject_cast<QPlainTextEdit *>(widget)) {
        QTextCursor cursor = note->textCursor();
        // The character count includes the closing paragraph mark, so the last valid place is one
        // less. A note "abc" counts 4 and allows places 0 to 3; a remembered place 7 becomes 3.
        cursor.setPosition(std::min(position, note->document()->characterCount() - 1));
        note->setTextCursor(cursor);
    }
}

} // namespace

// The order of construction matters. The strip, page and record view come first because later
// parts take references to them. runStartup then sets the program folder, page colour and session,
// and makes four of the command parts; the remaining parts need those values and follow it.
// Methods that can run in between test their parts for null.
MainWindow::MainWindow(Platform &platform, FileChooser &chooser, const StartupOptions &options,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_platform(platform)
    , m_chooser(chooser)
    , m_units(platform.screen().logicalDpi)
    , m_pageUnits(m_units.pageUnits())
{
    setObjectName(QStringLiteral("DORVAN1"));
    auto *inside = new QWidget(this);
    inside->setObjectName(QStringLiteral("Inside"));
    setCentralWidget(inside);

    m_commands = new CommandTable(*this, this);
    m_commands->buildMenuBar(menuBar());
    m_toolStrip = new ToolStrip(m_units, inside);
    m_page = new PageView(m_pageUnits, inside);
    m_keys = new WindowKeys(this);
    m_shortcuts = new MenuShortcuts(*m_commands, this);
    // Installed on the application, so it sees the events of every widget and not just the
    // window's own.
    qApp->installEventFilter(new FocusReturn(this));
    m_record = new RecordView(m_doc, m_platform, *m_page, *m_toolStrip, m_pageUnits,
                              options.programFolder, this);
    m_query = new QueryRecordController(m_doc, m_platform, *m_record, *m_toolStrip, this);

    connect(m_toolStrip, &ToolStrip::buttonClicked, this, &MainWindow::onToolButton);
    connect(m_toolStrip->recordScroller(), &QScrollBar::valueChanged, this,
            &MainWindow::onRecordScrolled);
    connect(m_toolStrip->lineText(), &QLineEdit::textEdited, this, &MainWindow::onLineTextEdited);
    connect(m_keys, &WindowKeys::helpRequested, this, &MainWindow::showHelp);
    connect(m_keys, &WindowKeys::recordKeyPressed, this, &MainWindow::onRecordKey);
    connect(m_record, &RecordView::recordMoved, this, [this] {
        refreshRecordScroller();
        refreshRecordCounter();
    });
    connect(m_record, &RecordView::currentFieldChanged, this,
            [this](int i) { m_currentField = i; });
    // The hook edits the list of field i in the record that is current when it is called, and
    // hands back the choice made.
    m_record->setListEditorHook([this](int i) {
        return editList(this, m_platform, m_doc, i, m_doc.currentRecord, m_listClipboard).choice;
    });

    m_table = new TableView(*this, m_platform, inside);
    // The destructor sets m_table to null, hence the test before the table is asked whether it
    // takes the key.
    m_shortcuts->setLocalKeys(
        [this](const QKeyEvent &key) { return m_table && m_table->takesKey(key); });
    // The focus returns to the table after its records change, except while it is in the search
    // bar, where typing must be able to go on.
    connect(m_table, &TableView::recordsChanged, this, [this] {
        applyMode();
        if (m_table->tableShown() && !m_table->searchBar().isAncestorOf(focusWidget()))
            m_table->setFocus();
    });
    m_zoom = new PageZoom(*this, m_pageUnits, this);
    connect(m_zoom, &PageZoom::zoomChanged, this, [this] {
        // Laying the editors out again takes the focus away: typing goes on in the field, at
        // the place of the cursor. The window's focus widget, active or not, has the keys.
        const QWidget *focus = focusWidget();
        const bool typing =
            m_mode != WindowMode::Design && focus && m_page->viewport()->isAncestorOf(focus);
        // Read before the layout, while the editor still has the focus; -1 when the focus is not
        // in a text editor, and then no cursor is placed later.
        const int cursor = textCursorOf(focus);
        layoutWindow();
        // Only a typed field is finished; in design mode the focus stays where it was, so
        // that typing into the text box goes on after a zoom.
        if (m_mode != WindowMode::Design)
            m_record->finishField();
        applyMode();
        if (typing) {
            m_record->returnToField(m_currentField);
            // The focus widget is asked for again, since returnToField has just decided which
            // editor has it.
            placeTextCursor(focusWidget(), cursor);
        }
    });
    // Each command goes to the one part that lists it.
    m_routing.add(m_windowCommands);
    // Must come before the parts below: they take the program folder and the starting page colour,
    // which are set in it.
    runStartup(options);
    m_fieldDialogs =
        new FieldDialogCommands(*this, m_platform, m_programFolder, m_currentField, [this] {
            applyMode();
            refreshCaption();
            focusLineText();
        });
    m_fontColours = new FontColourCommands(
        *this, m_platform, m_startPageColour,
        [this] {
            // Built anew at each call, so a command sees the object that is current at that moment
            // and not the one from start-up.
            DesignSelection selection;
            selection.kind = m_currentObjectKind;
            selection.field = m_currentField;
            selection.label = m_currentLabel;
            selection.picture = m_currentPicture;
            selection.box = m_currentBox;
            return selection;
        },
        [this] {
            applyMode();
            focusLineText();
        });
    m_designer = new Designer(
        *this, m_platform, m_chooser, m_programFolder,
        {m_currentObjectKind, m_currentField, m_currentLabel, m_currentPicture, m_currentBox},
        [this] {
            applyMode();
            refreshCaption();
        });
    // The fonts dialog, the text buttons and the Text menu follow the selected object.
    connect(m_designer, &Designer::objectSelected, this,
            [this] { m_fontColours->takeObjectFont(); });
    m_undo = new DesignUndo(m_doc, m_commands->action(Command::EditUndo),
                            m_commands->action(Command::EditRedo), m_toolStrip->lineText(), this);
    connect(m_designer, &Designer::changeMade, this,
            [this](const QString &name, const QString &mergeKey) {
                m_undo->record(name.toStdString(), mergeKey.toStdString());
            });
    // Registered last, when every part in the list exists, four of them from runStartup. A part
    // left out of this list would have its commands end in the warning of runCommand.
    for (CommandPart *part : std::initializer_list<CommandPart *>{
             m_fieldDialogs, m_queryDialogs, m_designer, m_fontColours, m_pictureCommands,
             m_soundCommands, m_printCommands, m_table, m_zoom})
        m_routing.add(*part);
}

MainWindow::~MainWindow()
{
    // The child widgets outlive the document member. The table reads its cells and headers
    // from the document as it is torn down, so it goes first; hidden, the editors no longer
    // reach the document.
    delete m_table;
    // Other methods test this pointer before they use the table, so it must not keep the address
    // of the deleted one.
    m_table = nullptr;
    m_record->hideEditors();
}

QuerySession &MainWindow::querySession() const
{
    return m_query->session();
}

// Called once, from the constructor. It places the window, settles folders and fonts, makes a
// blank document and the parts that need one, and shows the first page. The document named on the
// command line is merely remembered here; firstActivation opens it.
void MainWindow::runStartup(const StartupOptions &options)
{
    // Start-up never stops: every step falls back to a default and the next one runs.
    // The frame the window system puts round the window is not known before it is shown:
    // the style's title bar and frame stand for it.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The frame counts on both sides and the title bar once. With a frame of 4 pixels and a title
    // bar of 24, the extra width is 8 pixels and the extra height 32, which at 96 dots per inch is
    // 120 and 480 twips.
    const StartupGeometry geometry =
        startupGeometry(m_platform.screen(), roundedTwips(2 * frame, m_units.dpi()),
                        roundedTwips(titleBar + 2 * frame, m_units.dpi()));
    // Kept for the whole run: layoutWindow passes it on at each resize.
    m_pageWidthLimit = geometry.pageWidthLimit;
    setMinimumSize(m_units.twipsToPixels(kMinimumWindowWidthTwips),
                   m_units.twipsToPixels(kMinimumWindowHeightTwips));
    resize(m_units.twipsToPixels(geometry.widthTwips), m_units.twipsToPixels(geometry.heightTwips));
    move(m_units.twipsToPixels(geometry.leftTwips), m_units.twipsToPixels(geometry.topTwips));

    m_programFolder = options.programFolder;
    m_page->setProgramFolder(m_programFolder);
    m_dateConventions = m_platform.dateConventions();

    // A relative name on the command line means the folder the program was started from, which
    // start-up is about to leave for the saved-files folder.
    std::string commandLine(trimSpaces(options.commandLineDocument));
    if (!commandLine.empty())
        commandLine =
            QFileInfo(QString::fromStdString(commandLine)).absoluteFilePath().toStdString();

    const ConfigurationLoad load = loadConfiguration(m_programFolder);
    m_commandLineDocument = startupDocument(load, commandLine, m_programFolder);
    m_savedFilesFolder = enterSavedFilesFolder(
        effectiveSavedFilesFolder(load.configuration, m_programFolder), m_programFolder);

    // Each step needs the one before: the font decides which sizes exist, and the sizes decide the
    // starting size of the prompt font.
    m_defaultFont = chooseDefaultFont(m_platform, load.configuration.defaultFont);
    m_fontSizes = availableSizes(m_platform, m_defaultFont);
    FontSpec promptFont;
    promptFont.name = m_defaultFont;
    promptFont.size = startingSize(m_fontSizes);

    const std::string untitled =
        untitledFolder(m_savedFilesFolder, QDir::homePath().toStdString(), m_programFolder);
    // Assigned into the existing member, because the record view and the query controller already
    // hold references to it.
    m_doc = blankDocument(promptFont, untitled);
    // Noted before any file is opened, so it is the colour of a blank document; the colour
    // commands receive it later.
    m_startPageColour = m_doc.pageColour;
    m_session = new DocumentSession(m_doc, m_platform, m_chooser, m_programFolder, this);
    m_session->setPromptFont(promptFont);
    m_session->setUntitledFolder(untitled);
    // Slots run in the order they are connected. On a replaced or saved document the window
    // therefore updates itself first, and the recovery controller, connected below, comes after
    // it.
    connect(m_session, &DocumentSession::documentReplaced, this, &MainWindow::onDocumentReplaced);
    connect(m_session, &DocumentSession::documentSaved, this, &MainWindow::onDocumentSaved);
    connect(m_session, &DocumentSession::documentOpened, this, &MainWindow::applyWindowSettings);
    connect(m_session, &DocumentSession::aboutToWrite, this, &MainWindow::storeWindowSettings);
    connect(m_session, &DocumentSession::commandStopped, this, &MainWindow::focusLineText);
    m_recovery = new RecoveryController(m_doc, m_platform, *m_session, this);
    connect(m_session, &DocumentSession::documentSaved, m_recovery,
            &RecoveryController::documentSaved);
    connect(m_session, &DocumentSession::documentReplaced, m_recovery,
            &RecoveryController::removeCopy);
    // Every way of opening a document offers the changes kept of it.
    connect(m_session, &DocumentSession::openFinished, this,
            [this] { m_recovery->offerCopiesOf(m_doc.path); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSessionData);
    m_queryDialogs = new QueryDialogCommands(*this, querySession(), m_platform, m_chooser);
    m_pictureCommands = new PictureCommands(*this, m_platform, m_chooser);
    m_soundCommands = new SoundCommands(*this, m_platform);
    connect(m_record, &RecordView::pictureDoubleClicked, this,
            [this] { runCommand(Command::EditPicture); });
    connect(m_queryDialogs, &QueryDialogCommands::recordsChanged, this, &MainWindow::applyMode);
    // A sort has its own signal, as it needs much less work than the full applyMode of other
    // record changes.
    connect(m_queryDialogs, &QueryDialogCommands::recordsSorted, this,
            &MainWindow::showSortedRecords);
    connect(m_queryDialogs, &QueryDialogCommands::documentReplaced, this,
            &MainWindow::onDocumentReplaced);
    connect(m_queryDialogs, &QueryDialogCommands::documentReplaced, m_recovery,
            &RecoveryController::removeCopy);
    // Of the four values, the second is the field number, the one needed to move the focus.
    connect(m_queryDialogs, &QueryDialogCommands::occurrenceShown, this,
            [this](int, int i, qsizetype, qsizetype) { m_record->focusField(i); });
    new OccurrenceMarkers(*m_page, *m_record, *m_queryDialogs, this);
    m_printCommands = new PrintCommands(*this, m_platform, m_programFolder);
    // The history is looked up when printing starts, so entries added after start-up are included.
    m_queryDialogs->setHistoryPrinter([this](const std::string &header, QWidget *window) {
        m_printCommands->printHistory(querySession().history, header, window);
    });

    m_mode = WindowMode::Design;
    m_currentField = 1;
    m_currentObjectKind = ObjectKind::Prompt;
    // Comes before the box is placed, because showing the document lays out the prompt whose width
    // is measured next.
    applyMode();
    // Field box 1 goes beside its prompt, whose width the screen font decides.
    dorvane::placeFieldBox(m_doc, 1, m_page->promptSize(1).width);
    // Shown a second time, now with the box in its new place.
    showDocument();
    refreshCaption();
    layoutWindow();
}

bool MainWindow::event(QEvent *event)
{
    // The start-up document opens once the window is shown and the event loop runs: window
    // managers that prevent focus stealing may never activate a new window by themselves.
    if (event->type() == QEvent::Show && !m_activatedOnce)
        QTimer::singleShot(0, this, [this] {
            // Tested again when the timer fires: a WindowActivate event may have come first and
            // done the work already.
            if (!m_activatedOnce)
                firstActivation();
        });
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce)
        firstActivation();
    return QMainWindow::event(event);
}

void MainWindow::firstActivation()
{
    // Set before anything else: the questions below can run their own event loop, and closing them
    // can activate the window again, which must not start this a second time.
    m_activatedOnce = true;
    // The document asked for offers its own kept changes once it is open; without one, or when
    // it cannot be opened, every copy a run that did not end normally left is offered.
    const auto chosen = openableStartupDocument(m_commandLineDocument);
    // The document is opened in the condition itself. If there is none, if it cannot be read or if
    // the user declines it, the general offer of recovery copies follows.
    if (!chosen || !m_session->openWithoutDialog(*chosen))
        m_recovery->offerRecovery();
    // In design mode the text box has the focus with the prompt's text selected, so that
    // typing replaces it.
    if (m_mode == WindowMode::Design)
        focusLineText();
}

void MainWindow::commitSessionData(QSessionManager &manager)
{
    // allowsInteraction asks the session for the right to ask; release hands it back.
    const bool mayAsk = manager.allowsInteraction();
    // False can come only when asking was allowed and the user stopped at the question, so a
    // session that allows no questions is not cancelled.
    if (!endSession(mayAsk))
        manager.cancel();
    if (mayAsk)
        manager.release();
}

// Returns true when the session may end. Depending on mayAsk, unsaved changes are either settled
// with the user or put into a recovery copy without a question.
bool MainWindow::endSession(bool mayAsk)
{
    if (!m_doc.changed)
        return true;
    if (!mayAsk) {
        // The session cannot wait for an answer: the changes go into a recovery copy, which the
        // next start offers.
        m_recovery->keepCopyNow();
        return true;
    }
    finishTyping();
    if (!m_session->askToSave())
        return false;
    // The user has saved or given up the changes by now, so a copy of them would offer something
    // already settled.
    m_recovery->removeCopy();
    return true;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

void MainWindow::layoutWindow()
{
    // Resize events can arrive before the page is made, and a minimized window has no useful size
    // to lay out.
    if (m_updateGuard || isMinimized() || !m_page)
        return;
    const QSize inside = centralWidget()->size();
    const WindowLayout layout = dorvane::layoutWindow(m_units.pixelsToInches(inside.width()),
                                                      m_units.pixelsToInches(inside.height()),
                                                      m_pageWidthLimit, m_pageUnits.pageScale());
    // The layout is worked out in inches and turned back into pixels; the strip keeps at least one
    // pixel of width, however narrow the window gets.
    m_toolStrip->setGeometry(0, 0, std::max(1, m_units.inchesToPixels(layout.stripWidth)),
                             m_toolStrip->height());
    m_page->applyLayout(layout, m_units.twipsToPixels(kViewportTopTwips));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Typing is finished first, so that the question about unsaved changes and a save that follows
    // take in the last value typed.
    finishTyping();
    if (m_session->askToSave()) {
        // The answer has settled the changes, so the recovery copy goes before the window closes.
        m_recovery->removeCopy();
        event->accept();
    } else {
        // Ignoring the event keeps the window open; the user goes on where typing goes in the
        // current mode.
        event->ignore();
        focusLineText();
    }
}

// ---- modes ----

int MainWindow::firstTabField() const
{
    // Looks for the field that comes first in the tab order, which need not be field 1: with tab
    // orders 3, 1 and 2 the result is field 2. If no field has order 1, field 1 is taken.
    for (int i = 1; i <= fieldCount(m_doc); ++i) {
        if (field(m_doc, i).tabOrder == 1)
            return i;
    }
    return 1;
}

void MainWindow::switchLock()
{
    // The lock stays as it is while a query is applied; the user is told to clear the query first.
    if (m_doc.query.applied) {
        m_platform.showMessage(queryMustBeClearedMessage());
        return;
    }
    // The typed value must reach its record before the mode and the current record change.
    m_record->finishField();
    m_doc.designLocked = !m_doc.designLocked;
    // Locking the design starts at the first record, while unlocking leaves the current record
    // alone.
    if (m_doc.designLocked)
        m_doc.currentRecord = 1;
    m_currentField = firstTabField();
    m_mode = m_doc.designLocked ? WindowMode::Data : WindowMode::Design;
    m_currentObjectKind = ObjectKind::Prompt;
    applyMode();
    // Undo starts over at each switch and is told whether design mode is on.
    m_undo->reset(m_mode == WindowMode::Design);
    focusLineText();
}

void MainWindow::enterQueryRecordMode()
{
    if (m_mode != WindowMode::Data)
        return;
    // The query controller prepares itself while the window is still in data mode. The mode
    // changes next, applyMode lays out the editors for it, and entered comes last because it needs
    // those editors in place.
    m_query->enter();
    m_mode = WindowMode::QueryRecord;
    applyMode();
    m_query->entered();
}

void MainWindow::leaveQueryRecordMode()
{
    if (m_mode != WindowMode::QueryRecord)
        return;
    // The mirror image of entering: leave runs in the old mode, and entered runs after the editors
    // have been laid out for data mode.
    m_query->leave();
    m_mode = WindowMode::Data;
    applyMode();
    m_query->entered();
}

void MainWindow::clearQuery()
{
    // In query record mode the controller does the whole job and the mode stays. In data mode the
    // set of records shown changes, so the window is refreshed as well. Design mode has no case
    // and ignores the command.
    if (m_mode == WindowMode::QueryRecord) {
        m_query->clearInQueryRecordMode();
    } else if (m_mode == WindowMode::Data) {
        m_query->clearInDataMode();
        applyMode();
        m_query->entered();
    }
}

// Brings the strip, menus, page, editors, designer and table into line with the mode and the
// current object. It changes no mode itself: callers set m_mode and the current numbers first and
// call this afterwards. It may be called again in the same mode, as many commands do to show a
// change.
void MainWindow::applyMode()
{
    const bool design = m_mode == WindowMode::Design;
    m_toolStrip->setMode(m_mode);
    m_keys->setRecordKeysActive(m_mode == WindowMode::Data);
    m_commands->action(Command::EditLock)->setChecked(!design);
    // While commands are locked out, the menus stay as setCommandLockOut left them, so a refresh
    // in the middle of long work does not enable them.
    if (!m_lockedOut) {
        for (Menu menu : {Menu::Design, Menu::Text, Menu::Field})
            m_commands->setMenuEnabled(menu, design);
        for (Menu menu : {Menu::File, Menu::Edit})
            m_commands->setMenuEnabled(menu, m_mode != WindowMode::QueryRecord);
    }
    showDocument();
    refreshRecordScroller();
    refreshRecordCounter();
    refreshPressedButtons();
    if (design) {
        // The box shows the current object's text: the label's while a label is current.
        const bool label = m_currentObjectKind == ObjectKind::Label && m_currentLabel >= 1 &&
                           m_currentLabel <= m_doc.labelCount;
        m_updateGuard = true;
        // Texts are stored as Windows-1252 and have to be converted for display. Labels and
        // prompts are indexed by their numbers from 1, so label 2 is labels[2].
        m_toolStrip->lineText()->setText(
            fromCp1252(label ? m_doc.labels[std::size_t(m_currentLabel)].text
                             : m_doc.prompts[std::size_t(m_currentField)].text));
        m_updateGuard = false;
    }
    // Null on the first call, which comes from runStartup before the designer is made.
    if (m_designer)
        m_designer->modeApplied();
    if (m_table)
        m_table->modeApplied();
}

void MainWindow::showSortedRecords()
{
    // A sort leaves the template and the mode as they were: the editors stay where they stand
    // and show the current record, and what else shows the records reads them again. Laying
    // the page out again would cost as much as a small sort.
    if (m_mode != WindowMode::Data) {
        // Outside data mode the short way below does not apply, and everything is refreshed.
        applyMode();
        return;
    }
    m_record->showRecordsAgain();
    refreshRecordScroller();
    refreshRecordCounter();
    refreshPressedButtons();
    if (m_table)
        m_table->modeApplied();
}

void MainWindow::showDocument()
{
    // The page is laid out first. In design mode the record editors are then hidden; otherwise
    // they are told the current field and laid out over the page.
    m_page->showDocument(m_doc, m_mode, m_doc.currentRecord);
    if (m_mode == WindowMode::Design) {
        m_record->hideEditors();
    } else {
        m_record->setCurrentField(m_currentField);
        m_record->layOut();
    }
}

void MainWindow::setCommandLockOut(bool locked)
{
    // Remembered for applyMode, which would otherwise enable the menus again.
    m_lockedOut = locked;
    const bool design = m_mode == WindowMode::Design;
    for (Menu menu : {Menu::File, Menu::Edit, Menu::View})
        m_commands->setMenuEnabled(menu, !locked);
    for (Menu menu : {Menu::Field, Menu::Text})
        m_commands->setMenuEnabled(menu, !locked && design);
    m_commands->setMenuEnabled(Menu::Design, design);
    m_toolStrip->setButtonsEnabled(!locked);
}

void MainWindow::beginProgress()
{
    m_toolStrip->beginProgress();
}

void MainWindow::showProgress(int item, int count)
{
    m_toolStrip->showProgress(item, count);
}

void MainWindow::endProgress()
{
    m_toolStrip->endProgress();
}

// ---- refreshes ----

void MainWindow::refreshCaption()
{
    setWindowTitle(DocumentSession::caption(m_doc));
}

void MainWindow::refreshRecordScroller()
{
    QScrollBar *scroller = m_toolStrip->recordScroller();
    // Setting the range or the value can emit valueChanged, and onRecordScrolled would take that
    // for a move by the user. The guard makes it return at once.
    m_updateGuard = true;
    if (m_doc.query.applied) {
        // With a query applied, the scroller runs over places among the matches and not over
        // record numbers. If records 4, 9 and 12 match and record 9 is shown, the range is 1 to 3
        // and the value 2. With no match the range is still 1 to 1.
        scroller->setRange(1, std::max(1, m_doc.query.matchCount()));
        scroller->setValue(m_doc.query.position);
    } else {
        scroller->setRange(1, std::max(1, recordCount(m_doc)));
        scroller->setValue(m_doc.currentRecord);
    }
    m_updateGuard = false;
}

void MainWindow::refreshRecordCounter()
{
    // Counts the same way as the scroller: record 9, second of three matches, reads "2 of 3", and
    // without a query in 20 records "9 of 20".
    const QString text =
        m_mode == WindowMode::QueryRecord ? tr("Query Record")
        : m_doc.query.applied
            ? tr("%1 of %2").arg(m_doc.query.position).arg(m_doc.query.matchCount())
            : tr("%1 of %2").arg(m_doc.currentRecord).arg(recordCount(m_doc));
    m_toolStrip->recordCounter()->setText(text);
}

void MainWindow::refreshPressedButtons()
{
    // The pressed state comes from the same context the menus use, so buttons and menus agree
    // about the current object.
    const MenuContext context = menuContext();
    m_toolStrip->setPressed(ToolButton::Bold, context.bold);
    m_toolStrip->setPressed(ToolButton::Italic, context.italic);
    m_toolStrip->setPressed(ToolButton::Under, context.underline);
    m_toolStrip->setPressed(ToolButton::Grid, m_doc.snapToGrid);
}

void MainWindow::finishTyping()
{
    // A cell of the table and an editor on the page can both hold typed text, so both are
    // finished. Saving, recovering and closing call this first, because they read or replace the
    // document.
    if (m_table)
        m_table->finishCell();
    if (m_mode != WindowMode::Design)
        m_record->finishField();
}

void MainWindow::focusLineText()
{
    // Typing goes on where it goes in the mode: the prompt's text, which the box selects
    // whole so that typing replaces it, or the current field.
    if (m_toolStrip->lineText()->isVisible()) {
        m_toolStrip->lineText()->setFocus();
        m_toolStrip->lineText()->selectAll();
    } else if (m_mode != WindowMode::Design)
        m_record->focusField(m_currentField);
}

// ---- commands ----

MenuContext MainWindow::menuContext() const
{
    // Collected anew at each call, since the clipboard, the selection and the playing sound change
    // without notice to the window. The null tests cover calls made during start-up, before the
    // designer and the sound commands exist.
    MenuContext context =
        dorvane::menuContext(m_doc, m_mode, m_currentObjectKind, m_currentField, m_currentLabel);
    context.clipboardHoldsRecord = isCopiedRecord(m_platform.clipboardText());
    context.selectionRectangle = m_designer && m_designer->selectionPresent();
    context.midiPlaying = m_soundCommands && m_soundCommands->midiPlaying();
    context.tableShown = m_table && m_table->tableShown();
    return context;
}

std::array<std::string, 5> MainWindow::dateStyleCaptions() const
{
    const Date today = m_platform.today();
    std::array<std::string, 5> captions;
    // Styles are numbered from 1 and the array from 0, so style 1 goes to place 0 and style 5 to
    // place 4. One date serves all five, so the captions cannot differ by a day around midnight.
    for (int style = 1; style <= 5; ++style)
        captions[std::size_t(style - 1)] = formatDate(style, today, m_dateConventions);
    return captions;
}

// The common way for menu actions, tool buttons and double clicks. The order is fixed: typed text
// is settled, the undo step begins with the document as it stands, the part runs, and the step
// ends. Calling a part directly would skip both the typing and the undo.
bool MainWindow::runCommand(Command command)
{
    if (m_table)
        m_table->finishCell();
    // A command finds the field being typed left, as a click elsewhere leaves it; the undo of
    // the field or the record takes back the typing instead.
    if (m_mode != WindowMode::Design && command != Command::EditUndoField &&
        command != Command::EditUndoRecord)
        m_record->leaveTypedField();
    // A design change is recorded for Undo with the name of its command.
    const DesignUndo::Step step =
        m_undo ? m_undo->begin(command, m_currentObjectKind, m_currentField) : DesignUndo::Step{};
    CommandPart *part = m_routing.partFor(command);
    // The part may still return false for a command it lists, so both a missing part and a refusal
    // lead to the warning.
    const bool ran = part && part->run(command);
    // A command no part has a case for would do nothing at all: the menu table and the parts
    // disagree.
    if (!ran)
        qWarning("no part of the window carries out command %d", int(command));
    // Ends the step even when the command did not run, so that each begin has its end.
    if (m_undo)
        m_undo->end(step);
    return ran;
}

std::span<const Command> MainWindow::WindowCommands::commands() const
{
    // Has to match the cases of runWindowCommand: the routing sends the window what is listed
    // here, and a command without a case falls to the default there and returns false.
    static constexpr Command kRun[] = {
        Command::EditUndo,        Command::EditRedo,         Command::FileNew,
        Command::FileTemplate,    Command::FileOpen,         Command::FileSave,
        Command::FileSaveAs,      Command::FileRecover,      Command::FileExit,
        Command::EditLock,        Command::EditDeleteRecord, Command::EditUndoField,
        Command::EditUndoRecord,  Command::EditCopyRecord,   Command::EditPaste,
        Command::EditAddRecord,   Command::EditDate,         Command::EditRecalc,
        Command::ViewQueryEdit,   Command::ViewApply,        Command::ViewClear,
        Command::ViewShowAll,     Command::ViewExitQuery,    Command::DesignGrid,
        Command::DesignGridSize1, Command::DesignGridSize2,  Command::DesignGridSize3,
        Command::FieldAdd,        Command::HelpContents,     Command::HelpAbout};
    return kRun;
}

// True means that the command has a case here, even when the mode made it do nothing. The record
// commands are the exception: they return the record view's own answer.
bool MainWindow::runWindowCommand(Command command)
{
    switch (command) {
    case Command::EditUndo: undoDesign(false); break;
    case Command::EditRedo: undoDesign(true); break;
    case Command::FileNew: m_session->startNew(false); break;
    case Command::FileTemplate:
        // startNew emits documentReplaced before it returns, and onDocumentReplaced reads this
        // flag. With the same template the fields keep their numbers, so the query conditions
        // still fit. The flag is cleared afterwards even if the user cancelled.
        m_keepQueryConditions = true;
        m_session->startNew(true);
        m_keepQueryConditions = false;
        break;
    case Command::FileOpen: m_session->open(); break;
    case Command::FileSave:
    case Command::FileSaveAs:
        // The typed value has to be in the document before it is written.
        finishTyping();
        m_session->save(command == Command::FileSave ? SaveMode::CurrentName
                                                     : SaveMode::ChosenName);
        focusLineText();
        break;
    case Command::FileRecover:
        finishTyping();
        m_recovery->recoverFromList(this);
        focusLineText();
        break;
    // Goes through closeEvent, so leaving by the menu asks about unsaved changes like closing the
    // window does.
    case Command::FileExit: close(); break;
    case Command::EditLock: switchLock(); break;
    case Command::EditDeleteRecord:
        // Several rows selected in the table go at once, after one question.
        if (!m_table->deleteSelectedRecords())
            m_record->runCommand(command);
        break;
    case Command::EditUndoField:
    case Command::EditUndoRecord:
    case Command::EditCopyRecord:
    case Command::EditPaste:
    case Command::EditAddRecord:
    case Command::EditDate:
    case Command::EditRecalc: return m_record->runCommand(command);
    case Command::ViewQueryEdit: enterQueryRecordMode(); break;
    case Command::ViewApply:
        // Conditions can be applied only from the query record; in another mode the command does
        // nothing.
        if (m_mode == WindowMode::QueryRecord)
            m_query->apply();
        break;
    case Command::ViewClear: clearQuery(); break;
    case Command::ViewShowAll:
        if (m_mode == WindowMode::Data && m_doc.query.applied) {
            // Comes before the query is dropped, so the typed value goes to the record it was
            // typed in.
            m_record->finishField();
            showAllRecords(m_doc);
            applyMode();
            if (m_table->tableShown())
                m_table->setFocus();
            else
                m_query->entered();
        }
        break;
    case Command::ViewExitQuery: leaveQueryRecordMode(); break;
    case Command::DesignGrid: toggleSnap(); break;
    // The three spacings are powers of two, which a float holds exactly, so a stored size can be
    // compared with them.
    case Command::DesignGridSize1: setGridSize(0.25f); break;
    case Command::DesignGridSize2: setGridSize(0.125f); break;
    case Command::DesignGridSize3: setGridSize(0.0625f); break;
    case Command::FieldAdd: addField(); break;
    case Command::HelpContents: showHelp(); break;
    case Command::HelpAbout: showAbout(); break;
    default: return false;
    }
    return true;
}

void MainWindow::undoDesign(bool redo)
{
    // The undo or redo itself happens in the last part of this condition. It is not tried outside
    // design mode or while a selection rectangle is present, and when there is nothing to take
    // back its false leads to the same beep.
    if (m_mode != WindowMode::Design || m_designer->selectionPresent() ||
        !(redo ? m_undo->redo() : m_undo->undo())) {
        m_platform.beep();
        return;
    }
    // The current object may be one the change took away.
    m_currentField = std::clamp(m_currentField, 1, fieldCount(m_doc));
    const ObjectKind kind = m_currentObjectKind;
    // Each kind of object has its own current number, so the one that belongs to the current kind
    // has to be checked.
    const int index = kind == ObjectKind::Picture ? m_currentPicture
                      : kind == ObjectKind::Box   ? m_currentBox
                      : kind == ObjectKind::Label ? m_currentLabel
                                                  : m_currentField;
    // If box 3 was current and the undo left two boxes, 3 is above the count and the current
    // object becomes the prompt of the current field, whose number was brought into range above.
    if (index < 1 || index > objectCount(m_doc, kind))
        m_currentObjectKind = ObjectKind::Prompt;
    applyMode();
    refreshCaption();
    m_fontColours->takeObjectFont();
    m_designer->placeHandles();
    m_undo->resync();
}

void MainWindow::addField()
{
    if (m_mode != WindowMode::Design)
        return;
    // Tells where the visible part of the page begins, so the new field can be put in view.
    // Scrolled to the right, the page has a negative x: at -96 with 96 pixels to the inch, the
    // visible part starts 1 inch in.
    FieldPlacement placement;
    placement.visibleTop = float(m_pageUnits.pixelsToInches(m_page->scrollBar()->value()));
    placement.visibleLeft = float(m_pageUnits.pixelsToInches(-m_page->page()->x()));
    const int added = dorvane::addField(m_doc, m_currentField, placement);
    // Field numbers start at 1, so 0 stands for no field added; nothing has been changed yet at
    // this point.
    if (added == 0) {
        m_platform.beep();
        return;
    }
    // A record copied earlier has no value for the new field, so it no longer fits the document.
    m_platform.clearClipboard();
    // The box goes beside the new prompt, measured in its own font and text.
    m_page->refreshPrompt(m_doc, added);
    dorvane::placeFieldBox(m_doc, added, m_page->promptSize(added).width);
    // The new field becomes current before applyMode, which shows its prompt in the text box.
    m_currentField = added;
    m_currentObjectKind = ObjectKind::Prompt;
    applyMode();
    refreshCaption();
    focusLineText();
}

void MainWindow::toggleSnap()
{
    m_doc.snapToGrid = !m_doc.snapToGrid;
    // The grid settings are kept in the document, so changing them counts as an unsaved change.
    m_doc.changed = true;
    // applyMode is not called here, so the menu mark and the strip button are both set by hand.
    m_commands->action(Command::DesignGrid)->setChecked(m_doc.snapToGrid);
    m_toolStrip->setPressed(ToolButton::Grid, m_doc.snapToGrid);
}

void MainWindow::setGridSize(float size)
{
    m_doc.gridSize = size;
    m_doc.changed = true;
    // The points shown follow the new spacing at once.
    m_page->setGridPoints(m_page->gridPointsShown(), size);
}

void MainWindow::showHelp()
{
    m_platform.showHelp(dataFile(m_programFolder, "dorvane.hlp"));
}

void MainWindow::showAbout()
{
    m_platform.setBusy(true);
    AboutBox about(m_platform, this);
    // The busy pointer covers the making of the box and must be gone before exec, which waits for
    // the user.
    m_platform.setBusy(false);
    about.exec();
}

// ---- events of the parts ----

void MainWindow::onToolButton(ToolButton button)
{
    const bool textObject =
        m_currentObjectKind == ObjectKind::Prompt || m_currentObjectKind == ObjectKind::Label;
    switch (button) {
    case ToolButton::Lock:
        // The strip's button follows the menu action: when the menu does not allow the switch, the
        // button beeps.
        if (m_commands->action(Command::EditLock)->isEnabled())
            runCommand(Command::EditLock);
        else
            m_platform.beep();
        break;
    case ToolButton::OpenIt: runCommand(Command::FileOpen); break;
    case ToolButton::SaveIt: runCommand(Command::FileSave); break;
    case ToolButton::Field: runCommand(Command::FieldAdd); break;
    case ToolButton::Label: runCommand(Command::DesignAddLabel); break;
    case ToolButton::Picture: runCommand(Command::DesignAddPicture); break;
    case ToolButton::Fonts:
    case ToolButton::Bold:
    case ToolButton::Italic:
    case ToolButton::Under:
        if (!textObject) {
            m_platform.beep();
            // A click may have changed how the button looks, so it is set back to what the current
            // object really has.
            refreshPressedButtons();
            break;
        }
        runCommand(button == ToolButton::Fonts    ? Command::TextFonts
                   : button == ToolButton::Bold   ? Command::TextBold
                   : button == ToolButton::Italic ? Command::TextItalic
                                                  : Command::TextUnderline);
        refreshPressedButtons();
        break;
    case ToolButton::Center: runCommand(Command::DesignCenter); break;
    case ToolButton::Grid: runCommand(Command::DesignGrid); break;
    case ToolButton::AddRecord: runCommand(Command::EditAddRecord); break;
    case ToolButton::Query:
        // One button serves both steps: it opens the query record, and once there it applies the
        // query.
        runCommand(m_mode == WindowMode::QueryRecord ? Command::ViewApply : Command::ViewQueryEdit);
        break;
    case ToolButton::QueryHist: runCommand(Command::ViewHistory); break;
    case ToolButton::QueryClear: runCommand(Command::ViewClear); break;
    case ToolButton::Search: runCommand(Command::EditSearch); break;
    case ToolButton::Sort: runCommand(Command::EditSort); break;
    case ToolButton::QueryCancel: runCommand(Command::ViewExitQuery); break;
    case ToolButton::QueryConditions: runCommand(Command::ViewConditions); break;
    }
}

void MainWindow::onRecordKey(RecordKey key)
{
    if (m_mode != WindowMode::Data)
        return;
    // The comparisons use record numbers even while the scroller runs over match positions.
    QScrollBar *scroller = m_toolStrip->recordScroller();
    // The keys move nothing but the scroller. Its valueChanged signal then runs onRecordScrolled,
    // which finishes the typed field and changes the record.
    const int current = m_doc.currentRecord;
    const int count = recordCount(m_doc);
    const int last = m_doc.query.applied ? m_doc.query.matchCount() : count;
    switch (key) {
    case RecordKey::Next:
        if (m_doc.query.applied ? m_doc.query.position < last : current < count)
            scroller->setValue(scroller->value() + 1);
        break;
    case RecordKey::Previous:
        if (current > 1)
            scroller->setValue(scroller->value() - 1);
        break;
    case RecordKey::Forward15:
        // With 40 records and no query, record 10 goes to 25. From 25 the sum is 40, which is not
        // below the count, so the scroller goes to its maximum, here 40 as well.
        scroller->setValue(current + 15 < count ? scroller->value() + 15 : scroller->maximum());
        break;
    case RecordKey::Back15:
        // Without a query, record 17 goes back to 2, while 16 would reach exactly 1 and takes the
        // minimum instead.
        scroller->setValue(current - 15 > 1 ? scroller->value() - 15 : scroller->minimum());
        break;
    case RecordKey::First: scroller->setValue(scroller->minimum()); break;
    case RecordKey::Last: scroller->setValue(scroller->maximum()); break;
    }
    // In the table the first and last records' keys go to the first and last cells.
    if ((key == RecordKey::First || key == RecordKey::Last) && m_table && m_table->tableShown())
        m_table->toEdgeColumn(key == RecordKey::Last);
}

void MainWindow::onRecordScrolled(int value)
{
    // The guard is set while the window itself updates the scroller, and in other modes the record
    // does not follow it.
    if (m_updateGuard || m_mode != WindowMode::Data)
        return;
    // The field being typed is finished on the record it belongs to.
    const int keptField = m_currentField;
    m_record->finishField();
    if (m_doc.query.applied) {
        m_doc.query.position = std::clamp(value, 1, m_doc.query.matchCount());
        // The matches are indexed from 1 like the position, so position 2 reads matches[2]. The
        // record shown has to follow the position, since the editors work by record number.
        m_doc.currentRecord = m_doc.query.matches[std::size_t(m_doc.query.position)];
    } else {
        m_doc.currentRecord = std::clamp(value, 1, recordCount(m_doc));
    }
    refreshRecordCounter();
    // Only the record has changed and not the layout, so the editors are filled again in place;
    // the focus then returns to the field the user was in.
    m_record->showRecord();
    m_record->focusField(keptField);
}

void MainWindow::onLineTextEdited(const QString &text)
{
    if (m_updateGuard || m_mode != WindowMode::Design)
        return;
    std::string cp1252 = toCp1252(text);
    // Reserved characters are taken out of the stored text, while the text box is not rewritten,
    // so the user's cursor stays where it is.
    dropReserved(cp1252);
    Prompt &prompt = m_doc.prompts[std::size_t(m_currentField)];
    if (m_currentObjectKind == ObjectKind::Label && m_currentLabel >= 1)
        m_doc.labels[std::size_t(m_currentLabel)].text = cp1252;
    else
        prompt.text = cp1252;
    m_doc.changed = true;
    m_page->refreshPrompt(m_doc, m_currentField);
}

void MainWindow::onDocumentReplaced()
{
    // The conditions belong to the fields by number: another document's fields do not take
    // them over.
    if (!m_keepQueryConditions)
        querySession().conditions.clear();
    // The old numbers may not exist in the new document. Field and prompt start over, and the
    // current label becomes the last one, or 0 when there are none.
    m_currentField = 1;
    m_currentObjectKind = ObjectKind::Prompt;
    m_currentLabel = m_doc.labelCount;
    m_mode = m_doc.designLocked ? WindowMode::Data : WindowMode::Design;
    if (m_doc.designLocked)
        m_currentField = firstTabField();
    m_commands->action(Command::DesignGrid)->setChecked(m_doc.snapToGrid);
    // Runs after the mode and the current numbers are set, because the views are built from them.
    applyMode();
    refreshCaption();
    // Steps recorded for the former document must not be applied to this one.
    if (m_undo)
        m_undo->reset(m_mode == WindowMode::Design);
}

void MainWindow::onDocumentSaved()
{
    // Undo has to know which state is the saved one.
    if (m_undo)
        m_undo->saved();
    refreshCaption();
    if (m_mode != WindowMode::Design)
        showDocument();
    focusLineText();
}

// Runs just before the document is written, so the file carries the window's present placement.
// Lengths are stored in twips, which do not depend on the screen's resolution: at 96 dots per inch
// a pixel is 15 twips, so a width of 800 is stored as 12000.
void MainWindow::storeWindowSettings()
{
    WindowSettings &settings = m_doc.window;
    // The states are 0 for normal, 1 for minimized and 2 for maximized; applyWindowSettings reads
    // the same numbers.
    settings.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // The size of a minimized or maximized window is not its normal size, so the measures stored
    // earlier are kept.
    if (settings.state != 0)
        return;
    // Size of the window itself and place of its frame, as resize() and move() take them.
    settings.width = roundedTwips(width(), m_units.dpi());
    settings.height = roundedTwips(height(), m_units.dpi());
    settings.left = roundedTwips(pos().x(), m_units.dpi());
    settings.top = roundedTwips(pos().y(), m_units.dpi());
}

void MainWindow::applyWindowSettings()
{
    const WindowSettings &settings = m_doc.window;
    if (settings.state == 2) {
        showMaximized();
        return;
    }
    // A document saved from a minimized window does not minimize this one, and one without a
    // stored size leaves the window where it is.
    if (settings.state != 0 || settings.width <= 0 || settings.height <= 0)
        return;
    // The window has to leave the maximized state first, so that the size and place below apply to
    // a normal window.
    if (isMaximized())
        showNormal();
    // A document saved on a larger screen must not put the window out of reach.
    const WindowPlace place = keptOnScreen(
        m_platform.screen(), {settings.left, settings.top, settings.width, settings.height});
    // Uses the same measures storeWindowSettings took, the window's size without its frame and the
    // place with it, so that saving and opening do not shift the window.
    resize(m_units.twipsToPixels(place.widthTwips), m_units.twipsToPixels(place.heightTwips));
    move(m_units.twipsToPixels(place.leftTwips), m_units.twipsToPixels(place.topTwips));
}

} // namespace dorvane
