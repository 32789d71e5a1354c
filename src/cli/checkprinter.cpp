/*
 * Prints check violations and track findings either as lines for people or as one JSON object per
 * line, decoding GBK cell texts to UTF-8 first. Every line goes through append into a pending
 * buffer, which is written to standard output once it reaches 64 KiB and a last time in finish.
 * The first failed write is kept in written_; after it, both report overloads still count
 * violations but drop their lines, and finish returns that failure. jsonString relies on
 * utf8SequenceLength to find the bytes it must replace.
 */
#include "checkprinter.h"

#include "columnconfig.h"
#include "decktable.h"
#include "gbkcodec.h"
#include "standardstreams.h"
#include "textrules.h"
#include "trackfindingwording.h"

namespace galewright {

namespace {

const char* const kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::size_t kBlockBytes = 64 * 1024;

// Length of the valid UTF-8 sequence at text[pos], or 0 when there is none
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut off).
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos)
{
    // Only the second byte has a narrowed range. Leads C0 and C1 and the E0 and F0 floors refuse
    // overlong forms, ED's ceiling refuses surrogates, F4's ceiling stops at U+10FFFF, and leads
    // above F4 are refused.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, so nothing is read past the
    // end.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

} // namespace

CheckPrinter::CheckPrinter(Format format, const ColumnDescriptions& descriptions)
    : format_(format), descriptions_(descriptions)
{
}

FileStatus CheckPrinter::finish()
{
    // After a failed write nothing more is attempted; the stored status is returned either way.
    if (written_.ok() && !pending_.empty())
        written_ = writeStandardText(pending_);
    pending_.clear();
    return written_;
}

std::string CheckPrinter::jsonString(std::string_view utf8)
{
    static const char* const kHex = "0123456789abcdef";
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte >= 0x80) {
            const std::size_t length = utf8SequenceLength(utf8, pos);
            // Only the bad lead byte is replaced, and scanning resumes at the next byte. So a
            // three-byte lead followed by one continuation byte and then the end of the text
            // becomes two U+FFFD.
            if (length == 0) {
                out += kReplacement;
                ++pos;
            } else {
                out.append(utf8, pos, length);
                pos += length;
            }
            continue;
        }
        ++pos;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
    out += '"';
    return out;
}

std::string CheckPrinter::jsonRecord(const RecordKey& record)
{
    // Each cell is decoded from GBK before escaping, so the JSON holds UTF-8.
    return "{\"basin\":" + jsonString(GbkCodec::toUtf8(record.basin)) +
           ",\"number\":" + jsonString(GbkCodec::toUtf8(record.number)) +
           ",\"datetime\":" + jsonString(GbkCodec::toUtf8(record.dateTime)) +
           ",\"technique\":" + jsonString(GbkCodec::toUtf8(record.technique)) +
           ",\"hour\":" + jsonString(GbkCodec::toUtf8(record.forecastHour)) + '}';
}

CheckAnswer CheckPrinter::report(const CheckViolation& violation)
{
    // Counted before the write check, so violationCount and the exit status derived from it stay
    // complete even after output fails.
    ++violations_;
    // After a failed write the rest is dropped: finish reports the failure.
    if (!written_.ok())
        return CheckAnswer::kContinue;
    append(format_ == Format::kText ? textLine(violation) : jsonLine(violation));
    return CheckAnswer::kContinue;
}

void CheckPrinter::report(const TrackFinding& finding)
{
    ++violations_;
    if (!written_.ok())
        return;
    const std::string kind(trackKindName(finding.kind()));
    // The message is always worded in English, whatever language the column texts use.
    const std::string message = TrackFindingWording::text(finding, Language::English);
    if (format_ == Format::kText) {
        append(fileName_ + ':' + numberToText(finding.row) + ':' + numberToText(finding.column) + ": " + kind + ' ' +
               message);
        return;
    }
    // Without a table from startFile, the record fields come from a default RecordKey. Track lines
    // carry pass "track" and have no text or length fields.
    const RecordKey record = trackTable_ ? RecordKey::of(*trackTable_, finding.row) : RecordKey();
    append("{\"file\":" + jsonString(fileName_) + ",\"pass\":\"track\",\"kind\":\"" + kind +
           "\",\"row\":" + numberToText(finding.row) + ",\"column\":" + numberToText(finding.column) +
           ",\"record\":" + jsonRecord(record) + ",\"message\":" + jsonString(message) + '}');
}

void CheckPrinter::append(const std::string& line)
{
    pending_ += line;
    pending_ += '\n';
    // A block may exceed 64 KiB by its last line. The buffer is cleared whether or not the write
    // succeeded, so a failed block is lost and only its status is kept.
    if (pending_.size() >= kBlockBytes) {
        written_ = writeStandardText(pending_);
        pending_.clear();
    }
}

std::string CheckPrinter::textLine(const CheckViolation& violation) const
{
    std::string line = fileName_;
    line += ':';
    line += numberToText(violation.row);
    line += ':';
    line += numberToText(violation.column);
    line += ": ";
    // There are three forms. A length violation names the type and both numbers; a rule violation
    // with an error text prints the type and error; one without an error text gets the type and a
    // generic phrase. For example: deck.txt:12:8: length 5 exceeds the limit 3: "12345".
    if (violation.pass == CheckPass::kLength) {
        const std::string type = descriptions_.description(violation.column, ColumnConfig::kType);
        if (!type.empty())
            line += GbkCodec::toUtf8(type) + ": ";
        line += "length " + numberToText(violation.length) + " exceeds the limit " + numberToText(violation.limit);
    } else if (!descriptions_.description(violation.column, ColumnConfig::kError).empty()) {
        line += ruleText(violation.column);
    } else {
        const std::string type = descriptions_.description(violation.column, ColumnConfig::kType);
        if (!type.empty())
            line += GbkCodec::toUtf8(type) + ": ";
        line += "fails the rule of its column";
    }
    line += ": ";
    // The cell text is printed as a quoted JSON string, so blanks, quotes and control bytes stay
    // visible.
    line += jsonString(GbkCodec::toUtf8(violation.text));
    return line;
}

std::string CheckPrinter::jsonLine(const CheckViolation& violation) const
{
    const bool length = violation.pass == CheckPass::kLength;
    std::string line = "{\"file\":" + jsonString(fileName_);
    line += ",\"row\":" + numberToText(violation.row);
    line += ",\"column\":" + numberToText(violation.column);
    line += ",\"record\":" + jsonRecord(violation.record);
    line += length ? ",\"pass\":\"length\"" : ",\"pass\":\"rule\"";
    line += ",\"text\":" + jsonString(GbkCodec::toUtf8(violation.text));
    line += ",\"length\":" + numberToText(violation.length);
    // limit appears only for length violations and message only for rule violations; message may
    // be an empty string when the descriptions hold no texts for the column.
    if (length)
        line += ",\"limit\":" + numberToText(violation.limit);
    else
        line += ",\"message\":" + jsonString(ruleText(violation.column));
    line += '}';
    return line;
}

std::string CheckPrinter::ruleText(int column) const
{
    // The two GBK texts are joined first and then decoded once.
    return GbkCodec::toUtf8(descriptions_.description(column, ColumnConfig::kType) +
                            descriptions_.description(column, ColumnConfig::kError));
}

} // namespace galewright
