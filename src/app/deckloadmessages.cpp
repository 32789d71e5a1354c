/*
 * Builds the texts of the boxes about a deck that could not be read, or was read only in part,
 * through QCoreApplication::translate under the DeckLoadMessages context. Paths go through
 * pathText, and fault wording follows the interface language current at the call.
 */
#include "deckloadmessages.h"

#include "filefaultwording.h"
#include "interfacelanguage.h"
#include "pathtext.h"

#include <QCoreApplication>

namespace galewright {

QString DeckLoadMessages::unreadable(const std::string& path, const FileStatus& status)
{
    const std::string reason = FileFaultWording::reason(status, InterfaceLanguage::current());
    // %1 takes the path and %2 the reason worded by FileFaultWording.
    return QCoreApplication::translate("galewright::DeckLoadMessages", "无法读取“%1”：%2。\r\n表格保持原样。")
        .arg(pathText(path), QString::fromStdString(reason));
}

QString DeckLoadMessages::notShown(const std::string& path, const DeckLoadResult& result)
{
    // When nothing was lost, the result is an empty string, so there is no text to show.
    if (result.holdsEverything())
        return {};
    QString text = QCoreApplication::translate("galewright::DeckLoadMessages", "“%1”没有完整载入：").arg(pathText(path));
    // Each loss FileFaultWording names gets its own line under the heading, joined with CRLF like
    // the other texts.
    for (const std::string& loss : FileFaultWording::losses(result, InterfaceLanguage::current()))
        text += QStringLiteral("\r\n") + QCoreApplication::translate("galewright::DeckLoadMessages",
                                                                     "%1没有显示，保存时也不会写入。")
                                             .arg(QString::fromStdString(loss));
    return text;
}

QString DeckLoadMessages::saveLosesText() { return QCoreApplication::translate("galewright::DeckLoadMessages", "保存将丢失载入时未显示的内容，是否继续？"); }

} // namespace galewright
