/*
 * Builds a top-level window kept above its owner: a column of aid controls sits beside a splitter
 * holding the summary table over the chart, under a line naming the best track. The user's changes
 * leave as choiceChanged, exportRequested and cellChosen signals. The controller answers through
 * setAids, setSource and showSummaries. rows_ and withSkill_ keep the last summaries so a language
 * change can redraw the table. filling_ keeps the controls quiet while setAids refills them. The
 * size and place are read from QSettings when the window is built and written back when it is
 * destroyed.
 */
#include "verificationwindow.h"

#include "ownedwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <set>

namespace galewright {

namespace {

// To 0.1, half away from zero as the command line rounds, so both show
// the same figure.
QString tenths(double value) { return QString::number(std::round(value * 10) / 10 + 0.0, 'f', 1); }

const char* const kGeometryKey = "verification/geometry";
// Roles under which list items and table cells carry the aid's deck index and a cell's forecast
// hour; chosenAids and the cellClicked handler read them back.
constexpr int kAidRole = Qt::UserRole;
constexpr int kHourRole = Qt::UserRole + 1;

} // namespace

VerificationWindow::VerificationWindow(QWidget* owner) : QWidget(owner, OwnedWindow::flags())
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Both winId() calls create the native windows, without which windowHandle() has nothing to
    // return and the transient parent could not be set.
    if (owner) {
        // Stays above the main window on every window system, not only
        // where Qt infers the transient from the parent on its own.
        owner->window()->winId();
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    filterLabel_ = new QLabel(this);
    filter_ = new QLineEdit(this);
    filter_->setClearButtonEnabled(true);
    aids_ = new QListWidget(this);
    homogeneous_ = new QCheckBox(this);
    referenceLabel_ = new QLabel(this);
    reference_ = new QComboBox(this);
    export_ = new QPushButton(this);
    sourceLabel_ = new QLabel(this);
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    chart_ = new VerificationChart(this);

    auto* chooser = new QVBoxLayout;
    chooser->addWidget(filterLabel_);
    chooser->addWidget(filter_);
    chooser->addWidget(aids_, 1);
    chooser->addWidget(homogeneous_);
    chooser->addWidget(referenceLabel_);
    chooser->addWidget(reference_);
    chooser->addWidget(export_);
    auto* results = new QSplitter(Qt::Vertical, this);
    results->addWidget(table_);
    results->addWidget(chart_);
    results->setStretchFactor(1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(chooser);
    body->addWidget(results, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(sourceLabel_);
    column->addLayout(body, 1);

    connect(filter_, &QLineEdit::textChanged, this, &VerificationWindow::applyFilter);
    // setAids raises filling_ while it ticks items, so only a tick by the user emits
    // choiceChanged.
    connect(aids_, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            emit choiceChanged();
    });
    connect(homogeneous_, &QCheckBox::toggled, this, &VerificationWindow::choiceChanged);
    // clear(), addItem() and setCurrentIndex() in setAids also move the index; filling_ keeps them
    // silent.
    connect(reference_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            emit choiceChanged();
    });
    connect(export_, &QPushButton::clicked, this, &VerificationWindow::exportRequested);
    // A click where no item stands gives a null item and emits nothing.
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (const QTableWidgetItem* item = table_->item(row, column); item && item->data(kHourRole).isValid())
            emit cellChosen(item->data(kAidRole).toInt(), item->data(kHourRole).toInt());
    });
    retranslate();
    resize(900, 620);
    // With no saved geometry restoreGeometry fails, and the 900 by 620 size set above stays.
    restoreGeometry(QSettings(QStringLiteral("Galewright"), QStringLiteral("Galewright")).value(kGeometryKey).toByteArray());
}

VerificationWindow::~VerificationWindow() {
    // WA_DeleteOnClose makes closing destroy the window, so each close saves its size and place.
    QSettings(QStringLiteral("Galewright"), QStringLiteral("Galewright")).setValue(kGeometryKey, saveGeometry());
}

void VerificationWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void VerificationWindow::retranslate()
{
    setWindowTitle(tr("预报检验"));
    filterLabel_->setText(tr("技术（筛选）："));
    filter_->setPlaceholderText(tr("输入技术名称的一部分"));
    homogeneous_->setText(tr("同样本"));
    referenceLabel_->setText(tr("技巧参照："));
    // Entry 0 of the reference box exists only after setAids has filled it.
    if (reference_->count() > 0)
        reference_->setItemText(0, tr("（无）"));
    export_->setText(tr("导出…"));
    sourceLabel_->setText(source_.isEmpty() ? QString() : tr("最佳路径：%1").arg(source_));
    // Redraws the table from the kept rows so the hour headings, skill words and tooltips change
    // language; it is passed a copy of rows_, which showSummaries assigns back to rows_.
    showSummaries(std::vector<SummaryRow>(rows_), withSkill_);
}

void VerificationWindow::setSource(const QString& bestTrack)
{
    source_ = bestTrack;
    sourceLabel_->setText(tr("最佳路径：%1").arg(source_));
}

void VerificationWindow::setAids(const QStringList& aids, const std::vector<int>& chosen, std::optional<int> reference)
{
    filling_ = true;
    // An index in chosen that matches no aid ticks nothing, and a repeated one ticks its item
    // once.
    const std::set<int> ticked(chosen.begin(), chosen.end());
    aids_->clear();
    reference_->clear();
    reference_->addItem(tr("（无）"), -1);
    for (int i = 0; i < aids.size(); ++i) {
        auto* item = new QListWidgetItem(aids[i], aids_);
        item->setData(kAidRole, i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.count(i) ? Qt::Checked : Qt::Unchecked);
        reference_->addItem(aids[i], i);
    }
    // The none entry comes first, so aid index i sits at entry i + 1: reference 2 selects entry 3,
    // and no reference selects entry 0.
    reference_->setCurrentIndex(reference ? *reference + 1 : 0);
    filling_ = false;
    applyFilter();
}

void VerificationWindow::applyFilter()
{
    // An empty or all-space filter shows every aid; otherwise an aid shows when its name contains
    // the text in any case, so "aa" matches "AAAA".
    const QString part = filter_->text().trimmed();
    // Items are only hidden: a hidden aid keeps its tick, and chosenAids still returns it.
    for (int i = 0; i < aids_->count(); ++i)
        aids_->item(i)->setHidden(!part.isEmpty() && !aids_->item(i)->text().contains(part, Qt::CaseInsensitive));
}

std::vector<int> VerificationWindow::chosenAids() const
{
    // Returned in list order, which setAids made the deck's order.
    std::vector<int> chosen;
    for (int i = 0; i < aids_->count(); ++i)
        if (aids_->item(i)->checkState() == Qt::Checked)
            chosen.push_back(aids_->item(i)->data(kAidRole).toInt());
    return chosen;
}

bool VerificationWindow::homogeneous() const { return homogeneous_->isChecked(); }

std::optional<int> VerificationWindow::reference() const
{
    // Entry 0 carries -1 and an empty box has index -1, so both checks keep "none" and an empty
    // box from becoming an aid.
    const int aid = reference_->currentData().toInt();
    return reference_->currentIndex() > 0 && aid >= 0 ? std::optional<int>(aid) : std::nullopt;
}

void VerificationWindow::showSummaries(const std::vector<SummaryRow>& rows, bool withSkill)
{
    // Kept so that retranslate can rebuild the table.
    rows_ = rows;
    withSkill_ = withSkill;
    // The hours forecasters tabulate: every twelfth, where some aid verified.
    std::set<int> hours;
    // Example: cells at hours 0, 6, 12 and 24, where no row has a case at 24, give columns 0 and
    // 12 only; the set keeps them ascending and once each.
    for (const SummaryRow& row : rows)
        for (const SummaryCell& cell : row.cells)
            if (cell.cases > 0 && cell.hour % 12 == 0)
                hours.insert(cell.hour);
    // clear() also drops the header labels and deletes the old items, so all of them are set again
    // below.
    table_->clear();
    table_->setRowCount(static_cast<int>(rows.size()));
    table_->setColumnCount(static_cast<int>(hours.size()));
    QStringList headings;
    for (const int hour : hours)
        headings << tr("%1 小时").arg(hour);
    table_->setHorizontalHeaderLabels(headings);
    QStringList names;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        names << rows[r].name;
        int c = 0;
        for (const int hour : hours) {
            // A row with no cell at that hour, or with no track error there, shows "-"; when
            // several cells share an hour, the last one with a track error wins.
            QString text = QStringLiteral("-");
            for (const SummaryCell& cell : rows[r].cells) {
                if (cell.hour != hour || !cell.trackNm)
                    continue;
                // Example: trackNm 45.04 over 2 cases gives "45.0" above "2", with a third line
                // for skill when withSkill is set.
                text = tenths(*cell.trackNm) + QLatin1Char('\n') + QString::number(cell.cases);
                if (withSkill)
                    text += QLatin1Char('\n') +
                            (cell.skill ? tr("技巧 %1%").arg(tenths(*cell.skill)) : QStringLiteral("-"));
            }
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            // Every cell, a "-" cell too, carries its aid and hour, so a click on any of them
            // emits cellChosen.
            item->setData(kAidRole, rows[r].aid);
            item->setData(kHourRole, hour);
            item->setToolTip(tr("平均路径误差（海里），其下为样本数；单击在表格中选中这些记录"));
            table_->setItem(r, c++, item);
        }
    }
    table_->setVerticalHeaderLabels(names);
}

} // namespace galewright
