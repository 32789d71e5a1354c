#include "checkcontroller.h"

#include "checkrun.h"
#include "columnconfig.h"
#include "deckdocument.h"
#include "deckgrid.h"
#include "decktable.h"
#include "dialogservice.h"
#include "gbktext.h"
#include "gridpresenter.h"
#include "ruleprofile.h"
#include "ruleprofilewords.h"

#include <QColor>

namespace galewright {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
// A failing cell of this column is reported without being marked: it keeps
// its colour, red when the length pass marked it.
constexpr int kKeepsItsColour = 19;

// Each message is one whole text with its blanks filled in one pass, so a
// translation can order them its own way and a "%1" inside a cell stays text.
QString lengthMessage(const CheckViolation& violation)
{
    return CheckController::tr("错误：内容长度超过限制！\r\n行：%1，列：%2\r\n内容长度：%3；长度限制：%4"
                 "\r\n按【确认】继续检查；按【取消】退出检查。")
        .arg(QString::number(violation.row), QString::number(violation.column),
             QString::number(static_cast<qulonglong>(violation.length)), fromGbk(violation.limitText));
}

// The profile's descriptions file is read for every message, so an edit to
// it shows at once.
QString ruleMessage(const CheckViolation& violation, const ColumnConfig& config, const RuleProfile& profile)
{
    const auto text = [&](int kind) { return fromGbk(profile.columnDescription(config, violation.column, kind)); };
    return CheckController::tr("错误：%1%2\r\n行：%3，列：%4\r\n内容：%5\r\n参考内容：%6"
                 "\r\n帮助请参照 Western_North_Pacific_Best_Track_Data_Format.html 。"
                 "\r\n按【确认】继续检查；按【取消】退出检查。")
        .arg(text(ColumnConfig::kType), text(ColumnConfig::kError), QString::number(violation.row),
             QString::number(violation.column), fromGbk(violation.text), text(ColumnConfig::kText));
}

QString summaryMessage(const CheckOutcome& outcome)
{
    if (outcome.errorCount < 1)
        return CheckController::tr("检查完成。\r\n没有发现致命错误。");
    QString message = CheckController::tr("检查完成。\r\n共发现了%1个错误。").arg(outcome.errorCount);
    if (outcome.comparedProfileReportsFewer())
        message += QStringLiteral("\r\n") + RuleProfileWords::atcfHint(outcome.compared->errorCount);
    return message;
}

} // namespace

CheckController::CheckController(QWidget& window, DeckGrid& grid, GridPresenter& presenter,
                                 const ColumnConfig& config, DialogService& dialogs)
    : window_(window), grid_(grid), presenter_(presenter), config_(config), dialogs_(dialogs)
{
}

void CheckController::checkErrors(const RuleProfile& profile)
{
    // Text still in the cell editor belongs to the table being checked, and
    // the table must not change while the run holds on to it.
    grid_.finishEditing();
    profile_ = &profile;
    lengthPassOver_ = false;
    const DeckTable& table = grid_.document().table();
    grid_.setCursorCell(1, 1);
    // Clears the marks of an earlier run, header row and column included.
    grid_.setRangeTextColour({0, 0, table.rowCount() - 1, table.columnCount() - 1}, kBlack);
    CheckRun run(table, config_);
    run.setRuleProfile(profile);
    // Under the default rules an a-deck's conventions are reported; the
    // summary says what the ATCF profile would leave of them.
    if (&profile == RuleProfile::all().front())
        run.setComparedProfile(RuleProfile::atcf());
    const CheckOutcome outcome = run.checkErrors(*this);
    // A stopped run leaves the cursor on the cell whose box was cancelled,
    // and the status bar as that cursor move left it.
    if (outcome.cancelled)
        return;
    if (!lengthPassOver_)
        lengthPassOver();
    dialogs_.showMessage(&window_, summaryMessage(outcome), CheckController::tr("检查错误"),
                         DialogService::Icon::Information, DialogService::Buttons::Ok);
    presenter_.refreshStatusBar();
}

CheckAnswer CheckController::report(const CheckViolation& violation)
{
    if (violation.pass == CheckPass::kRule && !lengthPassOver_)
        lengthPassOver();
    grid_.setCursorCell(violation.row, violation.column);
    if (violation.pass == CheckPass::kLength || violation.column != kKeepsItsColour)
        grid_.setRangeTextColour({violation.row, violation.column, violation.row, violation.column}, kRed);
    const QString message = violation.pass == CheckPass::kLength ? lengthMessage(violation)
                                                                 : ruleMessage(violation, config_, *profile_);
    const auto answer = dialogs_.showMessage(&window_, message, CheckController::tr("检查错误"),
                                             DialogService::Icon::Warning, DialogService::Buttons::OkCancel);
    return answer == DialogService::Answer::Ok ? CheckAnswer::kContinue : CheckAnswer::kStop;
}

// The status bar is refreshed once the length pass is through, whether or
// not the rule pass then finds anything.
void CheckController::lengthPassOver()
{
    lengthPassOver_ = true;
    presenter_.refreshStatusBar();
}

} // namespace galewright
