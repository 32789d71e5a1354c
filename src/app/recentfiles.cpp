#include "recentfiles.h"

#include "usersettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace galewright {

namespace {

const QString kKey = QStringLiteral("recentFiles");

// The same deck named two ways is one entry.
QString absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

RecentFiles::RecentFiles(QMenu& menu, QObject* parent) : QObject(parent), menu_(menu)
{
    // Another window of the editor may have opened decks since the menu was
    // last shown.
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFiles::fillMenu);
    fillMenu();
}

QStringList RecentFiles::paths() const { return userSettings()->value(kKey).toStringList(); }

void RecentFiles::add(const std::string& path)
{
    if (path.empty())
        return;
    const QString entry = absolute(QFile::decodeName(QByteArray::fromStdString(path)));
    QStringList list = paths();
    list.removeAll(entry);
    list.prepend(entry);
    while (list.size() > kMost)
        list.removeLast();
    userSettings()->setValue(kKey, list);
    fillMenu();
}

void RecentFiles::clear()
{
    userSettings()->remove(kKey);
    fillMenu();
}

void RecentFiles::fillMenu()
{
    menu_.clear();
    const QStringList list = paths();
    for (int i = 0; i < list.size(); ++i) {
        const QString& path = list[i];
        // Access keys 1 to 9, then 0 for the tenth.
        QString label = path;
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu_.addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(label));
        connect(item, &QAction::triggered, this,
                [this, path] { emit openRequested(QFile::encodeName(path).toStdString()); });
    }
    if (list.isEmpty()) {
        menu_.addAction(tr("（无）"))->setEnabled(false);
        return;
    }
    menu_.addSeparator();
    connect(menu_.addAction(tr("&C.清除列表")), &QAction::triggered, this, &RecentFiles::clear);
}

} // namespace galewright
