/*
 * Draws, per chosen aid, the mean track error and the wind bias against forecast hour in one
 * chart, or shows only a fixed message when built without Qt Charts. Parts holds that build's
 * widgets, made in the constructor. showLines() stores the lines in lines_ and rebuilds every
 * series and axis; retranslate() replays lines_ through it on a language change so translated
 * titles are set again.
 */
#include "verificationchart.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#ifdef GALEWRIGHT_HAS_CHARTS
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#endif

#include <algorithm>
#include <cmath>

namespace galewright {

#ifdef GALEWRIGHT_HAS_CHARTS
struct VerificationChart::Parts {
    QChartView* view = nullptr;
    QChart* chart = nullptr;
};
#else
struct VerificationChart::Parts {
    QLabel* message = nullptr;
};
#endif

// retranslate() runs last, once the widgets exist, to fill the chart or message.
VerificationChart::VerificationChart(QWidget* parent) : QWidget(parent), parts_(new Parts)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef GALEWRIGHT_HAS_CHARTS
    parts_->chart = new QChart;
    parts_->chart->legend()->setAlignment(Qt::AlignBottom);
    parts_->view = new QChartView(parts_->chart, this);
    parts_->view->setRenderHint(QPainter::Antialiasing);
    parts_->view->setMinimumHeight(220);
    layout->addWidget(parts_->view);
#else
    parts_->message = new QLabel(this);
    parts_->message->setWordWrap(true);
    parts_->message->setAlignment(Qt::AlignCenter);
    layout->addWidget(parts_->message);
#endif
    retranslate();
}

VerificationChart::~VerificationChart() { delete parts_; }

bool VerificationChart::available()
{
#ifdef GALEWRIGHT_HAS_CHARTS
    return true;
#else
    return false;
#endif
}

int VerificationChart::seriesCount() const
{
#ifdef GALEWRIGHT_HAS_CHARTS
    // Two series per line, track and bias, once showLines() has run.
    return static_cast<int>(parts_->chart->series().size());
#else
    return 0;
#endif
}

void VerificationChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void VerificationChart::retranslate()
{
#ifdef GALEWRIGHT_HAS_CHARTS
    // A copy is passed because showLines() assigns its argument to lines_.
    showLines(std::vector<AidChartLine>(lines_));
#else
    parts_->message->setText(tr("这个版本构建时没有 Qt Charts，不画图表；表格和导出照常可用。"));
#endif
}

void VerificationChart::showLines(const std::vector<AidChartLine>& lines)
{
    lines_ = lines;
#ifdef GALEWRIGHT_HAS_CHARTS
    QChart* chart = parts_->chart;
    // removeAllSeries() deletes the old series, but removeAxis() only hands an axis back, so each
    // old axis is deleted here.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(tr("平均路径误差（实线，海里）与强度偏差（虚线，节）"));

    // Floors keep the axes from collapsing with no lines or tiny values: at least 12 hours, 50 nm
    // of error and 5 kt of bias either way.
    int lastHour = 12;
    double largestError = 50;
    double largestBias = 5;
    for (const AidChartLine& line : lines) {
        for (const auto& [hour, value] : line.trackNm) {
            lastHour = std::max(lastHour, hour);
            largestError = std::max(largestError, value);
        }
        for (const auto& [hour, value] : line.windBias) {
            lastHour = std::max(lastHour, hour);
            largestBias = std::max(largestBias, std::abs(value));
        }
    }
    auto* hours = new QValueAxis;
    hours->setTitleText(tr("预报时效（小时）"));
    // The hour axis ends at the next multiple of 12: a last hour of 100 gives (100 + 11) / 12 * 12
    // = 108, with ticks every 24 hours past 72.
    hours->setRange(0, (lastHour + 11) / 12 * 12);
    hours->setTickType(QValueAxis::TicksDynamic);
    hours->setTickAnchor(0);
    hours->setTickInterval(lastHour > 72 ? 24 : 12);
    hours->setLabelFormat(QStringLiteral("%d"));
    auto* errors = new QValueAxis;
    errors->setTitleText(tr("路径误差（海里）"));
    errors->setRange(0, largestError * 1.1);
    errors->setLabelFormat(QStringLiteral("%d"));
    auto* biases = new QValueAxis;
    biases->setTitleText(tr("强度偏差（节）"));
    // Symmetric about zero, 10% beyond the largest absolute bias, so over- and underforecasts
    // share one scale.
    biases->setRange(-largestBias * 1.1, largestBias * 1.1);
    biases->setLabelFormat(QStringLiteral("%d"));
    errors->applyNiceNumbers();
    biases->applyNiceNumbers();
    chart->addAxis(hours, Qt::AlignBottom);
    chart->addAxis(errors, Qt::AlignLeft);
    chart->addAxis(biases, Qt::AlignRight);

    for (const AidChartLine& line : lines) {
        auto* track = new QLineSeries;
        track->setName(line.aid);
        track->setPen(QPen(line.colour, 2));
        for (const auto& [hour, value] : line.trackNm)
            track->append(hour, value);
        auto* bias = new QLineSeries;
        bias->setName(tr("%1 强度偏差").arg(line.aid));
        bias->setPen(QPen(line.colour, 1.5, Qt::DashLine));
        for (const auto& [hour, value] : line.windBias)
            bias->append(hour, value);
        // Each series is added to the chart before being attached to an axis; both share the hour
        // axis, track on the left error axis, bias on the right.
        for (QLineSeries* series : {track, bias}) {
            series->setPointsVisible(true);
            chart->addSeries(series);
            series->attachAxis(hours);
        }
        track->attachAxis(errors);
        bias->attachAxis(biases);
    }
    // One key entry per aid: the dashed line is the same aid's.
    const QList<QLegendMarker*> markers = chart->legend()->markers();
    // Series were added track then bias per aid, so markers alternate: with two aids, indexes 1
    // and 3 are the hidden bias entries.
    for (int i = 1; i < markers.size(); i += 2)
        markers[i]->setVisible(false);
#endif
}

} // namespace galewright
