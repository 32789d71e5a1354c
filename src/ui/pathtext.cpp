/*
 * Converts paths between the bytes the program's file calls take and window text. Windows goes
 * through the table's GBK codec; elsewhere Qt's local file-name encoding is used, and there
 * pathBytes always has a value.
 */
#include "pathtext.h"

#include "gbktext.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

namespace galewright {

#ifdef Q_OS_WIN

QString pathText(std::string_view path) { return fromGbk(path); }

std::optional<std::string> pathBytes(const QString& path) { return toGbk(path); }

#else

QString pathText(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::optional<std::string> pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

#endif

QString unreachablePathMessage(const QString& path)
{
    return QCoreApplication::translate("galewright::PathText", "文件名“%1”含有GBK中没有的字符“%2”，本程序无法打开或保存这个文件。")
        .arg(path, firstUnencodable(path));
}

} // namespace galewright
