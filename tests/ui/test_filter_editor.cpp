// The filter editor's behaviour: type grid, relation boxes, family switches, reveal and slide
// timers, spinner pairs, the bytes each box writes, UserChanged, and settings applied at once.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <functional>
#include <random>

#include "ui/editor/blocks_tab.h"
#include "ui/editor/filter_editor.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/editor/preferences_tab.h"
#include "ui/shell/program_look.h"
#include "ui/editor/types_tab.h"

using kombinator::FilterSettings;

namespace {

// A control every test needs; a missing one ends the run with its name.
template <typename T = QWidget>
T* Get(const QObject* root, const QString& name) {
    // findChild searches all descendants by object name; qFatal stops the whole run, so a renamed
    // control can never reach a test as a null pointer.
    T* found = root->findChild<T*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
}

// Each helper builds the object name from a number, so Box(root, 12) finds "CheckBox12".
QCheckBox* Box(const QObject* root, int n) { return Get<QCheckBox>(root, QStringLiteral("CheckBox%1").arg(n)); }
RadioGroup* Group(const QObject* root, int n) { return Get<RadioGroup>(root, QStringLiteral("RadioGroup%1").arg(n)); }
UpDownSpinner* UpDown(const QObject* root, int n) { return Get<UpDownSpinner>(root, QStringLiteral("UpDown%1").arg(n)); }
QLineEdit* Edit(const QObject* root, int n) { return Get<QLineEdit>(root, QStringLiteral("MaskEdit%1").arg(n)); }
QTimer* Timer(const QObject* root, int n) { return Get<QTimer>(root, QStringLiteral("Timer%1").arg(n)); }

// Any other widget kind yields a placeholder, so a caption comparison on it fails with readable
// text.
QString TextOf(QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    return QStringLiteral("<no text>");
}

// Type grid cell of Position p (1..6), column c (0 "1", 1 "0", 2 "2").
ClickLabel* TpLabel(const QObject* root, int p, int c) { return Get<ClickLabel>(root, QStringLiteral("Label%1").arg(252 + 6 * (p - 1) + c)); }
// Tp and Td labels interleave three per Position in steps of six, Td three names after Tp:
// Position 2 column 2 is Label260 for Tp and Label263 for Td.
ClickLabel* TdLabel(const QObject* root, int p, int c) { return Get<ClickLabel>(root, QStringLiteral("Label%1").arg(255 + 6 * (p - 1) + c)); }
// Three shapes per Position: Tp shapes run from Shape2 to Shape19 and Td shapes from Shape20 to
// Shape37, the range the start-state check covers.
ShapeWidget* TpShape(const QObject* root, int p, int c) { return Get<ShapeWidget>(root, QStringLiteral("Shape%1").arg(2 + 3 * (p - 1) + c)); }
ShapeWidget* TdShape(const QObject* root, int p, int c) { return Get<ShapeWidget>(root, QStringLiteral("Shape%1").arg(20 + 3 * (p - 1) + c)); }

// A real mouse press and release, so the widget's own mouse handling runs rather than a direct
// slot call.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// Clicks the radio item at index item; the tests use 1 to switch a family on and 0 to switch it
// off.
void ChooseItem(const QObject* root, int group, int item) { Group(root, group)->Item(item)->click(); }

// The byte each check box writes, derived independently from the documented numbering.
std::uint8_t* ExpectedByte(FilterSettings& s, int n) {
    // Walks the triangle x + y <= 6 with x falling and y falling from 6 - x: CheckBox8 is [6][0],
    // CheckBox9 [5][1], CheckBox10 [5][0], up to CheckBox35 as [0][0], 28 cells.
    if (n >= 8 && n <= 35) {
        int index = 8;
        for (int x = 6; x >= 0; --x)
            for (int y = 6 - x; y >= 0; --y, ++index)
                if (index == n) return &s.RiTemplate[x][y];
    }
    // Both template arrays are used from index 1: CheckBox36 maps to [1], CheckBox43 to
    // RjTwoTemplate[4].
    if (n >= 36 && n <= 39) return &s.RjDrawTemplate[n - 35];
    if (n >= 40 && n <= 43) return &s.RjTwoTemplate[n - 39];
    // Sixteen boxes per Position, Positions from 1: CheckBox44 is [1][0], CheckBox60 [2][0],
    // CheckBox139 [6][15].
    if (n >= 44 && n <= 139) return &s.ScoreAllowed[(n - 44) / 16 + 1][(n - 44) % 16];
    // Three sets of sixteen counted from 0: CheckBox140 is [0][0], CheckBox187 [2][15].
    if (n >= 140 && n <= 187) return &s.PreferredScores[(n - 140) / 16][(n - 140) % 16];
    if (n >= 188 && n <= 235) {
        // CheckBox(188 + 3 (4a + h) + k) writes RwTemplate[3 (4h + a) + k].
        const int m = n - 188, k = m % 3, a = m / 3 / 4, h = m / 3 % 4;
        // For example CheckBox191: m = 3, k = 0, a = 0, h = 1, so RwTemplate[12].
        return &s.RwTemplate[3 * (4 * h + a) + k];
    }
    if (n >= 236 && n <= 259) return &s.HomeBlockCounts[n - 236];
    if (n >= 260 && n <= 283) return &s.AwayBlockCounts[n - 260];
    // Entry i is the index 4x + y of the box's cell, in box order from x = 3, y = 0 down to 0, 0:
    // CheckBox284 writes index 12 and CheckBox293 index 0.
    static const int blockSigns[10] = {4 * 3 + 0, 4 * 2 + 1, 4 * 2 + 0, 4 * 1 + 2, 4 * 1 + 1,
                                       4 * 1 + 0, 4 * 0 + 3, 4 * 0 + 2, 4 * 0 + 1, 4 * 0 + 0};
    if (n >= 284 && n <= 293) return &s.BlockGSigns[blockSigns[n - 284]];
    if (n >= 294 && n <= 303) return &s.BlockDSigns[blockSigns[n - 294]];
    // Order runs backwards: CheckBox304 writes PnOverall[9], CheckBox310 PnOverall[3].
    if (n >= 304 && n <= 310) return &s.PnOverall[9 - (n - 304)];
    // CheckBox311 writes index 5 and CheckBox315 index 1; the away range does the same.
    if (n >= 311 && n <= 315) return &s.PnHomeBlock[5 - (n - 311)];
    if (n >= 316 && n <= 320) return &s.PnAwayBlock[5 - (n - 316)];
    // Boxes 1 to 7 and numbers past 320 have no byte here.
    return nullptr;
}

// Offsets of the bytes in which two settings differ.
std::vector<std::size_t> DifferingBytes(const FilterSettings& a, const FilterSettings& b) {
    // Byte-by-byte comparison of a struct needs it to be trivially copyable; the assertion stops
    // the build otherwise.
    static_assert(std::is_trivially_copyable_v<FilterSettings>);
    std::vector<std::size_t> offsets;
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    // Collects every differing offset, so an empty result means the two settings are byte-for-byte
    // equal.
    for (std::size_t i = 0; i < sizeof(FilterSettings); ++i)
        if (pa[i] != pb[i]) offsets.push_back(i);
    return offsets;
}

// Spinner pairs: from / to up-down, from / to edit, start positions.
struct PairDesign {
    int fromUpDown, toUpDown, fromEdit, toEdit, fromStart, toStart;
};
// For example the first pair: UpDown3 and UpDown4 drive MaskEdit83 and MaskEdit84 and start at 14
// and 18.
const PairDesign Pairs[9] = {
    {3, 4, 83, 84, 14, 18}, {5, 6, 85, 86, 7, 9},   {7, 8, 87, 88, 7, 9},
    {1, 2, 1, 2, 7, 9},     {9, 10, 3, 4, 3, 5},   {11, 12, 5, 6, 3, 5},
    {13, 14, 7, 8, 7, 9},   {15, 16, 9, 10, 3, 5}, {17, 18, 11, 12, 3, 5},
};

// Settings that the controls can express, drawn from a seed.
FilterSettings RandomSettings(unsigned seed) {
    // A fixed seed makes each data row draw the same settings on every run.
    std::mt19937 rng(seed);
    auto bit = [&] { return static_cast<std::uint8_t>(rng() % 2); };
    FilterSettings s;
    for (int p = 1; p <= 6; ++p)
        for (int c = 0; c < 3; ++c) s.TypeMarks[p][c] = static_cast<std::uint8_t>(rng() % 3);
    for (int k = 1; k <= 7; ++k) s.RelationTicked[k] = bit();
    s.RiActive = bit();
    for (int x = 0; x <= 6; ++x)
        for (int y = 0; x + y <= 6; ++y) s.RiTemplate[x][y] = bit();
    s.RjDrawActive = bit();
    s.RjTwoActive = bit();
    for (int f = 1; f <= 4; ++f) {
        s.RjDrawTemplate[f] = bit();
        s.RjTwoTemplate[f] = bit();
    }
    for (int p = 1; p <= 6; ++p) {
        s.ScoreFilterActive[p] = bit();
        for (auto& flag : s.ScoreAllowed[p]) flag = bit();
    }
    // Draws two values in 0..36 and orders them, so from never exceeds to, as the spinner pairs
    // require.
    auto range = [&](std::uint8_t& from, std::uint8_t& to) {
        const int a = static_cast<int>(rng() % 37), b = static_cast<int>(rng() % 37);
        from = static_cast<std::uint8_t>(std::min(a, b));
        to = static_cast<std::uint8_t>(std::max(a, b));
    };
    range(s.TotalGoalsFrom, s.TotalGoalsTo);
    range(s.HomeGoalsFrom, s.HomeGoalsTo);
    range(s.AwayGoalsFrom, s.AwayGoalsTo);
    s.PnActive = bit();
    // Only the indices that have a box: 3 to 9 overall and 1 to 5 per block, as ExpectedByte maps
    // them.
    for (int e = 3; e <= 9; ++e) s.PnOverall[e] = bit();
    for (int e = 1; e <= 5; ++e) {
        s.PnHomeBlock[e] = bit();
        s.PnAwayBlock[e] = bit();
    }
    s.PreferredActive = bit();
    for (auto& set : s.PreferredScores)
        for (auto& flag : set) flag = bit();
    s.RwActive = bit();
    for (auto& flag : s.RwTemplate) flag = bit();
    s.HomeBlockActive = bit();
    s.AwayBlockActive = bit();
    for (auto& flag : s.HomeBlockCounts) flag = bit();
    for (auto& flag : s.AwayBlockCounts) flag = bit();
    s.BlockGActive = bit();
    s.BlockDActive = bit();
    // Only the ten cells with x + y <= 3, the same cells the blockSigns table reaches.
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; x + y <= 3; ++y) {
            s.BlockGSigns[4 * x + y] = bit();
            s.BlockDSigns[4 * x + y] = bit();
        }
    // Each range array holds three from/to pairs at indices 0-1, 2-3 and 4-5.
    for (auto* r : {&s.BlockGRange, &s.BlockDRange})
        for (int i = 0; i < 6; i += 2) range((*r)[i], (*r)[i + 1]);
    return s;
}

}  // namespace

class FilterEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ControlsHaveTheirCaptions_data();
    void ControlsHaveTheirCaptions();
    void StartStateIsEverythingOffAndHidden();

    void TypeLabelClicksSetMarksAndColours_data();
    void TypeLabelClicksSetMarksAndColours();
    void RelationBoxesFollowTdPositionsAndKeepTicks();

    void EveryBoxWritesItsDocumentedByte();
    void EveryUserChangeEmitsUserChangedFirst();

    void FamilySwitchesHideAndShowWithoutLosingTicks_data();
    void FamilySwitchesHideAndShowWithoutLosingTicks();
    void RiRevealRunsOncePerProgramRun();
    void RowRevealsStepAndStop_data();
    void RowRevealsStepAndStop();
    void SwitchingOffStopsARowReveal();
    void TimersDriveTheirRevealsOnTheirOwn();
    void BlockTemplatePanelsSlideUp_data();
    void BlockTemplatePanelsSlideUp();

    void SpinnerStartPositionsFillTheEdits();
    void SpinnerPairsKeepFromNotAboveTo_data();
    void SpinnerPairsKeepFromNotAboveTo();
    void SettingsForRunReadsTheEdits();

    void ApplySettingsRoundTrips_data();
    void ApplySettingsRoundTrips();
    void ApplySettingsShowsRevealedControlsAtOnce();
    void ApplySettingsDropsBytesWithoutAControl();

private:
    // The struct the editor is built over; tests check both it and SettingsForRun, which can
    // differ.
    FilterSettings settings_;
    FilterEditor* editor_ = nullptr;

    void ShowTabOf(QWidget* w);
    void FinishTimers();
};

// Runs before every test function and data row, so each starts from default settings and a fresh
// editor whose spinner edits are filled; waiting for exposure makes isVisible checks meaningful.
void FilterEditorTest::init() {
    settings_ = FilterSettings{};
    editor_ = new FilterEditor(settings_);
    editor_->SetSpinnerStartPositions();
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_));
}

// Deletes the editor before settings_ is reset by the next init.
void FilterEditorTest::cleanup() {
    delete editor_;
    editor_ = nullptr;
}

// isVisible is false for anything on an unselected page, so tests select the page holding the
// control first.
void FilterEditorTest::ShowTabOf(QWidget* w) {
    QTabWidget* tabs = editor_->PageControl();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
}

// Runs every reveal and slide timer to its end by calling its handler.
void FilterEditorTest::FinishTimers() {
    // Forty rounds cover the longest run, the RI reveal's 28 steps plus the call that stops it; a
    // timer that has stopped is skipped.
    for (int tick = 0; tick < 40; ++tick) {
        if (Timer(editor_, 2)->isActive()) editor_->Types()->Timer2Timer();
        if (Timer(editor_, 3)->isActive()) editor_->Preferences()->Timer3Timer();
        if (Timer(editor_, 4)->isActive()) editor_->Blocks()->Timer4Timer();
        if (Timer(editor_, 5)->isActive()) editor_->Blocks()->Timer5Timer();
        if (Timer(editor_, 6)->isActive()) editor_->Blocks()->Timer6Timer();
        if (Timer(editor_, 7)->isActive()) editor_->Blocks()->Timer7Timer();
    }
}

void FilterEditorTest::ControlsHaveTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<const char*, const char*> rows[] = {
        {"CheckBox1", "6 - 0"}, {"CheckBox4", "3 - 3"}, {"CheckBox7", "0 - 6"},
        {"CheckBox8", "6 0 0"}, {"CheckBox14", "3 3 0"}, {"CheckBox20", "2 2 2"}, {"CheckBox35", "0 0 6"},
        {"CheckBox44", "0 - 0"}, {"CheckBox49", "1 - 1"}, {"CheckBox52", "2 - 0"}, {"CheckBox139", "3 - 3"},
        {"CheckBox140", "0 - 0"}, {"CheckBox157", "0 - 1"}, {"CheckBox187", "3 - 3"},
        {"CheckBox236", "0"}, {"CheckBox241", "5"}, {"CheckBox283", "5"},
        {"CheckBox284", "3 0 0"}, {"CheckBox286", "2 0 1"}, {"CheckBox293", "0 0 3"}, {"CheckBox298", "1 1 1"},
        {"CheckBox304", "9 - 3"}, {"CheckBox307", "6 - 6"}, {"CheckBox310", "3 - 9"},
        {"CheckBox311", "5 - 1"}, {"CheckBox315", "1 - 5"}, {"CheckBox316", "5 - 1"}, {"CheckBox320", "1 - 5"},
        {"Label252", "1"}, {"Label253", "0"}, {"Label254", "2"}, {"Label287", "2"},
        {"Panel11", "Pozycja 1"}, {"Panel15", "Pozycja 5"}, {"Panel18", "Pozycja 6"},
        {"Panel16", "Typy podstawowe"}, {"Panel7", "Typy dodatkowe"}, {"Panel17", "Relacje Tp - Td"},
        {"RadioGroup2", " Remisy "}, {"RadioGroup3", " Dwójki "},
        {"RadioGroup4", "                    Pozycja 1                       "},
        {"RadioGroup9", "                    Pozycja 6                       "},
        {"Label54", "lub"}, {"Label55", "lub"}, {"Panel72", "Parzyste: 0, 2   Nieparzyste: 1, 3"},
        {"StaticText9", " Preferowane wyniki "}, {"StaticText10", " Szablony RW "},
        {"Label51", "Rozład "}, {"Label53", "ilościowy i"}, {"Label52", "jakościowy wyników"},
        {"StaticText27", " Blok gospodarzy "}, {"StaticText28", " Blok przyjezdnych "},
        {"StaticText29", " Blok G (poz 1-3) "}, {"StaticText30", " Blok D (poz 4-6) "},
    };
    // The object name doubles as the row tag; fromUtf8 keeps the Polish letters in the captions
    // intact.
    for (const auto& [name, caption] : rows) QTest::newRow(name) << QString(name) << QString::fromUtf8(caption);
}

void FilterEditorTest::ControlsHaveTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(TextOf(Get(editor_, name)), caption);
}

void FilterEditorTest::StartStateIsEverythingOffAndHidden() {
    QTabWidget* tabs = editor_->PageControl();
    QCOMPARE(tabs->objectName(), QString("PageControl1"));
    const QStringList captions{"   Typy ogólne   ", " Wyniki i bramki ", "  Preferencje  ", " Warunki blokowe "};
    QCOMPARE(tabs->count(), 4);
    for (int i = 0; i < 4; ++i) QCOMPARE(tabs->tabText(i), captions[i]);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(editor_->size(), QSize(673, 428));

    for (int n = 1; n <= 320; ++n) QVERIFY2(!Box(editor_, n)->isChecked(), qPrintable(QString::number(n)));
    // With no Td mark in any Position, every relation box starts disabled.
    for (int k = 1; k <= 7; ++k) QVERIFY(!Box(editor_, k)->isEnabled());
    for (int n = 8; n <= 35; ++n) QVERIFY(Box(editor_, n)->isHidden());
    for (int n = 2; n <= 37; ++n) QCOMPARE(Get<ShapeWidget>(editor_, QStringLiteral("Shape%1").arg(n))->BrushColor(), ShapeWhite);
    for (int g = 1; g <= 16; ++g) QCOMPARE(Group(editor_, g)->ItemIndex(), 0);
    for (int t = 2; t <= 7; ++t) {
        QCOMPARE(Timer(editor_, t)->interval(), 100);
        QVERIFY(!Timer(editor_, t)->isActive());
    }
    // Only the up-downs can change these numbers; the edits cannot be typed into.
    for (int e : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 83, 84, 85, 86, 87, 88}) QVERIFY(Edit(editor_, e)->isReadOnly());
    for (int u = 1; u <= 18; ++u) {
        QCOMPARE(UpDown(editor_, u)->Min(), 0);
        QCOMPARE(UpDown(editor_, u)->Max(), 36);
    }
    const char* hidden[] = {"Panel19", "Panel21", "Panel22", "Panel25", "Panel27", "Panel28", "Panel31", "Panel32",
                            "Panel33", "Panel71", "Panel72", "Panel30", "Label54", "Panel34", "Label55", "Panel35",
                            "Panel36", "Panel52", "Panel54", "Panel57", "Panel59", "Panel62", "Panel64", "Panel66",
                            "Panel68", "Panel69"};
    for (const char* name : hidden) QVERIFY2(Get(editor_, name)->isHidden(), name);
    // Nothing checked, hidden or spun yet, so the run settings equal the defaults.
    QCOMPARE(editor_->SettingsForRun(), FilterSettings{});
}

void FilterEditorTest::TypeLabelClicksSetMarksAndColours_data() {
    // Tp toggles a cell between 0 and 1, Td between 0 and 2, and the other label replaces the
    // mark: "TD" ends at 2, "TDT" at 1.
    QTest::addColumn<QString>("clicks");  // T = Tp label, D = Td label
    QTest::addColumn<int>("mark");
    QTest::newRow("Tp") << "T" << 1;
    QTest::newRow("Tp twice") << "TT" << 0;
    QTest::newRow("Tp three times") << "TTT" << 1;
    QTest::newRow("Td") << "D" << 2;
    QTest::newRow("Td twice") << "DD" << 0;
    QTest::newRow("Tp then Td") << "TD" << 2;
    QTest::newRow("Td then Tp") << "DT" << 1;
    QTest::newRow("Tp Td Tp") << "TDT" << 1;
}

void FilterEditorTest::TypeLabelClicksSetMarksAndColours() {
    QFETCH(QString, clicks);
    QFETCH(int, mark);
    const int p = 4, c = 1;
    for (QChar k : clicks) Click(k == 'T' ? static_cast<QWidget*>(TpLabel(editor_, p, c)) : TdLabel(editor_, p, c));
    QCOMPARE(int(settings_.TypeMarks[p][c]), mark);
    QCOMPARE(TpShape(editor_, p, c)->BrushColor(), mark == 1 ? ShapeGreen : ShapeWhite);
    QCOMPARE(TdShape(editor_, p, c)->BrushColor(), mark == 2 ? ShapeYellow : ShapeWhite);
    // No other cell moved.
    FilterSettings expected;
    expected.TypeMarks[p][c] = static_cast<std::uint8_t>(mark);
    // Comparing the whole array catches a click that also marked a neighbouring cell.
    QCOMPARE(settings_.TypeMarks, expected.TypeMarks);
    QCOMPARE(editor_->SettingsForRun().TypeMarks, expected.TypeMarks);
}

void FilterEditorTest::RelationBoxesFollowTdPositionsAndKeepTicks() {
    // Two Td marks in one Position count once.
    Click(TdLabel(editor_, 2, 0));
    Click(TdLabel(editor_, 2, 2));
    // Only Position 2 holds Td marks, so boxes 1 and 2 are enabled.
    for (int k = 1; k <= 7; ++k) QCOMPARE(Box(editor_, k)->isEnabled(), k <= 2);
    for (int d = 2; d <= 6; ++d) {
        // Adds a Td mark to one more Position each round, using Position 1 when d is 2 since
        // Position 2 is already marked; with d Positions marked, boxes 1 to d + 1 are enabled, so
        // d = 6 enables all seven.
        Click(TdLabel(editor_, d == 2 ? 1 : d, 1));
        for (int k = 1; k <= 7; ++k) QVERIFY2(Box(editor_, k)->isEnabled() == (k <= d + 1), qPrintable(QString("D=%1 k=%2").arg(d).arg(k)));
    }
    Box(editor_, 7)->click();
    Box(editor_, 2)->click();
    QVERIFY(editor_->SettingsForRun().RelationTicked[7]);
    // The relation boxes own no byte.
    QCOMPARE(settings_.RelationTicked, FilterSettings{}.RelationTicked);

    // Removing every Td mark disables the boxes but keeps their ticks; a Tp click on a
    // yellow cell replaces the Td mark.
    for (int p = 1; p <= 6; ++p) Click(TpLabel(editor_, p, 1));
    Click(TdLabel(editor_, 2, 0));
    Click(TdLabel(editor_, 2, 2));
    for (int k = 1; k <= 7; ++k) QVERIFY(!Box(editor_, k)->isEnabled());
    QVERIFY(Box(editor_, 2)->isChecked());
    QVERIFY(Box(editor_, 7)->isChecked());
    QVERIFY(!kombinator::RelationsActive(editor_->SettingsForRun()));

    // One Position with a Td mark again enables boxes 1 and 2 only.
    Click(TdLabel(editor_, 5, 0));
    QVERIFY(Box(editor_, 2)->isEnabled());
    QVERIFY(!Box(editor_, 3)->isEnabled());
    const FilterSettings run = editor_->SettingsForRun();
    QVERIFY(kombinator::RelationAllowed(run, 5));   // "5 - 1" counts again without a new tick
    QVERIFY(!kombinator::RelationAllowed(run, 0));  // "0 - 6" ticked but disabled
}

void FilterEditorTest::EveryBoxWritesItsDocumentedByte() {
    // Each pass sets the one expected byte, ticks the box and requires no other difference;
    // unticking resets both, so the next box starts from defaults.
    for (int n = 8; n <= 320; ++n) {
        FilterSettings expected = settings_;
        std::uint8_t* byte = ExpectedByte(expected, n);
        QVERIFY(byte);
        *byte = 1;
        Box(editor_, n)->click();
        const std::vector<std::size_t> diff = DifferingBytes(settings_, expected);
        QVERIFY2(diff.empty(), qPrintable(QStringLiteral("CheckBox%1 wrote the wrong byte").arg(n)));
        Box(editor_, n)->click();
        *byte = 0;
        QVERIFY2(DifferingBytes(settings_, expected).empty(), qPrintable(QStringLiteral("CheckBox%1 unticked").arg(n)));
    }
}

void FilterEditorTest::EveryUserChangeEmitsUserChangedFirst() {
    // At the moment of the signal nothing of the change is visible yet.
    FilterSettings before;
    int emitted = 0;
    bool early = false;  // the change was already made when the signal came
    // True while settings_ still equals the copy taken before the action.
    auto untouched = [&] { return DifferingBytes(settings_, before).empty(); };
    connect(editor_, &FilterEditor::UserChanged, this, [&] {
        ++emitted;
        if (!untouched()) early = true;
    });
    // Each action must emit exactly one UserChanged, and settings_ must be unchanged when it
    // arrives.
    auto expectOne = [&](const QString& what, const std::function<void()>& act) {
        before = settings_;
        const int count = emitted;
        early = false;
        act();
        QVERIFY2(emitted == count + 1, qPrintable(what + " emitted " + QString::number(emitted - count)));
        QVERIFY2(!early, qPrintable(what + " changed settings before UserChanged"));
    };
    // The label clicks end with a Td mark everywhere, which enables all relation boxes.
    for (int p = 1; p <= 6; ++p)
        for (int c = 0; c < 3; ++c) {
            expectOne("Tp label", [&] { Click(TpLabel(editor_, p, c)); });
            expectOne("Td label", [&] { Click(TdLabel(editor_, p, c)); });
        }
    // Each box is clicked twice, so ticking and unticking both have to emit.
    for (int n = 1; n <= 320; ++n)
        for (int twice = 0; twice < 2; ++twice)
            expectOne(QStringLiteral("CheckBox%1").arg(n), [&] { Box(editor_, n)->click(); });
    for (int g = 1; g <= 16; ++g) {
        expectOne(QStringLiteral("RadioGroup%1 on").arg(g), [&] { ChooseItem(editor_, g, 1); });
        expectOne(QStringLiteral("RadioGroup%1 off").arg(g), [&] { ChooseItem(editor_, g, 0); });
    }
    // Up-downs: the edit still shows the old value when the signal comes, also at a limit.
    for (const PairDesign& pair : Pairs) {
        for (int u : {pair.fromUpDown, pair.toUpDown}) {
            const int edit = u == pair.fromUpDown ? pair.fromEdit : pair.toEdit;
            QString seen;
            // A second, temporary connection records the edit's text at signal time; it is dropped
            // after each spinner.
            auto conn = connect(editor_, &FilterEditor::UserChanged, this, [&] { seen = Edit(editor_, edit)->text(); });
            const QString old = Edit(editor_, edit)->text();
            expectOne(QStringLiteral("UpDown%1 up").arg(u), [&] { UpDown(editor_, u)->ClickUp(); });
            QCOMPARE(seen, old);
            expectOne(QStringLiteral("UpDown%1 down").arg(u), [&] { UpDown(editor_, u)->ClickDown(); });
            disconnect(conn);
        }
    }
    // A click that picks the item already chosen is no change.
    const int count = emitted;
    // Group 4 was left at item 0 by the loop above, so this click picks the current item.
    ChooseItem(editor_, 4, 0);
    QCOMPARE(emitted, count);
}

void FilterEditorTest::FamilySwitchesHideAndShowWithoutLosingTicks_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("box");
    QTest::newRow("RI") << 1 << QStringList{"Panel19"} << 20;
    QTest::newRow("RJ draws") << 2 << QStringList{"Panel21"} << 36;
    QTest::newRow("RJ twos") << 3 << QStringList{"Panel22"} << 43;
    const char* scorePanels[] = {"Panel25", "Panel27", "Panel28", "Panel31", "Panel32", "Panel33"};
    for (int p = 1; p <= 6; ++p)
        QTest::addRow("results %d", p) << 3 + p << QStringList{scorePanels[p - 1]} << 44 + 16 * (p - 1) + 5;
    QTest::newRow("P-N") << 16 << QStringList{"Panel71", "Panel72"} << 307;
    QTest::newRow("preferred") << 10 << QStringList{"Panel30", "Label54", "Panel34", "Label55", "Panel35"} << 170;
    QStringList rwPanels;
    // Panels 36 to 52 without 37, sixteen in all.
    for (int n = 36; n <= 52; ++n)
        if (n != 37) rwPanels << QStringLiteral("Panel%1").arg(n);
    QTest::newRow("RW") << 11 << rwPanels << 233;
    QTest::newRow("home block") << 12 << QStringList{"Panel54", "Panel55", "Panel56", "Panel57"} << 250;
    QTest::newRow("away block") << 13 << QStringList{"Panel59", "Panel60", "Panel61", "Panel62"} << 262;
    QTest::newRow("Block G") << 14 << QStringList{"Panel64", "Panel66"} << 288;
    QTest::newRow("Block D") << 15 << QStringList{"Panel68", "Panel69"} << 303;
}

void FilterEditorTest::FamilySwitchesHideAndShowWithoutLosingTicks() {
    QFETCH(int, group);
    QFETCH(QStringList, shown);
    QFETCH(int, box);
    ShowTabOf(Group(editor_, group));
    auto expectShown = [&](bool visible) {
        for (const QString& name : shown) QVERIFY2(Get(editor_, name)->isVisible() == visible, qPrintable(name));
    };
    // Timers are finished by hand, so panels revealed step by step are fully shown before the
    // checks.
    ChooseItem(editor_, group, 1);
    FinishTimers();
    expectShown(true);
    QVERIFY(Box(editor_, box)->isVisible());
    Box(editor_, box)->click();
    FilterSettings ticked = editor_->SettingsForRun();
    QVERIFY(*ExpectedByte(ticked, box));

    ChooseItem(editor_, group, 0);
    expectShown(false);
    FilterSettings off = ticked;
    // Switching off changes the family's switch byte only; the template byte ticked before
    // survives.
    QCOMPARE(DifferingBytes(editor_->SettingsForRun(), off).size(), std::size_t(1));  // only the switch
    QVERIFY(Box(editor_, box)->isChecked());

    ChooseItem(editor_, group, 1);
    FinishTimers();
    expectShown(true);
    QVERIFY(Box(editor_, box)->isChecked());
    // Back on, the settings equal the ticked state again, byte for byte.
    QCOMPARE(editor_->SettingsForRun(), ticked);
}

void FilterEditorTest::RiRevealRunsOncePerProgramRun() {
    ShowTabOf(Group(editor_, 1));
    ChooseItem(editor_, 1, 1);
    QVERIFY(Get(editor_, "Panel19")->isVisible());
    QVERIFY(Timer(editor_, 2)->isActive());
    for (int tick = 1; tick <= 28; ++tick) {
        editor_->Types()->Timer2Timer();
        // After tick t, boxes 8 to 7 + t are visible; 28 ticks show all 28.
        for (int n = 8; n <= 35; ++n) QVERIFY(Box(editor_, n)->isVisible() == (n <= 7 + tick));
        if (tick == 10) {
            // Switching away and back during the reveal does not restart it.
            ChooseItem(editor_, 1, 0);
            QVERIFY(!Get(editor_, "Panel19")->isVisible());
            ChooseItem(editor_, 1, 1);
        }
    }
    // All boxes shown, yet the timer still runs; the next call stops it.
    QVERIFY(Timer(editor_, 2)->isActive());
    editor_->Types()->Timer2Timer();
    QVERIFY(!Timer(editor_, 2)->isActive());

    ChooseItem(editor_, 1, 0);
    ChooseItem(editor_, 1, 1);
    // The second switch-on shows all boxes at once with no timer.
    QVERIFY(!Timer(editor_, 2)->isActive());
    for (int n = 8; n <= 35; ++n) QVERIFY(Box(editor_, n)->isVisible());
}

void FilterEditorTest::RowRevealsStepAndStop_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("timer");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("preferred") << 10 << 3 << QStringList{"Panel30", "Label54", "Panel34", "Label55", "Panel35"};
    QTest::newRow("home block") << 12 << 4 << QStringList{"Panel54", "Panel55", "Panel56", "Panel57"};
    QTest::newRow("away block") << 13 << 5 << QStringList{"Panel59", "Panel60", "Panel61", "Panel62"};
}

void FilterEditorTest::RowRevealsStepAndStop() {
    QFETCH(int, group);
    QFETCH(int, timer);
    QFETCH(QStringList, order);
    auto tick = [&] {
        if (timer == 3) editor_->Preferences()->Timer3Timer();
        if (timer == 4) editor_->Blocks()->Timer4Timer();
        if (timer == 5) editor_->Blocks()->Timer5Timer();
    };
    ShowTabOf(Group(editor_, group));
    for (int round = 0; round < 2; ++round) {  // the reveal repeats after every switch-on
        ChooseItem(editor_, group, 1);
        QVERIFY(Timer(editor_, timer)->isActive());
        // Step 0 shows nothing; each tick reveals the next name, and the tick after the last name
        // stops the timer, so four panels take five ticks.
        for (int step = 0; step <= order.size(); ++step) {
            for (int i = 0; i < order.size(); ++i)
                QVERIFY2(Get(editor_, order[i])->isVisible() == (i < step), qPrintable(order[i]));
            QVERIFY(Timer(editor_, timer)->isActive());
            tick();
        }
        QVERIFY(!Timer(editor_, timer)->isActive());
        ChooseItem(editor_, group, 0);
        for (const QString& name : order) QVERIFY(!Get(editor_, name)->isVisible());
    }
}

void FilterEditorTest::SwitchingOffStopsARowReveal() {
    ShowTabOf(Group(editor_, 12));
    // Two ticks into the home-block reveal, then switched off.
    ChooseItem(editor_, 12, 1);
    editor_->Blocks()->Timer4Timer();
    editor_->Blocks()->Timer4Timer();
    ChooseItem(editor_, 12, 0);
    QVERIFY(!Timer(editor_, 4)->isActive());
    for (const char* name : {"Panel54", "Panel55", "Panel56", "Panel57"}) QVERIFY(!Get(editor_, name)->isVisible());
}

void FilterEditorTest::TimersDriveTheirRevealsOnTheirOwn() {
    for (int group : {1, 10, 12, 13, 14, 15}) ChooseItem(editor_, group, 1);
    for (int t = 2; t <= 7; ++t) QVERIFY(Timer(editor_, t)->isActive());
    // Nine ticks of 100 ms finish every reveal and slide but the 28 RI steps.
    QVERIFY(QTest::qWaitFor([&] {
        for (int t = 3; t <= 7; ++t)
            if (Timer(editor_, t)->isActive()) return false;
        return true;
    }, 5000));
    for (const char* name : {"Panel35", "Panel57", "Panel62"}) QVERIFY2(!Get(editor_, name)->isHidden(), name);
    QCOMPARE(Get(editor_, "Panel64")->y(), 72);
    QCOMPARE(Get(editor_, "Panel68")->y(), 72);
    // CheckBox8 needs only the first RI tick to be shown.
    QVERIFY(!Box(editor_, 8)->isHidden());
}

void FilterEditorTest::BlockTemplatePanelsSlideUp_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("timer");
    QTest::addColumn<QString>("templates");
    QTest::addColumn<QString>("bounds");
    QTest::newRow("Block G") << 14 << 6 << "Panel64" << "Panel66";
    QTest::newRow("Block D") << 15 << 7 << "Panel68" << "Panel69";
}

void FilterEditorTest::BlockTemplatePanelsSlideUp() {
    QFETCH(int, group);
    QFETCH(int, timer);
    QFETCH(QString, templates);
    QFETCH(QString, bounds);
    auto tick = [&] { timer == 6 ? editor_->Blocks()->Timer6Timer() : editor_->Blocks()->Timer7Timer(); };
    ShowTabOf(Group(editor_, group));
    for (int round = 0; round < 2; ++round) {
        ChooseItem(editor_, group, 1);
        QVERIFY(Get(editor_, bounds)->isVisible());
        QVERIFY(Get(editor_, templates)->isVisible());
        QCOMPARE(Get(editor_, templates)->y(), 112);
        // Starting at y 112 each tick raises the panel by 5 pixels: 107, 102 down to 72 in eight
        // ticks; a ninth stops the timer.
        for (int top = 107; top >= 72; top -= 5) {
            tick();
            QCOMPARE(Get(editor_, templates)->y(), top);
            QVERIFY(Timer(editor_, timer)->isActive());
        }
        tick();
        QVERIFY(!Timer(editor_, timer)->isActive());
        QCOMPARE(Get(editor_, templates)->y(), 72);
        // Resting in place, the template panel does not cover the bounds.
        QVERIFY(!Get(editor_, templates)->geometry().intersects(Get(editor_, bounds)->geometry()));
        // Switching off hides both panels, and the second round proves the slide starts again from
        // 112.
        ChooseItem(editor_, group, 0);
        QVERIFY(!Get(editor_, templates)->isVisible());
        QVERIFY(!Get(editor_, bounds)->isVisible());
    }
}

void FilterEditorTest::SpinnerStartPositionsFillTheEdits() {
    FilterSettings fresh;
    // A separate editor on which SetSpinnerStartPositions has not run, unlike the one init builds.
    FilterEditor editor(fresh);
    // The design leaves the edits blank; FormCreate fills them.
    for (const PairDesign& pair : Pairs) QCOMPARE(Edit(&editor, pair.fromEdit)->text(), QString());
    editor.SetSpinnerStartPositions();
    for (const PairDesign& pair : Pairs) {
        QCOMPARE(UpDown(&editor, pair.fromUpDown)->Position(), pair.fromStart);
        QCOMPARE(UpDown(&editor, pair.toUpDown)->Position(), pair.toStart);
        QCOMPARE(Edit(&editor, pair.fromEdit)->text(), QString::number(pair.fromStart));
        QCOMPARE(Edit(&editor, pair.toEdit)->text(), QString::number(pair.toStart));
    }
}

void FilterEditorTest::SpinnerPairsKeepFromNotAboveTo_data() {
    QTest::addColumn<int>("pair");
    for (int i = 0; i < 9; ++i) QTest::addRow("UpDown%d/UpDown%d", Pairs[i].fromUpDown, Pairs[i].toUpDown) << i;
}

void FilterEditorTest::SpinnerPairsKeepFromNotAboveTo() {
    QFETCH(int, pair);
    const PairDesign& d = Pairs[pair];
    UpDownSpinner* from = UpDown(editor_, d.fromUpDown);
    UpDownSpinner* to = UpDown(editor_, d.toUpDown);
    auto expect = [&](int f, int t) {
        QCOMPARE(from->Position(), f);
        QCOMPARE(to->Position(), t);
        QCOMPARE(Edit(editor_, d.fromEdit)->text(), QString::number(f));
        QCOMPARE(Edit(editor_, d.toEdit)->text(), QString::number(t));
    };
    // "from" climbs to "to" and stays there.
    for (int i = 0; i < 40; ++i) from->ClickUp();
    expect(d.toStart, d.toStart);
    // "to" cannot go below "from".
    to->ClickDown();
    expect(d.toStart, d.toStart);
    // Both stop at the ends of 0..36, without wrapping.
    for (int i = 0; i < 40; ++i) to->ClickUp();
    expect(d.toStart, 36);
    for (int i = 0; i < 40; ++i) from->ClickUp();
    expect(36, 36);
    for (int i = 0; i < 40; ++i) from->ClickDown();
    expect(0, 36);
    for (int i = 0; i < 40; ++i) to->ClickDown();
    expect(0, 0);
    // The arrow buttons themselves: right raises, left lowers.
    ShowTabOf(to);
    // The page is selected so the arrow buttons are on screen to receive real clicks.
    QTest::mouseClick(to->UpButton(), Qt::LeftButton);
    expect(0, 1);
    QTest::mouseClick(to->DownButton(), Qt::LeftButton);
    expect(0, 0);
}

void FilterEditorTest::SettingsForRunReadsTheEdits() {
    // UpDown3 goes from 14 to 13, UpDown8 from 9 to 10, UpDown11 from 3 to 4 into BlockGRange[4],
    // and UpDown16 from 5 to 4 into BlockDRange[3]; every other field must equal its default, so
    // the start positions equal the default settings.
    UpDown(editor_, 3)->ClickDown();   // total from 13
    UpDown(editor_, 8)->ClickUp();     // away to 10
    UpDown(editor_, 11)->ClickUp();    // Block G away from 4
    UpDown(editor_, 16)->ClickDown();  // Block D home to 4
    const FilterSettings run = editor_->SettingsForRun();
    FilterSettings expected;
    expected.TotalGoalsFrom = 13;
    expected.AwayGoalsTo = 10;
    expected.BlockGRange[4] = 4;
    expected.BlockDRange[3] = 4;
    QCOMPARE(run, expected);
    // The spinners write only their edits, never the settings bytes directly.
    QCOMPARE(settings_, FilterSettings{});
}

void FilterEditorTest::ApplySettingsRoundTrips_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 12; ++seed) QTest::addRow("seed %u", seed) << seed;
}

void FilterEditorTest::ApplySettingsRoundTrips() {
    QFETCH(unsigned, seed);
    const FilterSettings s = RandomSettings(seed);
    QSignalSpy changed(editor_, &FilterEditor::UserChanged);
    // One apply emits one UserChanged, however many controls it moves.
    editor_->ApplySettings(s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor_->SettingsForRun(), s);
    // The controls show what was applied, as the user would have set them.
    for (int p = 1; p <= 6; ++p)
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(TpShape(editor_, p, c)->BrushColor(), s.TypeMarks[p][c] == 1 ? ShapeGreen : ShapeWhite);
            QCOMPARE(TdShape(editor_, p, c)->BrushColor(), s.TypeMarks[p][c] == 2 ? ShapeYellow : ShapeWhite);
        }
    // Relation boxes follow the Td marks of the applied settings, as after clicks.
    for (int k = 1; k <= 7; ++k) QCOMPARE(Box(editor_, k)->isEnabled(), kombinator::RelationBoxEnabled(s, k));
    QCOMPARE(Group(editor_, 14)->ItemIndex(), int(s.BlockGActive));
    // MaskEdit83 belongs to UpDown3, the from half of the first pair.
    QCOMPARE(Edit(editor_, 83)->text(), QString::number(s.TotalGoalsFrom));
    // A second apply back to the start state clears everything again.
    editor_->ApplySettings(FilterSettings{});
    QCOMPARE(editor_->SettingsForRun(), FilterSettings{});
    QCOMPARE(settings_.RiActive, std::uint8_t(0));
}

void FilterEditorTest::ApplySettingsShowsRevealedControlsAtOnce() {
    FilterSettings s;
    // Only the family switches are on; all templates stay at their defaults.
    s.RiActive = s.PreferredActive = s.HomeBlockActive = s.AwayBlockActive = s.BlockGActive = s.BlockDActive = 1;
    // Start a reveal first: applying must finish it rather than leave it half done.
    ChooseItem(editor_, 10, 1);
    editor_->ApplySettings(s);
    for (int t = 2; t <= 7; ++t) QVERIFY(!Timer(editor_, t)->isActive());
    for (int n = 8; n <= 35; ++n) QVERIFY(!Box(editor_, n)->isHidden());
    for (const char* name : {"Panel19", "Panel30", "Label54", "Panel34", "Label55", "Panel35", "Panel54", "Panel57",
                             "Panel59", "Panel62", "Panel64", "Panel66", "Panel68", "Panel69"})
        QVERIFY2(!Get(editor_, name)->isHidden(), name);
    QCOMPARE(Get(editor_, "Panel64")->y(), 72);
    QCOMPARE(Get(editor_, "Panel68")->y(), 72);
    // Switched off by an apply, the same controls hide again.
    editor_->ApplySettings(FilterSettings{});
    for (const char* name : {"Panel19", "Panel30", "Panel35", "Panel54", "Panel62", "Panel64", "Panel69"})
        QVERIFY2(Get(editor_, name)->isHidden(), name);
}

void FilterEditorTest::ApplySettingsDropsBytesWithoutAControl() {
    FilterSettings s;
    // Each of these bytes lies outside what any control can show, so neither SettingsForRun nor
    // settings_ keeps any of them.
    s.RiTemplate[6][6] = 1;   // x + y > 6
    s.PnOverall[0] = 1;       // no box for 0 even counts
    s.PnHomeBlock[6] = 1;
    s.BlockGSigns[15] = 1;    // x + y > 3
    s.TypeMarks[1][0] = 7;    // not a mark
    s.ScoreAllowed[0][3] = 1; // no Position 0
    editor_->ApplySettings(s);
    QCOMPARE(editor_->SettingsForRun(), FilterSettings{});
    QCOMPARE(settings_, FilterSettings{});
}

// QApplication and the program look are set up once before qExec runs every slot of the test
// object.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ApplyProgramLook(app);
    FilterEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_filter_editor.moc"
