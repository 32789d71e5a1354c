#pragma once

#include "verificationchart.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace galewright {

// One cell of the summary table: an aid's mean track error at one hour.
struct SummaryCell {
    int hour = 0;
    std::optional<double> trackNm;
    unsigned cases = 0;
    std::optional<double> skill;
};

struct SummaryRow {
    int aid = 0; // index into the deck's aids
    QString name;
    std::vector<SummaryCell> cells;
};

// "预报检验": the chooser of the deck's aids with its filter, the
// homogeneous switch and the skill reference over the summary table (one
// row per chosen aid, one column per forecast hour, the mean track error
// with the count under it) and the chart. It only shows and tells: its
// controller runs the verification.
//
// A window of its own kept above the main window; its size and place are
// the user's, kept in the per-user settings.
class VerificationWindow : public QWidget {
    Q_OBJECT
public:
    explicit VerificationWindow(QWidget* owner);
    ~VerificationWindow() override;

    // The deck's aids, those in `chosen` ticked, the reference chosen.
    void setAids(const QStringList& aids, const std::vector<int>& chosen, std::optional<int> reference = {});
    std::vector<int> chosenAids() const;
    bool homogeneous() const;
    // The reference's index into the deck's aids, none for no skill.
    std::optional<int> reference() const;
    void showSummaries(const std::vector<SummaryRow>& rows, bool withSkill);
    void setSource(const QString& bestTrack);

    QLineEdit* filter() const { return filter_; }
    QListWidget* aidList() const { return aids_; }
    QCheckBox* homogeneousBox() const { return homogeneous_; }
    QComboBox* referenceBox() const { return reference_; }
    QTableWidget* table() const { return table_; }
    QPushButton* exportButton() const { return export_; }
    VerificationChart* chart() const { return chart_; }

signals:
    void choiceChanged();
    // A click on a cell of the table.
    void cellChosen(int aid, int hour);
    void exportRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyFilter();

    QLineEdit* filter_ = nullptr;
    QListWidget* aids_ = nullptr;
    QCheckBox* homogeneous_ = nullptr;
    QComboBox* reference_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* export_ = nullptr;
    VerificationChart* chart_ = nullptr;
    QString source_;
    class QLabel* sourceLabel_ = nullptr;
    class QLabel* filterLabel_ = nullptr;
    class QLabel* referenceLabel_ = nullptr;
    std::vector<SummaryRow> rows_;
    bool withSkill_ = false;
    bool filling_ = false;
};

} // namespace galewright
