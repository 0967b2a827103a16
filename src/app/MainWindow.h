#pragma once

#include "CommandHost.h"
#include "CommandPart.h"
#include "FileChooser.h"
#include "Platform.h"
#include "ScreenUnits.h"
#include "ToolStrip.h"
#include "WindowKeys.h"
#include "document/Document.h"
#include "fields/ListEditor.h"

#include <QMainWindow>
#include <QSessionManager>

#include <memory>
#include <string>
#include <vector>

namespace dorvane {

class CommandTable;
class Designer;
class DesignUndo;
class DocumentSession;
class FieldDialogCommands;
class FontColourCommands;
class PageView;
class PictureCommands;
class PrintCommands;
class QueryDialogCommands;
class QueryRecordController;
class RecordView;
class RecoveryController;
class TableView;
class MenuShortcuts;
class PageZoom;
class SoundCommands;
struct QuerySession;

/// What the program is started with.
struct StartupOptions
{
    std::string programFolder;       ///< the folder of the executable
    std::string commandLineDocument; ///< the document named on the command line, or ""
};

/// The main window: the tool strip, the page and the menu bar over the one open document.
/// The menus, the tool strip, the page and the file commands are separate parts; the window
/// holds the run-time values they share and wires them.
class MainWindow : public QMainWindow, public CommandHost
{
    Q_OBJECT

public:
    MainWindow(Platform &platform, FileChooser &chooser, const StartupOptions &options,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    const Document &document() const { return m_doc; }
    /// The open document, for the parts of the window that change it.
    Document &document() { return m_doc; }
    WindowMode mode() const { return m_mode; }
    int currentField() const { return m_currentField; }
    const std::string &savedFilesFolder() const { return m_savedFilesFolder; }
    const std::string &commandLineDocument() const { return m_commandLineDocument; }
    const std::vector<float> &promptFontSizes() const { return m_fontSizes; }
    double pageWidthLimit() const { return m_pageWidthLimit; }
    /// The units of the page, which follow its zoom.
    const ScreenUnits &pageUnits() const { return m_pageUnits; }

    CommandTable &commands() const { return *m_commands; }
    /// Which part of the window carries out each menu command.
    const CommandRouting &commandRouting() const { return m_routing; }
    ToolStrip &toolStrip() const { return *m_toolStrip; }
    PageView &pageView() const { return *m_page; }
    DocumentSession &session() const { return *m_session; }
    RecordView &recordView() const { return *m_record; }
    QueryRecordController &queryRecord() const { return *m_query; }
    /// The fonts and colours commands, which keep the fonts dialog for the run.
    FontColourCommands &fontColours() const { return *m_fontColours; }
    Designer &designer() const { return *m_designer; }
    DesignUndo &designUndo() const { return *m_undo; }
    PrintCommands &printCommands() const { return *m_printCommands; }
    /// The recovery copies of unsaved work.
    RecoveryController &recovery() const { return *m_recovery; }
    /// The table of records shown instead of the form.
    TableView &tableView() const { return *m_table; }
    /// The run's query conditions, totals and history.
    QuerySession &querySession() const;

    /// Disables the menus and buttons while a selection rectangle or a search holds the
    /// window, and gives them back after.
    void setCommandLockOut(bool locked);
    /// The progress bar of a loop over records.
    void beginProgress();
    void showProgress(int item, int count);
    void endProgress();

    // CommandHost
    MenuContext menuContext() const override;
    std::array<std::string, 5> dateStyleCaptions() const override;
    bool runCommand(Command command) override;

    /// The desktop session is ending: with mayAsk, asks to save as a close does (false when the
    /// user cancels, and the session should not end); otherwise keeps the unsaved changes in a
    /// recovery copy at once.
    bool endSession(bool mayAsk);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void runStartup(const StartupOptions &options);
    void commitSessionData(QSessionManager &manager);
    void firstActivation();
    void layoutWindow();
    void switchLock();
    void enterQueryRecordMode();
    void leaveQueryRecordMode();
    void applyMode();
    void showDocument();
    void showSortedRecords();
    void refreshCaption();
    void refreshRecordScroller();
    void refreshRecordCounter();
    void refreshPressedButtons();
    void focusLineText();
    /// Runs the leave-field processing of the field being typed, so that what is saved is
    /// the value as leaving the field makes it.
    void finishTyping();
    void clearQuery();
    void addField();
    void undoDesign(bool redo);
    /// Carries out the commands that belong to the window as a whole.
    bool runWindowCommand(Command command);
    void toggleSnap();
    void setGridSize(float size);
    void showHelp();
    void showAbout();

    void onToolButton(ToolButton button);
    void onRecordKey(RecordKey key);
    void onRecordScrolled(int value);
    void onLineTextEdited(const QString &text);
    void onDocumentReplaced();
    void onDocumentSaved();
    void storeWindowSettings();
    void applyWindowSettings();

    int firstTabField() const;

    Platform &m_platform;
    FileChooser &m_chooser;
    ScreenUnits m_units;
    ScreenUnits m_pageUnits;
    Document m_doc;

    std::string m_programFolder;
    std::string m_commandLineDocument;
    std::string m_savedFilesFolder;
    std::string m_defaultFont;
    std::vector<float> m_fontSizes;
    DateConventions m_dateConventions;
    double m_pageWidthLimit = 6.5;
    Colour m_startPageColour = kLightGrey;

    WindowMode m_mode = WindowMode::Design;
    ObjectKind m_currentObjectKind = ObjectKind::Prompt;
    int m_currentField = 1;
    int m_currentLabel = 0;
    int m_currentPicture = 0;
    int m_currentBox = 0;
    bool m_updateGuard = false;
    bool m_activatedOnce = false;
    bool m_lockedOut = false;
    /// New Using Current Template keeps the fields, and with them the run's query conditions.
    bool m_keepQueryConditions = false;

    CommandTable *m_commands = nullptr;
    ToolStrip *m_toolStrip = nullptr;
    PageView *m_page = nullptr;
    DocumentSession *m_session = nullptr;
    WindowKeys *m_keys = nullptr;
    RecordView *m_record = nullptr;
    QueryRecordController *m_query = nullptr;
    FieldDialogCommands *m_fieldDialogs = nullptr;
    FontColourCommands *m_fontColours = nullptr;
    Designer *m_designer = nullptr;
    DesignUndo *m_undo = nullptr;
    ListClipboard m_listClipboard; ///< the list editor's clipboard, kept for the run
    QueryDialogCommands *m_queryDialogs = nullptr;
    PictureCommands *m_pictureCommands = nullptr;
    PrintCommands *m_printCommands = nullptr;
    RecoveryController *m_recovery = nullptr;
    TableView *m_table = nullptr;
    MenuShortcuts *m_shortcuts = nullptr;
    PageZoom *m_zoom = nullptr;
    SoundCommands *m_soundCommands = nullptr;

    /// The commands of the window as a whole, as one of the parts that run commands.
    class WindowCommands : public CommandPart
    {
    public:
        explicit WindowCommands(MainWindow &window)
            : m_window(window)
        {
        }
        std::span<const Command> commands() const override;
        bool run(Command command) override { return m_window.runWindowCommand(command); }

    private:
        MainWindow &m_window;
    };
    WindowCommands m_windowCommands{*this};
    CommandRouting m_routing;
};

} // namespace dorvane
