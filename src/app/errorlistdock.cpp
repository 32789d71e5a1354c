/*
 * Builds the dock's body, a note label and a hint label above the list view. It keeps the title
 * and the two labels in line with the staleness and hint state stored by its setters. Both setters
 * and a language change end in refreshTitle, which rewrites all three texts from the model and
 * that state. A chosen line is turned into the row and column of its finding and sent on as
 * cellRequested.
 */
#include "errorlistdock.h"

#include "errorlistmodel.h"
#include "errorlistview.h"
#include "ruleprofilewords.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace galewright {

ErrorListDock::ErrorListDock(ErrorListModel& model, QWidget* parent)
    : QDockWidget(parent), model_(model), note_(new QLabel), hint_(new QLabel), view_(new ErrorListView)
{
    setObjectName(QStringLiteral("errorListDock"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    note_->setStyleSheet(QStringLiteral("color: #a05000; padding: 2px;"));
    note_->hide();
    layout->addWidget(note_);
    hint_->setStyleSheet(QStringLiteral("color: #205080; padding: 2px;"));
    hint_->setWordWrap(true);
    hint_->hide();
    layout->addWidget(hint_);
    layout->addWidget(view_);
    setWidget(body);

    view_->setModel(&model_);
    QHeaderView& columns = view_->header();
    // Starting widths in pixels for the view's first five columns.
    const int widths[] = {70, 40, 90, 80, 420};
    for (int column = 0; column < static_cast<int>(std::size(widths)); ++column)
        columns.resizeSection(column, widths[column]);
    connect(view_, &ErrorListView::lineChosen, this, &ErrorListDock::requestLine);
    refreshTitle();
}

void ErrorListDock::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        refreshTitle();
        // The model's own texts are retranslated along with the title.
        model_.retranslate();
    }
    QDockWidget::changeEvent(event);
}

QString ErrorListDock::note() const { return note_->text(); }

bool ErrorListDock::noteShown() const { return !note_->isHidden(); }

QString ErrorListDock::profileHint() const { return hint_->text(); }

bool ErrorListDock::profileHintShown() const { return !hint_->isHidden(); }

void ErrorListDock::setProfileHint(std::optional<qint64> remaining)
{
    hintRemaining_ = remaining;
    refreshTitle();
}

void ErrorListDock::refreshTitle()
{
    // kOtherProfile without a profile pointer falls back to the edited note.
    if (staleness_ == Staleness::kOtherProfile && listedWith_)
        note_->setText(tr("列表是按“%1”规则检查的，与现在选择的规则不同，已过期；再次运行以更新。")
                           .arg(RuleProfileWords::caption(*listedWith_)));
    else
        note_->setText(tr("表格在列出之后修改过，列表可能已过期；再次运行以更新。"));
    // Once the user has chosen another profile the pointer has done its work.
    hint_->setText(hintRemaining_ ? RuleProfileWords::atcfHint(*hintRemaining_) : QString());
    // The hint hides while the list's profile differs from the chosen one, even though its count
    // is kept.
    hint_->setVisible(hintRemaining_.has_value() && staleness_ != Staleness::kOtherProfile);
    // The title is what shows of a dock that shares its place with others.
    const QString count = staleness_ == Staleness::kCurrent
                              ? QString::number(model_.lineCount())
                              : tr("%1，已过期").arg(model_.lineCount());
    // The model's content picks the title. For example, a cell list of 12 lines edited since it
    // was listed reads 错误列表（12，已过期）.
    setWindowTitle(model_.content() == ErrorListModel::Content::kTracks ? tr("航迹检查（%1）").arg(count)
                                                                          : tr("错误列表（%1）").arg(count));
}

void ErrorListDock::setStaleness(Staleness staleness, const RuleProfile* listedWith)
{
    staleness_ = staleness;
    listedWith_ = listedWith;
    // The note shows in every state but kCurrent; its text is chosen in refreshTitle.
    note_->setVisible(staleness != Staleness::kCurrent);
    refreshTitle();
}

void ErrorListDock::requestLine(int line)
{
    // Line numbers outside the model are ignored.
    if (line >= 0 && line < model_.lineCount())
        emit cellRequested(model_.lineRow(line), model_.lineColumn(line));
}

} // namespace galewright
