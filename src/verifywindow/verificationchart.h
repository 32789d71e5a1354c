#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace galewright {

// One aid's line of the chart: its mean track error and its intensity bias
// at each forecast hour where it has one.
struct AidChartLine {
    QString aid;
    QColor colour;
    std::vector<std::pair<int, double>> trackNm;
    std::vector<std::pair<int, double>> windBias;
};

// Mean track error (solid, left axis) and intensity bias (dashed, right
// axis) against forecast hour, drawn by Qt Charts. A build without Qt
// Charts shows a line saying so in its place; the table and the export do
// not need it.
class VerificationChart : public QWidget {
    Q_OBJECT
public:
    explicit VerificationChart(QWidget* parent = nullptr);
    ~VerificationChart() override;

    void showLines(const std::vector<AidChartLine>& lines);
    // How many series the chart draws; 0 in a build without the chart.
    int seriesCount() const;
    static bool available();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    struct Parts;
    Parts* parts_ = nullptr;
    std::vector<AidChartLine> lines_;
};

} // namespace galewright
