#pragma once

#include "cellrange.h"
#include "deckdocument.h"
#include "rowcells.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace galewright {

class DeckTable;

// The clipboard text of grid cells. Copying writes a block of cells as
// Unicode text, cells joined by a tab and rows by CR LF; pasting reads
// lines at LF (a CR before it dropped), fields at tab or comma, and turns
// them into cell writes. Columns not listed (hidden ones) take no part
// either way.
class GridClipboard {
public:
    // Cells that GBK could not hold: how many, and the first of them.
    struct Refusal {
        int cells = 0;
        int row = -1;
        int column = -1;
        QString character; // the first character of that cell without a GBK code
    };
    struct PastePlan {
        std::vector<DeckDocument::CellEdit> edits;
        Refusal refused;
        // What did not fit: whole lines past the last row, and fields past
        // the last column of the lines that were pasted.
        int linesLeftOut = 0;
        int fieldsLeftOut = 0;
    };
    // Lines as new rows: row k of `rows` holds line k, its field j in
    // columns[j] (trailing empty cells not stored).
    struct NewRows {
        std::vector<RowCells> rows;
        Refusal refused; // row counted from 0, the index into `rows`
        int fieldsLeftOut = 0;
    };

    // Rows firstRow..lastRow of `columns` (ascending table columns), decoded
    // from GBK.
    static QString copyText(const DeckTable& table, int firstRow, int lastRow, const std::vector<int>& columns);

    // Field k of line j goes to row firstRow + j and to columns[k]; lines
    // past lastRow and fields past the last column are dropped and counted.
    // Empty fields are kept (they empty their cell) except a line's last
    // one. Fields are trimmed as reading a deck trims them, so deck lines
    // copied from a text editor land as the deck would load them.
    static PastePlan planPaste(QStringView text, int firstRow, int lastRow, const std::vector<int>& columns);
    // Every line as a row of its own, fields split and trimmed as above;
    // an empty last line (after the text's last line end) makes no row.
    static NewRows planNewRows(QStringView text, const std::vector<int>& columns);
};

} // namespace galewright
