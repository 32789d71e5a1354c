#include "recentfiles.h"

#include "pathtext.h"

#include "usersettings.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace galewright {

namespace {

const QString kKey = QStringLiteral("recentFiles");

// One stored entry: bytes as they were given, or the text that earlier
// versions kept (turned back into the bytes that name it).
std::string entryBytes(const QVariant& entry)
{
    if (entry.typeId() == QMetaType::QByteArray)
        return entry.toByteArray().toStdString();
    return pathBytes(entry.toString()).value_or(std::string());
}

} // namespace

RecentFiles::RecentFiles(QMenu& menu, QObject* parent) : QObject(parent), menu_(menu)
{
    // Another window of the editor may have opened decks since the menu was
    // last shown.
    connect(&menu_, &QMenu::aboutToShow, this, &RecentFiles::fillMenu);
    fillMenu();
}

std::vector<std::string> RecentFiles::files() const
{
    const QVariant stored = userSettings()->value(kKey);
    // A list of one may come back as its one entry.
    const QVariantList entries =
        stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList ? stored.toList()
        : stored.isValid()                                                                     ? QVariantList{stored}
                                                                                               : QVariantList{};
    std::vector<std::string> files;
    for (const QVariant& entry : entries)
        if (std::string file = entryBytes(entry); !file.empty())
            files.push_back(std::move(file));
    return files;
}

QStringList RecentFiles::paths() const
{
    QStringList shown;
    for (const std::string& file : files())
        shown << pathText(file);
    return shown;
}

void RecentFiles::add(const std::string& path)
{
    if (path.empty())
        return;
    std::vector<std::string> list = files();
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > static_cast<std::size_t>(kMost))
        list.resize(kMost);
    QVariantList entries;
    for (const std::string& file : list)
        entries << QByteArray::fromStdString(file);
    userSettings()->setValue(kKey, entries);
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
    const std::vector<std::string> list = files();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& path = list[i];
        // Access keys 1 to 9, then 0 for the tenth.
        QString label = pathText(path);
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu_.addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(label));
        connect(item, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    if (list.empty()) {
        menu_.addAction(tr("（无）"))->setEnabled(false);
        return;
    }
    menu_.addSeparator();
    connect(menu_.addAction(tr("&C.清除列表")), &QAction::triggered, this, &RecentFiles::clear);
}

} // namespace galewright
