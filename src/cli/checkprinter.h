#pragma once

#include "checkreporter.h"
#include "columndescriptions.h"
#include "recordkey.h"
#include "trackreporter.h"
#include "wholefile.h"

#include <string>

namespace galewright {

class DeckTable;

// A check reporter that lets every run go on to its end and prints each
// violation as it comes, as a line for people or as a JSON object a line, on
// standard output. Texts are decoded from GBK to UTF-8; the file name is
// printed as given. Lines are handed to the system in blocks, so printing
// holds one block however many violations a deck has.
class CheckPrinter : public CheckReporter, public TrackReporter {
public:
    enum class Format { kText, kJsonLines };

    // `descriptions` must outlive the printer.
    CheckPrinter(Format format, const ColumnDescriptions& descriptions);

    // The file whose violations follow, and the table the track checks run
    // over (filled while the file is read), which names their records.
    void startFile(std::string fileName, const DeckTable* trackTable = nullptr)
    {
        fileName_ = std::move(fileName);
        trackTable_ = trackTable;
    }
    // Violations of every file so far.
    std::size_t violationCount() const { return violations_; }
    // Hands the rest to the system; the first failed write, if any.
    FileStatus finish();

    // A violation of the check run, printed at once; the run always goes on.
    CheckAnswer report(const CheckViolation& violation) override;
    // A track finding, counted with the violations.
    void report(const TrackFinding& finding) override;

    // A UTF-8 text as a JSON string, quotes included. Bytes that are not
    // valid UTF-8 become U+FFFD, so the output is always valid JSON.
    static std::string jsonString(std::string_view utf8);
    // The record as a JSON object: basin, number, datetime, technique and
    // hour (the forecast hour), each the trimmed text of its cell.
    static std::string jsonRecord(const RecordKey& record);

private:
    std::string textLine(const CheckViolation& violation) const;
    std::string jsonLine(const CheckViolation& violation) const;
    std::string ruleText(int column) const;
    void append(const std::string& line); // "Type" followed by "Error", as UTF-8

    Format format_;
    const ColumnDescriptions& descriptions_;
    std::string fileName_;
    const DeckTable* trackTable_ = nullptr;
    std::size_t violations_ = 0;
    std::string pending_;
    FileStatus written_;
};

} // namespace galewright
