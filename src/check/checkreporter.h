#pragma once

#include "checkviolation.h"

#include <cstdint>

namespace galewright {

enum class CheckAnswer { kOk, kCancel };

// What the check run needs of the window (the editor implements it; the
// command-line tool prints instead). All calls come from CheckRun::checkErrors
// on the calling thread, in the order the run makes them; every text is GBK.
// The run composes no text for the user: what is shown is worded where it
// is shown.
class CheckReporter {
public:
    // Text colours in the 0x00BBGGRR form.
    static constexpr std::uint32_t kBlack = 0;
    static constexpr std::uint32_t kRed = 255;

    virtual ~CheckReporter() = default;

    // Move the table cursor to (row, column). The first call is (1, 1) even
    // when the table has no data row; a cell that does not exist is ignored.
    virtual void moveCursor(int row, int column) = 0;
    // Set the text colour of the cells from (firstRow, firstColumn) to
    // (lastRow, lastColumn), both ends included and inside the table.
    virtual void setTextColour(int firstRow, int firstColumn, int lastRow, int lastColumn, std::uint32_t colour) = 0;
    // Tell the user of the violation; a window asks in a warning box with OK
    // and Cancel, where any way of closing it other than OK is kCancel. The
    // reporter words the violation itself, with the column's Method.set
    // texts if it shows them: the run reads no text for it.
    virtual CheckAnswer showWarning(const CheckViolation& violation) = 0;
    // The run went through every cell and found `errorCount` violations.
    virtual void showSummary(std::int32_t errorCount) = 0;
    // Refresh the status bar for the cursor cell (the run calls it after the
    // length pass and at the end of a complete run).
    virtual void refreshStatusBar() = 0;
};

} // namespace galewright
