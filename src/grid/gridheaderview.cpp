#include "gridheaderview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionHeader>

namespace galewright {

namespace {

// Room between the name and the section's edges.
constexpr int kNameMargin = 2;

} // namespace

GridHeaderView::GridHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    // As a table view's own header: a click on a column selects it.
    setSectionsClickable(true);
}

QFont GridHeaderView::nameFont() const
{
    QFont small = font();
    small.setPixelSize(kNamePixelSize);
    return small;
}

int GridHeaderView::nameLineHeight() const { return QFontMetrics(nameFont()).height() + 2 * kNameMargin; }

void GridHeaderView::setNameLineShown(bool shown)
{
    if (shown == nameLineShown_)
        return;
    nameLineShown_ = shown;
    viewport()->update();
}

QString GridHeaderView::numberLine(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}

QString GridHeaderView::nameLine(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? QString() : text.mid(end + 1);
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QAbstractItemModel* source = model();
    const QString text = source ? source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    if (!nameLineShown_ || !source || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The section's face as the style draws it, without its label; the two
    // lines go on it here. A column without a name keeps its number level
    // with the others'.
    QStyleOptionHeader face;
    initStyleOptionForIndex(&face, logicalIndex);
    face.rect = rect;
    face.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);

    painter->save();
    const QVariant colour = source->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->setPen(colour.canConvert<QColor>() && colour.value<QColor>().isValid()
                        ? colour.value<QColor>()
                        : face.palette.color(QPalette::ButtonText));
    const int nameHeight = nameLineHeight();
    const QRect numberRect(rect.left(), rect.top(), rect.width(), rect.height() - nameHeight);
    const QVariant numberFont = source->headerData(logicalIndex, orientation(), Qt::FontRole);
    painter->setFont(numberFont.canConvert<QFont>() ? numberFont.value<QFont>() : font());
    painter->drawText(numberRect, Qt::AlignCenter, numberLine(text));
    const QString name = nameLine(text);
    if (name.isEmpty()) {
        painter->restore();
        return;
    }

    const QRect nameRect(rect.left() + kNameMargin, numberRect.bottom() + 1, rect.width() - 2 * kNameMargin,
                         nameHeight - kNameMargin);
    // A name a little too wide for its column is set a size or two
    // smaller before it loses its end.
    QFont small = nameFont();
    for (int pixels = kNamePixelSize; pixels > kSmallestNamePixelSize; --pixels) {
        if (QFontMetrics(small).horizontalAdvance(name) <= nameRect.width())
            break;
        small.setPixelSize(pixels - 1);
    }
    painter->setFont(small);
    const QString shown = QFontMetrics(small).elidedText(name, Qt::ElideRight, nameRect.width());
    painter->drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter, shown);
    painter->restore();
}

} // namespace galewright
