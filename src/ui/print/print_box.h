#pragma once
// The print box (Panel88, " Wydruk systemu "): SpeedButton7 opens the printer offsets (Panel89)
// and the coupon printing (Panel90); test print, saving the offsets, printing and a preview.

#include <QObject>
#include <array>
#include <memory>
#include <vector>

#include "io/coupon_pages.h"
#include "io/offset_files.h"

class DialogService;
class PrintSurface;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class QtPrintSurface;
class RadioGroup;
class ShownSystem;
struct AppState;

class PrintBox : public QObject {
    Q_OBJECT
public:
    PrintBox(AppState& state, DialogService& dialogs, const ShownSystem& shown, QWidget* parent);
    ~PrintBox() override;

    // Where coupons are printed. Not owned; nullptr restores the real one (QPrintDialog with a
    // QPrinter). The preview always shows the real printer's pages.
    void SetPrintSurface(PrintSurface* surface);

    // FormCreate's LoadPrintSettings: reads the seven offset files from the current directory
    // into their edits, each on its own; every file that fails is named in one report (or left in
    // `report` for the caller to show) and false is returned, the others loaded.
    bool LoadPrintSettings(QString* report = nullptr);
    // Entering and opening: no blanks counted, an empty print range.
    void Reset();

    // The controls the final stage's mode table switches.
    struct ModeControls {
        QWidget* SpeedButton7;
        QWidget* Panel89;
        QWidget* Panel90;
    };
    ModeControls StageModeControls() const;

public slots:
    void SpeedButton7Click();   // open or close the print panels
    void Button1Click();        // test print
    void Button2Click();        // save the printer offsets
    void Button3Click();        // print coupons
    void PreviewButtonClick();  // the same coupons in a print preview

private:
    bool ReadPrintSettings();
    // The checks of "Drukuj" in order, then the pages of the range; false when one failed (reported).
    bool BuildPages(std::vector<kombinator::CouponPage>& pages);
    // One job: the pages in order, a new page between two of them; with `ruler` every page
    // also gets the millimetre ruler (the test page and the preview, never the coupons); with
    // `fields` the outline of every field of the blank under the marks (the preview on screen).
    void PrintPages(PrintSurface& surface, const std::vector<kombinator::CouponPage>& pages, bool ruler,
                    bool fields = false);
    // Empty when every mark of `pages` falls on the printable page of the printer in use; else
    // how many do not and where the first one would be, for a warning.
    QString MarksOffPage(const std::vector<kombinator::CouponPage>& pages);
    // The resolution line and each offset's value in millimetres, for the printer in use.
    void ShowResolution();
    void ShowOffsetInMillimetres(QLineEdit* edit);

    AppState& state_;
    DialogService& dialogs_;
    const ShownSystem& shown_;
    std::unique_ptr<QtPrintSurface> ownSurface_;
    PrintSurface* surface_ = nullptr;
    kombinator::PrintSettings printSettings_;

    QFrame* Panel88 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QLabel* Image3 = nullptr;
    QFrame* Panel89 = nullptr;
    QFrame* Panel90 = nullptr;
    std::array<QLineEdit*, 7> offsetEdits_{};  // in the order PX1, X1X2, PY1, Y1Y2, PYK, PYZ, PNR
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* PreviewButton = nullptr;
    QLabel* Label371 = nullptr;
    QLabel* ResolutionLabel = nullptr;
    int resolution_ = 0;
    QLineEdit* MaskEdit27 = nullptr;
    QLineEdit* MaskEdit28 = nullptr;
    RadioGroup* RadioGroup19 = nullptr;
};
