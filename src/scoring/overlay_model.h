#pragma once
// What a marked-up sheet shows of one recognised sheet: the frame corners and grid lines
// the recogniser found, every option cell and examinee-number cell with its reading, the
// wrong answers against the key and the doubtful ones. Places are image pixels of the
// sheet. Drawing it is left to the Qt side; this says only what to draw.
#include <string>
#include <vector>

#include "recognition/recogniser.h"
#include "scoring/sheet_doubt.h"
#include "scoring/workspace.h"

namespace veltora {

// How a cell is drawn.
enum class CellTone {
    kEmpty,     // read as empty
    kFilled,    // read as filled, and the key holds it (or the question has no key)
    kWrong,     // read as filled, and the key does not hold it
    kKey,       // read as empty in a wrong answer, but the key holds it
    kDoubtful,  // any cell of a doubtful question or digit
};

struct OverlayCell {
    Point16 centre;  // where the recogniser measured it
    bool filled = false;
    CellTone tone = CellTone::kEmpty;
};

struct OverlayQuestion {
    int number = 0;
    std::string answer;  // as read
    std::string key;
    bool wrong = false;  // a key is given and the answer differs from it
    bool doubtful = false;
    std::vector<OverlayCell> options;  // in bubble order
};

struct OverlayDigit {
    std::string text;  // the character read; "" when the digit has no mark or several
    bool doubtful = false;  // unreadable, or read with a narrow margin
    std::vector<OverlayCell> cells;  // the ten cells, 0..9
};

struct GridLine {
    Point16 from;
    Point16 to;
};

struct SheetOverlay {
    bool recognised = false;
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<Point16> corners;  // top-left, top-right, bottom-right, bottom-left
    std::vector<GridLine> grid;
    double cellWidth = 0;   // of one cell, in image pixels
    double cellHeight = 0;
    std::vector<OverlayQuestion> questions;
    std::vector<OverlayDigit> digits;
    std::vector<std::string> caption;  // lines the caller adds: examinee number, score
};

// The keys of the questions a sheet is scored on (1..min(template, paper)), element 0 for
// question 1.
std::vector<std::string> ScoredKeys(const Workspace& ws);

// The overlay of the sheet `recogniser` read last with `model`: an unrecognised sheet gives
// an overlay with recognised = false and nothing else. Questions 1..keys.size() are shown.
// Questions and digits are doubtful by the rules the review applies, from the margins of
// this reading; the grid is the one the reading used (the rescue's perspective map for a
// rescued sheet).
SheetOverlay BuildSheetOverlay(const Recogniser& recogniser, const TemplateModel& model,
                               const std::vector<std::string>& keys, float limit = kDoubtMargin);

}  // namespace veltora
