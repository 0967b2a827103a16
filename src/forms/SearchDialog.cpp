/*
 * One window serves both for setting up a search or a replace and for the questions asked while it
 * runs; setMode rearranges the same controls for each use. A set-up ends in searchClicked, which
 * gathers the controls into m_settings and closes the dialog. The question whether to continue
 * leaves the other windows usable, so waitForAnswer waits in its own event loop for the answered
 * signal. The question about a single replacement is modal, and askReplace reads its outcome from
 * m_replaceAnswer. The window remembers its place between shows, so repeated questions do not jump
 * about.
 */
#include "SearchDialog.h"

#include "FormWidgets.h"
#include "TextConversion.h"

#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// The modes that ask something during a running search, as opposed to those that set one up.
bool isQuestion(SearchDialogMode mode)
{
    return mode == SearchDialogMode::ContinueSearching || mode == SearchDialogMode::ReplaceThis;
}

} // namespace

SearchDialog::SearchDialog(const Document &doc, int currentField, SearchDialogMode mode,
                           const SearchSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mode(mode)
    , m_settings(settings)
{
    setObjectName("SEARCHFO");
    setWindowTitle(tr("Search"));
    // The controls must exist before setMode, which touches nearly all of them.
    buildControls(doc, currentField);
    setMode(mode);
}

void SearchDialog::buildControls(const Document &doc, int currentField)
{
    m_searchLabel = new QLabel(tr("Search For: (Enter '<<blank>>' for empty field)"), this);
    m_searchLabel->setObjectName("Label1");
    m_search = new QLineEdit(fromCp1252(m_settings.searchText), this);
    m_search->setObjectName("Text1");
    m_search->installEventFilter(this);
    m_searchLabel->setBuddy(m_search);
    m_replaceLabel = new QLabel(tr("Replace With:"), this);
    m_replaceLabel->setObjectName("Label3");
    m_replacement = new QLineEdit(fromCp1252(m_settings.replacement), this);
    m_replacement->setObjectName("Text2");
    m_replaceLabel->setBuddy(m_replacement);

    m_checks = new QGroupBox(this);
    m_checks->setObjectName("Frame3D1");
    m_wholeWord = new QCheckBox(tr("W&hole Word Only"), m_checks);
    m_wholeWord->setObjectName("Check3D1");
    m_matchCase = new QCheckBox(tr("&Match Case"), m_checks);
    m_matchCase->setObjectName("Check1");
    m_replaceAll = new QCheckBox(tr("Re&place All"), m_checks);
    m_replaceAll->setObjectName("Check2");
    auto *checks = new QVBoxLayout(m_checks);
    for (QCheckBox *check : {m_wholeWord, m_matchCase, m_replaceAll})
        checks->addWidget(check);

    m_through = new QGroupBox(this);
    m_through->setObjectName("Frame3D2");
    // Both radio buttons have the same parent, so Qt keeps them exclusive, and checking one below
    // is enough.
    m_allFields = new QRadioButton(tr("&All Fields"), m_through);
    m_allFields->setObjectName("Option1");
    m_currentField = new QRadioButton(tr("C&urrent Field"), m_through);
    m_currentField->setObjectName("Option2");
    auto *fieldName = new QLabel(fromCp1252(currentFieldLabel(doc, currentField)), m_through);
    fieldName->setObjectName("Label4");
    // A field name is shown as it is, even if it contains characters that look like markup.
    fieldName->setTextFormat(Qt::PlainText);
    fieldName->setIndent(20);
    auto *through = new QVBoxLayout(m_through);
    through->addWidget(m_allFields);
    through->addWidget(m_currentField);
    through->addWidget(fieldName);

    m_wholeWord->setChecked(m_settings.wholeWord);
    m_matchCase->setChecked(m_settings.matchCase);
    m_replaceAll->setChecked(m_settings.replaceAll);
    (m_settings.allFields ? m_allFields : m_currentField)->setChecked(true);

    m_question = new QLabel(this);
    m_question->setObjectName("Label2");
    m_question->setAlignment(Qt::AlignCenter);
    QFont bold = m_question->font();
    bold.setBold(true);
    m_question->setFont(bold);

    m_searchButton = pushButton(this, "ComSearch", tr("&Search"));
    m_replaceButton = pushButton(this, "ComReplace", tr("&Replace"));
    m_skipButton = pushButton(this, "ComSkip", tr("&Skip"));
    m_cancelButton = pushButton(this, "ComCancel", tr("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {m_searchButton, m_replaceButton, m_skipButton, m_cancelButton})
        buttons->addWidget(each);

    auto *options = new QHBoxLayout;
    options->addWidget(m_checks);
    options->addWidget(m_through);

    // The questions cut the window to its upper half: the question takes the search label's
    // place, and the buttons stand above the options, which are disabled then.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_searchLabel);
    layout->addWidget(m_question);
    layout->addWidget(m_search);
    layout->addWidget(m_replaceLabel);
    layout->addWidget(m_replacement);
    layout->addLayout(buttons);
    layout->addLayout(options);

    connect(m_searchButton, &QPushButton::clicked, this, &SearchDialog::searchClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SearchDialog::reject);
    connect(m_replaceButton, &QPushButton::clicked, this, &SearchDialog::replaceClicked);
    connect(m_skipButton, &QPushButton::clicked, this, &SearchDialog::skipClicked);
    // F3 does what the search button does, but it works even while that button is disabled. This
    // is why searchClicked has to look at the mode itself.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, &SearchDialog::searchClicked);
}

// Sets the state of the controls outright for the given mode instead of changing it step by step,
// so any mode can follow any other. It may hide a visible window, because Qt does so when a window
// flag changes; the callers show the dialog afterwards.
void SearchDialog::setMode(SearchDialogMode mode)
{
    m_mode = mode;
    const bool question = isQuestion(mode);
    const bool replace = mode == SearchDialogMode::SetUpReplace;
    // Controls the questions do not use are disabled, not hidden; only the search label gives
    // its place to the question, and the replacement shows while a replace is set up.
    m_searchLabel->setVisible(!question);
    m_question->setVisible(question);
    m_search->setEnabled(!question);
    m_replaceLabel->setVisible(replace);
    m_replacement->setVisible(replace);
    m_replacement->setEnabled(replace);
    // This holds separately from the group: when a plain search is set up, the group is enabled
    // but this box stays disabled. In a question the disabled group switches off all its boxes.
    m_replaceAll->setEnabled(replace);
    m_checks->setEnabled(!question);
    m_through->setEnabled(!question);
    m_question->setText(mode == SearchDialogMode::ReplaceThis ? tr("Replace This Occurance?")
                                                              : tr("Continue Searching?"));
    // The default button moves with the mode, so Enter means replace when a single replacement is
    // asked about, and search or continue otherwise.
    m_searchButton->setEnabled(mode != SearchDialogMode::ReplaceThis);
    m_searchButton->setDefault(mode != SearchDialogMode::ReplaceThis);
    m_replaceButton->setEnabled(mode == SearchDialogMode::ReplaceThis);
    m_skipButton->setEnabled(mode == SearchDialogMode::ReplaceThis);
    m_replaceButton->setDefault(mode == SearchDialogMode::ReplaceThis);
    // The questions stay above the record view that shows the occurrence.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != question)
        setWindowFlag(Qt::WindowStaysOnTopHint, question);
    // Only the question whether to continue leaves the other windows open to the user, who can
    // then look at the record that was found.
    setModal(mode != SearchDialogMode::ContinueSearching);
    // The size of what the mode shows, so that no hidden control leaves a gap.
    layout()->activate();
    const QSize natural = layout()->totalSizeHint();
    // The fixed size overrides the minimum the layout would ask for, so the lower part is simply
    // cut off. With whole-number division a natural height of 301 gives 150 + 7 = 157 pixels.
    if (question)
        setFixedSize(natural.width(), natural.height() / 2 + 7);
    else
        setFixedSize(natural);
}

// Shows the question without blocking the other windows, yet returns only when it is answered.
// Continuing leaves the dialog on the screen for the next question, while stopping hides it
// through reject().
SearchAnswer SearchDialog::waitForAnswer()
{
    setMode(SearchDialogMode::ContinueSearching);
    // Stop is the answer if the loop ends without one, for example because the application quits.
    SearchAnswer answer = SearchAnswer::Stop;
    QEventLoop waiting;
    const auto connection =
        connect(this, &SearchDialog::answered, &waiting, [&](SearchAnswer given) {
            answer = given;
            waiting.quit();
        });
    // Showing comes after setMode, since a change of modality takes effect only when the window is
    // shown anew.
    show();
    raise();
    waiting.exec();
    // The handler refers to local variables, so it must not stay connected after this call.
    disconnect(connection);
    return answer;
}

ReplaceAnswer SearchDialog::askReplace()
{
    setMode(SearchDialogMode::ReplaceThis);
    // Clears the answer to the previous question, so that an old "Replace" cannot count for this
    // occurrence.
    m_replaceAnswer.reset();
    exec();
    // Without an answer nothing is replaced: a dialog that ended any other way counts as
    // cancelled.
    return m_replaceAnswer.value_or(ReplaceAnswer::Cancel);
}

// Acts on the search button and F3 according to the mode. Setting up stores the choices and closes
// the dialog, continuing only sends the answer and leaves it open, and during the replace question
// F3 does nothing.
void SearchDialog::searchClicked()
{
    switch (m_mode) {
    case SearchDialogMode::SetUpSearch:
    case SearchDialogMode::SetUpReplace:
        m_settings.wholeWord = m_wholeWord->isChecked();
        m_settings.matchCase = m_matchCase->isChecked();
        m_settings.replaceAll = m_replaceAll->isChecked();
        m_settings.allFields = m_allFields->isChecked();
        // The check boxes are stored first, so the settings are complete when the texts are handed
        // over. The dialog closes as accepted even if this gives false, so m_goOn has to be looked
        // at as well as the dialog result.
        m_goOn = acceptSearchSettings(m_settings, toCp1252(m_search->text()),
                                      toCp1252(m_replacement->text()));
        accept();
        break;
    case SearchDialogMode::ContinueSearching: emit answered(SearchAnswer::Continue); break;
    case SearchDialogMode::ReplaceThis: break;
    }
}

void SearchDialog::reject()
{
    // "&Cancel", Escape and closing the window all answer the same way.
    m_goOn = false;
    // Set in every mode, which does not disturb a later replace question because askReplace clears
    // it first.
    m_replaceAnswer = ReplaceAnswer::Cancel;
    if (m_mode == SearchDialogMode::ContinueSearching)
        emit answered(SearchAnswer::Stop);
    // The signal has only told the waiting loop to quit; the loop returns after this call, so the
    // dialog is already hidden when waitForAnswer goes on.
    QDialog::reject();
}

void SearchDialog::replaceClicked()
{
    // The answer has to be in place before accept() ends the exec() in askReplace.
    m_replaceAnswer = ReplaceAnswer::Replace;
    accept();
}

// Skipping accepts the dialog just as replacing does, so the dialog result cannot tell them apart;
// m_replaceAnswer does.
void SearchDialog::skipClicked()
{
    m_replaceAnswer = ReplaceAnswer::Skip;
    accept();
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse click places the cursor after the focus has arrived, so the selection waits for the
    // next turn of the event loop.
    if (watched == m_search && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_search, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show is centred; later ones return to where the window was when last hidden,
    // including where the user dragged it.
    if (m_position) {
        move(*m_position);
    } else {
        centreOnScreen(*this);
    }
}

void SearchDialog::hideEvent(QHideEvent *event)
{
    // pos() includes the window frame, as move() expects, so the window does not creep by the
    // height of its title bar from show to show.
    m_position = pos();
    QDialog::hideEvent(event);
}

} // namespace dorvane
