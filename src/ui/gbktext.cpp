/*
 * Converts between the table's GBK bytes and window text through GbkCodec by way of UTF-8, and
 * builds the refusal texts shown when typed cell text cannot be stored. encodeTypedCell is the one
 * entry for typed cell text: it yields either the new bytes or a refusal, never both.
 */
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

namespace {

// The prefix names the row and the column for a data row; a row of zero or less gets a prefix
// naming only the column.
QString cellName(int row, int column)
{
    return row > 0 ? QCoreApplication::translate("galewright::GbkText", "第%1行第%2列：").arg(row).arg(column) : QCoreApplication::translate("galewright::GbkText", "第%1列：").arg(column);
}

// Bytes count as GBK text only when decoding and encoding them again gives back exactly the same
// bytes; a failed re-encode also counts as not GBK.
bool isGbkText(std::string_view bytes)
{
    const auto back = GbkCodec::fromUtf8(GbkCodec::toUtf8(bytes));
    return back && *back == bytes;
}

} // namespace

TypedCellText encodeTypedCell(int row, int column, QStringView text, std::string_view held)
{
    TypedCellText result;
    auto bytes = toGbk(text);
    if (!bytes) {
        // The editor showed the cell's undecodable bytes as stand-ins; the
        // refusal must be about those, not about a character never typed.
        const QString character = firstUnencodable(text);
        // When the held bytes fail that round trip and their decoded text holds the refused
        // character, the character came from the cell itself, so the refusal asks for the whole
        // cell to be retyped.
        if (!isGbkText(held) && fromGbk(held).contains(character))
            result.refusal = cellName(row, column) +
                             QCoreApplication::translate("galewright::GbkText", "单元格里有不是GBK文字的字节，无法在原内容上修改，请整个重新输入。保留了原来的内容。");
        else
            result.refusal = refusedCellMessage(row, column, text);
    } else if (bytes->find(',') != std::string::npos) {
        // The comma check runs on the encoded bytes, once GBK has accepted every character.
        result.refusal = cellName(row, column) +
                         QCoreApplication::translate("galewright::GbkText", "内容含有逗号“,”，逗号是字段的分隔符，载入时会把记录拆开，保留了原来的内容。");
    } else {
        result.bytes = std::move(bytes);
    }
    return result;
}

QString refusedCellMessage(int row, int column, QStringView text)
{
    return cellName(row, column) + QCoreApplication::translate("galewright::GbkText", "“%1”不是GBK字符，单元格无法保存它，保留了原来的内容。").arg(firstUnencodable(text));
}

} // namespace galewright
