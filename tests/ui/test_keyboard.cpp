// The window with the keyboard alone: the menus' letters, F10 and shortcuts, Enter on a focused
// button, the type grid in the Tab order with Space, result fields that take twelve digits in a
// row and check on Enter, goal bounds typed as numbers, the print box's Tab order, Escape in the
// guide, and the whole way from "Nowy" to a saved system without the mouse.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolTip>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include "support/scripted_dialog_service.h"
#include "support/start_directory.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/editor/filter_editor.h"
#include "ui/final/final_stage.h"
#include "ui/final/guarantee_box.h"
#include "ui/final/simulation_box.h"
#include "ui/insight/analysis_dialog.h"
#include "ui/insight/backtest_dialog.h"
#include "ui/insight/funnel_dialog.h"
#include "ui/shell/help_window.h"
#include "ui/shell/program_look.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/widgets/final_stage_widgets.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString NoBasicType = "Panel - Typy ogólne: W każdej pozycji minimum jeden typ podstawowy !";

// The real window, shown and active, so keys reach the focused control as on a desktop.
struct Window : testsupport::TestWindow {
    Window() { QApplication::setActiveWindow(&form); }
    bool Active() { return QTest::qWaitForWindowActive(&form); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static QString FocusName() { return Focus() ? Focus()->objectName() : QString(); }
    // A key as the user presses it: to the focused control, or to the window when none has it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus() ? Focus() : static_cast<QWidget*>(&form), key, modifiers);
    }
    // Tab (or Shift+Tab) until the focus is on `name`; false when it never comes.
    bool TabTo(const QString& name, bool backwards = false) {
        for (int i = 0; i < 400 && FocusName() != name; ++i) Key(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        return FocusName() == name;
    }
    // The focusable controls Tab visits from `first` up to and including `last`.
    QStringList TabWalk(const QString& first, const QString& last, bool backwards) {
        W(qPrintable(first))->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QStringList visited{FocusName()};
        for (int i = 0; i < 100 && FocusName() != last; ++i) {
            Key(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            visited << FocusName();
        }
        return visited;
    }
    void OpenSevenLines() {
        QFile file(start.FilePath("seven.txt"));
        if (file.open(QIODevice::WriteOnly))
            for (int i = 0; i < 7; ++i) file.write("1-0  2-2  0-3  1-1  3-0  0-0  \r\n");
        file.close();
        dialogs.QueueFileName(file.fileName());
        form.Otwrz1Click();
    }
    QLineEdit* Edit(const char* name) { return W<QLineEdit>(name); }
    bool Load(const char* example) { return form.LoadFilterProfile(QStringLiteral(KOMBINATOR_EXAMPLES "/") + example); }
};

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    // Alt and the underlined letter open a menu, F10 the first one; the captions read as documented.
    void menusOpenWithTheirLetterAndF10_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "System1";
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "Filtry1";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << "Narzedzia1";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Qt::AltModifier) << "Pomoc1";
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "System1";
    }
    void menusOpenWithTheirLetterAndF10() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        Window w;
        QVERIFY(w.Active());
        QStringList titles;
        for (QAction* a : w.form.menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, QStringList({"&System", "&Filtry", "&Narzędzia", "&Pomoc"}));
        QTest::keyClick(&w.form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* opened = w.W<QMenu>(qPrintable(menu));
        QTRY_VERIFY(opened->isVisible());
        // The arrows go on to the next menu, Escape closes.
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QCOMPARE(w.dialogs.Calls().size(), 0);
    }

    // Each item has its own key; the edits' Ctrl+A, C, V, X are left to them.
    void shortcutsAreDistinctAndLeaveTheEditKeys() {
        Window w;
        QList<QKeySequence> seen;
        const QList<QKeySequence> editKeys{QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_C),
                                           QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X)};
        for (QAction* action : w.form.findChildren<QAction*>()) {
            if (action->shortcut().isEmpty()) continue;
            QVERIFY2(!seen.contains(action->shortcut()), qPrintable(action->objectName()));
            QVERIFY2(!editKeys.contains(action->shortcut()), qPrintable(action->objectName()));
            seen << action->shortcut();
        }
        QCOMPARE(w.Action("LejekFiltrow1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(w.Action("TestArchiwum1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(w.Action("AnalizaSystemu1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    }

    // Ctrl+L and Ctrl+T work on the settings on screen, also from inside an edit.
    void funnelAndArchiveTestByTheirKeys() {
        Window w;
        QVERIFY(w.Active());
        QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        QTest::keyClick(&w.form, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList{NoBasicType});
        QVERIFY(w.form.LoadFilterProfile(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp")));
        w.form.Editor()->PageControl()->setCurrentIndex(1);
        QLineEdit* bound = w.Edit("MaskEdit83");
        QTest::mouseClick(bound, Qt::LeftButton);
        QCOMPARE(w.FocusName(), QString("MaskEdit83"));
        w.Key(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(w.form.Funnel() && w.form.Funnel()->isVisible());
        w.form.Funnel()->close();
        QApplication::setActiveWindow(&w.form);
        QVERIFY(w.Active());
        QTest::keyClick(&w.form, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(w.form.Backtest() && w.form.Backtest()->isVisible());
    }

    // Ctrl+Y analyses the system on screen, and only when the menu item would.
    void analysisByItsKey() {
        Window w;
        QVERIFY(w.Active());
        QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);  // the intro: nothing to analyse
        QVERIFY(!Find<AnalysisDialog>(&w.form, "AnalysisDialog"));
        w.OpenSevenLines();
        QApplication::setActiveWindow(&w.form);
        QVERIFY(w.Active());
        QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);
        QTRY_VERIFY(Find<AnalysisDialog>(&w.form, "AnalysisDialog"));
        auto* dialog = Find<AnalysisDialog>(&w.form, "AnalysisDialog");
        QVERIFY(testsupport::WaitUntil([&] { return !dialog->Busy(); }, 20000));
    }

    // Enter on a focused push or tool button presses it, as Space does.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, key);
        Window w;
        QVERIFY(w.Active());
        w.OpenSevenLines();
        QVERIFY(w.TabTo("SpeedButton7"));
        w.Key(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(w.W("Panel89")->isVisible());  // the print box's tool button
        QVERIFY(w.TabTo("BitBtn3", true));
        w.Key(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList{"Wprowadź najpierw wszystkie wyniki !"});
    }

    // A flat glyph button shows when it has the focus, so Enter is not pressed blind.
    void aFocusedGlyphButtonShowsIt_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("compute") << "SpeedButton1";
        QTest::newRow("save") << "SpeedButton4";
        QTest::newRow("print box") << "SpeedButton7";
    }
    void aFocusedGlyphButtonShowsIt() {
        QFETCH(QString, button);
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        if (button != "SpeedButton1") {
            testsupport::SetCandidates(w.form.State(), {"1-0  2-2  0-3  1-1  3-0  0-0  "});
            w.W("SpeedButton2")->setEnabled(true);
            w.form.SpeedButton2Click();
        }
        QWidget* glyph = w.W(qPrintable(button));
        QVERIFY(glyph->isVisible() && glyph->isEnabled());
        const QImage plain = glyph->grab().toImage();
        QVERIFY(w.TabTo(button));
        const QImage focused = glyph->grab().toImage();
        QVERIFY(plain != focused);
        testsupport::SaveScreenshot(glyph->parentWidget(), "keyboard-focus-" + button);
    }

    // The 36 type-mark labels follow each other in screen order; Space and Enter click them.
    void typeGridIsInTheTabOrderWithSpace() {
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        QStringList order;
        for (int p = 1; p <= 6; ++p)
            for (int k = 0; k < 6; ++k) order << QString("Label%1").arg(252 + 6 * (p - 1) + k);
        QCOMPARE(w.TabWalk(order.first(), order.last(), false), order);
        QStringList back(order.rbegin(), order.rend());
        QCOMPARE(w.TabWalk(back.first(), back.last(), true), back);

        kombinator::FilterSettings& s = w.form.State().settings;
        auto* tp = w.W<ClickLabel>("Label265");  // Position 3, basic "0"
        auto* tpShape = w.W<ShapeWidget>("Shape9");
        auto* tdShape = w.W<ShapeWidget>("Shape27");
        tp->setFocus(Qt::TabFocusReason);
        w.Key(Qt::Key_Space);
        QCOMPARE(int(s.TypeMarks[3][1]), 1);
        QCOMPARE(tpShape->BrushColor(), ShapeGreen);
        w.Key(Qt::Key_Space);
        QCOMPARE(int(s.TypeMarks[3][1]), 0);
        w.Key(Qt::Key_Return);
        QCOMPARE(int(s.TypeMarks[3][1]), 1);
        for (int i = 0; i < 3; ++i) w.Key(Qt::Key_Tab);
        QCOMPARE(w.FocusName(), QString("Label268"));  // the additional "0" beside it
        w.Key(Qt::Key_Space);
        QCOMPARE(int(s.TypeMarks[3][1]), 2);
        QCOMPARE(tpShape->BrushColor(), ShapeWhite);
        QCOMPARE(tdShape->BrushColor(), ShapeYellow);
        QVERIFY(w.W("CheckBox2")->isEnabled());  // the relations follow as after a click
        QVERIFY(!w.W("SpeedButton2")->isEnabled());
        testsupport::SaveScreenshot(w.W("Panel23"), "keyboard-type-grid-focus");
    }

    // Wherever the user clicks in a filled result field, the digit typed replaces the one there;
    // each digit moves on to the next field.
    void aResultDigitIsReplacedAndMovesOn_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("clickAt");  // a fraction of the field's width
        QTest::addColumn<QString>("next");
        QTest::newRow("left half") << "MaskEdit15" << 0.2 << "MaskEdit16";
        QTest::newRow("right half") << "MaskEdit15" << 0.8 << "MaskEdit16";
        QTest::newRow("right edge, P3 away") << "MaskEdit20" << 0.97 << "MaskEdit29";
        QTest::newRow("last field stays") << "MaskEdit34" << 0.9 << "MaskEdit34";
    }
    void aResultDigitIsReplacedAndMovesOn() {
        QFETCH(QString, field);
        QFETCH(double, clickAt);
        QFETCH(QString, next);
        Window w;
        QVERIFY(w.Active());
        w.OpenSevenLines();
        QLineEdit* edit = w.Edit(qPrintable(field));
        edit->setText("2");
        w.Edit(qPrintable(next))->setText(next == field ? "2" : "1");
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(int(edit->width() * clickAt), edit->height() / 2));
        QTest::keyClick(edit, Qt::Key_3);
        QCOMPARE(MaskedEditText(edit), QString("3"));
        QCOMPARE(w.FocusName(), next);
        if (next != field) {
            // Arrived by typing: its own digit is typed over too.
            w.Key(Qt::Key_0);
            QCOMPARE(MaskedEditText(w.Edit(qPrintable(next))), QString("0"));
        }
    }

    // Twelve digits typed from the first field fill all twelve; Enter in the last checks.
    void twelveDigitsThenEnterCheck() {
        Window w;
        QVERIFY(w.Active());
        w.OpenSevenLines();
        QTest::mouseClick(w.Edit("MaskEdit15"), Qt::LeftButton);
        for (QChar digit : QString("102203113030")) QTest::keyClicks(w.Focus(), QString(digit));
        QCOMPARE(w.FocusName(), QString("MaskEdit34"));
        const char* fields[12] = {"MaskEdit15", "MaskEdit16", "MaskEdit17", "MaskEdit18", "MaskEdit19", "MaskEdit20",
                                  "MaskEdit29", "MaskEdit30", "MaskEdit31", "MaskEdit32", "MaskEdit33", "MaskEdit34"};
        QString typed;
        for (const char* f : fields) typed += MaskedEditText(w.Edit(f));
        QCOMPARE(typed, QString("102203113030"));
        w.Key(Qt::Key_Return);
        QCOMPARE(w.W<QLabel>("Label354")->text(), QString("0"));
        QCOMPARE(w.W<QLabel>("Label355")->text(), QString("7"));  // every line misses only the last score
        QCOMPARE(w.dialogs.Calls().size(), 1);  // the open dialog; no message
        testsupport::SaveScreenshot(w.W("Panel83"), "keyboard-result-check");
    }

    // A goal bound takes a typed number within 0..36 and keeps the pair's rule when it is left.
    void goalBoundsTakeTypedNumbers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");  // digits; 'B' Backspace, 'E' Escape
        QTest::addColumn<int>("leaveBy");   // the key that leaves or takes the number
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("partnerShown");
        QTest::newRow("to raised") << "MaskEdit84" << "25" << int(Qt::Key_Return) << "25" << "14";
        QTest::newRow("from lowered, left by Tab") << "MaskEdit83" << "3" << int(Qt::Key_Tab) << "3" << "18";
        QTest::newRow("from above to") << "MaskEdit83" << "20" << int(Qt::Key_Return) << "18" << "18";
        QTest::newRow("to below from") << "MaskEdit84" << "9" << int(Qt::Key_Tab) << "14" << "14";
        QTest::newRow("beyond 36 not taken") << "MaskEdit85" << "40" << int(Qt::Key_Return) << "4" << "9";
        QTest::newRow("36 is the top") << "MaskEdit88" << "36" << int(Qt::Key_Return) << "36" << "7";
        QTest::newRow("emptied keeps the bound") << "MaskEdit85" << "BB" << int(Qt::Key_Tab) << "7" << "9";
        QTest::newRow("Escape keeps the bound") << "MaskEdit85" << "2E" << int(Qt::Key_Return) << "7" << "9";
        QTest::newRow("letters ignored") << "MaskEdit87" << "x8y" << int(Qt::Key_Return) << "8" << "9";
        QTest::newRow("Block G bound") << "MaskEdit2" << "12" << int(Qt::Key_Return) << "12" << "7";
    }
    void goalBoundsTakeTypedNumbers() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(int, leaveBy);
        QFETCH(QString, shown);
        QFETCH(QString, partnerShown);
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        const bool blocks = field == "MaskEdit2";
        w.form.Editor()->PageControl()->setCurrentIndex(blocks ? 3 : 1);
        if (blocks) w.form.Editor()->ApplySettings([] {
            kombinator::FilterSettings s;
            s.BlockGActive = 1;
            return s;
        }());
        QLineEdit* edit = w.Edit(qPrintable(field));
        QVERIFY(edit->isVisible());
        QVERIFY(edit->isReadOnly());  // the line edit's own editing stays off
        const int number = field.mid(8).toInt();
        QLineEdit* partner = w.Edit(qPrintable(QString("MaskEdit%1").arg(number % 2 ? number + 1 : number - 1)));
        auto* next = w.W<QToolButton>("SpeedButton2");
        next->setEnabled(true);  // as after a run
        QTest::mouseClick(edit, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(w.FocusName(), field);
        for (QChar k : keys) {
            if (k == 'B') w.Key(Qt::Key_Backspace);
            else if (k == 'E') w.Key(Qt::Key_Escape);
            else QTest::keyClicks(edit, QString(k));
        }
        QVERIFY(!next->isEnabled());  // typing is a change
        w.Key(Qt::Key(leaveBy));
        QCOMPARE(edit->text(), shown);
        QCOMPARE(partner->text(), partnerShown);
        const auto spinner = [&](QLineEdit* e) {
            // Each edit's spinner is named UpDownN; find it as the one just under the edit.
            for (auto* s : e->parentWidget()->findChildren<UpDownSpinner*>(Qt::FindDirectChildrenOnly))
                if (s->x() == e->x() && s->y() == e->geometry().bottom() + 1) return s->Position();
            return -1;
        };
        QCOMPARE(QString::number(spinner(edit)), shown);
        QCOMPARE(QString::number(spinner(partner)), partnerShown);
        if (!blocks) {
            const kombinator::FilterSettings s = w.form.Editor()->SettingsForRun();
            const int values[6] = {s.TotalGoalsFrom, s.TotalGoalsTo, s.HomeGoalsFrom, s.HomeGoalsTo, s.AwayGoalsFrom, s.AwayGoalsTo};
            QCOMPARE(QString::number(values[number - 83]), shown);
        }
    }

    // The Up and Down keys are the spinner's arrows, with their rule at the partner.
    void upAndDownKeysAreTheArrows() {
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        w.form.Editor()->PageControl()->setCurrentIndex(1);
        QLineEdit* from = w.Edit("MaskEdit83");
        from->setFocus(Qt::TabFocusReason);
        w.Key(Qt::Key_Up);
        QCOMPARE(from->text(), QString("15"));
        for (int i = 0; i < 5; ++i) w.Key(Qt::Key_Up);
        QCOMPARE(from->text(), QString("18"));  // stops at "Do"
        QTest::keyClicks(from, "2");
        w.Key(Qt::Key_Down);  // the typed 2 is taken, then lowered
        QCOMPARE(from->text(), QString("1"));
        QCOMPARE(w.Edit("MaskEdit84")->text(), QString("18"));
    }

    // The compute button takes a number still being typed, as if the field had been left.
    void computeTakesABoundBeingTyped() {
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        w.form.Editor()->PageControl()->setCurrentIndex(1);
        QLineEdit* to = w.Edit("MaskEdit84");
        QTest::mouseClick(to, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(to, "5");
        QCOMPARE(to->text(), QString("5"));
        QTest::mouseClick(w.W("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(to->text(), QString("14"));
        QCOMPARE(int(w.form.Editor()->SettingsForRun().TotalGoalsTo), 14);
        testsupport::SaveScreenshot(w.W("Panel37"), "keyboard-goal-ranges");
    }

    // Tab through the print box follows the screen: the offsets row by row with "Test" and
    // "Zapis" beside the first row, then the coupon range and its buttons; Shift+Tab back.
    void printBoxTabFollowsTheScreen_data() {
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened system") << true;
        QTest::newRow("generated system") << false;
    }
    void printBoxTabFollowsTheScreen() {
        QFETCH(bool, opened);
        Window w;
        QVERIFY(w.Active());
        if (opened) {
            w.OpenSevenLines();
        } else {
            w.form.Nowy1Click();
            testsupport::SetCandidates(w.form.State(), {"1-0  2-2  0-3  1-1  3-0  0-0  ", "1-1  2-2  0-3  1-1  3-0  0-0  "});
            w.W("SpeedButton2")->setEnabled(true);
            w.form.SpeedButton2Click();
            w.Stage().Guarantee().BitBtn1Click();
        }
        QVERIFY(w.TabTo("SpeedButton7"));
        w.Key(Qt::Key_Space);
        const QStringList order{"MaskEdit46", "MaskEdit21", "Button1",     "Button2",    "MaskEdit22",
                                "MaskEdit23", "MaskEdit24", "MaskEdit25",  "MaskEdit26", "MaskEdit27",
                                "MaskEdit28", "RadioGroup19Item0", "Button3", "PreviewButton"};
        QCOMPARE(w.TabWalk(order.first(), order.last(), false), order);
        QStringList back(order.rbegin(), order.rend());
        QCOMPARE(w.TabWalk(back.first(), back.last(), true), back);
        // From the last control of the box Tab goes back to the top of the stage.
        w.W("PreviewButton")->setFocus(Qt::TabFocusReason);
        w.Key(Qt::Key_Tab);
        QCOMPARE(w.FocusName(), QString(opened ? "RadioGroup17Item0" : "SpeedButton3"));
    }

    // Ctrl+Z in an edit, then Enter out of habit, keeps the program and the filters on screen:
    // "Nie" is the quit question's default button (a real message box, answered by keys).
    void enterAtTheQuitQuestionKeepsTheProgram() {
        QVERIFY(InstallPolishTranslation(*qApp));
        testsupport::StartDirectory start;
        TForm1 form;  // the real message boxes
        int terminated = 0;
        form.SetTerminateAction([&] { ++terminated; });
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.Nowy1Click();
        form.Editor()->PageControl()->setCurrentIndex(1);
        auto* edit = Find<QLineEdit>(&form, "MaskEdit84");
        QTest::mouseClick(edit, Qt::LeftButton);
        QString question, defaultButton;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            question = box->text();
            if (box->defaultButton()) defaultButton = box->defaultButton()->text().remove('&');
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(question, QString("Czy chcesz zakończyć prace z programem Kombinator ?"));
        QCOMPARE(defaultButton, QString("Nie"));
        QCOMPARE(terminated, 0);
        QVERIFY(form.isVisible());
        // "Tak" still quits.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(terminated, 1);
    }

    // The steps a new user took: 41 candidates, the full system, two results typed, Ctrl+Z answered
    // "Nie" twice, the print box opened, 120 typed into "Od"; then Tab from X1X2 and from PNR
    // stays in the box, in the order it shows.
    void printBoxTabAfterTypingElsewhere() {
        Window w;
        QVERIFY(w.Active());
        w.Key(Qt::Key_N, Qt::ControlModifier);
        kombinator::FilterSettings s;
        for (int p = 1; p <= 6; ++p) {
            s.TypeMarks[p] = {1, 1, 1};
            s.ScoreFilterActive[p] = 1;
            s.ScoreAllowed[p][5] = s.ScoreAllowed[p][10] = 1;  // 1-1 and 2-2
        }
        w.form.Editor()->ApplySettings(s);
        QTest::mouseClick(w.W("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(w.W<QLabel>("Label15")->text(), QString("41"));
        QTest::mouseClick(w.W("SpeedButton2"), Qt::LeftButton);
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QCOMPARE(w.Stage().SystemLineCount(), 41);
        QTest::mouseClick(w.Edit("MaskEdit15"), Qt::LeftButton);
        QTest::keyClicks(w.Focus(), "1");
        QTest::mouseClick(w.Edit("MaskEdit16"), Qt::LeftButton);
        QTest::keyClicks(w.Focus(), "2");
        w.dialogs.QueueAnswers({false, false});
        w.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion),
                 QStringList({"Zapisać ostatni wygenerowany system ?", "Czy chcesz zakończyć prace z programem Kombinator ?"}));
        QCOMPARE(w.terminated, 0);
        QTest::mouseClick(w.W("SpeedButton7"), Qt::LeftButton);
        QTest::mouseClick(w.Edit("MaskEdit27"), Qt::LeftButton);
        QTest::keyClicks(w.Focus(), "120");
        QCOMPARE(MaskedEditText(w.Edit("MaskEdit27")).trimmed(), QString("120"));
        QTest::mouseClick(w.Edit("MaskEdit21"), Qt::LeftButton);
        QCOMPARE(w.FocusName(), QString("MaskEdit21"));
        w.Key(Qt::Key_Tab);
        QCOMPARE(w.FocusName(), QString("Button1"));
        QTest::mouseClick(w.Edit("MaskEdit22"), Qt::LeftButton);
        w.Key(Qt::Key_Tab);
        QCOMPARE(w.FocusName(), QString("MaskEdit23"));
        QStringList rest;
        for (int i = 0; i < 4; ++i) {
            w.Key(Qt::Key_Tab);
            rest << w.FocusName();
        }
        QCOMPARE(rest, QStringList({"MaskEdit24", "MaskEdit25", "MaskEdit26", "MaskEdit27"}));
    }

    // F9 is the calculator and Ctrl+E the arrow of the editor's bottom bar, also from an edit;
    // neither does anything where its button is not on screen or disabled.
    void computeAndNextStageByKeys() {
        Window w;
        QVERIFY(w.Active());
        w.Key(Qt::Key_F9);
        w.Key(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w.VisibleStage(), QString("Panel1"));
        QVERIFY(w.dialogs.Calls().isEmpty());
        w.Key(Qt::Key_N, Qt::ControlModifier);
        w.Key(Qt::Key_E, Qt::ControlModifier);  // no run yet: the arrow is disabled
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        w.form.Editor()->PageControl()->setCurrentIndex(1);
        QTest::mouseClick(w.Edit("MaskEdit84"), Qt::LeftButton);
        w.Key(Qt::Key_F9);  // start-up filters are incomplete: the run says so
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList{NoBasicType});
        QVERIFY(w.Load("narrow.kfp"));
        QTest::mouseClick(w.Edit("MaskEdit84"), Qt::LeftButton);
        w.Key(Qt::Key_F9);
        const int count = w.W<QLabel>("Label15")->text().toInt();
        QVERIFY2(count >= 1 && count <= 30000, qPrintable(w.W<QLabel>("Label15")->text()));
        QVERIFY(w.W("SpeedButton2")->isEnabled());
        w.Key(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        // The guide lists both keys.
        QFile page(":/help/skroty.html");
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(page.readAll());
        QVERIFY(help.contains("<td>F9</td>") && help.contains("<td>Ctrl+E</td>"));
    }

    // After "OK" of the guarantee box the keys go to the system's list; after "Zatrzymaj" of the
    // simulation they stay in the simulation box.
    void focusAfterTheGenerators() {
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        QList<QByteArray> lines;
        for (int i = 0; i < 40; ++i)
            lines << QByteArray("1-0  2-2  0-3  1-1  ") + QByteArray::number(i % 4) + "-0  " + QByteArray::number(i / 4 % 4) + "-" +
                         QByteArray::number(i / 16) + "  ";
        testsupport::SetCandidates(w.form.State(), lines);
        w.W("SpeedButton2")->setEnabled(true);
        w.form.SpeedButton2Click();
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QCOMPARE(w.Stage().SystemLineCount(), 40);
        QCOMPARE(w.FocusName(), QString("ListBox1"));

        QTest::mouseClick(w.Edit("MaskEdit13"), Qt::LeftButton);
        QTest::keyClicks(w.Focus(), "9999");
        QTest::mouseClick(w.Edit("MaskEdit14"), Qt::LeftButton);
        QTest::keyClicks(w.Focus(), "60");
        QTest::mouseClick(w.W("BitBtn2"), Qt::LeftButton);
        QCOMPARE(w.Stage().GeneratorBusy(), 1);
        for (int i = 0; i < 5; ++i) w.Stage().Simulator().Timer11Timer();
        QTest::mouseClick(w.W("SimulationStopButton"), Qt::LeftButton);
        QCOMPARE(w.Stage().GeneratorBusy(), 0);
        QCOMPARE(w.FocusName(), QString("BitBtn2"));
    }

    // "Wybrane " of a Position's scores shows its boxes; Tab goes on into them. Each goal bound is
    // one Tab stop: its arrows are the Up and Down keys.
    void editorTabReachesShownBoxesAndSkipsArrows() {
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        w.form.Editor()->PageControl()->setCurrentIndex(1);
        auto* chosen = w.W<RadioGroup>("RadioGroup4")->Item(1);
        QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(8, chosen->height() / 2));
        QVERIFY(w.W("Panel25")->isVisible());
        QCOMPARE(w.FocusName(), QString("RadioGroup4Item1"));
        w.Key(Qt::Key_Tab);
        QVERIFY2(w.Focus() && w.Focus()->parentWidget() == w.W("Panel25"), qPrintable(w.FocusName()));
        w.Edit("MaskEdit83")->setFocus(Qt::TabFocusReason);
        QStringList bounds{w.FocusName()};
        for (int i = 0; i < 5; ++i) {
            w.Key(Qt::Key_Tab);
            bounds << w.FocusName();
        }
        QCOMPARE(bounds, QStringList({"MaskEdit83", "MaskEdit84", "MaskEdit85", "MaskEdit86", "MaskEdit87", "MaskEdit88"}));
    }

    // A typed bound that is refused or changed says why, under the field.
    void typedBoundsSayWhy_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("why");
        QTest::newRow("beyond 36") << "MaskEdit88" << "99" << "9" << "Najwyżej 36";
        QTest::newRow("Od above Do") << "MaskEdit87" << "20" << "9" << "„Od” nie może być większe niż „Do” (9)";
        QTest::newRow("Do below Od") << "MaskEdit88" << "3" << "7" << "„Do” nie może być mniejsze niż „Od” (7)";
    }
    void typedBoundsSayWhy() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, why);
        Window w;
        QVERIFY(w.Active());
        w.form.Nowy1Click();
        w.form.Editor()->PageControl()->setCurrentIndex(1);
        QLineEdit* edit = w.Edit(qPrintable(field));
        QTest::mouseClick(edit, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(edit, keys);
        w.Key(Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        QTRY_COMPARE(QToolTip::text(), why);
        testsupport::SaveScreenshot(&w.form, "keyboard-bound-why");
        QToolTip::hideText();
    }

    // The funnel and the archive test read the filter editor: on the intro screen, before it has
    // been opened, they are off. The archive test keeps the keys after "Wybierz archiwum…".
    void filterToolsWaitForTheEditorAndKeepTheKeys() {
        Window w;
        QVERIFY(w.Active());
        QVERIFY(!w.Action("LejekFiltrow1")->isEnabled());
        QVERIFY(!w.Action("TestArchiwum1")->isEnabled());
        w.Key(Qt::Key_L, Qt::ControlModifier);
        w.Key(Qt::Key_T, Qt::ControlModifier);
        QVERIFY(w.dialogs.Calls().isEmpty());
        QVERIFY(!w.form.Funnel() && !w.form.Backtest());
        w.Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.Action("LejekFiltrow1")->isEnabled());
        QVERIFY(w.Action("TestArchiwum1")->isEnabled());
        QVERIFY(w.Load("narrow.kfp"));
        w.Key(Qt::Key_T, Qt::ControlModifier);
        BacktestDialog* backtest = w.form.Backtest();
        QVERIFY(backtest && backtest->isVisible());
        QApplication::setActiveWindow(backtest);
        QVERIFY(QTest::qWaitForWindowActive(backtest));
        // A modal file dialog of the main window's, as the real one is, opened and cancelled.
        w.dialogs.OnCall = [&](const ScriptedDialogService::Call&) {
            QDialog fileDialog(&w.form);
            QTimer::singleShot(50, &fileDialog, &QDialog::reject);
            fileDialog.exec();
        };
        w.dialogs.QueueFileName(QString());
        QTest::mouseClick(Find<QWidget>(backtest, "PickArchiveButton"), Qt::LeftButton);
        w.dialogs.OnCall = nullptr;
        QTRY_VERIFY(QApplication::activeWindow() == backtest);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : backtest, Qt::Key_Escape);
        QTRY_VERIFY(!backtest->isVisible());
    }

    // Escape puts the guide away.
    void escapeClosesTheGuide() {
        Window w;
        QVERIFY(w.Active());
        QTest::keyClick(&w.form, Qt::Key_H, Qt::ControlModifier);
        HelpWindow* help = w.form.Help();
        QVERIFY(help && help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    // "Nowy", a filter, compute, the arrow to the final stage, a guarantee and saving, with keys alone.
    void mainFlowWithKeysAlone() {
        Window w;
        QVERIFY(w.Active());
        w.Key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        // A draw as the basic type of every Position: the draws whose goals fall in the ranges.
        for (int p = 1; p <= 6; ++p) {
            QVERIFY(w.TabTo(QString("Label%1").arg(253 + 6 * (p - 1))));
            w.Key(Qt::Key_Space);
        }
        QVERIFY(w.TabTo("SpeedButton1"));
        w.Key(Qt::Key_Return);
        const int count = w.W<QLabel>("Label15")->text().toInt();
        QVERIFY2(count > 0 && count <= 30000, qPrintable(w.W<QLabel>("Label15")->text()));
        QVERIFY(w.dialogs.Calls().isEmpty());
        w.Key(Qt::Key_Tab);
        QCOMPARE(w.FocusName(), QString("SpeedButton2"));
        w.Key(Qt::Key_Return);
        QCOMPARE(w.VisibleStage(), QString("Panel73"));

        QVERIFY(w.TabTo("RadioGroup17Item0"));
        w.Key(Qt::Key_Down);  // "system skrócony - gw 5"
        QCOMPARE(w.FocusName(), QString("RadioGroup17Item1"));
        QVERIFY(w.TabTo("BitBtn1"));
        w.Key(Qt::Key_Return);
        const int lines = w.Stage().SystemLineCount();
        QVERIFY(lines > 0 && lines < count);
        QCOMPARE(w.Stage().SystemSaved(), 0);

        const QString path = w.start.FilePath("klawiatura.txt");
        w.dialogs.QueueFileName(path);
        QVERIFY(w.TabTo("SpeedButton4", true));
        w.Key(Qt::Key_Return);
        QCOMPARE(w.dialogs.Transcript(), QStringList{"SaveFileName: Plik textowy(*.txt)|*.txt"});
        QCOMPARE(w.Stage().SystemSaved(), 1);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().count("\r\n"), lines);
        testsupport::SaveScreenshot(&w.form, "keyboard-main-flow");
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
