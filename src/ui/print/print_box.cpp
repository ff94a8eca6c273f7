/*
 * Builds the print frame of the window and drives printing of the shown system onto coupon blanks.
 * The constructor lays out a frame holding a settings panel with seven offset edits and a coupon
 * panel; both stay hidden until the printer button opens them. Offsets reach printSettings_ from
 * the offset files or the edits, and the test page, the coupon pages and the field outlines are
 * built from it. Pages are drawn through a PrintSurface, by default the box's own QtPrintSurface
 * or one given to SetPrintSurface. The resolution and the off-page check always use the box's own
 * printer.
 */
#include "ui/print/print_box.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "report/fault_text.h"
#include "ui/state/app_state.h"
#include "ui/platform/dialog_service.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/print/print_surface.h"
#include "ui/platform/window_io.h"
#include "ui/state/shown_system.h"

PrintBox::PrintBox(AppState& state, DialogService& dialogs, const ShownSystem& shown, QWidget* parent)
    : QObject(parent), state_(state), dialogs_(dialogs), shown_(shown) {
    Panel88 = MakeFrame(parent, "Panel88", QRect(438, 246, 235, 235), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel88, "StaticText45", " Wydruk systemu ", QRect(4, 4, 196, 20));
    SpeedButton7 = MakeGlyphButton(Panel88, "SpeedButton7", PrinterGlyph(), "Wydruk systemu", QRect(204, 2, 26, 24));
    connect(SpeedButton7, &QToolButton::clicked, this, &PrintBox::SpeedButton7Click);

    Image3 = MakeLabel(Panel88, "Image3", "", QRect(58, 34, 120, 190), Qt::AlignCenter);
    Image3->setPixmap(CouponPicture(110, 186));

    Panel89 = MakeFrame(Panel88, "Panel89", QRect(4, 28, 227, 104), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel89, "StaticText46", " Ustawienia ", QRect(4, 3, 84, 17));
    // The offsets are dots of this resolution.
    ResolutionLabel = MakeLabel(Panel89, "ResolutionLabel", "", QRect(92, 3, 131, 17), Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(Panel89, "Label361", "Poziome", QRect(3, 36, 47, 20));
    MakeLabel(Panel89, "Label362", "Pionowe", QRect(4, 78, 46, 20));
    // Each edit stands under its label; PX1 and X1X2 in the upper row, the rest in the lower.
    struct OffsetPlace {
        const char* label;
        int labelNumber;
        int editNumber;
        int row;
        int column;
    };
    // The array index is the offset's index in offsetEdits_, in the files read by
    // LoadPrintSettings and in the texts given to ReadPrintSettings, so the entries follow that
    // order, not screen order: PNR is last though it stands in the first column.
    static const OffsetPlace places[7] = {{"PX1", 363, 46, 0, 0}, {"X1X2", 364, 21, 0, 1}, {"PY1", 365, 23, 1, 1},
                                          {"Y1Y2", 366, 24, 1, 2},  {"PYK", 367, 25, 1, 3},  {"PYZ", 368, 26, 1, 4},
                                          {"PNR", 369, 22, 1, 0}};
    for (std::size_t i = 0; i < offsetEdits_.size(); ++i) {
        const OffsetPlace& place = places[i];
        // Columns are 35 pixels apart and rows 42: Y1Y2 (row 1, column 2) gets its label at (120,
        // 64) and its edit at (120, 78).
        const int x = 50 + place.column * 35;
        const int y = 22 + place.row * 42;
        MakeLabel(Panel89, QString("Label%1").arg(place.labelNumber), place.label, QRect(x, y, 34, 14),
                  Qt::AlignCenter);
        QLineEdit* edit = MakeMaskedEdit(QString("MaskEdit%1").arg(place.editNumber), 4, '_', Panel89);
        edit->setGeometry(x, y + 14, 34, 20);
        offsetEdits_[i] = edit;
        // Each change redoes that edit's tooltip; the edit pointer is captured, so the lambda
        // needs no index.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { ShowOffsetInMillimetres(edit); });
    }
    Button1 = MakeButton(Panel89, "Button1", "Test", QRect(124, 34, 46, 22), "Kontrolny test wydruku");
    Button2 = MakeButton(Panel89, "Button2", "Zapis", QRect(174, 34, 48, 22), "Zapis aktualnych ustawień");
    connect(Button1, &QPushButton::clicked, this, &PrintBox::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &PrintBox::Button2Click);
    Panel89->hide();

    Panel90 = MakeFrame(Panel88, "Panel90", QRect(4, 132, 227, 99), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel90, "StaticText47", " Wydruk na kuponach ", QRect(4, 3, 219, 17));
    MakeLabel(Panel90, "Label370", "Potrzebnych blankietów :", QRect(6, 22, 140, 18));
    Label371 = MakeLabel(Panel90, "Label371", "0", QRect(148, 22, 50, 18));
    MakeLabel(Panel90, "Label372", "Od", QRect(6, 44, 20, 20));
    MaskEdit27 = MakeMaskedEdit("MaskEdit27", 4, '_', Panel90);
    MaskEdit27->setGeometry(28, 44, 40, 20);
    MakeLabel(Panel90, "Label373", "Do", QRect(6, 70, 20, 20));
    MaskEdit28 = MakeMaskedEdit("MaskEdit28", 4, '_', Panel90);
    MaskEdit28->setGeometry(28, 70, 40, 20);
    RadioGroup19 = new RadioGroup("RadioGroup19", QString(), {"Z1", "Z2", "Z3", "Z4"}, 2, 19, Panel90);
    // Columns wide enough that "Z1" stands nearer its own button than "Z2".
    RadioGroup19->setGeometry(70, 42, 92, 50);
    Button3 = MakeButton(Panel90, "Button3", "Drukuj", QRect(163, 42, 60, 23), "Wydruk kuponów w podanym zakresie");
    PreviewButton = MakeButton(Panel90, "PreviewButton", "Podgląd", QRect(163, 69, 60, 23),
                               "Podgląd kuponów w podanym zakresie");
    connect(Button3, &QPushButton::clicked, this, &PrintBox::Button3Click);
    connect(PreviewButton, &QPushButton::clicked, this, &PrintBox::PreviewButtonClick);
    Panel90->hide();

    // The own surface must exist before ShowResolution, which reads its printer.
    ownSurface_ = std::make_unique<QtPrintSurface>(dialogs_);
    surface_ = ownSurface_.get();
    ShowResolution();
}

void PrintBox::ShowResolution() {
    // Read again on each call, since the printer dialog can change the printer; every edit's
    // tooltip is then redone for the new resolution.
    resolution_ = UsePrintResolution(ownSurface_->Printer());
    ResolutionLabel->setText(QString("Rozdzielczość: %1 dpi").arg(resolution_));
    for (QLineEdit* edit : offsetEdits_) ShowOffsetInMillimetres(edit);
}

void PrintBox::ShowOffsetInMillimetres(QLineEdit* edit) {
    bool number = false;
    // Text that toInt rejects, or a resolution not above zero, clears the tooltip rather than show
    // a figure it cannot compute.
    const int dots = MaskedEditText(edit).trimmed().toInt(&number);
    if (!number || resolution_ <= 0) {
        edit->setToolTip(QString());
        return;
    }
    // Dots to millimetres at 25.4 mm an inch: 120 dots at 600 dpi give 120 × 25.4 / 600 = 5.08,
    // shown as "5,1" with the Polish decimal comma.
    const QString mm = QLocale(QLocale::Polish, QLocale::Poland).toString(dots * 25.4 / resolution_, 'f', 1);
    edit->setToolTip(QString("%1 = %2 mm przy %3 dpi").arg(dots).arg(mm).arg(resolution_));
}

PrintBox::~PrintBox() = default;

PrintBox::ModeControls PrintBox::StageModeControls() const { return {SpeedButton7, Panel89, Panel90}; }

// A null surface returns printing to the box's own one, so surface_ is never null.
void PrintBox::SetPrintSurface(PrintSurface* surface) { surface_ = surface ? surface : ownSurface_.get(); }

void PrintBox::Reset() {
    Label371->setText("0");
    MaskEdit27->clear();
    MaskEdit28->clear();
}

bool PrintBox::LoadPrintSettings(QString* report) {
    // Each file on its own: one broken file costs its own offset, not the other six.
    const auto offsets = kombinator::ReadPrintOffsetFiles(std::string());
    QStringList faults;
    for (int i = 0; i < kombinator::PrintOffsetCount; ++i) {
        const kombinator::PrintOffsetRead& offset = offsets[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        // An edit shows the file's text even when no value could be taken from it, so the player
        // can correct it; a missing value leaves that entry of printSettings_ as it was.
        if (offset.editText) offsetEdits_[at]->setText(FromBytes(*offset.editText));
        if (offset.value) printSettings_[at] = *offset.value;
        // The runtime's report as documented, the file's name beside it.
        if (offset.fault)
            faults << QString::fromStdString(kombinator::PrintOffsetFileName(i)) + ": " +
                          FromBytes(kombinator::FaultInPolish(offset.fault));
    }
    if (faults.isEmpty()) return true;
    // The heading is singular for one broken file, plural otherwise; with 3 of 7 broken the text
    // adds that the rest were read, with all 7 broken it does not.
    QString text = (faults.size() == 1 ? QString("Nie wczytano ustawienia wydruku z pliku:\n")
                                       : QString("Nie wczytano ustawień wydruku z plików:\n")) +
                   faults.join('\n');
    if (faults.size() < kombinator::PrintOffsetCount) text += "\nPozostałe ustawienia wczytano.";
    text += "\nPopraw je w ramce „Wydruk systemu” i zapisz przyciskiem „Zapis”.";
    // With a report pointer the caller receives the text to show later; without one it is shown at
    // once. Either way false means at least one file failed.
    if (report)
        *report = text;
    else
        dialogs_.Error(text);
    return false;
}

bool PrintBox::ReadPrintSettings() {
    std::array<std::string, kombinator::PrintOffsetCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = EditBytes(offsetEdits_[i]);
    // Settings come from the edits, not the files, so a value typed but not saved is used by the
    // test, the print and the save.
    const kombinator::Result<kombinator::PrintSettings> read = kombinator::ReadPrintSettings(texts);
    if (!read.ok()) {
        ShowFault(dialogs_, read.fault());
        return false;
    }
    printSettings_ = *read;
    return true;
}

void PrintBox::Button2Click() {
    if (!ReadPrintSettings()) return;
    if (!dialogs_.ConfirmationQuestion("Zapisać aktualne ustawienia ?")) return;
    // The save goes to the start folder, made current first; if that fails, the fault has been
    // shown and nothing is written.
    if (!MakeStartDirectoryCurrent(state_.StartDirectory, dialogs_)) return;
    const kombinator::Result<void> result =
        kombinator::SavePrintSettings(FileNameBytes(state_.StartDirectory), printSettings_);
    if (!result.ok()) ShowFault(dialogs_, result.fault());
}

void PrintBox::SpeedButton7Click() {
    if (!SpeedButton7->isEnabled()) return;
    // Asked relative to the frame, so the panels' own state counts even while the frame is hidden;
    // both panels toggle together, so one stands for both.
    if (Panel89->isVisibleTo(Panel88)) {
        Panel89->hide();
        Panel90->hide();
        return;
    }
    // The blank count is taken from the number of lines shown at the moment the panels open.
    Label371->setText(QString::number(kombinator::BlanksNeeded(static_cast<std::int64_t>(shown_.Lines().size()))));
    ShowResolution();
    Panel89->show();
    Panel90->show();
}

bool PrintBox::BuildPages(std::vector<kombinator::CouponPage>& pages) {
    if (!ReadPrintSettings()) return false;
    // The range edits and the chosen Z column go to the core as typed; the core checks them and
    // says what is wrong.
    kombinator::CouponPages built = kombinator::BuildCouponPages(shown_.Lines(), EditBytes(MaskEdit27),
                                                                 EditBytes(MaskEdit28), RadioGroup19->ItemIndex(),
                                                                 printSettings_);
    if (!built.ok) {
        ShowCoreMessage(dialogs_, built.messageKind, built.message);
        return false;
    }
    pages = std::move(built.pages);
    return true;
}

void PrintBox::PrintPages(PrintSurface& surface, const std::vector<kombinator::CouponPage>& pages, bool ruler,
                          bool fields) {
    // An empty page list starts no job at all.
    if (pages.empty()) return;
    const PrintSurface::JobStart start = surface.BeginJob("MS Sans Serif", 8);
    if (start == PrintSurface::JobStart::Failed) {
        // The printer's own failure is reported, never taken for a printed coupon.
        const QString problem = surface.Problem();
        dialogs_.Error(problem.isEmpty() ? QString("Printer selected is not valid") : problem);
        return;
    }
    // Any outcome other than Started or Failed ends without a message.
    if (start != PrintSurface::JobStart::Started) return;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A new page only between pages, so N coupon pages give N printed pages and no trailing
        // blank.
        if (i > 0) surface.NewPage();
        if (ruler) surface.DrawRuler();
        if (fields) {
            // Every field of the blank is where the test page puts its mark.
            for (const kombinator::CouponText& field : kombinator::BuildTestPage(printSettings_))
                if (field.text != "TEST")
                    surface.DrawFieldOutline(field.x, field.y, FromBytes(field.text), printSettings_.X1X2,
                                             printSettings_.Y1Y2);
        }
        for (const kombinator::CouponText& text : pages[i]) surface.DrawText(text.x, text.y, FromBytes(text.text));
    }
    const bool handedOver = surface.EndJob();
    // The printer dialog may have chosen another printer.
    ShowResolution();
    // A job that could not be handed over is reported with the surface's own text.
    if (!handedOver) dialogs_.Error(surface.Problem());
}

void PrintBox::Button1Click() {
    if (!ReadPrintSettings()) return;
    // The test page is a single page, drawn with the ruler and without field outlines.
    PrintPages(*surface_, {kombinator::BuildTestPage(printSettings_)}, true);
}

QString PrintBox::MarksOffPage(const std::vector<kombinator::CouponPage>& pages) {
    // Checked against the box's own printer even when another surface prints.
    QPrinter& printer = ownSurface_->Printer();
    const int dpi = UsePrintResolution(printer);
    // The printable area in dots at that resolution. A mark is off when x or y is negative or
    // reaches the width or height, e.g. x = 4800 on a page 4800 dots wide.
    const QRect page = printer.pageLayout().paintRectPixels(dpi);
    std::int64_t off = 0;
    const kombinator::CouponText* first = nullptr;
    for (const kombinator::CouponPage& coupon : pages)
        for (const kombinator::CouponText& text : coupon)
            if (text.x < 0 || text.y < 0 || text.x >= page.width() || text.y >= page.height()) {
                // Every off mark is counted; the first one found is quoted as the example.
                if (!first) first = &text;
                ++off;
            }
    if (!first) return QString();
    return QString("Uwaga: %1 z naniesionych znaków wypada poza stroną drukarki (%2 × %3 punktów przy %4 dpi), "
                   "np. „%5” w punkcie (%6, %7). Sprawdź ustawienia wydruku.")
        .arg(off)
        .arg(page.width())
        .arg(page.height())
        .arg(dpi)
        .arg(FromBytes(first->text))
        .arg(first->x)
        .arg(first->y);
}

void PrintBox::Button3Click() {
    std::vector<kombinator::CouponPage> pages;
    if (!BuildPages(pages)) return;
    // Coupons are not wasted on marks the printer cannot put on paper, unless the player wants them.
    const QString off = MarksOffPage(pages);
    // An empty text means every mark fits; otherwise printing waits for a Yes.
    if (!off.isEmpty() && !dialogs_.ConfirmationQuestion(off + " Drukować mimo to ?")) return;
    PrintPages(*surface_, pages, false);
}

void PrintBox::PreviewButtonClick() {
    std::vector<kombinator::CouponPage> pages;
    if (!BuildPages(pages)) return;
    // The preview shows the pages on the printer that prints them, at its resolution.
    ShowResolution();
    // The preview draws on the box's own printer, not on a surface given to SetPrintSurface.
    QPrintPreviewDialog preview(&ownSurface_->Printer(), static_cast<QWidget*>(parent()));
    const QString off = MarksOffPage(pages);
    preview.setWindowTitle(off.isEmpty() ? QString("Podgląd wydruku")
                                         : QString("Podgląd wydruku – znaki poza stroną drukarki"));
    preview.setToolTip(off);
    // The warning stands above the pages, where the player looks.
    auto* warning = new QLabel(off, &preview);
    warning->setObjectName("OffPageWarning");
    warning->setWordWrap(true);
    warning->setMargin(6);
    warning->setStyleSheet("QLabel { color: #a00000; background: #fff3c4; }");
    warning->setVisible(!off.isEmpty());
    // The warning is inserted at the top only when the dialog's layout is a box layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(preview.layout())) layout->insertWidget(0, warning);
    // Room for the whole tool bar and a page that can be read, within the screen.
    QSize size(900, 1000);
    // At most nine tenths of the available screen: a 1920 × 1040 available area turns the 900 ×
    // 1000 wish into 900 × 936, then grown to the dialog's minimum hint if that is larger.
    if (const QScreen* screen = preview.screen()) size = size.boundedTo(screen->availableSize() * 9 / 10);
    preview.resize(size.expandedTo(preview.minimumSizeHint()));
    // pages and the other captures are by reference; they live until exec below returns, and the
    // preview calls this during exec whenever it needs the pages drawn.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        // The fields' outlines are for the screen: printed from the preview, the page is as printed
        // by "Drukuj", with the ruler.
        const bool onScreen = target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture;
        // A surface over the printer the preview hands in, so the pages go where the preview is
        // drawing.
        QtPrintSurface surface(*target);
        PrintPages(surface, pages, true, onScreen);
    });
    preview.exec();
}
