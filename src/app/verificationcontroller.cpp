/*
 * Verifies the open deck's forecast aids against a best track and keeps the verification window in
 * step with the table. openVerification builds a new TableVerification, then gets the best track
 * from the table's own BEST records, from the b-deck named after the a-deck, or from a file the
 * user picks. It then takes the table's forecasts and shows the window with a first choice of
 * aids. Table edits only set stale_. refreshIfChanged re-takes the table later, keeping the chosen
 * aids and the reference by name, before a run, a row selection, an export or a map overlay uses
 * the results. chosen_ holds the window's aid indices from the last run, and its order sets each
 * aid's colour in both the chart and the overlay.
 */
#include "verificationcontroller.h"

#include "filefaultwording.h"
#include "interfacelanguage.h"

#include "aidpalette.h"
#include "deckdocument.h"
#include "deckgrid.h"
#include "dialogservice.h"
#include "gbktext.h"
#include "pathtext.h"
#include "pickercontroller.h"
#include "tableverification.h"
#include "textrules.h"
#include "trackvalues.h"
#include "verificationcsv.h"
#include "verificationwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelection>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <map>

namespace galewright {

namespace {

// The grid column the cursor lands on when a summary's rows are selected.
constexpr int kTechniqueColumn = 5;
// The aids shown at first: the official forecasts, the usual references of
// skill and the best-known models where the deck has them, then those
// verified most often, up to this many.
const std::array<std::string_view, 8> kKnownAids = {"OFCL", "JTWC", "HWRF", "AVNO", "CLP5", "OCD5", "EMX", "TVCN"};
// At most four aids are chosen when the window first opens.
constexpr std::size_t kFirstChoice = 4;

std::string_view trimmedCell(const DeckTable& table, int row, int column)
{
    return trimBlanksView(table.dataCell(row, column));
}

// Whether two rows are records of one forecast: the later wind-radii rows
// of a key repeat its storm, time, aid and hour.
bool sameKey(const DeckTable& table, int a, int b)
{
    // Column 4 is left out, so rows that differ only there still count as one forecast.
    for (const int column : {1, 2, 3, 5, 6})
        if (trimmedCell(table, a, column) != trimmedCell(table, b, column))
            return false;
    return true;
}

} // namespace

QString VerificationController::readFault(const FileStatus& status)
{
    return QString::fromStdString(FileFaultWording::reason(status, InterfaceLanguage::current()));
}

VerificationController::VerificationController(Setup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup))
{
    // Verifying a big deck again takes a while: it waits until the figures
    // or the rows are asked for, not for every edit.
    const auto changed = [this] { stale_ = true; };
    // Both structural edits and cell edits only mark the results stale. They never re-run the
    // verification.
    connect(setup_.document, &DeckDocument::structureChanged, this, changed);
    connect(setup_.document, &DeckDocument::cellsChanged, this, changed);
}

VerificationController::~VerificationController()
{
    // The picker's overlay callback captures this, so it is cleared before the controller goes.
    setup_.picker->setOverlaySource({});
    // The window borrows the verification it shows.
    delete window_.data();
}

std::optional<std::string> VerificationController::besideBestTrack(const std::string& aDeckPath)
{
    const QFileInfo aDeck(pathText(aDeckPath));
    // For example, "aal102018.dat" matches and captures "al102018.dat". An upper-case first letter
    // ("AAL...") asks for "Bal102018.dat".
    static const QRegularExpression atcfName(QStringLiteral("^a([a-z]{2}\\d{6}\\.dat)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = atcfName.match(aDeck.fileName());
    if (!match.hasMatch())
        return std::nullopt;
    const QString rest = match.captured(1);
    const QChar b = aDeck.fileName().front().isUpper() ? QLatin1Char('B') : QLatin1Char('b');
    const QString wanted = b + rest;
    // Listed without regard to case, so that the name is the one on disk
    // also where the file system ignores case (Windows); where it does not,
    // the a-deck's own spelling is preferred, then lower, then upper case.
    const QStringList present = aDeck.dir().entryList({wanted}, QDir::Files);
    // The a-deck's own spelling is tried first, then lower case, then upper case. Any other
    // spelling found on disk is used only as the last resort.
    for (const QString& name : {wanted, wanted.toLower(), wanted.toUpper()})
        if (present.contains(name))
            return pathBytes(aDeck.dir().filePath(name));
    if (!present.isEmpty())
        return pathBytes(aDeck.dir().filePath(present.front()));
    return std::nullopt;
}

bool VerificationController::readBestTrack(QString& source)
{
    const DeckTable& table = setup_.document->table();
    // The table's own BEST records take priority. bestFromTable_ remembers this choice so that
    // refreshIfChanged re-reads them after edits.
    bestFromTable_ = verification_->takeBestTrackFromTable(table);
    if (bestFromTable_) {
        source = tr("本文件的 BEST 记录");
        return true;
    }
    const std::string deckPath = setup_.deckPath();
    std::optional<std::string> bestPath = besideBestTrack(deckPath);
    if (!bestPath) {
        DialogService::FileRequest request;
        // The file dialog starts in the deck's folder, or with no proposal when the deck has never
        // been saved.
        request.proposedPath = deckPath.empty() ? QString() : QFileInfo(pathText(deckPath)).absolutePath();
        request.nameFilters = {tr("最佳路径文件 (b*.dat)"), tr("所有文件 (*)")};
        request.title = tr("选择最佳路径文件（b-deck）");
        const std::optional<QString> chosen = setup_.dialogs->openFileName(setup_.owner, request);
        if (!chosen)
            return false;
        // A chosen name that cannot be turned into a path string is reported and ends the attempt.
        bestPath = pathBytes(*chosen);
        if (!bestPath) {
            setup_.dialogs->showMessage(setup_.owner, unreachablePathMessage(*chosen), tr("检验预报"),
                                        DialogService::Icon::Warning, DialogService::Buttons::Ok);
            return false;
        }
    }
    const QString shown = QDir::toNativeSeparators(pathText(*bestPath));
    const DeckLoadResult loaded = verification_->readBestTrack(*bestPath);
    if (!loaded.file.ok()) {
        setup_.dialogs->showMessage(setup_.owner, tr("无法读取最佳路径文件：\n%1\n%2").arg(shown, readFault(loaded.file)),
                                    tr("检验预报"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
        return false;
    }
    // The file may be read without error yet hold no BEST records, which gets its own message.
    if (!verification_->hasBestTrack()) {
        setup_.dialogs->showMessage(setup_.owner, tr("%1 中没有最佳路径（技术为 BEST 的记录）。").arg(shown),
                                    tr("检验预报"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
        return false;
    }
    source = shown;
    return true;
}

void VerificationController::openVerification()
{
    // Each opening starts from a new verification object, replacing the one held before.
    verification_ = std::make_unique<TableVerification>();
    QString source;
    if (!readBestTrack(source))
        return;
    verification_->takeForecasts(setup_.document->table());
    // The forecasts were just taken from the current table, so the results are up to date.
    stale_ = false;
    const ForecastPoints& forecasts = verification_->forecasts();
    if (forecasts.points().empty()) {
        const QString text =
            forecasts.firstOtherStorm()
                ? tr("两个文件不是同一个气旋：本文件是 %1，最佳路径是 %2。")
                      .arg(fromGbk(forecasts.firstOtherStorm()->name()),
                           fromGbk(verification_->bestTrack().storms().front().storm.name()))
                : tr("本文件中没有可以检验的预报（有位置、预报时效不小于 0 的非 BEST 记录）。");
        setup_.dialogs->showMessage(setup_.owner, text, tr("检验预报"), DialogService::Icon::Warning,
                                    DialogService::Buttons::Ok);
        return;
    }
    showWindow(source);
}

std::vector<int> VerificationController::firstChoice() const
{
    // Runs with default options only to count each aid's cases over all forecast hours.
    verification_->run({});
    const std::vector<std::string>& aids = verification_->forecasts().aids();
    // The map is keyed by aid index, so order starts in ascending index and only aids with at
    // least one case enter it.
    std::map<std::uint32_t, std::uint64_t> cases;
    for (const AidLeadSummary& summary : verification_->summaries())
        cases[summary.aidIndex] += summary.cases;
    std::vector<int> order;
    for (const auto& [aid, count] : cases)
        if (count > 0)
            order.push_back(static_cast<int>(aid));
    const auto rank = [&](int aid) {
        // An aid absent from kKnownAids ranks 8, after all known ones.
        return std::find(kKnownAids.begin(), kKnownAids.end(), aids[aid]) - kKnownAids.begin();
    };
    // Known aids come first in list order, and the rest follow by case count, highest first.
    // Suppose two known aids are present and unknown aids have 50, 30 and 20 cases. The first four
    // are then the two known aids, then the 50 and the 30.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return cases.at(static_cast<std::uint32_t>(a)) > cases.at(static_cast<std::uint32_t>(b));
    });
    order.resize(std::min(order.size(), kFirstChoice));
    // The chosen aids go back to index order before being handed to the window.
    std::sort(order.begin(), order.end());
    return order;
}

void VerificationController::showWindow(const QString& source)
{
    // The window is created once and reused. If it is destroyed, window_ becomes null and the next
    // opening builds a new one.
    if (!window_) {
        window_ = new VerificationWindow(setup_.owner);
        connect(window_, &VerificationWindow::choiceChanged, this, &VerificationController::runAgain);
        connect(window_, &VerificationWindow::cellChosen, this, &VerificationController::selectCases);
        connect(window_, &VerificationWindow::exportRequested, this, &VerificationController::exportSummaries);
        // Once the window is gone the overlay has nothing to draw, so the picker's source is
        // cleared.
        connect(window_, &QObject::destroyed, this, [this] { setup_.picker->setOverlaySource({}); });
    }
    QStringList aids;
    for (const std::string& aid : verification_->forecasts().aids())
        aids << fromGbk(aid);
    window_->setSource(source);
    // The aids and the first choice must be set before runAgain, which reads the window's chosen
    // aids.
    window_->setAids(aids, firstChoice());
    runAgain();
    window_->show();
    window_->raise();
    window_->activateWindow();
    setup_.picker->setOverlaySource([this](int row) { return overlayTracks(row); });
}

void VerificationController::runAgain()
{
    if (!window_ || !verification_)
        return;
    const std::vector<std::string>& aids = verification_->forecasts().aids();
    // Kept for overlayTracks, where an aid's slot in this list picks its colour.
    chosen_ = window_->chosenAids();
    VerificationOptions options;
    for (const int aid : chosen_)
        options.aids.push_back(aids[aid]);
    options.homogeneous = window_->homogeneous();
    if (const auto reference = window_->reference())
        options.reference = aids[*reference];
    // No aid chosen is no row, not every aid of the deck.
    if (options.aids.empty())
        options.aids.push_back(std::string("\0", 1));
    verification_->run(options);

    std::vector<SummaryRow> rows;
    std::vector<AidChartLine> lines;
    for (const AidLeadSummary& summary : verification_->summaries()) {
        const int aid = static_cast<int>(summary.aidIndex);
        // Each summary starts a new row and chart line when its aid differs from the previous one.
        // This relies on one aid's summaries coming one after another.
        if (rows.empty() || rows.back().aid != aid) {
            // The colour comes from the aid's position in chosen_, the same slot overlayTracks
            // uses, so chart and map colours agree.
            const auto slot = std::find(chosen_.begin(), chosen_.end(), aid) - chosen_.begin();
            rows.push_back({aid, fromGbk(summary.aid), {}});
            lines.push_back({fromGbk(summary.aid), aidColour(static_cast<int>(slot)), {}, {}});
        }
        rows.back().cells.push_back({summary.hour, summary.trackNm, summary.cases, summary.skill});
        // A lead hour without a track error or wind bias still gets its table cell but no point on
        // that chart line.
        if (summary.trackNm)
            lines.back().trackNm.emplace_back(summary.hour, *summary.trackNm);
        if (summary.windBias)
            lines.back().windBias.emplace_back(summary.hour, *summary.windBias);
    }
    window_->showSummaries(rows, options.reference.has_value());
    window_->chart()->showLines(lines);
    // The overlay source is installed again after every run.
    setup_.picker->setOverlaySource([this](int row) { return overlayTracks(row); });
}

void VerificationController::refreshIfChanged()
{
    if (!stale_ || !verification_ || !window_)
        return;
    // Cleared before re-taking so that calls made while the refresh runs do not start it again.
    stale_ = false;
    // A copy, not a reference, because takeForecasts replaces the aid list. Chosen aids and the
    // reference are then found again by name.
    const std::vector<std::string> before = verification_->forecasts().aids();
    std::vector<std::string> chosen;
    for (const int aid : window_->chosenAids())
        chosen.push_back(before[aid]);
    const auto reference = window_->reference();
    const std::string referenceName = reference ? before[*reference] : std::string();

    const DeckTable& table = setup_.document->table();
    // A best track read from a b-deck file does not change with table edits, so only one taken
    // from the table is re-taken.
    if (bestFromTable_)
        verification_->takeBestTrackFromTable(table);
    verification_->takeForecasts(table);
    const ForecastPoints& forecasts = verification_->forecasts();
    QStringList aids;
    for (const std::string& aid : forecasts.aids())
        aids << fromGbk(aid);
    std::vector<int> stillChosen;
    for (const std::string& aid : chosen)
        if (const auto index = forecasts.findAid(aid))
            stillChosen.push_back(static_cast<int>(*index));
    // The choice is kept in index order, as firstChoice gives it.
    std::sort(stillChosen.begin(), stillChosen.end());
    std::optional<int> stillReference;
    if (const auto index = reference ? forecasts.findAid(referenceName) : std::nullopt)
        stillReference = static_cast<int>(*index);
    window_->setAids(aids, stillChosen, stillReference);
    runAgain();
}

void VerificationController::selectCases(int aid, int hour)
{
    if (stale_) {
        // The rows may have moved: the aid's cases are found in the table
        // as it is now, and the figures shown again from it.
        const std::string name = verification_->forecasts().aids()[static_cast<std::size_t>(aid)];
        refreshIfChanged();
        const auto now = verification_->forecasts().findAid(name);
        if (!now)
            return;
        aid = static_cast<int>(*now);
    }
    const DeckTable& table = setup_.document->table();
    std::vector<int> rows = verification_->verifiedRows(static_cast<std::uint32_t>(aid), hour);
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    DeckGrid& grid = *setup_.grid;
    // The cursor goes to the first verified row's technique column.
    grid.setCursorCell(rows.front(), kTechniqueColumn);
    QItemSelection selection;
    const QAbstractItemModel* model = grid.model();
    const int lastColumn = model->columnCount() - 1;
    for (const int first : rows) {
        int last = first;
        // Each verified row is extended over the following rows that repeat its key, such as the
        // extra wind-radii rows of the same forecast.
        while (last + 1 < table.rowCount() && sameKey(table, first, last + 1))
            ++last;
        // Table rows are counted from 1 here, as the row check in overlayTracks implies, while
        // model rows start at 0, hence the minus 1.
        selection.select(model->index(first - 1, 0), model->index(last - 1, lastColumn));
    }
    // Replaces any earlier selection rather than adding to it.
    grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void VerificationController::exportSummaries()
{
    if (!verification_ || !window_)
        return;
    // Refreshed first so that the CSV matches the table as it is now.
    refreshIfChanged();
    DialogService::FileRequest request;
    const std::string deckPath = setup_.deckPath();
    if (!deckPath.empty()) {
        const QFileInfo deck(pathText(deckPath));
        // completeBaseName drops only the last suffix. For example, "aal102018.dat" proposes
        // "aal102018-verify.csv" in the same folder.
        request.proposedPath = deck.dir().filePath(deck.completeBaseName() + QStringLiteral("-verify.csv"));
    }
    request.nameFilters = {tr("CSV 文件 (*.csv)"), tr("所有文件 (*)")};
    request.defaultSuffix = QStringLiteral("csv");
    request.title = tr("导出检验结果");
    const std::optional<QString> chosen = setup_.dialogs->saveFileName(window_, request);
    if (!chosen)
        return;
    // Written from the summaries of the last run, with the reference columns only when that run
    // had a reference.
    const std::string csv = summaryCsv(verification_->summaries(), verification_->options().reference.has_value());
    // A temporary file beside it, renamed over it once whole.
    QSaveFile file(*chosen);
    // The steps short-circuit: the write happens only if the open succeeded, and commit only after
    // every byte was written. Without a commit, QSaveFile leaves the chosen file as it was.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
                         file.commit();
    if (!written)
        setup_.dialogs->showMessage(window_, tr("无法写入文件：\n%1\n%2").arg(QDir::toNativeSeparators(*chosen), file.errorString()),
                                    tr("导出检验结果"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

VerificationWindow* VerificationController::window() const { return window_.data(); }

void VerificationController::closeVerification()
{
    if (window_)
        window_->close();
}

std::vector<OverlayTrack> VerificationController::overlayTracks(int row)
{
    // Refreshed before reading rows so that the row index and the verified forecasts agree.
    refreshIfChanged();
    const DeckTable& table = setup_.document->table();
    // Row 0 and rows at or past rowCount give no overlay.
    if (!verification_ || !window_ || row < 1 || row >= table.rowCount())
        return {};
    const BestTrack& best = verification_->bestTrack();
    // The storm comes from columns 1 and 2 and the initial time from column 3. Any of them failing
    // to parse, or a storm missing from the best track, gives no overlay.
    const auto storm = StormKey::read(trimmedCell(table, row, 1), trimmedCell(table, row, 2));
    const auto stamp = trackStamp(trimmedCell(table, row, 3), {}, false);
    const auto minutes = stamp ? stampMinutes(*stamp) : std::nullopt;
    const auto stormIndex = storm ? best.find(*storm) : std::nullopt;
    if (!stormIndex || !minutes)
        return {};
    std::vector<OverlayTrack> tracks;
    // The best track is always the first track, drawn in black. The aids follow in chosen_ order.
    OverlayTrack bestTrack{tr("最佳路径"), QColor(Qt::black), {}, true};
    for (const BestTrackPoint& point : best.storms()[*stormIndex].points)
        bestTrack.positions.emplace_back(point.lon, point.lat);
    tracks.push_back(std::move(bestTrack));
    const ForecastPoints& forecasts = verification_->forecasts();
    // The time is looked up in whole hours, using integer division of the minutes.
    const auto points = forecasts.pointsAt(static_cast<std::uint16_t>(*stormIndex),
                                           static_cast<std::int32_t>(*minutes / 60));
    for (std::size_t slot = 0; slot < chosen_.size(); ++slot) {
        OverlayTrack aid{fromGbk(forecasts.aids()[chosen_[slot]]), aidColour(static_cast<int>(slot)), {}, false};
        // By forecast hour, as pointsAt gives them.
        for (const ForecastPoint& point : points)
            if (point.aid == static_cast<std::uint32_t>(chosen_[slot]))
                aid.positions.emplace_back(point.lon(), point.lat());
        // An aid with no forecast at this storm and time is left out of the overlay.
        if (!aid.positions.empty())
            tracks.push_back(std::move(aid));
    }
    return tracks;
}

} // namespace galewright
