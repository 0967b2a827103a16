#pragma once

#include "document/Document.h"
#include "query/QuickSum.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace dorvane {

/// The sums dialog: picks up to three fields for a quick sum or for the query totals, and shows
/// the results of a quick sum. The caller computes; the dialog only shows.
class QuickSumDialog : public QDialog
{
    Q_OBJECT

public:
    QuickSumDialog(const Document &doc, SumSetupMode mode, const SumFields &stored,
                   QWidget *parent = nullptr);

    /// The three fields as chosen (0 for "Don't Use").
    SumFields choices() const;
    /// Turns the dialog into the result display of a quick sum; show it again afterwards.
    void showResults(const QuickSumTexts &texts);
    /// True once the results are shown.
    bool showsResults() const { return m_showsResults; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *resultLabel(const char *name);

    std::array<QComboBox *, 3> m_fields{};
    std::array<QLabel *, 3> m_totals{};
    QLabel *m_grandTotal = nullptr;
    QLabel *m_grandTotalCaption = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_showsResults = false;
};

} // namespace dorvane
