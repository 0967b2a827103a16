/*
 * Edits one field's description in a working copy, m_model, while the document's own rules are
 * applied by functions of the core. Typing and clicks go into m_model; showModel writes it back to
 * the widgets except for the formula text, which showFormula and insertToken handle. m_updating is
 * set during such writes so that the signals they cause don't count as user input. okayClicked
 * hands the copy to the core for storing and repeats the call as long as the core has questions.
 */
#include "FieldDialog.h"

#include "FormWidgets.h"

#include "TextConversion.h"
#include "common/Charset.h"

#include "document/FieldType.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// The names stand in the order of the type options, so index k here, in m_typeOptions and in
// typeOfOption means the same type.
constexpr std::array<const char *, 8> kOptionNames = {
    "OptionChar", "OptionNum", "OptionList",    "OptionDate",
    "OptionNote", "OptionPic", "OptionFormula", "OptionDataList"};

// Relies on FieldType running on without gaps from 1 in the order of the options: index 6,
// "OptionFormula", becomes type value 7.
FieldType typeOfOption(std::size_t index)
{
    return static_cast<FieldType>(index + 1);
}

// The reverse of typeOfOption. The type must have a value from 1 to 8, because the result indexes
// m_typeOptions unchecked; a value of 0 would wrap round to a huge index.
std::size_t optionOfType(FieldType type)
{
    return static_cast<std::size_t>(type) - 1;
}

// The text box breaks lines with a bare line feed; the stored formula with CR LF.
std::string formulaFromBox(const QString &boxText)
{
    return withRecordLineEnds(toCp1252(boxText));
}

QString formulaToBox(std::string_view stored)
{
    return fromCp1252(withEditorLineEnds(stored));
}

} // namespace

// The order of the calls matters: the layout and the connections need the controls, and the two
// show methods run last, when there is something to fill. The formula box is connected by then, so
// showFormula depends on m_updating to keep its text from being stored back.
FieldDialog::FieldDialog(Document &doc, int field, Platform &platform, QWidget *parent)
    : QDialog(parent)
    , m_doc(doc)
    , m_platform(platform)
    , m_model(openFieldDescription(doc, field))
{
    setObjectName(QStringLiteral("FIELDINF"));
    setWindowTitle(tr("Field Description"));
    setModal(true);

    buildControls();
    buildLayout();
    connectControls();
    showModel();
    showFormula();
}

void FieldDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    m_name->setFocus();
}

bool FieldDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Both boxes select their whole text whenever they get the focus, by mouse too.
    if (event->type() == QEvent::FocusIn && (watched == m_name || watched == m_tabOrder)) {
        auto *box = static_cast<QLineEdit *>(watched);
        // The selection waits for the event loop because a mouse press is still being handled
        // after the focus event and would put the caret down and drop the selection. With the box
        // as context, the call lapses if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void FieldDialog::buildControls()
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TextFieldName"));
    m_name->installEventFilter(this);

    m_typeGroup = new QGroupBox(tr("Field Type"), this);
    m_typeGroup->setObjectName(QStringLiteral("FrameFieldType"));
    // The buttons exclude each other through their common parent m_typeGroup, without a button
    // group.
    for (std::size_t k = 0; k < m_typeOptions.size(); ++k) {
        auto *option = new QRadioButton(
            tr(fromCp1252(traitsOf(typeOfOption(k)).optionCaption).toUtf8().constData()),
            m_typeGroup);
        option->setObjectName(QString::fromLatin1(kOptionNames[k]));
        m_typeOptions[k] = option;
    }

    m_tabOrder = new QLineEdit(this);
    m_tabOrder->setObjectName(QStringLiteral("LabelFieldLength"));
    m_tabOrder->setMaximumWidth(60);
    m_tabOrder->installEventFilter(this);
    m_spin = new QWidget(this);
    m_spin->setObjectName(QStringLiteral("Spin1"));
    m_spinUp = new QToolButton(m_spin);
    m_spinUp->setObjectName(QStringLiteral("SpinUp"));
    m_spinUp->setArrowType(Qt::UpArrow);
    m_spinUp->setAccessibleName(tr("Tab Order up"));
    // Holding an arrow down repeats its clicked signal, and with it the step in spin.
    m_spinUp->setAutoRepeat(true);
    m_spinDown = new QToolButton(m_spin);
    m_spinDown->setObjectName(QStringLiteral("SpinDown"));
    m_spinDown->setArrowType(Qt::DownArrow);
    m_spinDown->setAccessibleName(tr("Tab Order down"));
    m_spinDown->setAutoRepeat(true);
    for (QToolButton *arrow : {m_spinUp, m_spinDown})
        arrow->setFixedSize(18, 12);

    m_formulaGroup = new QGroupBox(tr("Formula"), this);
    m_formulaGroup->setObjectName(QStringLiteral("FrameFormula"));
    m_formula = new QPlainTextEdit(m_formulaGroup);
    m_formula->setObjectName(QStringLiteral("TextFormula"));
    // The Tab key moves on to the next control instead of putting a tab character into the
    // formula.
    m_formula->setTabChangesFocus(true);
    m_formula->setMinimumSize(360, 90);
    m_fieldList = new QComboBox(m_formulaGroup);
    m_fieldList->setObjectName(QStringLiteral("Combo1"));
    m_fieldList->setMinimumWidth(160);

    // The order of these calls fixes the places: buildLayout puts the first four buttons on the
    // keyword row and the others on the operator row.
    addTokenButton("ComIf", QStringLiteral("If"), FormulaButton::If);
    addTokenButton("ComDisplay", QStringLiteral("Display"), FormulaButton::Display);
    addTokenButton("ComAnd", QStringLiteral("And"), FormulaButton::And);
    addTokenButton("ComOr", QStringLiteral("Or"), FormulaButton::Or);
    addTokenButton("Comadd", QStringLiteral("+"), FormulaButton::Add);
    addTokenButton("ComMinus", QStringLiteral("-"), FormulaButton::Minus);
    addTokenButton("ComTimes", QStringLiteral("x"), FormulaButton::Times);
    addTokenButton("ComDivide", QStringLiteral("/"), FormulaButton::Divide);
    addTokenButton("ComEquals", QStringLiteral("="), FormulaButton::Equals);
    addTokenButton("ComLessthan", QStringLiteral("<"), FormulaButton::LessThan);
    addTokenButton("Comgreaterthan", QStringLiteral(">"), FormulaButton::GreaterThan);
    m_clear = new QPushButton(tr("Clear"), m_formulaGroup);
    m_clear->setObjectName(QStringLiteral("ComClear"));
    m_clear->setAutoDefault(false);

    m_okay = new QPushButton(tr("&Okay"), this);
    m_okay->setObjectName(QStringLiteral("ComOkay"));
    m_okay->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ComCancel"));
    m_cancel->setAutoDefault(false);
}

// Makes a button that inserts its token at the caret of the formula box. The caption is for
// display; the inserted text comes from formulaButtonText, so the two may differ.
QPushButton *FieldDialog::addTokenButton(const char *name, const QString &caption,
                                         FormulaButton button)
{
    auto *push = new QPushButton(caption, m_formulaGroup);
    push->setObjectName(QString::fromLatin1(name));
    push->setAutoDefault(false);
    // The button takes no focus when clicked, so the user stays in the formula box.
    push->setFocusPolicy(Qt::NoFocus);
    push->setMinimumWidth(44);
    connect(push, &QPushButton::clicked, this,
            [this, button] { insertToken(formulaButtonText(button)); });
    m_tokenButtons.push_back(push);
    return push;
}

void FieldDialog::buildLayout()
{
    auto *nameLabel = new QLabel(tr("&Name"), this);
    nameLabel->setBuddy(m_name);
    auto *tabLabel = new QLabel(tr("&Tab Order"), this);
    tabLabel->setBuddy(m_tabOrder);

    auto *spinLayout = new QVBoxLayout(m_spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    spinLayout->addWidget(m_spinUp);
    spinLayout->addWidget(m_spinDown);

    auto *top = new QGridLayout;
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(m_name, 0, 1, 1, 3);
    top->addWidget(tabLabel, 1, 0);
    top->addWidget(m_tabOrder, 1, 1);
    top->addWidget(m_spin, 1, 2);
    top->setColumnStretch(3, 1);

    auto *types = new QGridLayout(m_typeGroup);
    // Four rows by two columns, filled downwards: k = 5 lands in row 1, column 1.
    for (std::size_t k = 0; k < m_typeOptions.size(); ++k)
        types->addWidget(m_typeOptions[k], int(k % 4), int(k / 4));

    auto *tokens = new QGridLayout;
    tokens->setSpacing(4);
    // Keywords on the first row, the operators below them.
    for (std::size_t k = 0; k < m_tokenButtons.size(); ++k) {
        // Button 3, the last keyword, gets row 0, column 3; button 4, the first operator, row 1,
        // column 0; and button 10, the last one, row 1, column 6, right below "Clear".
        const bool keyword = k < 4;
        tokens->addWidget(m_tokenButtons[k], keyword ? 0 : 1, keyword ? int(k) : int(k - 4));
    }
    tokens->addWidget(m_clear, 0, 6);

    auto *fieldsLabel = new QLabel(tr("&Fields"), m_formulaGroup);
    fieldsLabel->setBuddy(m_fieldList);
    auto *fields = new QHBoxLayout;
    fields->addWidget(fieldsLabel);
    fields->addWidget(m_fieldList, 1);

    auto *formula = new QVBoxLayout(m_formulaGroup);
    formula->addWidget(m_formula, 1);
    formula->addLayout(fields);
    formula->addLayout(tokens);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okay);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_typeGroup);
    layout->addWidget(m_formulaGroup, 1);
    layout->addLayout(buttons);
}

void FieldDialog::connectControls()
{
    // textEdited reports the user's typing but not setText, so showModel can fill both line edits
    // without writing back to the model.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.name = toCp1252(text); });
    connect(m_tabOrder, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.tabText = toCp1252(text); });
    for (std::size_t k = 0; k < m_typeOptions.size(); ++k) {
        // clicked, unlike toggled, isn't emitted by setChecked, so showing the model's type
        // doesn't choose it again.
        connect(m_typeOptions[k], &QRadioButton::clicked, this,
                [this, k] { typeClicked(typeOfOption(k)); });
    }
    connect(m_spinUp, &QToolButton::clicked, this, [this] { spin(+1); });
    connect(m_spinDown, &QToolButton::clicked, this, [this] { spin(-1); });
    // textChanged does fire for text set by code, so this handler needs the flag. Without it,
    // loading a formula would also store it again.
    connect(m_formula, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_updating)
            m_model.formula = formulaFromBox(m_formula->toPlainText());
    });
    connect(m_fieldList, &QComboBox::activated, this, &FieldDialog::fieldListChosen);
    connect(m_clear, &QPushButton::clicked, this, &FieldDialog::clearFormula);
    connect(m_okay, &QPushButton::clicked, this, &FieldDialog::okayClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FieldDialog::showModel()
{
    m_updating = true;
    const QString name = fromCp1252(m_model.name);
    // setText moves the caret to the end, so an unchanged text is left alone and the user's place
    // in the box survives.
    if (m_name->text() != name)
        m_name->setText(name);
    const QString tab = fromCp1252(m_model.tabText);
    if (m_tabOrder->text() != tab)
        m_tabOrder->setText(tab);
    // The click has already checked the new option; this returns to the model's type when that
    // differs, as after a refused change.
    m_typeOptions[optionOfType(m_model.type)]->setChecked(true);

    m_fieldList->clear();
    for (const std::string &entry : m_model.fieldList)
        m_fieldList->addItem(fromCp1252(entry));
    m_fieldList->setCurrentIndex(m_model.fieldListSelection);
    // The whole formula editor is switched as one, token buttons included, by the model's single
    // flag.
    m_formula->setEnabled(m_model.formulaEditorEnabled);
    m_fieldList->setEnabled(m_model.formulaEditorEnabled);
    m_clear->setEnabled(m_model.formulaEditorEnabled);
    for (QPushButton *button : m_tokenButtons)
        button->setEnabled(m_model.formulaEditorEnabled);
    m_updating = false;
}

// Kept apart from showModel, which runs after type changes, spins and refusals: reloading the text
// there would lose the caret and the undo history. Code that changes m_model.formula itself must
// therefore update the box too.
void FieldDialog::showFormula()
{
    m_updating = true;
    m_formula->setPlainText(formulaToBox(m_model.formula));
    m_updating = false;
}

void FieldDialog::typeClicked(FieldType type)
{
    if (m_updating)
        return;
    // Filling the field list of a large document can take a moment.
    const bool fillsList = type == FieldType::Formula;
    if (fillsList)
        m_platform.setBusy(true);
    // The model is shown whether or not the change was refused. The message comes last, after the
    // busy state has ended, so the user doesn't answer it under a busy pointer.
    const std::optional<Message> refusal = chooseFieldType(m_doc, m_model, type);
    showModel();
    if (fillsList)
        m_platform.setBusy(false);
    if (refusal)
        m_platform.showMessage(*refusal);
}

void FieldDialog::spin(int direction)
{
    spinTabOrder(m_doc, m_model, direction);
    showModel();
}

// Inserts text at the caret in three steps: insertAtCaret works out the new text and caret, the
// box is reloaded, and the caret is put back.
void FieldDialog::insertToken(std::string_view text)
{
    // Caret positions count characters of the box; Windows-1252 text has one byte for each.
    const QString boxText = m_formula->toPlainText();
    const int caret = m_formula->textCursor().position();
    // The box's text still has single line feeds at this point, so its caret positions fit. They
    // would be off by one for each earlier line break after conversion to CR LF.
    const TextInsertion insertion =
        insertAtCaret(toCp1252(boxText), toCp1252(boxText.left(caret)).size(), text);
    m_updating = true;
    m_formula->setPlainText(fromCp1252(insertion.text));
    m_updating = false;
    // The handler for textChanged was held off during the reload, so the model is updated here,
    // from what the box now holds.
    m_model.formula = formulaFromBox(m_formula->toPlainText());
    QTextCursor cursor = m_formula->textCursor();
    // Loading the text set the caret to the start. The new position is the length of the decoded
    // text before insertion.caret.
    cursor.setPosition(
        int(fromCp1252(std::string_view(insertion.text).substr(0, insertion.caret)).size()));
    m_formula->setTextCursor(cursor);
    m_formula->setFocus();
}

void FieldDialog::fieldListChosen(int index)
{
    if (m_updating || index < 0 || index >= int(m_model.fieldList.size()))
        return;
    // The choice is kept in the model, since showModel refills the list and selects whatever the
    // model names.
    m_model.fieldListSelection = index;
    insertToken(fieldListInsertText(m_model.fieldList[std::size_t(index)]));
}

void FieldDialog::clearFormula()
{
    m_formula->clear();
    m_model.formula.clear();
    m_formula->setFocus();
}

// The core starts afresh on each call and finds the replies so far in answers: the first call has
// none, and after one question the next call has one. The loop ends when the outcome is something
// other than a question.
void FieldDialog::okayClicked()
{
    // The core may change the name in the model, so the text the user confirmed is kept for the
    // comparison after a refusal.
    const std::string nameBefore = m_model.name;
    std::vector<MessageAnswer> answers;
    for (;;) {
        const Outcome outcome = okayFieldDescription(m_doc, m_model, answers);
        switch (outcome.status) {
        case Outcome::Status::Ask:
            // An Ask outcome must carry at least one message; its last one is the question, and
            // the reply is appended in the order asked.
            answers.push_back(m_platform.showMessage(outcome.messages.back()));
            continue;
        case Outcome::Status::Done:
            // The messages are shown while the dialog is still open; accept then closes it.
            showMessages(outcome.messages);
            accept();
            return;
        case Outcome::Status::Refused:
            showMessages(outcome.messages);
            showModel();
            // A refused name is put back to the stored one; a refused formula stays to be
            // corrected.
            if (m_model.name != nameBefore) {
                m_name->setFocus();
            } else {
                m_formula->setFocus();
            }
            return;
        // Here the widgets are left as they are, without showModel, and the dialog stays open.
        case Outcome::Status::Beep:
            m_platform.beep();
            showMessages(outcome.messages);
            return;
        case Outcome::Status::Cancelled: showModel(); return;
        }
    }
}

// For messages that need no reply: the answer that showMessage returns is dropped.
void FieldDialog::showMessages(const std::vector<Message> &messages)
{
    for (const Message &message : messages)
        m_platform.showMessage(message);
}

} // namespace dorvane
