#pragma once

#include <QObject>
#include <QStringList>

#include <string>

class QMenu;

namespace galewright {

// The last ten decks opened, newest first, kept per user; shown in the File
// menu's "&R.最近打开的文件", where choosing one asks to open it.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMost = 10;

    RecentFiles(QMenu& menu, QObject* parent = nullptr);

    // Paths are local 8-bit bytes, as the file commands keep them.
    void add(const std::string& path);
    QStringList paths() const;
    void clear();
    // The menu's own items in the language now chosen.
    void retranslate() { fillMenu(); }

signals:
    void openRequested(const std::string& path);

private:
    void fillMenu();

    QMenu& menu_;
};

} // namespace galewright
