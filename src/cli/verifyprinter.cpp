/*
 * Turns the verification's pairs and per-aid, per-hour summaries into lines of text, JSON objects
 * or csv, and sends them to standard output in blocks. Every line goes through append, which
 * gathers bytes in pending_ and writes them once 64 KiB have piled up. start writes the heading
 * once, before the first line, and finish writes whatever is left. In the text form, summaries
 * wait in rows_, grouped by consecutive aid, and printTextTable lays them out only at finish,
 * because the column widths depend on every row. After the first failed write, written_ keeps that
 * failure and later blocks are dropped.
 */
#include "verifyprinter.h"

#include "checkprinter.h"
#include "gbkcodec.h"
#include "standardstreams.h"
#include "summarycsv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

namespace galewright {

namespace {

// append writes once pending_ reaches this many bytes, so output leaves in a few large writes
// instead of one write per line.
constexpr std::size_t kBlockBytes = 64 * 1024;

// The pair fields in output order. Entries from index 4 on name the thirteen numbers reportPair
// builds, which is why its JSON keys are kPairColumns[i + 4].
const std::array<const char*, 17> kPairColumns = {"aid",     "init",    "lead",    "valid",    "alat",  "alon",
                                                  "blat",    "blon",    "track_nm", "along_nm", "cross_nm",
                                                  "avmax",   "bvmax",   "vmax_err", "amslp", "bmslp", "mslp_err"};
// These Chinese headings match kPairColumns index by index, so the two arrays must keep the same
// length and order.
const std::array<const char*, 17> kPairHeadingsZh = {"技术",     "起报时间", "时效",     "验证时间", "预报纬度", "预报经度",
                                                     "实况纬度", "实况经度", "路径误差", "沿向误差", "横向误差", "预报风速",
                                                     "实况风速", "风速误差", "预报气压", "实况气压", "气压误差"};
// JSON keys for a summary. reportSummary writes aid and lead itself and pairs entries 2 to 10 with
// its nine values, in this order.
const std::array<const char*, 11> kSummaryColumns = {"aid",      "lead",   "n",         "track_nm", "along_nm", "cross_nm",
                                                     "n_vmax", "vmax_bias", "vmax_mae", "n_mslp", "mslp_bias"};

// A value for JSON: null when absent.
std::string jsonValue(const std::optional<double>& value) { return value ? SummaryCsv::tenths(*value) : "null"; }
// Integers are written in plain decimal; an absent value becomes the JSON literal null.
std::string jsonValue(const std::optional<int>& value) { return value ? std::to_string(*value) : "null"; }

// How wide a text stands in a terminal: its GBK bytes, one column for an
// ASCII character and two for a Chinese one.
std::size_t displayWidth(const std::string& utf8) { return GbkCodec::fromUtf8Lossy(utf8).size(); }

// Pads by display width, not by byte count: "路径误差" is 12 UTF-8 bytes but 8 columns wide, so
// padding it to width 8 adds nothing. Text already that wide or wider comes back whole and is
// never cut.
std::string padLeft(const std::string& text, std::size_t width)
{
    const std::size_t shown = displayWidth(text);
    return shown >= width ? text : std::string(width - shown, ' ') + text;
}

// Like padLeft, but the spaces go after the text, which left-aligns the aid column.
std::string padRight(const std::string& text, std::size_t width)
{
    const std::size_t shown = displayWidth(text);
    return shown >= width ? text : text + std::string(width - shown, ' ');
}

} // namespace

VerifyPrinter::VerifyPrinter(Setup setup) : setup_(std::move(setup)) {}

// Once the buffer reaches kBlockBytes it is written whole, unless an earlier write failed. It is
// emptied in both cases, so memory stays bounded even after a failure.
void VerifyPrinter::append(const std::string& line)
{
    pending_ += line;
    pending_ += '\n';
    if (pending_.size() >= kBlockBytes) {
        if (written_.ok())
            written_ = writeStandardText(pending_);
        pending_.clear();
    }
}

// Runs at most once. csv gets the pair columns, or SummaryCsv's heading chosen by whether a
// reference aid is set. Text gets a heading here only for pairs, because text summaries get theirs
// from printTextTable. JSON lines have no heading.
void VerifyPrinter::start()
{
    if (started_)
        return;
    started_ = true;
    std::string heading;
    if (setup_.format == Format::kCsv) {
        if (setup_.pairs) {
            for (const char* column : kPairColumns)
                heading += std::string(heading.empty() ? "" : ",") + column;
        } else {
            heading = SummaryCsv::heading(setup_.reference.has_value());
        }
        append(heading);
    } else if (setup_.format == Format::kText && setup_.pairs) {
        // The aid takes 6 columns, init and valid 10 each, lead 4, and each of the thirteen
        // numbers 8. reportPair pads its cells with these same widths, so the two must change
        // together.
        const std::array<std::size_t, 17> widths = {6, 10, 4, 10, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
        for (std::size_t i = 0; i < kPairColumns.size(); ++i) {
            const std::string word = setup_.english ? kPairColumns[i] : kPairHeadingsZh[i];
            // The first column is left-aligned; every later one is right-aligned after two spaces.
            heading += i == 0 ? padRight(word, widths[i]) : "  " + padLeft(word, widths[i]);
        }
        append(heading);
    }
}

// The thirteen numbers are built once and then formatted. An absent optional comes out as "null":
// JSON keeps it, csv leaves the field empty and text shows "-".
void VerifyPrinter::reportPair(const VerifiedPair& pair)
{
    start();
    const std::string aid = GbkCodec::toUtf8(pair.aid);
    const std::string init = std::to_string(pair.init);
    const std::string valid = std::to_string(pair.valid);
    // This order must match kPairColumns from index 4 on; the first five values are never absent.
    const std::array<std::string, 13> numbers = {
        SummaryCsv::tenths(pair.forecastLat),      SummaryCsv::tenths(pair.forecastLon),     SummaryCsv::tenths(pair.bestLat),
        SummaryCsv::tenths(pair.bestLon),          SummaryCsv::tenths(pair.trackNm),         jsonValue(pair.alongNm),
        jsonValue(pair.crossNm),       jsonValue(pair.forecastWind), jsonValue(pair.bestWind),
        jsonValue(pair.windError),     jsonValue(pair.forecastPressure), jsonValue(pair.bestPressure),
        jsonValue(pair.pressureError)};
    std::string line;
    switch (setup_.format) {
    case Format::kJsonLines:
        // init and valid are quoted as JSON strings, while lead stays a number.
        line = "{\"aid\":" + CheckPrinter::jsonString(aid) + ",\"init\":\"" + init + "\",\"lead\":" +
               std::to_string(pair.hour) + ",\"valid\":\"" + valid + "\"";
        for (std::size_t i = 0; i < numbers.size(); ++i)
            line += ",\"" + std::string(kPairColumns[i + 4]) + "\":" + numbers[i];
        line += "}";
        break;
    case Format::kCsv:
        line = SummaryCsv::field(aid) + "," + init + "," + std::to_string(pair.hour) + "," + valid;
        for (const std::string& number : numbers)
            line += "," + (number == "null" ? std::string() : number);
        break;
    case Format::kText: {
        line = padRight(aid, 6) + "  " + padLeft(init, 10) + "  " + padLeft(std::to_string(pair.hour), 4) + "  " +
               padLeft(valid, 10);
        for (const std::string& number : numbers)
            line += "  " + padLeft(number == "null" ? "-" : number, 8);
        break;
    }
    }
    append(line);
}

// Ignored when pairs were asked for. In text form, a new row starts whenever the aid differs from
// the last row's aid, so each aid's summaries must arrive together; otherwise that aid would get
// two rows.
void VerifyPrinter::reportSummary(const AidLeadSummary& summary)
{
    if (setup_.pairs)
        return;
    start();
    const std::string aid = GbkCodec::toUtf8(summary.aid);
    if (setup_.format == Format::kText) {
        if (rows_.empty() || rows_.back().aid != aid)
            rows_.push_back(TextRow{aid, {}});
        rows_.back().summaries.push_back(summary);
        rows_.back().summaries.back().aid = {}; // the view outlives nothing here
        return;
    }
    // These nine values pair with kSummaryColumns[2..10]; the counts are always present, and the
    // means may be null.
    const std::array<std::string, 9> values = {
        std::to_string(summary.cases),         jsonValue(summary.trackNm),   jsonValue(summary.alongNm),
        jsonValue(summary.crossNm),            std::to_string(summary.windCases), jsonValue(summary.windBias),
        jsonValue(summary.windAbsError),       std::to_string(summary.pressureCases),
        jsonValue(summary.pressureBias)};
    std::string line;
    if (setup_.format == Format::kJsonLines) {
        line = "{\"aid\":" + CheckPrinter::jsonString(aid) + ",\"lead\":" + std::to_string(summary.hour);
        for (std::size_t i = 0; i < values.size(); ++i)
            line += ",\"" + std::string(kSummaryColumns[i + 2]) + "\":" + values[i];
        // The skill key appears only when a reference aid is set; an absent skill is written as
        // null.
        if (setup_.reference)
            line += ",\"skill\":" + jsonValue(summary.skill);
        line += "}";
    } else {
        line = SummaryCsv::line(aid, summary, setup_.reference.has_value());
    }
    append(line);
}

void VerifyPrinter::printTextTable()
{
    // The hours forecasters tabulate: every twelfth, where some aid verified.
    std::set<int> hours;
    for (const TextRow& row : rows_)
        for (const AidLeadSummary& summary : row.summaries)
            if (summary.cases > 0 && summary.hour % 12 == 0)
                hours.insert(summary.hour);
    // The aid column is as wide as the widest of its heading and the aids. Each hour column starts
    // at the width of its "NNh" heading (digits plus one) and grows to its widest cell. For
    // example, hour 120 starts at 4, and a cell "85.3 (12)" widens it to 9. An hour an aid lacks
    // shows "-".
    const auto table = [&](const std::string& title, const auto& cellOf) {
        append(title);
        std::size_t aidWidth = displayWidth(setup_.english ? "aid" : "技术");
        for (const TextRow& row : rows_)
            aidWidth = std::max(aidWidth, displayWidth(row.aid));
        std::vector<std::vector<std::string>> cells(rows_.size());
        std::vector<std::size_t> widths;
        for (const int hour : hours)
            widths.push_back(std::to_string(hour).size() + 1);
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            std::size_t c = 0;
            for (const int hour : hours) {
                const auto it = std::find_if(rows_[r].summaries.begin(), rows_[r].summaries.end(),
                                             [&](const AidLeadSummary& s) { return s.hour == hour; });
                cells[r].push_back(it != rows_[r].summaries.end() ? cellOf(*it) : std::string("-"));
                widths[c] = std::max(widths[c], cells[r].back().size());
                ++c;
            }
        }
        std::string heading = padRight(setup_.english ? "aid" : "技术", aidWidth);
        std::size_t c = 0;
        for (const int hour : hours)
            heading += "  " + padLeft(std::to_string(hour) + "h", widths[c++]);
        append(heading);
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            std::string line = padRight(rows_[r].aid, aidWidth);
            for (std::size_t k = 0; k < cells[r].size(); ++k)
                line += "  " + padLeft(cells[r][k], widths[k]);
            append(line);
        }
    };
    // The title names the options that shaped the sample, so the reader knows which cases the
    // means cover.
    std::string title = setup_.english ? "Mean track error (n mi), number of cases in parentheses"
                                       : "平均路径误差（海里），括号内为样本数";
    if (setup_.homogeneous)
        title += setup_.english ? "; homogeneous" : "；同样本";
    if (setup_.allStages)
        title += setup_.english ? "; every stage" : "；含所有阶段";
    // A cell holds the mean track error and its case count in parentheses, or "-" when there is no
    // mean.
    table(title, [](const AidLeadSummary& s) {
        return s.trackNm ? SummaryCsv::tenths(*s.trackNm) + " (" + std::to_string(s.cases) + ")" : std::string("-");
    });
    // The skill table appears only with a reference aid, set off from the first table by an empty
    // line.
    if (setup_.reference) {
        append("");
        table(setup_.english ? "Track skill against " + *setup_.reference + " (%), number of common cases in parentheses"
                             : "相对 " + *setup_.reference + " 的路径技巧（%），括号内为共同样本数",
              [](const AidLeadSummary& s) {
                  return s.skill ? SummaryCsv::tenths(*s.skill) + " (" + std::to_string(s.skillCases) + ")" : std::string("-");
              });
    }
}

// start runs first so a csv heading appears even when nothing was reported. Text summaries are
// printed here, then the rest of the buffer is written. The result is the first failed write's
// status, or the untouched default when every write succeeded.
FileStatus VerifyPrinter::finish()
{
    start();
    if (setup_.format == Format::kText && !setup_.pairs)
        printTextTable();
    if (written_.ok() && !pending_.empty())
        written_ = writeStandardText(pending_);
    pending_.clear();
    return written_;
}

} // namespace galewright
