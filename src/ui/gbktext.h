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

} // namespace galewright
