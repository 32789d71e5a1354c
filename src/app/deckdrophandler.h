#pragma once

#include <QObject>
#include <QString>

#include <string>

class QWidget;

namespace galewright {

// Lets a deck file be dropped onto the window: the first local file of a
// drop is asked to be opened, as "打开文件" would open it.
class DeckDropHandler : public QObject {
    Q_OBJECT
public:
    explicit DeckDropHandler(QWidget& target);

signals:
    void openRequested(const std::string& path);
    // A file whose name no file call of the program could reach (see
    // pathBytes).
    void unreachableDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace galewright
