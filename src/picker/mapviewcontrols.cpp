/*
 * Builds the map's corner strip: a track check box, a zoom-out button, a label with the zoom in
 * percent and a zoom-in button, in one row. Button clicks leave as the widget's own signals. The
 * owner is expected to answer by calling showZoom with the new zoom, which rewrites the label and
 * enables the buttons only where the zoom can still move. Texts that depend on the language are
 * set in retranslate, both at construction and on each language change.
 */
#include "mapviewcontrols.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace galewright {

// Only the texts that go through tr are set here. The "−" and "+" faces are fixed in the
// constructor.
void MapViewControls::retranslate()
{
    trackBox_->setText(tr("航迹"));
    trackBox_->setToolTip(tr("按最大风速着色显示当前技术（无光标行时为BEST）的路径"));
    zoomOut_->setToolTip(tr("缩小（Ctrl+滚轮）"));
    zoomIn_->setToolTip(tr("放大（Ctrl+滚轮）"));
}

void MapViewControls::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

MapViewControls::MapViewControls(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 2, 1);
    row->setSpacing(2);
    trackBox_ = new QCheckBox(this);
    trackBox_->setChecked(true);
    zoomOut_ = new QToolButton(this);
    zoomOut_->setText(QStringLiteral("−"));
    zoomText_ = new QLabel(this);
    zoomText_->setAlignment(Qt::AlignCenter);
    // The label is as wide as its widest figure, 400%, plus a margin, so the row keeps its width
    // from 50% to 400%.
    zoomText_->setMinimumWidth(zoomText_->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 4);
    zoomIn_ = new QToolButton(this);
    zoomIn_->setText(QStringLiteral("+"));
    // This call comes after all the parts exist, since retranslate writes to three of them.
    retranslate();
    for (QWidget* part : {static_cast<QWidget*>(trackBox_), static_cast<QWidget*>(zoomOut_),
                          static_cast<QWidget*>(zoomText_), static_cast<QWidget*>(zoomIn_)}) {
        // The keyboard stays with the map, whose wheel the user is using.
        part->setFocusPolicy(Qt::NoFocus);
        row->addWidget(part);
    }
    connect(zoomOut_, &QToolButton::clicked, this, &MapViewControls::zoomOutClicked);
    connect(zoomIn_, &QToolButton::clicked, this, &MapViewControls::zoomInClicked);
    // A default MapZoom is step 0, so the label shows 100% and both buttons start enabled until
    // the owner passes its own zoom.
    showZoom(MapZoom());
    resize(sizeHint());
}

void MapViewControls::showZoom(MapZoom zoom)
{
    zoomText_->setText(QStringLiteral("%1%").arg(zoom.percent()));
    zoomOut_->setEnabled(zoom.canZoomOut());
    zoomIn_->setEnabled(zoom.canZoomIn());
}

} // namespace galewright
