/*
 * Joins the SummaryCsv heading and one line per summary, in order, each newline-ended, its aid
 * passed through GbkCodec::toUtf8.
 */
#include "verificationcsv.h"

#include "gbkcodec.h"
#include "summarycsv.h"

namespace galewright {

std::string summaryCsv(const std::vector<AidLeadSummary>& summaries, bool withSkill)
{
    std::string csv = SummaryCsv::heading(withSkill) + "\n";
    for (const AidLeadSummary& s : summaries)
        csv += SummaryCsv::line(GbkCodec::toUtf8(s.aid), s, withSkill) + "\n";
    return csv;
}

} // namespace galewright
