/*
 * Turns file drops onto a widget into requests to open a deck. An event filter installed on the
 * target accepts drags that carry a local file. On the drop it queues a signal carrying that
 * file's path bytes, or the path itself when pathBytes gives none.
 */
#include "deckdrophandler.h"

#include "pathtext.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace galewright {

namespace {

// Takes the first URL that names a local file with a non-empty path and ignores the rest; a drop
// with no such URL gives an empty string.
QString firstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return {};
}

} // namespace

DeckDropHandler::DeckDropHandler(QWidget& target) : QObject(&target)
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool DeckDropHandler::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Returning false leaves a drag with no local file to the widget's own handling, so it is
        // not accepted here.
        if (firstLocalFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = firstLocalFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // After the drop has finished: the open may show boxes, and the
        // dragging application waits for the drop to end.
        const std::optional<std::string> bytes = pathBytes(path);
        QMetaObject::invokeMethod(
            this,
            [this, bytes, path] {
                if (bytes)
                    emit openRequested(*bytes);
                else
                    emit unreachableDropped(path);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        // Every other event is passed to the base filter unchanged.
        return QObject::eventFilter(watched, event);
    }
}

} // namespace galewright
