/*
 * Implements the dialog service with Qt's message boxes and file dialogs. showMessage turns the
 * service's icon into a QMessageBox icon, adds the buttons of the requested set with captions
 * translated in the "galewright::QtDialogService" context, runs the box modally and maps the
 * clicked button back to an Answer. openFileName and saveFileName share one helper that builds a
 * QFileDialog from a FileRequest; they differ only in the accept mode, and both return no value
 * when the user cancels.
 */
#include "qtdialogservice.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace galewright {

namespace {

// Icon::None breaks out of the switch to NoIcon, as does any value the switch does not list.
QMessageBox::Icon boxIcon(DialogService::Icon icon)
{
    switch (icon) {
    case DialogService::Icon::Information:
        return QMessageBox::Information;
    case DialogService::Icon::Warning:
        return QMessageBox::Warning;
    case DialogService::Icon::Question:
        return QMessageBox::Question;
    case DialogService::Icon::Error:
        return QMessageBox::Critical;
    case DialogService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::optional<QString> runFileDialog(QWidget* owner, const DialogService::FileRequest& request,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving also accepts a name that is not there yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The filters show their own captions, which already list the patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.nameFilters);
    // Qt adds this suffix when the chosen name has none, so "deck" with suffix "gw" comes back as
    // "deck.gw".
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The folder and the name separately: selectFile alone keeps only the
    // name of a path and opens wherever the dialog was last.
    if (!request.proposedPath.isEmpty()) {
        const QFileInfo proposed(request.proposedPath);
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    // Replacing a file is asked by the save command, which knows the file
    // that is open and asks for no other.
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog, or an accepted one with nothing selected, gives no value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

DialogService::Answer QtDialogService::showMessage(QWidget* owner, const QString& text, const QString& title,
                                                   Icon icon, Buttons buttons)
{
    QString shown = text;
    // CRLF pairs become single newlines before the text reaches the box.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // NoButton, so that only the buttons added below appear.
    QMessageBox box(boxIcon(icon), title, shown, QMessageBox::NoButton, owner);
    if (buttons == Buttons::SaveDiscardCancel) {
        QPushButton* save = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "保存"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "不保存"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "取消"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape clicks cancel, so the answer after Escape is Cancel.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return Answer::Save;
        // Any ending that is neither save nor discard counts as Cancel.
        return box.clickedButton() == discard ? Answer::Discard : Answer::Cancel;
    }
    if (buttons == Buttons::OverwriteSaveAsCancel) {
        QPushButton* overwrite = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "覆盖"), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "另存为"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "取消"), QMessageBox::RejectRole);
        // Enter must not throw away the other program's lines.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == overwrite)
            return Answer::Overwrite;
        return box.clickedButton() == saveAs ? Answer::SaveAs : Answer::Cancel;
    }
    // No escape button is set here; when the box ends with neither button clicked, the answer is
    // Cancel.
    if (buttons == Buttons::RecoverDiscard) {
        QPushButton* recover = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "恢复"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "放弃"), QMessageBox::DestructiveRole);
        box.setDefaultButton(recover);
        box.exec();
        if (box.clickedButton() == recover)
            return Answer::Recover;
        return box.clickedButton() == discard ? Answer::Discard : Answer::Cancel;
    }
    if (buttons == Buttons::SaveCancel) {
        QPushButton* save = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "保存"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "取消"), QMessageBox::RejectRole);
        // Cancel is the default, so Enter alone never saves.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == save ? Answer::Save : Answer::Cancel;
    }
    // Every other button set gets a single OK button; OkCancel also adds a cancel button that
    // Escape clicks, and anything but a click on OK answers Cancel.
    QPushButton* ok = box.addButton(QCoreApplication::translate("galewright::QtDialogService", "确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    if (buttons == Buttons::OkCancel)
        box.setEscapeButton(box.addButton(QCoreApplication::translate("galewright::QtDialogService", "取消"), QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> QtDialogService::openFileName(QWidget* owner, const FileRequest& request)
{
    return runFileDialog(owner, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogService::saveFileName(QWidget* owner, const FileRequest& request)
{
    return runFileDialog(owner, request, QFileDialog::AcceptSave);
}

} // namespace galewright
