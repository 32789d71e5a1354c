#include "gridclipboard.h"

#include "decktable.h"
#include "gbkcodec.h"
#include "gbktext.h"
#include "textrules.h"

namespace galewright {

namespace {

bool isFieldSeparator(QChar c) { return c == u'\t' || c == u','; }

// One field of a pasted line: its trimmed GBK bytes, or the first character
// GBK has no code for.
struct PastedField {
    std::string bytes;
    QString refused;
};

// Walks the lines of a clipboard text: LF ends a line, a CR before it (or
// at the very end of the text, where the LF may have been left off) belongs
// to the line end; the empty rest after the last LF is no line.
template <typename LineFunction>
void forEachLine(QStringView text, LineFunction line)
{
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        const qsizetype next = lineEnd < 0 ? text.size() : lineEnd + 1;
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd > lineStart && text.at(lineEnd - 1) == u'\r')
            --lineEnd;
        line(text.mid(lineStart, lineEnd - lineStart));
        lineStart = next;
    }
}

// Fields at tab or comma; nothing after the last separator makes no field.
void splitLine(QStringView line, std::vector<PastedField>& fields)
{
    fields.clear();
    // The whole line in one conversion where it can be: separators are
    // ASCII, which no second byte of a GBK pair is, so the bytes split as
    // the text does.
    if (const auto bytes = toGbk(line)) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= bytes->size(); ++i) {
            const bool atEnd = i == bytes->size();
            if (!atEnd && (*bytes)[i] != '\t' && (*bytes)[i] != ',')
                continue;
            if (atEnd && start == bytes->size())
                break;
            fields.push_back({std::string(trimBlanksView(std::string_view(*bytes).substr(start, i - start))), {}});
            start = i + 1;
        }
        return;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool atEnd = i == line.size();
        if (!atEnd && !isFieldSeparator(line.at(i)))
            continue;
        if (atEnd && start == line.size())
            break;
        const QStringView value = line.mid(start, i - start);
        if (auto bytes = toGbk(value))
            fields.push_back({std::string(trimBlanksView(*bytes)), {}});
        else
            fields.push_back({{}, firstUnencodable(value)});
        start = i + 1;
    }
}

void noteRefusal(GridClipboard::Refusal& refusal, int row, int column, const QString& character)
{
    if (refusal.cells == 0) {
        refusal.row = row;
        refusal.column = column;
        refusal.character = character;
    }
    ++refusal.cells;
}

} // namespace

QString GridClipboard::copyText(const DeckTable& table, int firstRow, int lastRow, const std::vector<int>& columns)
{
    // One conversion to QString at the end: a copy may hold a million rows.
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (row > firstRow)
            text += "\r\n";
        bool first = true;
        for (const int column : columns) {
            if (!first)
                text += '\t';
            first = false;
            text += GbkCodec::toUtf8(table.dataCell(row, column));
        }
    }
    return QString::fromStdString(text);
}

GridClipboard::PastePlan GridClipboard::planPaste(QStringView text, int firstRow, int lastRow,
                                                  const std::vector<int>& columns)
{
    PastePlan plan;
    int row = firstRow;
    std::vector<PastedField> fields;
    forEachLine(text, [&](QStringView line) {
        if (row > lastRow) {
            ++plan.linesLeftOut;
            return;
        }
        splitLine(line, fields);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k >= columns.size()) {
                plan.fieldsLeftOut += static_cast<int>(fields.size() - columns.size());
                break;
            }
            if (fields[k].refused.isEmpty())
                plan.edits.push_back({row, columns[k], std::move(fields[k].bytes)});
            else
                noteRefusal(plan.refused, row, columns[k], fields[k].refused);
        }
        ++row;
    });
    return plan;
}

GridClipboard::NewRows GridClipboard::planNewRows(QStringView text, const std::vector<int>& columns)
{
    NewRows plan;
    std::vector<PastedField> fields;
    std::vector<std::string_view> cells;
    forEachLine(text, [&](QStringView line) {
        splitLine(line, fields);
        cells.assign(static_cast<std::size_t>(DeckTable::kLastColumn) + 1, std::string_view());
        const int row = static_cast<int>(plan.rows.size());
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k >= columns.size()) {
                plan.fieldsLeftOut += static_cast<int>(fields.size() - columns.size());
                break;
            }
            if (fields[k].refused.isEmpty())
                cells[static_cast<std::size_t>(columns[k])] = fields[k].bytes;
            else
                noteRefusal(plan.refused, row, columns[k], fields[k].refused);
        }
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        plan.rows.push_back(RowCells::build(cells));
    });
    return plan;
}

} // namespace galewright
