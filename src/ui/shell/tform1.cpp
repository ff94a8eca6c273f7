/*
 * TForm1 is the main window. It builds the menus and three stages (intro, filter editor with its
 * bottom bar, final stage) in a fixed-size client area; ShowStage shows one stage at a time and
 * sets the filter menu items to match. The compute button runs FilterRun synchronously on the
 * editor's settings, then sets the count, chance label, next-stage arrow and large-set button. The
 * press, release and focus handlers restore the bar when a press ends without a click. System
 * commands and closing first stop a running generator and offer a save through the final stage.
 * Two application-wide event filters let the window's menu keys beat the focused control and let
 * Enter press buttons.
 */
#include "ui/shell/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdio>
#include <utility>

#include "engine/filter_funnel.h"
#include "engine/filter_run.h"
#include "generator/chances/chances.h"
#include "filters/filter_profile.h"
#include "io/results_archive.h"
#include "model/runtime_errors.h"
#include "report/fault_text.h"
#include "ui/shell/about_box.h"
#include "ui/insight/analysis_dialog.h"
#include "ui/widgets/artwork.h"
#include "ui/insight/backtest_dialog.h"
#include "ui/insight/chances_dialog.h"
#include "ui/editor/filter_editor.h"
#include "ui/final/final_stage.h"
#include "ui/state/shown_system.h"
#include "ui/insight/funnel_dialog.h"
#include "ui/shell/help_window.h"
#include "ui/shell/intro_screen.h"
#include "ui/editor/live_count.h"
#include "ui/platform/qt_dialog_service.h"
#include "ui/shell/tab_order.h"
#include "ui/platform/window_io.h"
#include "ui/widgets/chance_text.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/widgets/number_text.h"

namespace {

const QString ApplicationTitle = QStringLiteral("Kombinator");
const QString HelpFileName = QStringLiteral("PLIK POMOCY.HLP");
// Caption and pattern joined by "|", as the dialog service's file dialogs take them.
const QString ProfileFilter = QStringLiteral("Profil filtrów(*.kfp)|*.kfp");

const QString QuestionNewSystem =
    QStringLiteral("Generator jest obecnie w trakcie obliczeń ! Czy chcesz teraz tworzyć nowy system ?");
const QString QuestionBrowseSystems =
    QStringLiteral("Generator jest obecnie w trakcie obliczeń ! Czy chcesz teraz przeglądać systemy ?");
const QString QuestionStopGenerator =
    QStringLiteral("Generator jest obecnie w trakcie obliczeń ! Czy chcesz przerwać obliczenia ?");
const QString QuestionExit = QStringLiteral("Czy chcesz zakończyć prace z programem Kombinator ?");

// Keys of the bottom bar that no menu item uses: F9 computes, Ctrl+E goes on to the final stage.
const QKeySequence ComputeKey(Qt::Key_F9);
// Both keys are added to menuShortcuts_ in the constructor, so MenuShortcutFilter claims them the
// way it claims the menu items' keys.
const QKeySequence NextStageKey(Qt::CTRL | Qt::Key_E);

// The client area a 700 x 547 window with a caption and a menu bar leaves.
constexpr int ClientWidth = 692;
constexpr int ClientHeight = 501;
const QRect StageGeometry(8, 8, 673, 481);
// The bottom bar takes the rest of the stage: 481 − 428 = 53 px.
constexpr int EditorHeight = 428;
// LargeSetButton stands at the right end of the live count's row, under the chance label; the live
// count gives it the room while it is shown.
const QRect LargeSetButtonGeometry(398, 32, 176, 20);
constexpr int LiveCountWidth = 400;
// With the button shown, the label starting at x 120 ends at 394, 4 px left of the button at 398.
// At full width it would reach 520 and run under the button.
constexpr int LiveCountBesideButtonWidth = 274;

// Panel65: a small grey panel with a maroon lamp in it.
class BusyLamp : public QFrame {
public:
    explicit BusyLamp(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(QColor(128, 0, 0));
        // The lamp is inset 5 px so the raised panel frame stays visible around it.
        p.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
    }
};

// Sees every key before the focused control: a ShortcutOverride that `isMenuShortcut` claims is
// not offered to the control, so the shortcut goes on to the menu.
class MenuShortcutFilter : public QObject {
public:
    MenuShortcutFilter(QObject* owner, std::function<bool(QObject*, QEvent*)> isMenuShortcut)
        : QObject(owner), isMenuShortcut_(std::move(isMenuShortcut)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Ignoring the ShortcutOverride tells Qt the focused widget does not want the key, so it
        // goes to the shortcut. Returning true keeps the widget from seeing the override at all.
        if (event->type() != QEvent::ShortcutOverride || !isMenuShortcut_(watched, event)) return false;
        event->ignore();
        return true;
    }

private:
    std::function<bool(QObject*, QEvent*)> isMenuShortcut_;
};

// Enter (or the keypad's Enter) on a focused push or tool button of the window presses it, as
// Space does; Qt gives Enter to buttons in dialogs only.
class EnterPressesButtonFilter : public QObject {
public:
    EnterPressesButtonFilter(QObject* owner, const QWidget* window) : QObject(owner), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // KeypadModifier is masked off so the keypad's Enter counts. Any other modifier, such as
        // Shift+Enter, lets the key pass untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Only enabled, focused buttons in this window are pressed here. Buttons in dialogs keep
        // Qt's own Enter handling.
        if (!button || button->window() != window_ || !button->isEnabled() || !button->hasFocus()) return false;
        // Check boxes and radio buttons are also QAbstractButtons. They are left out, so Enter
        // does not toggle them.
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) return false;
        button->click();
        return true;
    }

private:
    const QWidget* window_;
};

// Converts to the file system's 8-bit encoding for the std::string-based profile functions.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// No maximise button is requested, and the size is fixed below.
TForm1::TForm1(DialogService* dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName("Form1");
    setWindowTitle(ApplicationTitle);
    // A null service means the window makes its own QtDialogService and owns it through
    // ownDialogs_.
    if (!dialogs_) {
        ownDialogs_ = std::make_unique<QtDialogService>(this);
        dialogs_ = ownDialogs_.get();
    }
    // Terminate and PlikClick call through these two members.
    terminate_ = [] { QCoreApplication::quit(); };
    openDocument_ = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    // Must come before ShowStage, which enables the items built here. UpdateToolsMenu runs inside
    // it before final_ exists; SystemAnalysisAllowed answers false for a null final_.
    BuildMenus();

    // The grey client area holds the three stages, one shown at a time.
    auto* scrollBox = new QWidget(this);
    scrollBox->setObjectName("ScrollBox1");
    scrollBox->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(scrollBox);

    intro_ = new IntroScreen(scrollBox);
    intro_->setGeometry(StageGeometry);

    panel5_ = new QWidget(scrollBox);
    panel5_->setObjectName("Panel5");
    panel5_->setGeometry(StageGeometry);
    editor_ = new FilterEditor(state_.settings, panel5_);
    editor_->setGeometry(0, 0, StageGeometry.width(), EditorHeight);
    // Must run before the connections and LiveCount below, which use the bar's buttons and labels.
    BuildBottomBar(panel5_);
    // Any edit makes the last count stale, so the ways on to the final stage close until the next
    // compute.
    connect(editor_, &FilterEditor::UserChanged, this, [this] {
        speedButton2_->setEnabled(false);
        largeSetButton_->setEnabled(false);
    });
    liveCount_ = new LiveCount(liveCountLabel_, [this] { return editor_->SettingsForRun(); }, this);
    connect(editor_, &FilterEditor::UserChanged, liveCount_, &LiveCount::Changed);

    final_ = new FinalStage(state_, *dialogs_, scrollBox);
    final_->setGeometry(StageGeometry);
    connect(final_, &FinalStage::BackToEditor, this, [this] { ShowStage(Stage::Editor); });

    // Also leaves Lejek and Test disabled, because the editor has not been shown yet.
    ShowStage(Stage::Intro);
    // The height adds the menu bar's hinted height to the 501 px client area.
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (QScreen* screen = QApplication::primaryScreen()) {
        // The 700 x 547 outer size is assumed, not measured from the frame, and is centred on the
        // primary screen's available area.
        QRect outer(QPoint(0, 0), QSize(700, 547));
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }

    OrderTabsAsOnScreen(final_);
    // The calculator and the arrow of the editor's bottom bar by key, as by a click.
    const auto barKey = [this](QKeySequence key, QToolButton* button, void (TForm1::*handler)()) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, button, handler] {
            if (panel5_->isVisible() && button->isEnabled()) (this->*handler)();
        });
        menuShortcuts_.append(key);
    };
    barKey(ComputeKey, speedButton1_, &TForm1::SpeedButton1Click);
    barKey(NextStageKey, speedButton2_, &TForm1::SpeedButton2Click);
    // Both filters are parented to this window and installed on qApp, so they see events for every
    // object.
    qApp->installEventFilter(new MenuShortcutFilter(this, [this](QObject* watched, QEvent* event) {
        return IsMenuShortcut(watched, event);
    }));
    qApp->installEventFilter(new EnterPressesButtonFilter(this, this));

    // Runs after every widget it uses exists. The about box is made after it and starts hidden
    // until Programinfo1Click.
    FormCreate();
    aboutBox_ = new TAboutBox(this);
    aboutBox_->hide();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Profile saves, the help file and the results archive are resolved against this directory.
    state_.StartDirectory = QDir::currentPath();
    intro_->StartTicker();
    editor_->SetSpinnerStartPositions();
    // One direct tick, so the live count shows a value before any edit.
    liveCount_->LiveCountTimerTimer();
    // On success nothing on screen is unsaved and no generator runs; a fault is shown
    // once the window is on screen.
    final_->LoadPrintSettings(&startupError_);
}

void TForm1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut,
                          void (TForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            // Only non-empty shortcuts are recorded, so items without a key add nothing to
            // menuShortcuts_.
            menuShortcuts_.append(shortcut);
        }
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    // The underlined letters open the menus with Alt; the captions read as documented.
    QMenu* system = bar->addMenu("&System");
    system->setObjectName("System1");
    addItem(system, "Nowy1", "Nowy", QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::Nowy1Click);
    addItem(system, "Otwrz1", "Otwórz", QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::Otwrz1Click);
    system->addSeparator()->setObjectName("N1");
    // Because MenuShortcutFilter claims every recorded key, Ctrl+Z reaches this item even while an
    // edit box has the focus.
    addItem(system, "Zakocz1", "Zakończ", QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::Zakocz1Click);

    QMenu* filters = bar->addMenu("&Filtry");
    filters->setObjectName("Filtry1");
    // Both items are kept so ShowStage can enable them and the click handlers can check them.
    saveFilters_ = addItem(filters, "ZapiszFiltry1", "Zapisz filtry…", QKeySequence(), &TForm1::ZapiszFiltry1Click);
    loadFilters_ = addItem(filters, "WczytajFiltry1", "Wczytaj filtry…", QKeySequence(), &TForm1::WczytajFiltry1Click);
    filters->addSeparator()->setObjectName("N3");
    funnelAction_ = addItem(filters, "LejekFiltrow1", "Lejek filtrów…", QKeySequence(Qt::CTRL | Qt::Key_L),
                            &TForm1::LejekFiltrow1Click);
    backtestAction_ = addItem(filters, "TestArchiwum1", "Test na archiwum wyników…", QKeySequence(Qt::CTRL | Qt::Key_T),
                              &TForm1::TestArchiwum1Click);

    QMenu* tools = bar->addMenu("&Narzędzia");
    tools->setObjectName("Narzedzia1");
    analyseSystem_ = addItem(tools, "AnalizaSystemu1", "Analiza systemu…", QKeySequence(Qt::CTRL | Qt::Key_Y),
                             &TForm1::AnalizaSystemu1Click);
    addItem(tools, "Szanse1", "Szanse…", QKeySequence(Qt::CTRL | Qt::Key_K), &TForm1::Szanse1Click);
    // The item's state is worked out again each time the menu opens, and once now for the start.
    connect(tools, &QMenu::aboutToShow, this, &TForm1::UpdateToolsMenu);
    UpdateToolsMenu();

    QMenu* help = bar->addMenu("&Pomoc");
    help->setObjectName("Pomoc1");
    addItem(help, "Plik", "Plik pomocy", QKeySequence(Qt::CTRL | Qt::Key_H), &TForm1::PlikClick);
    help->addSeparator()->setObjectName("N2");
    addItem(help, "Programinfo1", "Program info", QKeySequence(Qt::CTRL | Qt::Key_I), &TForm1::Programinfo1Click);

    // F10 opens the first menu, as on the desktops the users come from; the arrows go on from there.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName("MenuKey");
    // Making the System menu's action active opens that menu, and the arrows move on from it.
    connect(f10, &QShortcut::activated, this, [bar, system] { bar->setActiveAction(system->menuAction()); });
}

bool TForm1::SystemAnalysisAllowed() const {
    if (final_ == nullptr) return false;
    const StageMode mode = final_->Modes().Mode();
    // isVisibleTo(this) tests the stage itself, not whether the window is on screen. A
    // GeneratorBusy of any value other than 0 blocks the analysis.
    return final_->isVisibleTo(this) && final_->SystemLineCount() >= 1 && final_->GeneratorBusy() == 0 &&
           (mode == StageMode::EnteredIdle || mode == StageMode::OpenedIdle);
}

void TForm1::UpdateToolsMenu() { analyseSystem_->setEnabled(SystemAnalysisAllowed()); }

void TForm1::AnalizaSystemu1Click() {
    // Checked again here because the slot can also be reached other than through the enabled item.
    UpdateToolsMenu();
    if (!SystemAnalysisAllowed()) return;
    AnalysisDialog::Input input;
    input.system = final_->Shown().Lines();
    // A generated or simulated system came from the candidates of the last FilterRun; an opened
    // one may have come from anywhere.
    if (final_->Modes().Mode() == StageMode::EnteredIdle)
        input.candidates = state_.stageSet ? state_.stageSet->Members()
                                           : kombinator::CanonicalLines(*state_.candidates, state_.CandidateCount);
    input.filters = editor_->SettingsForRun();  // the filters as the compute button would read them
    if (state_.chances) input.chances = kombinator::ModelChances(*state_.chances);
    const SystemLowerBound bound = final_->Shown().LowerBound();
    input.lowerBound = bound.lines;
    input.boundLevel = bound.level;
    input.lowerBoundPublished = bound.published;
    input.startDirectory = state_.StartDirectory;
    auto* dialog = new AnalysisDialog(std::move(input), *dialogs_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so Analyse runs with the dialog already on screen. WA_DeleteOnClose
    // frees the dialog when it is closed.
    dialog->open();
    dialog->Analyse();
}

void TForm1::Szanse1Click() {
    // The dialog reads the settings through the getter each time it needs them, not from a copy
    // made now.
    auto* dialog = new ChancesDialog(state_, *dialogs_, [this] { return editor_->SettingsForRun(); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A chance shown for another model would mislead: the next compute shows the new one.
    connect(dialog, &ChancesDialog::ModelChanged, filterChanceLabel_, &QLabel::clear);
    dialog->open();
}

QWidget* TForm1::BuildBottomBar(QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setObjectName("BottomBar");
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setGeometry(0, EditorHeight, StageGeometry.width(), StageGeometry.height() - EditorHeight);

    speedButton1_ = new GlyphButton(bar);
    speedButton1_->setObjectName("SpeedButton1");
    speedButton1_->setToolTip("Oblicz");
    speedButton1_->setAutoRaise(true);
    speedButton1_->setIcon(DrawComputeGlyph(32));
    speedButton1_->setIconSize(QSize(32, 32));
    speedButton1_->setGeometry(12, 6, 41, 41);
    // pressed runs at the press, clicked only on a release over the button. The event filter
    // catches the presses that end without a click.
    connect(speedButton1_, &QToolButton::pressed, this, &TForm1::SpeedButton1MouseDown);
    speedButton1_->installEventFilter(this);
    connect(speedButton1_, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

    panel65_ = new BusyLamp(bar);
    panel65_->setObjectName("Panel65");
    panel65_->setGeometry(64, 10, 33, 33);
    // Shown only during a compute press.
    panel65_->hide();

    auto* caption = new QLabel("Aktualna liczba kombinacji w systemie : ", bar);
    caption->setObjectName("StaticText7");
    caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    caption->setGeometry(120, 10, 232, 21);
    caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    label15_ = new QLabel(bar);
    label15_->setObjectName("Label15");
    QFont countFont = label15_->font();
    countFont.setBold(true);
    label15_->setFont(countFont);
    label15_->setGeometry(360, 10, 66, 21);
    label15_->setToolTip("Liczba kombinacji z ostatniego naciśnięcia przycisku „Oblicz” (0, gdy filtry nie były "
                         "kompletne); pusta, gdy od tamtej pory wczytano inny profil filtrów.");
    label15_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    // Above 30,000 candidates the arrow stays off (its documented limit); this button leads on with
    // all of them. Shown only after such a run.
    largeSetButton_ = new QPushButton(bar);
    largeSetButton_->setObjectName("LargeSetButton");
    largeSetButton_->setGeometry(LargeSetButtonGeometry);
    largeSetButton_->setToolTip("Etap końcowy ze wszystkimi kandydatami. Strzałka „Etap końcowy” przyjmuje najwyżej "
                                "30 000 kandydatów; tu system powstaje z każdej ich liczby.");
    largeSetButton_->setEnabled(false);
    largeSetButton_->hide();
    connect(largeSetButton_, &QPushButton::clicked, this, &TForm1::LargeSetButtonClick);

    // With a score model in force the compute button also tells how likely the filters keep the
    // real outcome.
    filterChanceLabel_ = new QLabel(bar);
    filterChanceLabel_->setObjectName("FilterChanceLabel");
    filterChanceLabel_->setToolTip("Szansa, że filtry zachowają prawdziwy wynik (według modelu szans)");
    filterChanceLabel_->setGeometry(428, 10, 100, 21);
    filterChanceLabel_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    // What the settings on screen keep, counted while the user clicks; the count above stays
    // the compute button's.
    liveCountLabel_ = new QLabel(bar);
    liveCountLabel_->setObjectName("LiveCountLabel");
    // Starts at full width. PlaceLiveCount narrows it whenever the large-set button is shown.
    liveCountLabel_->setGeometry(120, 36, LiveCountWidth, 15);
    liveCountLabel_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    QPalette liveColour = liveCountLabel_->palette();
    liveColour.setColor(QPalette::WindowText, QColor(0, 0, 128));
    liveCountLabel_->setPalette(liveColour);

    auto* generatorCaption = new QLabel("Generator systemów", bar);
    generatorCaption->setObjectName("GeneratorCaption");
    generatorCaption->setGeometry(530, 3, 130, 15);
    generatorCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    speedButton2_ = new GlyphButton(bar);
    speedButton2_->setObjectName("SpeedButton2");
    speedButton2_->setToolTip("Etap końcowy");
    speedButton2_->setAutoRaise(true);
    QIcon next;
    // A separate Disabled pixmap replaces Qt's own greyed version of the Normal one.
    next.addPixmap(DrawNextStageGlyph(26, true), QIcon::Normal);
    next.addPixmap(DrawNextStageGlyph(26, false), QIcon::Disabled);
    speedButton2_->setIcon(next);
    speedButton2_->setIconSize(QSize(26, 26));
    speedButton2_->setGeometry(578, 18, 34, 32);
    // Enabled only after a compute that keeps between 1 and StoreCapacity candidates.
    speedButton2_->setEnabled(false);
    connect(speedButton2_, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    return bar;
}

void TForm1::ShowStage(Stage stage) {
    intro_->setVisible(stage == Stage::Intro);
    panel5_->setVisible(stage == Stage::Editor);
    final_->setVisible(stage == Stage::Final);
    // Filters load into the editor, never behind the final stage; from the intro a load leads
    // into the editor. The intro has no filters of the user's to save yet.
    loadFilters_->setEnabled(stage != Stage::Final);
    saveFilters_->setEnabled(stage != Stage::Intro);
    // editorOpened_ only ever becomes true, so once the editor has been shown Lejek and Test stay
    // enabled on every stage.
    if (stage == Stage::Editor) editorOpened_ = true;
    funnelAction_->setEnabled(editorOpened_);
    backtestAction_->setEnabled(editorOpened_);
}

void TForm1::StopIntroTicker() {
    // Does nothing once the picture is hidden, since the ticker was stopped when it was hidden.
    if (intro_->Showing()) intro_->Timer1()->stop();
}

bool TForm1::StopRunningGenerator(const QString& question) {
    // Only a GeneratorBusy of exactly 1 asks. If the user says no, the calling command stops; if
    // yes, the simulation is stopped first.
    if (final_->GeneratorBusy() != 1) return true;
    if (!dialogs_->WarningQuestion(question)) return false;
    final_->StopSimulation();
    return true;
}

void TForm1::Nowy1Click() {
    if (!StopRunningGenerator(QuestionNewSystem)) return;
    StopIntroTicker();
    // A false from the save offer cancels the command. The ticker stopped above is not restarted.
    if (!final_->OfferSystemSave()) return;
    intro_->Timer1()->stop();
    intro_->HidePicture();
    ShowStage(Stage::Editor);
}

void TForm1::Otwrz1Click() {
    if (!StopRunningGenerator(QuestionBrowseSystems)) return;
    StopIntroTicker();
    if (!final_->OfferSystemSave()) return;
    // A cancelled file dialog leaves the current stage as it is; the picture goes only after a
    // file is opened.
    if (!final_->OpenSystemFileFromDialog()) return;
    intro_->HidePicture();
    ShowStage(Stage::Final);
}

void TForm1::Zakocz1Click() {
    if (!StopRunningGenerator(QuestionStopGenerator)) return;
    StopIntroTicker();
    if (!final_->OfferSystemSave()) return;
    if (!dialogs_->ConfirmationQuestionDefaultNo(QuestionExit)) return;
    hide();
    aboutBox_->hide();
    // Terminate sets terminating_ first, so the closeEvent that quitting may cause accepts without
    // asking again.
    Terminate();
}

// Asks the same questions as Zakończ, in the same order, but returns the answer instead of
// quitting.
bool TForm1::FormCloseQuery() {
    if (!StopRunningGenerator(QuestionStopGenerator)) return false;
    StopIntroTicker();
    if (!final_->OfferSystemSave()) return false;
    return dialogs_->ConfirmationQuestionDefaultNo(QuestionExit);
}

void TForm1::FormClose() {
    StopIntroTicker();
    hide();
    aboutBox_->hide();
    Terminate();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Leaving through "Zakończ" has asked everything already.
    if (terminating_) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TForm1::Terminate() {
    terminating_ = true;
    // Without a terminate_ function only the flag is set.
    if (terminate_) terminate_();
}

void TForm1::PlikClick() {
    if (!MakeStartDirectoryCurrent(state_.StartDirectory, *dialogs_)) return;
    const QString path = QDir(state_.StartDirectory).absoluteFilePath(HelpFileName);
    // Falls back unless the file exists and openDocument_ is set and reports success. The
    // HelpWindow is made once and reused after that.
    if (QFileInfo(path).isFile() && openDocument_ && openDocument_(path)) return;
    // Without a help file of the user's own, or a viewer for it, the program's own guide.
    if (!help_) help_ = new HelpWindow(this);
    help_->ShowContents();
}

void TForm1::Programinfo1Click() {
    aboutBox_->show();
    aboutBox_->raise();
    aboutBox_->activateWindow();
}

void TForm1::ZapiszFiltry1Click() {
    // Also guards calls that do not come through the enabled item.
    if (!saveFilters_->isEnabled()) return;
    const QString path = dialogs_->SaveFileName(ProfileFilter, "kfp");
    // An empty path means the dialog was cancelled. A true from RefuseOffsetFileSave also ends the
    // save.
    if (path.isEmpty() ||
        RefuseOffsetFileSave(*dialogs_, path, state_.StartDirectory, "profilem filtrów", "profil filtrów"))
        return;
    SaveFilterProfile(path);
}

void TForm1::WczytajFiltry1Click() {
    if (!loadFilters_->isEnabled()) return;
    const QString path = dialogs_->OpenFileName(ProfileFilter, "kfp");
    // A successful load moves to the editor only from the intro; on the editor the stage stays.
    if (path.isEmpty() || !LoadFilterProfile(path)) return;
    if (!intro_->Showing()) return;
    // Nothing can be lost on the intro: no system exists before the editor has been shown.
    intro_->Timer1()->stop();
    intro_->HidePicture();
    ShowStage(Stage::Editor);
}

bool TForm1::SaveFilterProfile(const QString& path) {
    // Saves the same settings the compute button would read, not the last computed ones.
    const kombinator::Result<void> result = kombinator::SaveFilterProfile(LocalPath(path), editor_->SettingsForRun());
    if (!result.ok()) {
        dialogs_->Error(QString("Nie można zapisać profilu filtrów do pliku %1.").arg(path));
        return false;
    }
    return true;
}

bool TForm1::LoadFilterProfile(const QString& path) {
    const kombinator::ProfileReadResult result = kombinator::ReadFilterProfileFile(LocalPath(path));
    if (!result.ok) {
        // A fault with a line number is a content fault, explained in Polish. Anything else is
        // reported as a file that could not be opened.
        if (result.fault.line > 0)
            dialogs_->Message(QString("Profil filtrów %1 nie został wczytany.\n%2")
                                  .arg(path, QString::fromStdString(kombinator::FaultInPolish(result.fault))),
                              ApplicationTitle);
        else
            dialogs_->Error(QString("Nie można otworzyć pliku profilu filtrów %1.").arg(path));
        return false;
    }
    speedButton2_->setEnabled(false);
    // The count of the last run belongs to other settings now.
    label15_->clear();
    // 0 is never above StoreCapacity, so this hides the large-set button and widens the live count
    // again.
    ShowLargeSetButton(0, false);
    filterChanceLabel_->clear();
    editor_->ApplySettings(result.settings);
    return true;
}

void TForm1::SetTimingLog(bool on) {
    timingLog_ = on;
    // One switch drives both this window's compute timing line and the live count's.
    liveCount_->SetTimingLog(on);
}

void TForm1::LejekFiltrow1Click() {
    if (!funnelAction_->isEnabled()) return;
    const kombinator::FilterFunnelResult funnel = kombinator::FilterFunnel(editor_->SettingsForRun());
    if (!funnel.valid()) {
        dialogs_->Message(QString::fromStdString(funnel.message), ApplicationTitle);
        return;
    }
    // Made once and reused; each call refills it with the new funnel.
    if (!funnel_) funnel_ = new FunnelDialog(this);
    funnel_->ShowFunnel(funnel);
    funnel_->show();
    funnel_->raise();
}

void TForm1::TestArchiwum1Click() {
    if (!backtestAction_->isEnabled()) return;
    const kombinator::FilterSettings settings = editor_->SettingsForRun();
    const std::string message = kombinator::ValidateFilterSettings(settings);
    if (!message.empty()) {
        dialogs_->Message(QString::fromStdString(message), ApplicationTitle);
        return;
    }
    if (!backtest_) backtest_ = new BacktestDialog(*dialogs_, this);
    const QString path = QDir(state_.StartDirectory).absoluteFilePath(QString::fromUtf8(
        kombinator::ResultsArchiveName.data(), qsizetype(kombinator::ResultsArchiveName.size())));
    // The archive in the start directory is used only until the dialog has its own ArchivePath;
    // after that its choice is kept.
    backtest_->ShowArchive(backtest_->ArchivePath().isEmpty() ? path : backtest_->ArchivePath(), settings);
    backtest_->show();
    backtest_->raise();
}

void TForm1::SpeedButton1MouseDown() {
    // Restarted on every press, so the logged time runs from the last press.
    pressClock_.start();
    // Dragging off and back onto the button presses it again; keep what the first press saw.
    if (!computePressPending_) {
        countBeforePress_ = label15_->text();
        chanceBeforePress_ = filterChanceLabel_->text();
        nextStageBeforePress_ = speedButton2_->isEnabled();
        largeSetBeforePress_ = largeSetButton_->isEnabled();
    }
    computePressPending_ = true;
    // Everything the run will replace is cleared before it starts.
    speedButton2_->setEnabled(false);
    largeSetButton_->setEnabled(false);
    label15_->clear();
    filterChanceLabel_->clear();
    panel65_->show();
    // The lamp must be on screen before the long synchronous run starts.
    panel65_->repaint();
    label15_->repaint();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (startupError_.isEmpty()) return;
    // Once the window is mapped; the report is shown once.
    QTimer::singleShot(0, this, [this] {
        const QString error = std::exchange(startupError_, QString());
        if (!error.isEmpty()) dialogs_->Error(error);
    });
}

bool TForm1::IsMenuShortcut(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != this) return false;
    // The key and its modifiers become a one-chord sequence and are compared with the recorded
    // shortcuts.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    if (!menuShortcuts_.contains(pressed)) return false;
    // A disabled item takes no shortcut: "Analiza systemu…" is brought up to date before the
    // key is matched, as opening its menu does.
    UpdateToolsMenu();
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == speedButton1_) {
        const QEvent::Type type = event->type();
        // Deferred so the button first handles the release; a click clears computePressPending_,
        // and the queued restore then does nothing.
        if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease || type == QEvent::FocusOut)
            QTimer::singleShot(0, this, &TForm1::RestoreBarIfNotClicked);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::RestoreBarIfNotClicked() {
    // A press that ended off the button gives no click: the lamp must not stay on.
    if (!computePressPending_ || speedButton1_->isDown()) return;
    computePressPending_ = false;
    panel65_->hide();
    label15_->setText(countBeforePress_);
    filterChanceLabel_->setText(chanceBeforePress_);
    speedButton2_->setEnabled(nextStageBeforePress_);
    largeSetButton_->setEnabled(largeSetBeforePress_);
}

void TForm1::SpeedButton1Click() {
    // Such a click also snapshots the bar and lights the lamp before the run.
    if (!computePressPending_) SpeedButton1MouseDown();  // clicked from the keyboard or by code
    computePressPending_ = false;

    // A bound still being typed is taken into the settings before they are read.
    editor_->CommitTypedBound();
    QTabWidget* tabs = editor_->PageControl();
    if (tabs) tabs->setEnabled(false);
    const kombinator::FilterSettings settings = editor_->SettingsForRun();
    const kombinator::FilterRunResult result =
        kombinator::FilterRun(settings, *state_.candidates, state_.allCandidates.get());
    state_.CandidateCount = result.CandidateCount;
    // After an invalid run the message is shown, and the count label still gets the returned
    // count.
    if (!result.valid()) dialogs_->Message(QString::fromStdString(result.message), ApplicationTitle);

    label15_->setText(QString::number(result.CandidateCount));
    // The chance appears only with a score model loaded and a valid run.
    if (state_.chances && result.valid())
        filterChanceLabel_->setText(
            "szansa " + ChancePercent(kombinator::FilterChance(settings, kombinator::ModelChances(*state_.chances)).chance));
    panel65_->hide();
    if (tabs) tabs->setEnabled(true);
    // Example: a count of 0 leaves the arrow off and the large-set button hidden. A count above
    // StoreCapacity turns the arrow off and shows the large-set button enabled.
    speedButton2_->setEnabled(result.CandidateCount >= 1 && result.CandidateCount <= kombinator::StoreCapacity);
    ShowLargeSetButton(result.CandidateCount, result.CandidateCount > kombinator::StoreCapacity);
    if (timingLog_) {
        // Painting first makes the logged time include the repainted window.
        repaint();
        std::fprintf(stderr, "kombinator: compute click %.1f ms from press to repainted window, count %d\n",
                     pressClock_.nsecsElapsed() / 1e6, result.CandidateCount);
    }
}

void TForm1::SpeedButton2Click() {
    if (!speedButton2_->isEnabled()) return;
    final_->EnterFromEditor();
    ShowStage(Stage::Final);
}

void TForm1::LargeSetButtonClick() {
    // Guards calls made by code while the button is hidden or disabled.
    if (!largeSetButton_->isEnabled() || !largeSetButton_->isVisible()) return;
    // The final stage gets its own shared copy of every candidate, not the working set the next
    // compute rewrites.
    final_->EnterWithCandidateSet(std::make_shared<const kombinator::CandidateSet>(*state_.allCandidates));
    ShowStage(Stage::Final);
}

void TForm1::ShowLargeSetButton(std::int32_t count, bool enabled) {
    const bool shown = count > kombinator::StoreCapacity;
    // The text is set only when the button is shown. The count is grouped in thousands, as
    // GroupedNumber writes it.
    if (shown) largeSetButton_->setText("System z " + GroupedNumber(count) + " kandydatów");
    largeSetButton_->setVisible(shown);
    largeSetButton_->setEnabled(shown && enabled);
    // Must follow the change of visibility, since PlaceLiveCount reads isHidden.
    PlaceLiveCount();
}

void TForm1::PlaceLiveCount() {
    liveCountLabel_->resize(largeSetButton_->isHidden() ? LiveCountWidth : LiveCountBesideButtonWidth,
                            liveCountLabel_->height());
}
