/*
 * Builds a RecordKey from five cells of one record, each trimmed by trimBlanksView. keyOf takes
 * the cell lookup as a callable, so a field list from the reader and a table row share one
 * extraction.
 */
#include "recordkey.h"

#include "atcfcolumns.h"
#include "decktable.h"
#include "textrules.h"

namespace galewright {

namespace {

template <typename CellOf>
RecordKey keyOf(CellOf cell)
{
    RecordKey key;
    key.basin = trimBlanksView(cell(AtcfColumns::kBasin));
    key.number = trimBlanksView(cell(AtcfColumns::kCycloneNumber));
    key.dateTime = trimBlanksView(cell(AtcfColumns::kDateTime));
    key.technique = trimBlanksView(cell(AtcfColumns::kTechnique));
    key.forecastHour = trimBlanksView(cell(AtcfColumns::kForecastHour));
    return key;
}

} // namespace

RecordKey RecordKey::of(std::span<const std::string_view> fields)
{
    return keyOf([fields](int column) {
        // Field k sits at index k - 1. Column 0 would wrap to a huge size_t and, like any column
        // past the span, reads as empty.
        const auto index = static_cast<std::size_t>(column - 1);
        return index < fields.size() ? fields[index] : std::string_view();
    });
}

RecordKey RecordKey::of(const DeckTable& table, int row)
{
    return keyOf([&table, row](int column) { return table.dataCell(row, column); });
}

} // namespace galewright
