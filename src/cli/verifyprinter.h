#pragma once

#include "verificationreporter.h"
#include "wholefile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace galewright {

// Words the verification for `galewright-deck verify`: the verified pairs
// as they come, or the summaries as a table for people (one row per aid,
// one column per forecast hour), as JSON objects a line or as csv, on
// standard output in UTF-8. Headings of the text are Chinese or English.
class VerifyPrinter : public VerificationReporter {
public:
    enum class Format { kText, kJsonLines, kCsv };

    struct Setup {
        Format format = Format::kText;
        bool english = false;
        bool pairs = false;
        bool homogeneous = false;
        bool allStages = false;
        std::optional<std::string> reference; // as given, UTF-8
    };

    explicit VerifyPrinter(Setup setup);

    bool wantsPairs() const override { return setup_.pairs; }
    void reportPair(const VerifiedPair& pair) override;
    void reportSummary(const AidLeadSummary& summary) override;

    // Prints what waits (the text table), hands the rest to the system and
    // gives the first failed write, if any.
    FileStatus finish();

private:
    // The summaries as text need every row before the first is printed.
    struct TextRow {
        std::string aid;
        std::vector<AidLeadSummary> summaries;
    };

    void start();
    void append(const std::string& line);
    void printTextTable();

    Setup setup_;
    bool started_ = false;
    std::vector<TextRow> rows_;
    std::string pending_;
    FileStatus written_;
};

} // namespace galewright
