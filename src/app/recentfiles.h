#pragma once

#include <QObject>
#include <QStringList>

#include <string>
#include <vector>

class QMenu;

namespace galewright {

// The last ten decks opened, newest first, kept per user; shown in the File
// menu's "&R.最近打开的文件", where choosing one asks to open it.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMost = 10;

    RecentFiles(QMenu& menu, QObject* parent = nullptr);

    // Paths are the bytes the file commands hold (absolute already), kept
    // as they are: a GBK name under a UTF-8 locale does not survive a round
    // trip through the locale's encoding.
    void add(const std::string& path);
    std::vector<std::string> files() const;
    // The same as the menu shows them.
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
