#include "cellfinder.h"

#include "decktable.h"
#include "textrules.h"

#include <algorithm>

namespace galewright {

namespace {

constexpr int kLastColumn = DeckTable::kLastColumn;

unsigned char lowerAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

// The searched text, trimmed and with its single-byte letters in lower case;
// the second byte of a GBK pair can look like a letter and is kept as it is.
class CellFinder::Needle {
public:
    explicit Needle(const FindRequest& request) : whole_(request.wholeCell)
    {
        const std::string_view text = trimBlanksView(request.text);
        bytes_.reserve(text.size());
        for (std::size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const std::size_t length = std::min(characterLength(byte), text.size() - i);
            if (length == 1)
                bytes_.push_back(static_cast<char>(lowerAscii(byte)));
            else
                bytes_.append(text.substr(i, length));
            i += length;
        }
    }

    bool empty() const { return bytes_.empty(); }

    bool matches(std::string_view raw) const
    {
        if (raw.size() < bytes_.size())
            return false;
        const std::string_view cell = trimBlanksView(raw);
        if (whole_)
            return cell.size() == bytes_.size() && equalAt(cell, 0);
        if (cell.size() < bytes_.size())
            return false;
        const auto first = static_cast<unsigned char>(bytes_.front());
        const std::size_t lastStart = cell.size() - bytes_.size();
        for (std::size_t i = 0; i <= lastStart;) {
            const auto byte = static_cast<unsigned char>(cell[i]);
            if ((byte < 0x80 ? lowerAscii(byte) : byte) == first && equalAt(cell, i))
                return true;
            i += characterLength(byte);
        }
        return false;
    }

private:
    // Compares character by character, so a match starts and ends on
    // character boundaries of the cell.
    bool equalAt(std::string_view cell, std::size_t at) const
    {
        for (std::size_t j = 0; j < bytes_.size();) {
            const auto wanted = static_cast<unsigned char>(bytes_[j]);
            const auto byte = static_cast<unsigned char>(cell[at + j]);
            if (wanted < 0x80) {
                if (byte >= 0x80 || lowerAscii(byte) != wanted)
                    return false;
                ++j;
                continue;
            }
            if (byte != wanted || j + 1 >= bytes_.size() || cell[at + j + 1] != bytes_[j + 1])
                return false;
            j += 2;
        }
        return true;
    }

    std::string bytes_;
    bool whole_;
};

bool CellFinder::matches(const FindRequest& request, std::string_view cell)
{
    const Needle needle(request);
    return !needle.empty() && needle.matches(cell);
}

FindResult CellFinder::next(const FindRequest& request, int row, int column) const
{
    return walk(request, row, column, true);
}

FindResult CellFinder::previous(const FindRequest& request, int row, int column) const
{
    return walk(request, row, column, false);
}

FindResult CellFinder::walk(const FindRequest& request, int row, int column, bool forward) const
{
    const Needle needle(request);
    const int rows = table_.rowCount() - 1;
    if (needle.empty() || rows < 1)
        return {};
    const bool oneColumn = request.column >= 1 && request.column <= kLastColumn;
    const int first = oneColumn ? request.column : 1;
    const int last = oneColumn ? request.column : kLastColumn;

    // The matching column of row r between lo and hi in walk order, or 0.
    // Cells past the last filled one are empty and match nothing.
    auto scanRow = [&](int r, int lo, int hi) {
        lo = std::max(lo, first);
        hi = std::min({hi, last, table_.lastFilledColumn(r)});
        if (forward) {
            for (int k = lo; k <= hi; ++k)
                if (needle.matches(table_.dataCell(r, k)))
                    return k;
        } else {
            for (int k = hi; k >= lo; --k)
                if (needle.matches(table_.dataCell(r, k)))
                    return k;
        }
        return 0;
    };
    const int step = forward ? 1 : -1;
    const int firstRow = forward ? 1 : rows;
    const int lastRow = forward ? rows : 1;
    auto scanRows = [&](int from, int to, bool wrapped) -> FindResult {
        for (int r = from; forward ? r <= to : r >= to; r += step)
            if (const int k = scanRow(r, 1, kLastColumn))
                return {r, k, wrapped};
        return {};
    };

    if (row < 1 || row > rows)
        return scanRows(firstRow, lastRow, false);
    // The rest of the start row, the rows after it, then round the end of
    // the table back to the start cell itself.
    if (const int k = forward ? scanRow(row, column + 1, kLastColumn) : scanRow(row, 1, column - 1))
        return {row, k, false};
    if (const FindResult found = scanRows(row + step, lastRow, false); found.found())
        return found;
    if (const FindResult found = scanRows(firstRow, row - step, true); found.found())
        return found;
    if (const int k = forward ? scanRow(row, 1, column) : scanRow(row, column, kLastColumn))
        return {row, k, true};
    return {};
}

} // namespace galewright
