#include "gbktext.h"

#include "gbkcodec.h"

namespace galewright {

QString fromGbk(std::string_view bytes) { return QString::fromStdString(GbkCodec::toUtf8(bytes)); }

std::optional<std::string> toGbk(QStringView text) { return GbkCodec::fromUtf8(text.toUtf8().toStdString()); }

QString firstUnencodable(QStringView text)
{
    return QString::fromStdString(GbkCodec::firstUnencodable(text.toUtf8().toStdString()));
}

QString refusedCellMessage(int row, int column, QStringView text)
{
    const QString where = row > 0 ? QStringLiteral("第%1行第%2列：").arg(row).arg(column)
                                  : QStringLiteral("第%1列：").arg(column);
    return where + QStringLiteral("“%1”不是GBK字符，单元格无法保存它，保留了原来的内容。").arg(firstUnencodable(text));
}

} // namespace galewright
