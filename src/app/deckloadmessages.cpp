#include "deckloadmessages.h"

#include <QCoreApplication>

#include <QFile>

namespace galewright {

namespace {

QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString faultText(const FileStatus& status)
{
    if (status.systemCode != 0)
        return QString::fromLocal8Bit(systemErrorText(status.systemCode));
    switch (status.fault) {
    case FileFault::kIsDirectory:
        return QCoreApplication::translate("galewright::DeckLoadMessages", "这是一个文件夹");
    case FileFault::kNotRegularFile:
        return QCoreApplication::translate("galewright::DeckLoadMessages", "这不是普通文件");
    case FileFault::kPermissionDenied:
        return QCoreApplication::translate("galewright::DeckLoadMessages", "没有读取权限");
    default:
        return QCoreApplication::translate("galewright::DeckLoadMessages", "读取出错");
    }
}

} // namespace

QString DeckLoadMessages::unreadable(const std::string& path, const FileStatus& status)
{
    return QCoreApplication::translate("galewright::DeckLoadMessages", "无法读取“%1”：%2。\r\n表格保持原样。").arg(pathText(path), faultText(status));
}

QString DeckLoadMessages::notShown(const std::string& path, const DeckLoadResult& result)
{
    if (result.holdsEverything())
        return {};
    QString text = QCoreApplication::translate("galewright::DeckLoadMessages", "“%1”没有完整载入：").arg(pathText(path));
    if (result.zeroByteOffset)
        text += QCoreApplication::translate("galewright::DeckLoadMessages", "\r\n第%1字节（从0数起）是零字节，其后的%2字节没有显示，保存时也不会写入。")
                    .arg(static_cast<qulonglong>(*result.zeroByteOffset))
                    .arg(static_cast<qulonglong>(result.bytesAfterZeroByte));
    if (result.linesWithExtraFields > 0)
        text += QCoreApplication::translate("galewright::DeckLoadMessages", "\r\n有%1行的字段多于45个（第一行是文件的第%2行），第45个以后的字段没有显示，保存时也不会写入。")
                    .arg(static_cast<qulonglong>(result.linesWithExtraFields))
                    .arg(static_cast<qulonglong>(result.firstLineWithExtraFields));
    return text;
}

QString DeckLoadMessages::saveLosesText() { return QCoreApplication::translate("galewright::DeckLoadMessages", "保存将丢失载入时未显示的内容，是否继续？"); }

} // namespace galewright
