/*
 * A bar, hidden at first, that says the open deck's file was changed or removed on disk.
 * showChanged offers reload and ignore; showRemoved offers only ignore. Reload hides the bar and
 * emits reloadRequested, while ignore just hides it. removed_ records which message is up, so a
 * language change can rewrite the same one.
 */
#include "diskchangebar.h"

#include <QCoreApplication>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace galewright {

DiskChangeBar::DiskChangeBar(QWidget* parent)
    : QFrame(parent), text_(new QLabel(this)), reload_(new QPushButton(QCoreApplication::translate("galewright::DiskChangeBar", "重新载入"), this)),
      ignore_(new QPushButton(QCoreApplication::translate("galewright::DiskChangeBar", "忽略"), this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // A fixed pale yellow background with black text keeps the bar readable and noticeable
    // whatever palette the style gives.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 244, 206));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(text_, 1);
    layout->addWidget(reload_);
    layout->addWidget(ignore_);
    // The buttons must not take the keyboard from the grid.
    reload_->setFocusPolicy(Qt::NoFocus);
    ignore_->setFocusPolicy(Qt::NoFocus);
    // Hiding before the signal means a handler that shows the bar again leaves it visible; the
    // reverse order would hide it afterwards.
    connect(reload_, &QPushButton::clicked, this, [this] {
        hide();
        emit reloadRequested();
    });
    connect(ignore_, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void DiskChangeBar::changeEvent(QEvent* event)
{
    // Button labels are always retranslated; the message is rebuilt only while the bar is shown,
    // with removed_ choosing which of the two.
    if (event->type() == QEvent::LanguageChange) {
        reload_->setText(QCoreApplication::translate("galewright::DiskChangeBar", "重新载入"));
        ignore_->setText(QCoreApplication::translate("galewright::DiskChangeBar", "忽略"));
        if (!isHidden())
            removed_ ? showRemoved() : showChanged();
    }
    QFrame::changeEvent(event);
}

void DiskChangeBar::showChanged()
{
    removed_ = false;
    text_->setText(QCoreApplication::translate("galewright::DiskChangeBar", "文件已在磁盘上被修改。"));
    reload_->show();
    show();
}

void DiskChangeBar::showRemoved()
{
    removed_ = true;
    text_->setText(QCoreApplication::translate("galewright::DiskChangeBar", "文件已从磁盘上删除或移走，保存时将重新写入。"));
    // A file that is gone has nothing to reload, so only ignore stays.
    reload_->hide();
    show();
}

// The text last set, which stays after the bar hides.
QString DiskChangeBar::message() const { return text_->text(); }

} // namespace galewright
