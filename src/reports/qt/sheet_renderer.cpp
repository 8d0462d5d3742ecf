/*
 * Draws answer sheets from a template and its print layout, in millimetres that a Canvas scales to
 * whatever painter is given, and fills bubbles for answers and examinee numbers. PaintSheet is the
 * one drawing path (heading, frame, question bubbles, examinee block, then pencil marks), used by
 * RenderSheet for images and WriteSheetPdf for PDFs. MakeSheetSpec supplies the model and layout
 * first; MarkAnswers and MarkExamineeNumber append cells to the spec's marks before painting, and
 * SheetPixelSize and CellCentrePixels give the same pixel geometry as RenderSheet.
 */
#include "reports/qt/sheet_renderer.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cctype>

#include "app/atomic_file.h"
#include "reports/qt/pencil_mark.h"
#include "template/template_loader.h"
#include "template/template_validation.h"

namespace veltora {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kOutlineShare = 0.035;   // bubble outline width, share of the pitch
constexpr double kLetterShare = 0.55;     // letter height, share of the bubble diameter
constexpr double kNumberShare = 0.45;     // question-number height, share of the pitch
constexpr double kTitleHeight = 4.5;      // mm
constexpr double kLabelHeight = 2.8;      // mm
constexpr double kCaptionHeight = 3.5;    // mm

// Strips only spaces at both ends; text of spaces alone gives an empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

QColor Ink(const InkColour& ink) { return QColor(ink.red, ink.green, ink.blue); }

// Orientation 1 runs an item's cells down a column, any other value along a row; position -1 is
// the cell before the first option, where the question number stands.
GridCell ItemCell(const ItemLayout& item, int position) {
    return item.orientation == 1 ? GridCell{item.x, item.y + position} : GridCell{item.x + position, item.y};
}

// Millimetres on the paper to the painter's device units.
class Canvas {
public:
    // scale_ is device units per millimetre: 300 dpi gives 300 / 25.4, about 11.81 pixels per
    // millimetre.
    Canvas(QPainter& painter, const SheetSpec& design, double dotsPerInch)
        : painter_(painter), design_(design), scale_(dotsPerInch / kMmPerInch) {}

    QPainter& Painter() { return painter_; }
    const SheetSpec& Design() const { return design_; }
    double Length(double mm) const { return mm * scale_; }
    QPointF Point(double xMm, double yMm) const { return {xMm * scale_, yMm * scale_}; }
    QPointF Centre(GridCell cell) const {
        const PointMm centre = CellCentreMm(design_.layout, cell.column, cell.row);
        return Point(centre.x, centre.y);
    }
    QSizeF Pitch() const { return {Length(design_.layout.pitchX), Length(design_.layout.pitchY)}; }

    void Text(const QString& text, QPointF centre, double heightMm, const QColor& colour, bool bold = false) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // A pixel size of at least 1 keeps the font valid when a small height meets a low
        // resolution.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(Length(heightMm)))));
        font.setBold(bold);
        painter_.setFont(font);
        painter_.setPen(colour);
        // Centring in a square 1000 mm wide around the point puts the text's middle on `centre`
        // without clipping text of any sheet size.
        const double big = Length(1000);
        painter_.drawText(QRectF(centre.x() - big / 2, centre.y() - big / 2, big, big), Qt::AlignCenter, text);
    }
    // Unlike Text, this starts the text at a baseline point instead of centring it, and it is
    // never bold.
    void LeftText(const QString& text, QPointF baseline, double heightMm, const QColor& colour) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(Length(heightMm)))));
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(baseline, text);
    }

private:
    QPainter& painter_;
    // Canvas holds references, so the painter and the spec must outlive it, as they do in
    // PaintSheet.
    const SheetSpec& design_;
    double scale_;
};

void DrawFrame(Canvas& canvas) {
    const SheetSpec& design = canvas.Design();
    const RectMm inner = FrameInnerMm(design.layout, design.model);
    const double t = design.layout.frameThickness;
    QPainterPath frame;
    // With odd-even filling the inner rectangle cuts a hole in the outer one, leaving a solid
    // border t mm wide around the inner area.
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(QRectF(canvas.Point(inner.left - t, inner.top - t), canvas.Point(inner.right + t, inner.bottom + t)));
    frame.addRect(QRectF(canvas.Point(inner.left, inner.top), canvas.Point(inner.right, inner.bottom)));
    const QColor ink = Ink(design.layout.frameInk);
    canvas.Painter().fillPath(frame, ink);

    // The orientation mark touches the frame in its inner top-right corner.
    const double mark = design.layout.markSize;
    canvas.Painter().fillRect(QRectF(canvas.Point(inner.right - mark, inner.top), canvas.Point(inner.right, inner.top + mark)),
                              ink);

    // The calibration square's side is calibrationSize times the smaller pitch: 0.6 with pitches 5
    // and 4 mm gives 2.4 mm, centred on the calibration cell.
    const double side = design.layout.calibrationSize * std::min(design.layout.pitchX, design.layout.pitchY);
    const QPointF centre = canvas.Centre({design.layout.calibrationColumn, design.layout.calibrationRow});
    const double half = canvas.Length(side) / 2;
    canvas.Painter().fillRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half), ink);
}

void DrawBubble(Canvas& canvas, GridCell cell, const QString& letter) {
    const SheetSpec& design = canvas.Design();
    const QSizeF pitch = canvas.Pitch();
    // The pen is 3.5% of the smaller pitch in device units: a 5 mm pitch at 300 dpi is about 59
    // pixels, giving a pen of about 2.1 pixels.
    const double outline = kOutlineShare * std::min(pitch.width(), pitch.height());
    const QSizeF size = pitch * design.layout.bubbleSize;
    const QPointF centre = canvas.Centre(cell);
    QPainter& painter = canvas.Painter();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Ink(design.layout.bubbleInk), outline));
    // The radii shrink by half the pen width because the pen is centred on the path, so the ring's
    // outer edge matches the bubble size.
    painter.drawEllipse(centre, size.width() / 2 - outline / 2, size.height() / 2 - outline / 2);
    if (!letter.isEmpty()) {
        // Worked out in millimetres, since Canvas::Text does the scaling.
        const double heightMm = kLetterShare * design.layout.bubbleSize * std::min(design.layout.pitchX, design.layout.pitchY);
        canvas.Text(letter, centre, heightMm, Ink(design.layout.letterInk));
    }
}

void DrawQuestions(Canvas& canvas) {
    const SheetSpec& design = canvas.Design();
    const TemplateModel& model = design.model;
    const double numberHeight = kNumberShare * std::min(design.layout.pitchX, design.layout.pitchY);
    // Questions and option entries are indexed from 1; each bubble's letter is its option's entry
    // in the item's return set, trimmed, and an empty entry leaves the bubble unlabelled.
    for (int q = 1; q <= model.questionsTotal; ++q) {
        const ItemLayout& item = model.questions[q];
        canvas.Text(QString::fromStdString(model.questionNames[q]), canvas.Centre(ItemCell(item, -1)), numberHeight,
                    Ink(design.layout.numberInk), true);
        for (int k = 1; k <= item.fills; ++k)
            DrawBubble(canvas, ItemCell(item, k - 1),
                       QString::fromStdString(Trimmed(model.returnTable[item.returnSet][k])));
    }
}

void DrawExamineeBlock(Canvas& canvas) {
    const SheetSpec& design = canvas.Design();
    const TemplateModel& model = design.model;
    if (model.idDigitNumber < 1) return;
    // The bubbles stay unlabelled: printed digits inside them would make a blank digit read
    // as filled. The digits are printed once beside the first column instead.
    for (int d = 1; d <= model.idDigitNumber; ++d)
        for (int k = 0; k < kIdDigitCells; ++k) DrawBubble(canvas, ItemCell(model.digits[d], k), QString());
    const ItemLayout& first = model.digits[1];
    ItemLayout labels = first;
    // The labels take the place one cell before the digits across their run: the column left of
    // the first digit when digits run downwards, the row above it otherwise.
    if (first.orientation == 1) --labels.x;
    else --labels.y;
    const double height = kNumberShare * std::min(design.layout.pitchX, design.layout.pitchY);
    for (int k = 0; k < kIdDigitCells; ++k)
        canvas.Text(QString::fromStdString(Trimmed(model.returnTable[first.returnSet][k + 1])),
                    canvas.Centre(ItemCell(labels, k)), height, Ink(design.layout.numberInk), true);

    // The caption stands above the block's top row, outside the frame when the block is inside.
    const int topRow = std::min<int>(first.y, 1);
    const PointMm topLeft = CellCentreMm(design.layout, labels.x, topRow);
    const double aboveFrame = design.layout.gridTop - design.layout.frameThickness - 1.5;
    // The caption's baseline is just above the frame when topRow is at least 1, otherwise 1.5 mm
    // above the top edge of row topRow.
    const double captionY = topRow >= 1 ? aboveFrame : topLeft.y - design.layout.pitchY / 2 - 1.5;
    canvas.LeftText(QStringLiteral("Examinee No. / KaoHao"), canvas.Point(topLeft.x - design.layout.pitchX / 2, captionY),
                    kLabelHeight, Ink(design.layout.frameInk));
}

void DrawHeading(Canvas& canvas) {
    const SheetSpec& design = canvas.Design();
    const double centreX = design.layout.paperWidth / 2;
    // The three heading lines sit at fixed heights of 15, 22 and 29 mm from the top, centred
    // across the paper width.
    canvas.Text(QString::fromStdString(design.layout.title), canvas.Point(centreX, 15), kTitleHeight, Qt::black, true);
    canvas.Text(QStringLiteral("Use a soft pencil and fill each chosen bubble completely."), canvas.Point(centreX, 22),
                kLabelHeight, Qt::black);
    if (!design.caption.empty())
        canvas.Text(QString::fromStdString(design.caption), canvas.Point(centreX, 29), kCaptionHeight, Qt::black, true);
}

}  // namespace

void PaintSheet(QPainter& painter, const SheetSpec& design, double dotsPerInch) {
    // These hints stay on the painter for everything drawn after, the pencil marks included.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Canvas canvas(painter, design, dotsPerInch);
    DrawHeading(canvas);
    DrawFrame(canvas);
    DrawQuestions(canvas);
    DrawExamineeBlock(canvas);

    // Marks go on last so the graphite covers the printed bubble and letter; one marker seeded
    // from the spec draws them in a fixed order, so the same spec gives the same marks.
    PencilMarker marker(design.seed);
    const QSizeF bubble = canvas.Pitch() * design.layout.bubbleSize;
    // Every answer and number mark uses the spec's fillShare at the firm shade; scribbles choose
    // their own share and shade.
    for (const GridCell& cell : design.marks) marker.Fill(painter, canvas.Centre(cell), bubble, design.fillShare);
    for (const Scribble& scribble : design.scribbles) {
        const QPointF centre = canvas.Centre(scribble.cell);
        switch (scribble.kind) {
            case ScribbleKind::kPartial: marker.Fill(painter, centre, bubble, scribble.share); break;
            case ScribbleKind::kLight: marker.Fill(painter, centre, bubble, 1, PencilMarker::Shade::kLight); break;
            case ScribbleKind::kErased: marker.Fill(painter, centre, bubble, 1, PencilMarker::Shade::kErased); break;
            case ScribbleKind::kStray: marker.Stray(painter, centre, bubble); break;
        }
    }
}

void SetSheetPage(QPagedPaintDevice& device, const SheetSpec& design) {
    device.setPageSize(QPageSize(QSizeF(design.layout.paperWidth, design.layout.paperHeight), QPageSize::Millimeter));
    // Zero margins put the device origin at the paper corner, where the layout's millimetre
    // coordinates start.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

std::optional<SheetSpec> MakeSheetSpec(const AppContext& context, std::string_view name, std::string& error) {
    SheetSpec design;
    if (!LoadTemplate(context, name, design.model)) {
        error = "no template named \"" + Trimmed(name) + "\" in " + context.Path("DaTiKa").string();
        return std::nullopt;
    }
    const std::vector<std::string> problems = ValidateTemplate(design.model);
    if (!problems.empty()) {
        error = "template \"" + Trimmed(name) + "\" is unusable: " + problems.front();
        return std::nullopt;
    }
    // LoadPrintLayout fills `error` itself; the failure branch puts the template name in front of
    // that message.
    auto layout = LoadPrintLayout(context, name, design.model, error);
    if (!layout) {
        error = "template \"" + Trimmed(name) + "\" cannot be printed: " + error;
        return std::nullopt;
    }
    design.layout = *layout;
    return design;
}

// Splits on commas and trims each piece: "A, B,,C" gives A, B, an empty answer and C, a trailing
// comma adds a final empty answer, and empty text gives none.
std::vector<std::string> SplitAnswers(std::string_view text) {
    std::vector<std::string> answers;
    if (text.empty()) return answers;
    for (;;) {
        const std::size_t comma = text.find(',');
        answers.push_back(Trimmed(text.substr(0, comma)));
        if (comma == std::string_view::npos) return answers;
        text.remove_prefix(comma + 1);
    }
}

bool MarkAnswers(SheetSpec& design, const std::vector<std::string>& answers, std::string& error) {
    const TemplateModel& model = design.model;
    // The max with 0 keeps a negative total from turning huge in the cast to size_t.
    if (answers.size() > static_cast<std::size_t>(std::max<int>(model.questionsTotal, 0))) {
        error = std::to_string(answers.size()) + " answers given, but the template has " +
                std::to_string(model.questionsTotal) + " questions";
        return false;
    }
    // Marks are gathered here and appended only after every answer matched, so a failure leaves
    // design.marks unchanged.
    std::vector<GridCell> marks;
    for (std::size_t index = 0; index < answers.size(); ++index) {
        const ItemLayout& item = model.questions[index + 1];
        // Each letter marks one bubble, so "AC" marks two and an empty answer leaves the question
        // blank.
        for (const char letter : answers[index]) {
            const auto& entries = model.returnTable[item.returnSet];
            int option = 0;
            for (int k = 1; k <= item.fills && option == 0; ++k) {
                const std::string text = Trimmed(entries[k]);
                // Letters match single-character options without regard to case; the first
                // matching option wins.
                if (text.size() == 1 && std::toupper(static_cast<unsigned char>(text[0])) ==
                                            std::toupper(static_cast<unsigned char>(letter)))
                    option = k;
            }
            if (option == 0) {
                error = "question " + std::to_string(index + 1) + " has no option \"" + std::string(1, letter) + "\"";
                return false;
            }
            marks.push_back(ItemCell(item, option - 1));
        }
    }
    design.marks.insert(design.marks.end(), marks.begin(), marks.end());
    return true;
}

bool MarkExamineeNumber(SheetSpec& design, std::string_view number, std::string& error) {
    const TemplateModel& model = design.model;
    if (number.size() > static_cast<std::size_t>(std::max<int>(model.idDigitNumber, 0))) {
        error = "examinee number \"" + std::string(number) + "\" has more digits than the template's " +
                std::to_string(model.idDigitNumber);
        return false;
    }
    std::vector<GridCell> marks;
    for (std::size_t index = 0; index < number.size(); ++index) {
        const ItemLayout& digit = model.digits[index + 1];
        const auto& entries = model.returnTable[digit.returnSet];
        int cell = -1;
        for (int k = 0; k < kIdDigitCells && cell < 0; ++k)
            if (Trimmed(entries[k + 1]) == std::string(1, number[index])) cell = k;
        if (cell < 0) {
            error = "examinee-number digit " + std::to_string(index + 1) + " has no cell for \"" +
                    std::string(1, number[index]) + "\"";
            return false;
        }
        marks.push_back(ItemCell(digit, cell));
    }
    // As in MarkAnswers, nothing is appended when any digit fails.
    design.marks.insert(design.marks.end(), marks.begin(), marks.end());
    return true;
}

QSize SheetPixelSize(const SheetSpec& design) {
    // An A4 page of 210 × 297 mm at 300 dpi gives 2480 × 3508 pixels.
    const double scale = design.dpi / kMmPerInch;
    return {static_cast<int>(std::lround(design.layout.paperWidth * scale)),
            static_cast<int>(std::lround(design.layout.paperHeight * scale))};
}

// Uses the same scale as the Canvas that RenderSheet builds at design.dpi, so the point falls
// where that image's bubble is drawn.
QPointF CellCentrePixels(const SheetSpec& design, GridCell cell) {
    const PointMm centre = CellCentreMm(design.layout, cell.column, cell.row);
    const double scale = design.dpi / kMmPerInch;
    return {centre.x * scale, centre.y * scale};
}

QImage RenderSheet(const SheetSpec& design) {
    QImage image(SheetPixelSize(design), QImage::Format_RGB32);
    // A new QImage holds no set pixels, so the white fill is the paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSheet(painter, design, design.dpi);
    return image;
}

bool WriteSheetPdf(const SheetSpec& design, const std::filesystem::path& file) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kSheetPdfResolution);
        SetSheetPage(writer, design);
        writer.setTitle(QString::fromStdString(design.layout.title));
        QPainter painter(&writer);
        if (!painter.isActive()) return false;
        PaintSheet(painter, design, kSheetPdfResolution);
    }
    return WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace veltora
