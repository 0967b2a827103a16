#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;

namespace dorvane {

/// Dorvane's help: the help file in a browser, its sections in a contents list beside it and
/// a search box that narrows the list and finds the words in the text.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    /// The help file of the program: "dorvane.hlp" in the program folder.
    static QString defaultHelpFile();

    /// Loads a help file (HTML) and shows its first section.
    void loadHelpFile(const QString &path);
    /// Shows the section with this title; false when there is none.
    bool showSection(const QString &title);
    /// The section titles in the order of the file.
    QStringList sectionTitles() const;

private:
    void buildContents();
    void contentsItemActivated(QListWidgetItem *item);
    void searchChanged(const QString &text);
    void findNext();
    void scrollToBlock(int blockNumber);

    QLineEdit *m_search = nullptr;
    QListWidget *m_contents = nullptr;
    QTextBrowser *m_browser = nullptr;
};

} // namespace dorvane
