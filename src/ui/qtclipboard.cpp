/*
 * Forwards both calls to the application's QClipboard, in its default clipboard mode.
 */
#include "qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace galewright {

QString QtClipboard::text() const { return QGuiApplication::clipboard()->text(); }

void QtClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace galewright
