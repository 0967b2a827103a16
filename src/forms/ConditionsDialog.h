#pragma once

#include "Platform.h"
#include "document/Document.h"
#include "query/Conditions.h"
#include "query/ConditionsDialogModel.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvane {

/// The query conditions of one field: three operator rows joined by two connectors. Like the
/// rules behind it, it changes the query record and the stored conditions as the user works:
/// "Don't Use" clears a row at once, "&Okay" stores the rows and writes the condition marker.
class ConditionsDialog : public QDialog
{
    Q_OBJECT

public:
    ConditionsDialog(Document &doc, QueryConditions &conditions, int field, Platform &platform,
                     QWidget *parent = nullptr);

    /// The last change the field's box on the template needs (List and Data List fields).
    FieldBoxChange fieldBoxChange() const { return m_fieldBoxChange; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void showState();
    void noteFieldBoxChange(FieldBoxChange change);
    void operatorChosen(int row, int position);
    void searchTextEdited(int row, const QString &text);
    void connectorClicked(int k);
    void okayClicked();

    Document &m_doc;
    QueryConditions &m_conditions;
    Platform &m_platform;
    ConditionsDialogState m_state;
    FieldBoxChange m_fieldBoxChange = FieldBoxChange::None;

    std::array<QLabel *, 3> m_names{};
    std::array<QComboBox *, 3> m_operators{};
    std::array<QLineEdit *, 3> m_searchTexts{};
    std::array<QPushButton *, 2> m_connectors{};
};

} // namespace dorvane
