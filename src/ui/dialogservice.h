#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace galewright {

// Every message box and file dialog of the editor goes through this, so
// that tests can script the user's answers and see what was shown.
class DialogService {
public:
    enum class Icon { None, Information, Warning, Question, Error };
    // SaveDiscardCancel: 保存, 不保存, 取消 (the question before unsaved
    // changes would be lost), answered Save, Discard or Cancel. SaveCancel:
    // 保存 and 取消 with 取消 the default (a save that loses something),
    // answered Save or Cancel.
    // OverwriteSaveAsCancel: 覆盖, 另存为, 取消 (the file changed on disk
    // since it was read), answered Overwrite, SaveAs or Cancel; 取消 is the
    // default. RecoverDiscard: 恢复 (the default), 放弃, answered Recover or
    // Discard.
    enum class Buttons { Ok, OkCancel, SaveDiscardCancel, SaveCancel, OverwriteSaveAsCancel, RecoverDiscard };
    // Any way of closing a box other than one of its buttons answers Cancel.
    enum class Answer { Ok, Cancel, Save, Discard, Overwrite, SaveAs, Recover };

    struct FileRequest {
        QString proposedPath;   // shown when the dialog opens
        QStringList nameFilters; // Qt's filter syntax, first one selected
        QString defaultSuffix;   // added to a typed name without one
        QString title{};         // the dialog's own title when not empty
    };

    virtual ~DialogService() = default;

    // A modal box; `owner` may be null for a box that names no window.
    virtual Answer showMessage(QWidget* owner, const QString& text, const QString& title, Icon icon,
                               Buttons buttons) = 0;
    // The chosen path, nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget* owner, const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(QWidget* owner, const FileRequest& request) = 0;
};

} // namespace galewright
