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

const QString kTitle = QStringLiteral("检查错误");
const QString kGoOnOrStop = QStringLiteral("\r\n按【确认】继续检查；按【取消】退出检查。");

QString rowAndColumn(int row, int column) { return QStringLiteral("\r\n行：%1，列：%2").arg(row).arg(column); }

QString lengthMessage(const CheckViolation& violation)
{
    return QStringLiteral("错误：内容长度超过限制！") + rowAndColumn(violation.row, violation.column) +
           QStringLiteral("\r\n内容长度：%1；长度限制：").arg(static_cast<qulonglong>(violation.length)) +
           fromGbk(violation.limitText) + kGoOnOrStop;
}

// The profile's descriptions file is read for every message, so an edit to
// it shows at once.
QString ruleMessage(const CheckViolation& violation, const ColumnConfig& config, const RuleProfile& profile)
{
    const auto text = [&](int kind) { return fromGbk(profile.columnDescription(config, violation.column, kind)); };
    return QStringLiteral("错误：") + text(ColumnConfig::kType) + text(ColumnConfig::kError) +
           rowAndColumn(violation.row, violation.column) + QStringLiteral("\r\n内容：") + fromGbk(violation.text) +
           QStringLiteral("\r\n参考内容：") + text(ColumnConfig::kText) +
           QStringLiteral("\r\n帮助请参照 Western_North_Pacific_Best_Track_Data_Format.html 。") + kGoOnOrStop;
}

QString summaryMessage(std::int32_t errorCount)
{
    return QStringLiteral("检查完成。\r\n") +
           (errorCount < 1 ? QStringLiteral("没有发现致命错误。") : QStringLiteral("共发现了%1个错误。").arg(errorCount));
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
    const auto answer = dialogs_.showMessage(&window_, message, kTitle, DialogService::Icon::Warning,
                                             DialogService::Buttons::OkCancel);
    return answer == DialogService::Answer::Ok ? CheckAnswer::kOk : CheckAnswer::kCancel;
}

void CheckController::showSummary(std::int32_t errorCount)
{
    dialogs_.showMessage(&window_, summaryMessage(errorCount), kTitle, DialogService::Icon::Information,
                         DialogService::Buttons::Ok);
}

void CheckController::refreshStatusBar() { presenter_.refreshStatusBar(); }

} // namespace galewright
