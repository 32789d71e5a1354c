#include "deckreader.h"

#include "bytechecksum.h"
#include "textrules.h"

#include <array>

namespace galewright {

namespace {

constexpr int kMaxFields = 46;
constexpr std::size_t kNoPosition = std::string_view::npos;

// Whether the fields of `rest` (the part of a line after its 45th comma)
// hold anything but blanks. The blank after our own writer's last ", " is
// no loss.
bool holdsMoreThanBlanks(std::string_view rest)
{
    for (const auto field : splitTextViews(rest, ","))
        if (!trimBlanksView(field).empty())
            return true;
    return false;
}

} // namespace

DeckLoadResult loadDeckBytes(DeckTable& table, std::string_view bytes)
{
    table.deleteAllDataRows();
    DeckLoadResult result;
    const std::size_t zero = bytes.find('\0');
    if (zero != kNoPosition) {
        result.zeroByteOffset = zero;
        result.bytesAfterZeroByte = bytes.size() - zero - 1;
    }
    const std::string_view text = bytes.substr(0, zero);
    const std::size_t n = text.size();
    const char* at = text.data();
    std::array<std::string_view, kMaxFields> fields;

    // One walk serves both splits: the line split and the field split of
    // each line step over the same characters from the line's start, so a
    // lead byte just before a line feed keeps that line feed in its line.
    std::size_t lineStart = 0;
    std::size_t lineNumber = 0;
    while (lineStart < n) {
        ++lineNumber;
        int count = 0;
        bool full = false;
        std::size_t fieldStart = lineStart;
        std::size_t extraStart = kNoPosition; // after the 45th comma
        std::size_t pos = lineStart;
        while (pos < n) {
            const auto byte = static_cast<unsigned char>(at[pos]);
            if (byte == '\n')
                break;
            if (byte == ',' && !full) {
                fields[static_cast<std::size_t>(count++)] = text.substr(fieldStart, pos - fieldStart);
                full = count == kMaxFields;
                fieldStart = ++pos;
                if (count == DeckTable::kLastColumn)
                    extraStart = pos;
                continue;
            }
            pos += characterLength(byte);
        }
        const std::size_t lineEnd = pos < n ? pos : n;
        // A carriage return before the line feed or the end of the text
        // belongs to the line end (a deck saved on Windows).
        std::size_t contentEnd = lineEnd;
        if (contentEnd > lineStart && at[contentEnd - 1] == '\r')
            --contentEnd;
        if (!full && fieldStart < contentEnd)
            fields[static_cast<std::size_t>(count++)] = text.substr(fieldStart, contentEnd - fieldStart);
        if (extraStart != kNoPosition && extraStart < contentEnd &&
            holdsMoreThanBlanks(text.substr(extraStart, contentEnd - extraStart))) {
            if (result.linesWithExtraFields++ == 0)
                result.firstLineWithExtraFields = lineNumber;
        }
        if (count > 0) {
            const int kept = count < DeckTable::kLastColumn ? count : DeckTable::kLastColumn;
            for (int k = 0; k < kept; ++k)
                fields[static_cast<std::size_t>(k)] = trimBlanksView(fields[static_cast<std::size_t>(k)]);
            table.appendRow(std::span<const std::string_view>(fields.data(), static_cast<std::size_t>(kept)));
        }
        lineStart = lineEnd + 1;
    }
    return result;
}

DeckLoadResult loadDeckBytes(DeckTable& table, const FileBytes& read)
{
    DeckLoadResult result = loadDeckBytes(table, read.bytes ? std::string_view(*read.bytes) : std::string_view());
    result.file = read.status;
    if (read.bytes) {
        result.byteCount = read.bytes->size();
        result.checksum = byteChecksum(*read.bytes);
    }
    return result;
}

DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path) { return loadDeckBytes(table, readFileBytes(path)); }

} // namespace galewright
