/*
 * Links the map canvas, status bar and column panel to the document for picking coordinates. A
 * left press stores a pending pixel in the shared PickState and marks it; a double click on the
 * map, or on the status bar once the button is up, writes that position into the latitude and
 * longitude boxes. Each box change is encoded against the cursor row's current cell and written to
 * the document. accepted_ keeps each box's last accepted text, so a refused edit can be rolled
 * back. filling_ tells boxTextChanged to ignore changes the program makes itself.
 */
#include "coordinateentry.h"

#include "atcfcolumns.h"
#include "columnconfig.h"
#include "columnpanel.h"
#include "deckdocument.h"
#include "dialogservice.h"
#include "gbktext.h"
#include "mapcanvas.h"
#include "mapgeometry.h"
#include "statusbar.h"

#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace galewright {

CoordinateEntry::CoordinateEntry(Setup setup, QObject* parent) : QObject(parent), setup_(std::move(setup))
{
    MapCanvas* canvas = setup_.canvas;
    connect(canvas, &MapCanvas::pointerMoved, this, &CoordinateEntry::pointerMoved);
    connect(canvas, &MapCanvas::leftPressed, this, &CoordinateEntry::leftPressed);
    connect(canvas, &MapCanvas::leftReleased, this, &CoordinateEntry::leftReleased);
    connect(canvas, &MapCanvas::rightReleased, this, &CoordinateEntry::rightReleased);
    connect(canvas, &MapCanvas::doubleClicked, this, [this](QPoint pixel) { enterPick(pixel.x(), pixel.y()); });
    connect(setup_.status, &StatusBar::doubleClicked, this, &CoordinateEntry::statusDoubleClicked);
    connect(setup_.panel, &ColumnPanel::boxTextChanged, this, &CoordinateEntry::boxTextChanged);
    connect(setup_.panel, &ColumnPanel::boxFocused, this, &CoordinateEntry::boxFocused);
}

void CoordinateEntry::fillBoxes(int row)
{
    const DeckDocument& document = *setup_.document;
    // Row 0, negative rows and rows at or past rowCount count as no data row, and every box is
    // emptied.
    const bool dataRow = row >= 1 && row < document.rowCount();
    // setBoxText raises boxTextChanged, so without this flag filling the boxes would write each
    // value straight back into the document.
    filling_ = true;
    for (int column = 1; column <= ColumnPanel::kColumns; ++column) {
        const std::size_t at = static_cast<std::size_t>(column - 1);
        accepted_[at] = dataRow ? fromGbk(document.table().cellText(row, column)) : QString();
        setup_.panel->setBoxText(column, accepted_[at]);
    }
    filling_ = false;
}

// -1 is never a data row, so every box is emptied.
void CoordinateEntry::emptyBoxes() { fillBoxes(-1); }

void CoordinateEntry::showTableRow(int row)
{
    fillBoxes(row);
    markRow(row);
}

void CoordinateEntry::markRow(int row)
{
    const DeckDocument& document = *setup_.document;
    const bool dataRow = row >= 1 && row < document.rowCount();
    auto cell = [&](int column) { return dataRow ? document.table().cellText(row, column) : std::string(); };
    const MapGeometry& geometry = *setup_.geometry;
    setup_.canvas->drawMark(geometry.lonTextToX(cell(AtcfColumns::kLongitude)), geometry.latTextToY(cell(AtcfColumns::kLatitude)),
                            kRowMark);
}

void CoordinateEntry::enterPick(int x, int y)
{
    const MapGeometry& geometry = *setup_.geometry;
    // Each putBoxText writes to the document, so a pick makes two separate cell writes: latitude
    // first, then longitude.
    putBoxText(AtcfColumns::kLatitude, QString::fromStdString(geometry.yToLatitude(y).entryText()));
    putBoxText(AtcfColumns::kLongitude, QString::fromStdString(geometry.xToLongitude(x).entryText()));
    setup_.status->setPartText(2, tr("已输入。"));
    setup_.canvas->drawMark(x, y, kEnteredMark);
    // QPoint(0, 0) stands for "no pending pick", which statusDoubleClicked checks.
    setup_.state->pendingPick = QPoint(0, 0);
}

void CoordinateEntry::drawTrack()
{
    const DeckDocument& document = *setup_.document;
    const MapGeometry& geometry = *setup_.geometry;
    // Rows are taken from 1, the same range fillBoxes treats as data rows.
    for (int row = 1; row < document.rowCount(); ++row) {
        const DeckTable& table = document.table();
        setup_.canvas->drawMark(geometry.lonTextToX(table.cellText(row, AtcfColumns::kLongitude)),
                                geometry.latTextToY(table.cellText(row, AtcfColumns::kLatitude)), kTrackMark);
    }
}

void CoordinateEntry::clearMarks()
{
    setup_.canvas->clearMarks();
    // Clearing removes the track as well, so it is redrawn at once.
    drawTrack();
}

QString CoordinateEntry::readout(QPoint pixel) const
{
    const MapGeometry& geometry = *setup_.geometry;
    return QString::fromStdString(geometry.yToLatitude(pixel.y()).readoutText() + ", " +
                                  geometry.xToLongitude(pixel.x()).readoutText());
}

void CoordinateEntry::pointerMoved(QPoint pixel)
{
    setup_.status->setPartText(1, readout(pixel));
    // While the button is held, each move counts as a new press, so the pending pick and its mark
    // follow the pointer.
    if (setup_.state->leftPressed)
        leftPressed(pixel);
}

void CoordinateEntry::leftPressed(QPoint pixel)
{
    setup_.state->leftPressed = true;
    // The message names the pressed position even when no move reported
    // it first (a touch, or a press right after the window appeared).
    setup_.status->setPartText(1, readout(pixel));
    // Uses part 1, which was set just above.
    setup_.status->setPartText(2, tr("双击地图或状态条输入%1。").arg(setup_.status->partText(1)));
    setup_.state->pendingPick = pixel;
    setup_.canvas->drawMark(pixel.x(), pixel.y(), kPendingMark);
}

void CoordinateEntry::leftReleased() { setup_.state->leftPressed = false; }

void CoordinateEntry::rightReleased()
{
    setup_.state->pendingPick = QPoint(0, 0);
    setup_.status->setPartText(2, tr("取消选择。"));
}

void CoordinateEntry::statusDoubleClicked()
{
    const PickState& state = *setup_.state;
    // Both a released button and a stored pick are required; after a right release or an entered
    // pick, the stored pick is (0, 0).
    if (!state.leftPressed && state.pendingPick != QPoint(0, 0))
        enterPick(state.pendingPick.x(), state.pendingPick.y());
}

void CoordinateEntry::putBoxText(int column, const QString& text)
{
    setup_.panel->setBoxText(column, text);
    // A box that held this text already raises no change, yet the cell may
    // have been edited in the grid since: the pick goes into the table in
    // any case.
    boxTextChanged(column);
}

void CoordinateEntry::boxTextChanged(int column)
{
    if (filling_)
        return;
    const QString text = setup_.panel->boxText(column);
    const int row = setup_.cursorRow();
    const DeckDocument& document = *setup_.document;
    // With no cursor row there is no held cell, and encoding gets an empty view.
    const std::string_view held = row >= 1 && row < document.rowCount() ? document.table().dataCell(row, column)
                                                                         : std::string_view();
    const TypedCellText typed = encodeTypedCell(row, column, text, held);
    // Encoding refused the text: the box goes back to its last accepted text and the refusal
    // message is shown.
    if (!typed.bytes) {
        refuseBoxText(column, text, typed.refusal);
        return;
    }
    // Recorded before the write, so a later refusal rolls back to this text.
    accepted_[static_cast<std::size_t>(column - 1)] = text;
    // Without a cursor row the cell does not exist and nothing changes.
    setup_.document->setCellText(row, column, *typed.bytes);
}

void CoordinateEntry::refuseBoxText(int column, const QString& refused, const QString& text)
{
    QLineEdit* box = setup_.panel->box(column);
    const QString& previous = accepted_[static_cast<std::size_t>(column - 1)];
    // This keeps the caret where the typing happened, less the characters being removed. For
    // example, accepted "12.5N" with "X" typed at index 4 gives "12.5XN" with the caret at 5; 5 −
    // (6 − 5) = 4, which is where "X" went.
    const int cursor = box->cursorPosition() - static_cast<int>(refused.size() - previous.size());
    // The rollback must not be encoded and written again as a fresh edit.
    filling_ = true;
    box->setText(previous);
    filling_ = false;
    box->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(previous.size())));

    // Shown once the keystroke is done, not from inside the box's change.
    QPointer<QWidget> owner = setup_.owner;
    DialogService* dialogs = setup_.dialogs;
    // With this object as context, the queued call is dropped if the entry is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [owner, dialogs, text] {
            dialogs->showMessage(owner, text, CoordinateEntry::tr("坐标选择器"), DialogService::Icon::Warning,
                                 DialogService::Buttons::Ok);
        },
        Qt::QueuedConnection);
}

void CoordinateEntry::boxFocused(int column)
{
    const ColumnConfig& config = *setup_.config;
    // Status part 2 shows the focused column's "Type" and "Text" descriptions.
    setup_.status->setPartText(2, tr("%1：%2").arg(fromGbk(config.columnDescription(column, ColumnConfig::kType)),
                                                   fromGbk(config.columnDescription(column, ColumnConfig::kText))));
}

} // namespace galewright
