/*
 * Shows a DigitsChoice as radio buttons or a start value box and records the user's input in the
 * dialog's own copy, m_model. The constructor builds the controls from m_model, and the handlers
 * for clicks and typing write back into it. runForField ties this together: it opens the choice
 * for one field, runs the dialog and applies the result to the document after acceptance, so
 * closing it any other way applies nothing.
 */
#include "DigitsDialog.h"

#include "FormWidgets.h"

#include "TextConversion.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// The question's leading line break lines it up with the longer decimals question.
QString questionText(const std::string &question)
{
    // Line ends are unified before the lookup, so the key looked up in the translations holds
    // plain line feeds.
    QString text = fromCp1252(question);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QCoreApplication::translate("Digits", text.toUtf8().constData());
}

} // namespace

DigitsDialog::DigitsDialog(DigitsChoice model, QWidget *parent)
    : QDialog(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("DECIMALF"));
    setWindowTitle(QStringLiteral("Dorvane"));
    setModal(true);

    m_question = new QLabel(questionText(m_model.question), this);
    m_question->setObjectName(QStringLiteral("Label1"));
    m_question->setWordWrap(true);

    auto *group = new QButtonGroup(this);
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(24);
    // The index k is both the button id in the group and the position in m_options, so the value
    // idClicked reports can go into m_model.selected unchanged.
    for (std::size_t k = 0; k < m_model.optionCaptions.size(); ++k) {
        auto *option = new QRadioButton(
            QCoreApplication::translate("Digits", m_model.optionCaptions[k].c_str()), this);
        option->setObjectName(QStringLiteral("OptionDecimal(%1)").arg(k));
        group->addButton(option, int(k));
        // Option 0 with its longer caption heads the first column, 1..10 follow in two columns.
        const int row = k == 0 ? 0 : int((k - 1) % 5) + 1;
        // Options 1 to 5 fill column 0 and 6 to 10 fill column 1: k = 7 gives row 6 % 5 + 1 = 2
        // and column 6 / 5 = 1.
        const int column = k == 0 ? 0 : int((k - 1) / 5);
        options->addWidget(option, row, column);
        m_options.push_back(option);
    }
    // A start value has no digit option: option 0 stands disabled.
    if (!m_options.empty())
        m_options.front()->setEnabled(m_model.option0Enabled);
    // A selection outside the options, such as -1, leaves all the buttons unchecked.
    if (m_model.selected >= 0 && m_model.selected < int(m_options.size()))
        m_options[std::size_t(m_model.selected)]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int k) { m_model.selected = k; });

    m_increment = new QLineEdit(fromCp1252(m_model.incrementText), this);
    m_increment->setObjectName(QStringLiteral("TextIncrement"));
    m_increment->setEnabled(m_model.incrementEnabled);
    m_increment->setVisible(m_model.incrementEnabled);
    connect(m_increment, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.incrementText = toCp1252(text); });

    m_okay = new QPushButton(tr("&Okay"), this);
    m_okay->setObjectName(QStringLiteral("Command1"));
    m_okay->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // Without auto-default, Enter still triggers "&Okay" while the focus is on "&Cancel".
    m_cancel->setAutoDefault(false);
    m_cancel->setEnabled(m_model.cancelEnabled);
    connect(m_okay, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DigitsDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okay);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_question);
    layout->addLayout(options);
    layout->addWidget(m_increment);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

QRadioButton *DigitsDialog::option(int k) const
{
    // An index outside the existing options gives null, so callers have to test the pointer.
    return k >= 0 && k < int(m_options.size()) ? m_options[std::size_t(k)] : nullptr;
}

void DigitsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    // With the whole start value selected, the first key typed replaces it.
    if (m_model.incrementEnabled) {
        m_increment->setFocus();
        m_increment->selectAll();
    }
}

void DigitsDialog::reject()
{
    // Without "&Cancel" a start value must be confirmed; Escape and the close button too.
    if (m_cancel->isEnabled())
        QDialog::reject();
}

bool DigitsDialog::runForField(QWidget *parent, Document &doc, int i, DigitsMode mode)
{
    const FieldDef &def = field(doc, i);
    // The dialog works on a choice built from the field's current values; the document is passed
    // on for changing only after exec returns Accepted.
    DigitsDialog dialog(openDigitsDialog(mode, def.digits, def.incrementStart), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applyDigitsDialog(doc, i, dialog.result());
    return true;
}

} // namespace dorvane
