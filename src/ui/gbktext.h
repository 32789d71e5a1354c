#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace galewright {

// The table's GBK bytes as window text and back, for every window.
QString fromGbk(std::string_view bytes);
// Nothing when GBK has no code for a character of the text.
std::optional<std::string> toGbk(QStringView text);
// The first character of the text that GBK has no code for.
QString firstUnencodable(QStringView text);
// The box text for typed text a cell cannot hold: names the cell (only the
// column when row is not a data row) and the first character GBK lacks.
QString refusedCellMessage(int row, int column, QStringView text);

// Text typed into a cell (in the grid or the picker's boxes) as the cell's
// new bytes, or the box text that refuses it and leaves the cell as it is:
// a character GBK lacks, a comma (which would split the record when the
// deck is read again), or a cell whose bytes `held` are not GBK text, whose
// stand-in characters cannot be stored back.
struct TypedCellText {
    std::optional<std::string> bytes;
    QString refusal;
};
TypedCellText encodeTypedCell(int row, int column, QStringView text, std::string_view held);

} // namespace galewright
