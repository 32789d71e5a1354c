#include "checkcontroller.h"

#include "checkrun.h"
#include "columnconfig.h"
#include "deckgrid.h"
#include "dialogservice.h"
#include "gbktext.h"
#include "gridpresenter.h"
#include "ruleprofile.h"

#include <QColor>

namespace galewright {

namespace {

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

QString summaryMessage(std::int32_t errorCount)
{
    return errorCount < 1 ? CheckController::tr("检查完成。\r\n没有发现致命错误。")
                          : CheckController::tr("检查完成。\r\n共发现了%1个错误。").arg(errorCount);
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
    CheckRun run(grid_.document().table(), config_);
    run.setRuleProfile(profile);
    run.checkErrors(*this);
}

void CheckController::moveCursor(int row, int column) { grid_.setCursorCell(row, column); }

void CheckController::setTextColour(int firstRow, int firstColumn, int lastRow, int lastColumn, std::uint32_t colour)
{
    // 0x00BBGGRR
    const QColor text(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF));
    grid_.setRangeTextColour({firstRow, firstColumn, lastRow, lastColumn}, text);
}

CheckAnswer CheckController::showWarning(const CheckViolation& violation)
{
    const QString message =
        violation.pass == CheckPass::kLength ? lengthMessage(violation) : ruleMessage(violation, config_, profile_ ? *profile_ : RuleProfile::bestTrack());
    const auto answer = dialogs_.showMessage(&window_, message, CheckController::tr("检查错误"), DialogService::Icon::Warning,
                                             DialogService::Buttons::OkCancel);
    return answer == DialogService::Answer::Ok ? CheckAnswer::kOk : CheckAnswer::kCancel;
}

void CheckController::showSummary(std::int32_t errorCount)
{
    dialogs_.showMessage(&window_, summaryMessage(errorCount), CheckController::tr("检查错误"), DialogService::Icon::Information,
                         DialogService::Buttons::Ok);
}

void CheckController::refreshStatusBar() { presenter_.refreshStatusBar(); }

} // namespace galewright
