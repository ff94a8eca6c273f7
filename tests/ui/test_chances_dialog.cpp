// "Narzędzia > Szanse…" in the real window: rows typed and put in force, their pictures and tool
// tips, faulty rows and files refused without changing the model in force, files saved and read
// through the dialog service, the question on closing, and the filters' chance.

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "filters/filter_profile.h"
#include "generator/chances/chances.h"
#include "io/chances_file.h"
#include "support/files.h"
#include "support/sample_chances.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "report/fault_text.h"
#include "ui/editor/filter_editor.h"
#include "ui/insight/chances_dialog.h"
#include "ui/shell/program_look.h"
#include "ui/widgets/chance_text.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

struct Window : testsupport::TestWindow {
    Window() {
        // Activating the form first matters because Ctrl+K is a shortcut of the main window, and a
        // shortcut reaches its window only while that window is active.
        QApplication::setActiveWindow(&form);
        // A timeout only warns and does not fail, so a later lookup that comes back null is where
        // such a test actually fails.
        if (!QTest::qWaitForWindowActive(&form)) qWarning("window not active");
    }
    // Opens the dialog with its shortcut, as a player does.
    ChancesDialog* Open() {
        // A closed dialog is deleted on the next turn of the event loop.
        testsupport::WaitUntil([&] { return !Find<ChancesDialog>(&form, "ChancesDialog"); });
        // Activation is asked for again because a dialog closed just before may have held it, and
        // the key click below would then miss the form's shortcut.
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
        // Null when the shortcut opened nothing; the tests that go on to use the rows then fail on
        // the null pointer or on a QVERIFY of it.
        auto* d = Find<ChancesDialog>(&form, "ChancesDialog");
        if (d && !QTest::qWaitForWindowExposed(d)) qWarning("dialog not exposed");
        return d;
    }
};

// Rows are found by object name with the position 1 to 6 appended, the same numbering as the
// "Pozycja N" captions and as ReadRow, while the model's positions vector is indexed from 0.
QLineEdit* Numbers(ChancesDialog* d, int position) { return Find<QLineEdit>(d, QString("ChanceNumbers%1").arg(position)); }
QComboBox* FormBox(ChancesDialog* d, int position) { return Find<QComboBox>(d, QString("ChanceForm%1").arg(position)); }

// Selects what the row holds and types `text` over it.
void TypeRow(ChancesDialog* d, int position, const QString& text) {
    // Clicking first gives the edit focus, so the key clicks that follow land in this row and not
    // in whatever held focus before.
    QLineEdit* edit = Numbers(d, position);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Ctrl+A followed by Backspace clears everything, so `text` replaces the row rather than
    // joining it; an empty `text` therefore leaves the row empty, which the "empty" fault case
    // relies on.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Buttons are looked up by object name each time, so the same helper works on a dialog reopened
// after an earlier one was deleted.
void Click(ChancesDialog* d, const char* button) { QTest::mouseClick(Find<QPushButton>(d, button), Qt::LeftButton); }

// The tool tip a player gets resting the mouse on a cell of a row's picture.
QString HoverText(ChancesDialog* d, int position, int score) {
    auto* picture = Find<ScorePicture>(d, QString("ScorePicture%1").arg(position));
    // Cells are indexed 0 to 15 as four times the home goals plus the away goals: index 4 is "1 -
    // 0" and index 15 is "3 - 3", as the expected tool tips show.
    const QPoint at = picture->CellRect(score).center();
    QTest::mouseMove(picture, at);
    // Sending the ToolTip help event directly makes the picture produce its tip at once, without
    // waiting for the hover delay that the mouse move alone would need.
    QHelpEvent help(QEvent::ToolTip, at, picture->mapToGlobal(at));
    QApplication::sendEvent(picture, &help);
    const QString text = QToolTip::text();
    // Hiding the tip after reading it keeps one call's text from being read by the next call on
    // another cell.
    QToolTip::hideText();
    return text;
}

}  // namespace

class TestChancesDialog : public QObject {
    Q_OBJECT
private slots:
    // The program look is applied once for the whole run, before any window is built, so every
    // test draws with the same style and fonts.
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    void menuItemAndShortcutOpenTheDialogWithoutAModel() {
        Window w;
        auto* item = Find<QAction>(&w.form, "Szanse1");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Szanse…"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        ChancesDialog* d = w.Open();
        QVERIFY(d && d->isVisible());
        // Every row starts in the "gole" form with the same default numbers "1,45 1,15" when no
        // model is in force.
        for (int p = 1; p <= 6; ++p) {
            QCOMPARE(Find<QLabel>(d, QString("PositionCaption%1").arg(p))->text(), QString("Pozycja %1").arg(p));
            QCOMPARE(FormBox(d, p)->currentText(), QString("gole"));
            QCOMPARE(Numbers(d, p)->text(), QString("1,45 1,15"));
        }
        QCOMPARE(d->StatusText(), QString("Brak modelu szans: program liczy bez szans."));
        QVERIFY(d->FilterChanceText().endsWith("– (brak modelu szans)"));
        // "ChancesOff" stays disabled while there is nothing in force to switch off.
        QVERIFY(!Find<QPushButton>(d, "ChancesOff")->isEnabled());
        QVERIFY(!w.form.State().chances);
        // Each helper returns a list of descriptions of faulty widgets, and joining them puts
        // every offender into the failure message at once.
        const QStringList clipped = testsupport::ClippedCaptions(d);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
        const QStringList overlaps = testsupport::OverlappingSiblings(d);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("\n")));
        // Closing unchanged asks nothing.
        QTest::keyClick(d, Qt::Key_Escape);
        // The dialog service saw no calls at all, so Escape on an unchanged dialog closes it
        // without asking the confirmation question.
        QVERIFY(w.dialogs.Calls().isEmpty());
        QVERIFY(!w.form.State().chances);
    }

    // Typed numbers in every form, the pictures following the typing, Enter puts the six rows in
    // force; the filters' chance is the core's for the filters on screen; the model outlives the dialog.
    void typedRowsGoIntoForceAndShowTheirChances() {
        Window w;
        w.form.Nowy1Click();
        const kombinator::ProfileReadResult profile =
            kombinator::ReadFilterProfileFile(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp").toStdString());
        // On failure, the profile's fault is turned into English text and used as the test's
        // failure message.
        QVERIFY2(profile.ok, kombinator::FaultInEnglish(profile.fault).c_str());
        // Applying the profile puts the same settings on screen that the expected chance is later
        // computed from, so the dialog's figure and the core's can match exactly.
        w.form.Editor()->ApplySettings(profile.settings);
        ChancesDialog* d = w.Open();
        QVERIFY(d);

        // This sample is the model the six rows typed below must add up to, form by form, once
        // they are applied.
        const kombinator::ChancesModel model = testsupport::SampleChancesModel();
        TypeRow(d, 1, "1,45 0,95");
        // The picture already follows the typed numbers before anything is applied, so the tool
        // tips come from the row and not from a model in force.
        QCOMPARE(HoverText(d, 1, 4), QString("1 - 0: 13,15 %"));
        QCOMPARE(HoverText(d, 1, 15), QString("3 - 3: 1,27 %"));
        // The form chosen from the keyboard: gole -> kursy.
        FormBox(d, 2)->setFocus();
        QTest::keyClick(FormBox(d, 2), Qt::Key_Down);
        // One Down press moves the combo from "gole" to "kursy"; the order gole, kursy, tabela is
        // the same as the "downs" column of the fault cases.
        QCOMPARE(FormBox(d, 2)->currentText(), QString("kursy"));
        QCOMPARE(Find<QLabel>(d, "ChanceHint2")->text(), QString("kursy na 1, 0 i 2, np. 2,10 3,40 3,60"));
        // Decimal points and commas are accepted in the same row; after reopening, the row reads
        // back as "2,1 3,4 3,6", with commas and no trailing zeros.
        TypeRow(d, 2, "2.10 3,4 3.60");
        TypeRow(d, 3, "1,2 1,1");
        TypeRow(d, 4, "1,8 0,8");
        QTest::keyClick(FormBox(d, 5), Qt::Key_Down);
        TypeRow(d, 5, "1,9 3,5 4,2");
        QTest::keyClick(FormBox(d, 6), Qt::Key_Down);
        QTest::keyClick(FormBox(d, 6), Qt::Key_Down);
        QCOMPARE(FormBox(d, 6)->currentText(), QString("tabela"));
        // The "tabela" form takes 16 weights in cell order. Their sum is 74, and the weight 12 at
        // index 4 gives 12/74 = 16,22 % for "1 - 0".
        TypeRow(d, 6, "10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1");
        QCOMPARE(HoverText(d, 6, 4), QString("1 - 0: 16,22 %"));  // 12 of 74
        QCOMPARE(d->StatusText(), QString("Zmienione liczby nie są jeszcze w użyciu: kliknij „Zastosuj”."));
        // Typing alone changes nothing in force; only applying does.
        QVERIFY(!w.form.State().chances);

        // Return in a row edit applies all six rows at once and asks nothing, as the empty call
        // list that follows confirms.
        QTest::keyClick(Numbers(d, 6), Qt::Key_Return);
        QVERIFY(w.dialogs.Calls().isEmpty());
        QVERIFY(w.form.State().chances);
        QVERIFY(*w.form.State().chances == model);
        QCOMPARE(d->StatusText(), QString("Model szans jest w użyciu."));
        const kombinator::FilterChanceResult chance =
            kombinator::FilterChance(profile.settings, kombinator::ModelChances(model));
        QVERIFY(chance.valid() && chance.chance > 0 && chance.chance < 1);
        QCOMPARE(d->FilterChanceText(), "Szansa, że filtry zachowają prawdziwy wynik: " + ChancePercent(chance.chance));
        // SaveScreenshot returns the saved path, and an empty path would mean no image was
        // written.
        QVERIFY(!testsupport::SaveScreenshot(d, "chances_dialog").isEmpty());

        // With every row in force, closing asks no question.
        QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
        QVERIFY(w.dialogs.Calls().isEmpty());
        // The dialog is deleted only later in the event loop, so the test waits for it to go
        // before reopening.
        QVERIFY(testsupport::WaitUntil([&] { return !Find<ChancesDialog>(&w.form, "ChancesDialog"); }));
        d = w.Open();
        // The reopened dialog fills its rows from the model in force, so the text shown is the
        // model's formatting of the numbers, not what was typed.
        QCOMPARE(Numbers(d, 2)->text(), QString("2,1 3,4 3,6"));
        QCOMPARE(FormBox(d, 6)->currentText(), QString("tabela"));
        QCOMPARE(d->StatusText(), QString("Model szans jest w użyciu."));

        // Switched off, nothing is in force and the rows stay for later.
        Click(d, "ChancesOff");
        QVERIFY(!w.form.State().chances);
        QCOMPARE(Numbers(d, 2)->text(), QString("2,1 3,4 3,6"));
        QVERIFY(d->FilterChanceText().endsWith("– (brak modelu szans)"));
    }

    // The compute button tells the filters' chance only with a model in force, beside the count.
    void computeButtonAddsTheFiltersChance() {
        Window w;
        w.form.Nowy1Click();
        const kombinator::ProfileReadResult profile =
            kombinator::ReadFilterProfileFile(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp").toStdString());
        QVERIFY2(profile.ok, kombinator::FaultInEnglish(profile.fault).c_str());
        w.form.Editor()->ApplySettings(profile.settings);
        auto* compute = Find<QWidget>(&w.form, "SpeedButton1");
        auto* chance = Find<QLabel>(&w.form, "FilterChanceLabel");
        // The first compute runs with no model in force, so the chance label stays empty beside
        // the count.
        QTest::mouseClick(compute, Qt::LeftButton);
        QCOMPARE(Find<QLabel>(&w.form, "Label15")->text(), QString("22235"));
        QCOMPARE(chance->text(), QString());

        ChancesDialog* d = w.Open();
        TypeRow(d, 1, "1,45 0,95");
        Click(d, "ApplyChances");
        Click(d, "CloseButton");
        QTest::mouseClick(compute, Qt::LeftButton);
        // The count is the same as before: a model in force changes only the chance shown beside
        // it.
        QCOMPARE(Find<QLabel>(&w.form, "Label15")->text(), QString("22235"));
        // The expected text is built from the model now in force, so it matches whatever the
        // single applied row produced.
        const double expected = kombinator::FilterChance(profile.settings, kombinator::ModelChances(*w.form.State().chances)).chance;
        QCOMPARE(chance->text(), "szansa " + ChancePercent(expected));
        QVERIFY(chance->isVisible());
        // The bottom bar is checked for clipped and overlapping widgets once the chance label has
        // appeared in it.
        QWidget* bar = Find<QWidget>(&w.form, "BottomBar");
        const QStringList clipped = testsupport::ClippedCaptions(bar);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
        const QStringList overlaps = testsupport::OverlappingSiblings(bar);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("\n")));
        QVERIFY(!testsupport::SaveScreenshot(bar, "chances_compute_bar").isEmpty());

        // A new model makes the shown chance stale: it goes until the next compute.
        d = w.Open();
        TypeRow(d, 1, "2 1");
        Click(d, "ApplyChances");
        // The label is cleared as soon as the new model is applied, before the dialog is closed
        // and with no compute in between.
        QCOMPARE(chance->text(), QString());
        Click(d, "CloseButton");
    }

    // Changing a row's form carries its chances over: odds become the goals the odds form uses.
    void changingTheFormCarriesTheRowOver() {
        Window w;
        ChancesDialog* d = w.Open();
        // Row 3 is switched to "kursy" before the odds are typed, so they are read as odds.
        QTest::keyClick(FormBox(d, 3), Qt::Key_Down);
        TypeRow(d, 3, "2,10 3,40 3,60");
        // Chances() returns something that can be dereferenced only for a valid row; this copy is
        // the distribution drawn from the odds.
        const kombinator::ScoreChances fromOdds = *Find<ScorePicture>(d, "ScorePicture3")->Chances();
        // Going back to "gole" rewrites the row's text as the goals matching those odds, and the
        // next check reads that rewritten row.
        QTest::keyClick(FormBox(d, 3), Qt::Key_Up);
        QCOMPARE(FormBox(d, 3)->currentText(), QString("gole"));
        const ChancesDialog::RowReading goals = d->ReadRow(3);
        QVERIFY2(goals.match.has_value(), qPrintable(goals.message));
        const kombinator::ScoreChances fromGoals = *Find<ScorePicture>(d, "ScorePicture3")->Chances();
        // The goals found for the odds are compared cell by cell within 0.005, so the round trip
        // through the goals form need not be exact.
        for (std::size_t s = 0; s < 16; ++s) QVERIFY(std::abs(fromOdds[s] - fromGoals[s]) < 0.005);
        QTest::keyClick(FormBox(d, 3), Qt::Key_Down);
        QTest::keyClick(FormBox(d, 3), Qt::Key_Down);
        const ChancesDialog::RowReading table = d->ReadRow(3);
        QVERIFY2(table.match.has_value(), qPrintable(table.message));
        // In the "tabela" form the carried-over row holds one number per cell.
        QCOMPARE(Numbers(d, 3)->text().split(' ').size(), 16);
    }

    // Each picture names its axes: "goście" across the top, "gospodarze" up the left edge, in the
    // strips beside the goal digits; the pictures stay clear of each other.
    void picturesNameTheirAxes() {
        Window w;
        ChancesDialog* d = w.Open();
        auto* picture = Find<ScorePicture>(d, "ScorePicture1");
        const QImage image = picture->grab().toImage();
        // Rects are given in logical pixels, and the grabbed image is in device pixels, so every
        // edge is scaled by the ratio before pixels are read.
        const qreal ratio = image.devicePixelRatio();
        // A strip counts as inked by the number of its pixels darker than mid grey; more than 10
        // of them means text was drawn there.
        const auto inked = [&](const QRect& strip) {
            int n = 0;
            for (int y = int(strip.top() * ratio); y <= int(strip.bottom() * ratio); ++y)
                for (int x = int(strip.left() * ratio); x <= int(strip.right() * ratio); ++x)
                    n += qGray(image.pixel(x, y)) < 128;
            return n;
        };
        // Grid is where the cells start on both axes, and side spans four cells, so each strip
        // runs along the whole grid and only within it.
        const int grid = ScorePicture::Grid, side = 4 * ScorePicture::Cell;
        QVERIFY(inked(QRect(grid, 0, side, ScorePicture::Names)) > 10);  // "goście"
        QVERIFY(inked(QRect(0, grid, ScorePicture::Names, side)) > 10);  // "gospodarze"
        // The first picture must end above the second one's top, which means the pictures are
        // stacked and do not overlap.
        QVERIFY(picture->geometry().bottom() < Find<ScorePicture>(d, "ScorePicture2")->geometry().top());
        QVERIFY(!testsupport::SaveScreenshot(picture, "chances_picture_axes").isEmpty());
    }

    // A faulty row gives its Polish reason and leaves the model in force as it was.
    void faultyRowsChangeNothingInForce_data() {
        // "downs" is the number of Down presses from the default "gole".
        QTest::addColumn<int>("downs");  // the form: 0 gole, 1 kursy, 2 tabela
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 0 << "" << "Pozycja 4: nie wpisano liczb.";
        QTest::newRow("one goal") << 0 << "1,45"
            << "Pozycja 4: postać „gole” to 2 liczby: oczekiwane gole gospodarzy i gości, a wpisano 1.";
        QTest::newRow("not a number") << 0 << "1,4x 1" << "Pozycja 4: „1,4x” nie jest liczbą.";
        QTest::newRow("letters alone") << 0 << "abc" << "Pozycja 4: „abc” nie jest liczbą.";
        QTest::newRow("no goals") << 0 << "0 1"
            << "Pozycja 4: oczekiwane gole muszą być większe od 0 i nie większe od 10 (wpisano 0).";
        QTest::newRow("goals above 10") << 0 << "1 10,5"
            << "Pozycja 4: oczekiwane gole muszą być większe od 0 i nie większe od 10 (wpisano 10,5).";
        QTest::newRow("odds of 1") << 1 << "1 3 4"
            << "Pozycja 4: kurs musi być większy od 1 i nie większy od 1 000 000 (wpisano 1).";
        // "inf" is refused as not a number, before any range check on the odds.
        QTest::newRow("infinite odds") << 1 << "2 3 inf" << "Pozycja 4: „inf” nie jest liczbą.";
        QTest::newRow("two odds") << 1 << "2 3"
            << "Pozycja 4: postać „kursy” to 3 liczby: kursy na 1, na 0 i na 2, a wpisano 2.";
        QTest::newRow("negative weight") << 2 << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 -1"
            << "Pozycja 4: waga musi leżeć między 0 a 1 000 000 000 (wpisano -1).";
        // Weights of zero are allowed one by one, but a row in which all 16 are zero is refused.
        QTest::newRow("all weights zero") << 2 << "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
            << "Pozycja 4: co najmniej jedna z 16 wag musi być większa od 0.";
    }
    void faultyRowsChangeNothingInForce() {
        QFETCH(int, downs);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Window w;
        // A model is put in force before the dialog opens, so an unchanged model afterwards proves
        // the faulty row was not applied.
        w.form.State().chances = testsupport::SampleChancesModel();
        ChancesDialog* d = w.Open();
        for (int k = 0; k < downs; ++k) QTest::keyClick(FormBox(d, 4), Qt::Key_Down);
        TypeRow(d, 4, text);
        // A faulty row leaves its picture with no chances at all, rather than the ones it showed
        // before.
        QVERIFY(!Find<ScorePicture>(d, "ScorePicture4")->Chances());
        // Every cell of a faulty row's picture gives this same tip; cell 0 is simply the one
        // checked.
        QCOMPARE(HoverText(d, 4, 0), QString("Liczby tej pozycji są niepoprawne"));
        Click(d, "ApplyChances");
        // The service recorded exactly one message, and its text is the row's reason, prefixed by
        // its position.
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList{message});
        QVERIFY(*w.form.State().chances == testsupport::SampleChancesModel());
        // After the refusal, focus goes back to the faulty row's edit, ready for the number to be
        // corrected.
        QVERIFY(Numbers(d, 4)->hasFocus());
        // Nor can the faulty rows be saved.
        Click(d, "SaveChances");
        // Saving refuses with the same message again, and since no save dialog was ever asked for,
        // nothing was written.
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList({message, message}));
        QVERIFY(w.dialogs.Texts(Kind::SaveFileName).isEmpty());
    }

    // Saved through the save dialog, read back through the open dialog; the file read is in force.
    void savedFileReadsBackIntoForce() {
        Window w;
        ChancesDialog* d = w.Open();
        TypeRow(d, 1, "1,45 0,95");
        QTest::keyClick(FormBox(d, 6), Qt::Key_Down);
        TypeRow(d, 6, "2,10 3,40 3,60");
        const QString file = w.start.FilePath("kupon.ksz");
        // The queued name is the answer the scripted service gives to the next file dialog.
        w.dialogs.QueueFileName(file);
        Click(d, "SaveChances");
        QCOMPARE(w.dialogs.Calls().size(), 1);
        QCOMPARE(w.dialogs.Calls()[0].kind, Kind::SaveFileName);
        QCOMPARE(w.dialogs.Calls()[0].text, QString("Plik szans(*.ksz)|*.ksz"));
        QCOMPARE(w.dialogs.Calls()[0].title, QString("ksz"));
        // Saving writes the rows to a file but does not put them in force.
        QVERIFY(!w.form.State().chances);  // saving puts nothing in force
        const kombinator::ChancesReadResult written = kombinator::ReadChancesFile(file.toStdString());
        QVERIFY2(written.ok, kombinator::FaultInEnglish(written.fault).c_str());
        // The bytes on disk equal the file text made from the model read back, so the saved file
        // has exactly that layout.
        QCOMPARE(testsupport::ReadBytes(file), QByteArray::fromStdString(kombinator::ChancesFileText(written.model)));
        QCOMPARE(written.model.positions[5].form, kombinator::ChanceForm::Odds);
        // Row 6 of the dialog is positions[5] of the model, and row 1's "0,95" is read back
        // exactly as 0.95.
        QCOMPARE(written.model.positions[0].numbers[1], 0.95);

        // Changing row 1 without applying it shows that loading replaces the typed rows and asks
        // nothing about them.
        TypeRow(d, 1, "3 3");
        w.dialogs.QueueFileName(file);
        Click(d, "LoadChances");
        QCOMPARE(w.dialogs.Calls().last().kind, Kind::OpenFileName);
        // The model read from the file is put in force at once and matches what was written
        // earlier.
        QVERIFY(w.form.State().chances && *w.form.State().chances == written.model);
        QCOMPARE(Numbers(d, 1)->text(), QString("1,45 0,95"));
        QCOMPARE(FormBox(d, 6)->currentText(), QString("kursy"));
        QCOMPARE(d->StatusText(), QString("Model szans jest w użyciu."));
    }

    // A faulty or missing file says why and where; the model in force and the rows stay.
    void faultyFilesChangeNothing() {
        Window w;
        w.form.State().chances = testsupport::SampleChancesModel();
        ChancesDialog* d = w.Open();
        TypeRow(d, 3, "2 2");
        const QString bad = w.start.FilePath("zly.ksz");
        // The second line names the form "gol", which is not a known form; the refusal gives the
        // file, the line and the accepted names.
        testsupport::WriteBytes(bad, "kombinator-chances 1\nPosition1 = gol 1 2\n");
        w.dialogs.QueueFileName(bad);
        Click(d, "LoadChances");
        QCOMPARE(w.dialogs.Texts(Kind::Message),
                 QStringList("Plik szans nie został wczytany, model szans jest bez zmian.\n" + bad +
                             ": Wiersz 2: Pozycja 1: nieznana postać 'gol' (goals, odds albo table)."));
        const QString incomplete = w.start.FilePath("pol.ksz");
        testsupport::WriteBytes(incomplete, "kombinator-chances 1\nPosition1 = goals 1 2\n");
        w.dialogs.QueueFileName(incomplete);
        Click(d, "LoadChances");
        // A file missing a position is refused with a reason naming the absent Position2 line.
        QVERIFY(w.dialogs.Texts(Kind::Message).last().endsWith(incomplete + ": Brak pozycji 2 (wiersza Position2)."));
        w.dialogs.QueueFileName(w.start.FilePath("brak.ksz"));
        Click(d, "LoadChances");
        // A file that cannot be opened is reported as an Error with its path, not as a Message.
        QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList("Cannot open file " + w.start.FilePath("brak.ksz")));
        QVERIFY(*w.form.State().chances == testsupport::SampleChancesModel());
        QCOMPARE(Numbers(d, 3)->text(), QString("2 2"));
        // A cancelled open dialog does nothing at all.
        Click(d, "LoadChances");
        // The count stays at two messages and one error, so the cancelled open added nothing.
        QCOMPARE(w.dialogs.Texts(Kind::Message).size() + w.dialogs.Texts(Kind::Error).size(), 3);
    }

    // Closing with typed numbers not in force asks; Yes puts them in force, No drops them.
    void closingWithUnappliedRowsAsks() {
        Window w;
        ChancesDialog* d = w.Open();
        TypeRow(d, 2, "2 1");
        // The queued answer is given to the next confirmation question; false stands for No.
        w.dialogs.QueueAnswer(false);
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion), QStringList("Zastosować zmienione szanse ?"));
        // No drops the typed row, so nothing is in force after closing.
        QVERIFY(!w.form.State().chances);
        QVERIFY(testsupport::WaitUntil([&] { return !Find<ChancesDialog>(&w.form, "ChancesDialog"); }));

        d = w.Open();
        // The reopened dialog shows the defaults again, because the dropped row never reached a
        // model.
        QCOMPARE(Numbers(d, 2)->text(), QString("1,45 1,15"));
        TypeRow(d, 2, "2 1");
        w.dialogs.QueueAnswer(true);
        Click(d, "CloseButton");
        QVERIFY(w.form.State().chances);
        // Row 2 is positions[1]; the applied model holds its "2" and the defaults in the other
        // rows.
        QCOMPARE(w.form.State().chances->positions[1].numbers[0], 2.0);

        // Yes with a faulty row: its message, and the dialog stays open with the row.
        d = w.Open();
        TypeRow(d, 5, "x");
        w.dialogs.QueueAnswer(true);
        // Yes tries to apply the rows; the faulty row 5 stops that, so its message is shown and
        // the dialog does not close.
        Click(d, "CloseButton");
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList("Pozycja 5: „x” nie jest liczbą."));
        QVERIFY(d->isVisible());
        // "Zamknij" with the faulty row asks as Escape does; No closes without a word more.
        w.dialogs.QueueAnswer(false);
        Click(d, "CloseButton");
        // Four questions have now been asked across this test: the first close, the second close,
        // and both closes with the faulty row.
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion).size(), 4);
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion).last(), QString("Zastosować zmienione szanse ?"));
        QVERIFY(testsupport::WaitUntil([&] { return !Find<ChancesDialog>(&w.form, "ChancesDialog"); }));
        // Row 5 still holds the default 1,45 of the model applied earlier, so the faulty "x" was
        // never put in force.
        QCOMPARE(w.form.State().chances->positions[4].numbers[0], 1.45);
    }
};

// QTEST_MAIN creates the QApplication that every slot relies on, and runs the private slots in
// their declared order.
QTEST_MAIN(TestChancesDialog)
#include "test_chances_dialog.moc"
