#include "ui/print/print_surface.h"

#include "ui/platform/dialog_service.h"
#include "ui/print/print_queue.h"

#include <QFont>
#include <algorithm>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <cstdlib>

int UsePrintResolution(QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.resolution() != PdfResolution &&
        !printer.paintingActive())
        printer.setResolution(PdfResolution);
    return printer.resolution();
}

QtPrintSurface::QtPrintSurface(DialogService& dialogs) : dialogs_(&dialogs) {}

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(&printer) {}

QtPrintSurface::~QtPrintSurface() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QPrinter& QtPrintSurface::Printer() {
    if (printer_) return *printer_;
    if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *ownPrinter_;
}

PrintSurface::JobStart QtPrintSurface::BeginJob(const QString& fontName, int pointSize) {
    if (dialogs_) {
        // Each job asks for its printer; the last choice is offered again.
        if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!dialogs_->ChoosePrinter(*ownPrinter_)) return JobStart::Cancelled;
        printer_ = ownPrinter_.get();
    }
    QPrinter* printer = printer_;
    UsePrintResolution(*printer);
    // The job's name in the print queue (and of the file a PDF queue writes).
    if (printer->docName().isEmpty()) printer->setDocName("Kombinator");
    problem_.clear();
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        // A queue that is gone, refuses jobs or whose scheduler is down gets no job at all.
        problem_ = PrintQueueProblem(printer->printerName());
        if (!problem_.isEmpty()) return JobStart::Failed;
    }
    // Device units are the printer's dots, measured from the printable area's top-left corner.
    printer->setFullPage(false);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer)) {
        painter_.reset();
        return JobStart::Failed;
    }
    QFont font(fontName);
    font.setPointSize(pointSize);
    painter_->setFont(QFont(font, printer));
    return JobStart::Started;
}

namespace {

// Offsets far off any page are drawn (invisibly) at the edge of the painter's range.
int OnPainterRange(qint64 v) {
    constexpr qint64 limit = 1 << 24;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

}  // namespace

void QtPrintSurface::DrawText(qint64 x, qint64 y, const QString& text) {
    if (!painter_) return;
    const int px = OnPainterRange(x);
    const int py = OnPainterRange(y);
    // A rectangle aligned left and top puts the text's top-left corner at (x, y), not its baseline.
    const QFontMetrics metrics = painter_->fontMetrics();
    const QRect box(px, py, metrics.horizontalAdvance(text) + metrics.averageCharWidth(), metrics.height());
    painter_->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void QtPrintSurface::NewPage() {
    if (painter_ && printer_) printer_->newPage();
}

bool QtPrintSurface::EndJob() {
    if (!painter_) return true;
    painter_->end();
    painter_.reset();
    if (printer_->outputFormat() != QPrinter::NativeFormat) return true;
    problem_ = PrintSubmissionProblem(printer_->printerName());
    return problem_.isEmpty();
}

void QtPrintSurface::DrawRuler() {
    if (!painter_ || !printer_) return;
    const double dotsPerMm = printer_->resolution() / 25.4;
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    painter_->save();
    QPen pen(QColor(170, 170, 170));
    pen.setWidthF(std::max(1.0, 0.1 * dotsPerMm));
    painter_->setPen(pen);
    QFont numbers = painter_->font();
    numbers.setPointSizeF(5);
    painter_->setFont(QFont(numbers, printer_));
    auto tick = [&](int mm) { return (mm % 10 == 0 ? 4.0 : mm % 5 == 0 ? 2.5 : 1.5) * dotsPerMm; };
    for (int mm = 0; mm * dotsPerMm < page.width(); ++mm) {
        const double x = mm * dotsPerMm;
        painter_->drawLine(QPointF(x, 0), QPointF(x, tick(mm)));
        if (mm % 10 == 0 && mm > 0)
            painter_->drawText(QPointF(x + 0.5 * dotsPerMm, 4.0 * dotsPerMm + painter_->fontMetrics().ascent()),
                               QString::number(mm));
    }
    for (int mm = 0; mm * dotsPerMm < page.height(); ++mm) {
        const double y = mm * dotsPerMm;
        painter_->drawLine(QPointF(0, y), QPointF(tick(mm), y));
        if (mm % 10 == 0 && mm > 0)
            painter_->drawText(QPointF(4.5 * dotsPerMm, y + painter_->fontMetrics().ascent() / 2.0),
                               QString::number(mm));
    }
    painter_->restore();
}

void QtPrintSurface::DrawFieldOutline(qint64 x, qint64 y, const QString& mark, qint64 pitchX, qint64 pitchY) {
    if (!painter_ || !printer_) return;
    // The field is centred on its mark, as large as the step to the next field less a gap, and
    // never smaller than the mark: fields set too close show as outlines that overlap.
    const QFontMetrics metrics = painter_->fontMetrics();
    const double markWidth = metrics.horizontalAdvance(mark), markHeight = metrics.height();
    const double width = std::max(0.8 * static_cast<double>(std::llabs(OnPainterRange(pitchX))), markWidth + 0.2 * markHeight);
    const double height = std::max(0.8 * static_cast<double>(std::llabs(OnPainterRange(pitchY))), 1.2 * markHeight);
    const double cx = OnPainterRange(x) + markWidth / 2, cy = OnPainterRange(y) + markHeight / 2;
    painter_->save();
    QPen pen{QColor(QRgb(FieldOutlineRgb))};
    pen.setWidthF(std::max(1.0, 0.2 * printer_->resolution() / 25.4));
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(cx - width / 2, cy - height / 2, width, height));
    painter_->restore();
}
