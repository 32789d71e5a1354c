#include "errorlistdock.h"

#include "errorlistmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace galewright {

ErrorListDock::ErrorListDock(ErrorListModel& model, QWidget* parent)
    : QDockWidget(parent), model_(model), note_(new QLabel), view_(new QTableView)
{
    setObjectName(QStringLiteral("errorListDock"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    note_->setText(tr("表格在列出之后修改过，列表可能已过期；再次运行以更新。"));
    note_->setStyleSheet(QStringLiteral("color: #a05000; padding: 2px;"));
    note_->hide();
    layout->addWidget(note_);
    layout->addWidget(view_);
    setWidget(body);

    view_->setModel(&model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    // Millions of lines scroll without measuring any.
    QHeaderView* rows = view_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(22);
    rows->hide();
    QHeaderView* columns = view_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    const int widths[] = {70, 40, 90, 80, 420};
    for (int column = 0; column < static_cast<int>(std::size(widths)); ++column)
        columns->resizeSection(column, widths[column]);
    connect(view_, &QTableView::clicked, this, &ErrorListDock::requestLine);
    connect(view_, &QTableView::activated, this, &ErrorListDock::requestLine);
    refreshTitle();
}

QString ErrorListDock::note() const { return note_->text(); }

bool ErrorListDock::noteShown() const { return !note_->isHidden(); }

void ErrorListDock::refreshTitle()
{
    const QString count = QString::number(model_.lineCount());
    setWindowTitle(model_.content() == ErrorListModel::Content::kTracks ? tr("航迹检查（%1）").arg(count)
                                                                          : tr("错误列表（%1）").arg(count));
}

void ErrorListDock::setOutOfDate(bool outOfDate) { note_->setVisible(outOfDate); }

void ErrorListDock::requestLine(const QModelIndex& index)
{
    if (index.isValid())
        emit cellRequested(model_.lineRow(index.row()), model_.lineColumn(index.row()));
}

} // namespace galewright
