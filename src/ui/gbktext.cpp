#include "gbktext.h"

#include "gbkcodec.h"

#include <QCoreApplication>

namespace galewright {

QString fromGbk(std::string_view bytes) { return QString::fromStdString(GbkCodec::toUtf8(bytes)); }

std::optional<std::string> toGbk(QStringView text) { return GbkCodec::fromUtf8(text.toUtf8().toStdString()); }

QString firstUnencodable(QStringView text)
{
    return QString::fromStdString(GbkCodec::firstUnencodable(text.toUtf8().toStdString()));
}

QString refusedCellMessage(int row, int column, QStringView text)
{
    const QString refused = firstUnencodable(text);
    return row > 0 ? QCoreApplication::translate("galewright::GbkText",
                                                 "第%1行第%2列：“%3”不是GBK字符，单元格无法保存它，保留了原来的内容。")
                         .arg(QString::number(row), QString::number(column), refused)
                   : QCoreApplication::translate("galewright::GbkText",
                                                 "第%1列：“%2”不是GBK字符，单元格无法保存它，保留了原来的内容。")
                         .arg(QString::number(column), refused);
}

} // namespace galewright
