/*
 * Builds the bar's labels once, at construction, and afterwards only changes their text; the
 * accessors take 1-based indices and ignore, or answer with an empty string, any index out of
 * range.
 */
#include "statusbar.h"

#include <QLabel>
#include <QMouseEvent>

namespace galewright {

StatusBar::StatusBar(const Parts& parts, QWidget* parent) : QStatusBar(parent)
{
    if (parts.height > 0)
        setFixedHeight(parts.height);
    if (parts.minimumHeight > 0)
        setMinimumHeight(parts.minimumHeight);
    setSizeGripEnabled(parts.sizeGrip);
    setAutoFillBackground(true);
    // The loop runs once more than there are fixed widths: widths {80, 120} make three labels of
    // 80 px, 120 px and the stretching rest.
    for (std::size_t i = 0; i <= parts.fixedWidths.size(); ++i) {
        auto* part = new QLabel(this);
        part->setTextFormat(Qt::PlainText);
        // The bar itself takes the double click, wherever it lands.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        const bool last = i == parts.fixedWidths.size();
        // An Ignored horizontal policy lets the last label shrink below its text, so long text is
        // cut rather than widening the window.
        if (last)
            part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            part->setFixedWidth(parts.fixedWidths[i]);
        addWidget(part, last ? 1 : 0);
        parts_.push_back(part);
    }
}

void StatusBar::setPartText(int part, const QString& text)
{
    if (part >= 1 && part <= partCount())
        parts_[static_cast<std::size_t>(part - 1)]->setText(text);
}

QString StatusBar::partText(int part) const
{
    if (part < 1 || part > partCount())
        return {};
    return parts_[static_cast<std::size_t>(part - 1)]->text();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // Accepted whatever the button, so the double click does not travel on to the parent widget.
    event->accept();
}

} // namespace galewright
