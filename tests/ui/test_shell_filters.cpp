// The "Filtry" menu: a filter profile saved from and loaded into the editor's controls, and
// the compute button run on what was loaded.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "engine/filter_run.h"
#include "filters/filter_profile.h"
#include "support/files.h"
#include "support/scripted_dialog_service.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/editor/filter_editor.h"
#include "ui/shell/intro_screen.h"
#include "ui/shell/tform1.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

// The profile filter in the program's own "description|pattern" form; the load tests compare it
// with the filter text the scripted dialog service recorded for the file dialog.
const QString ProfileFilter = "Profil filtrów(*.kfp)|*.kfp";

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A window in the filter editor with scripted dialogs.
struct Window : testsupport::TestWindow {
    // Nowy1Click moves the form off the intro, which is what enables saving filters (see the intro
    // test below), so every test using this Window starts in the editor.
    Window() { form.Nowy1Click(); }
    // Looks the menu action up by its object name and fires it as the menu would.
    void Trigger(const char* action) { Action(action)->trigger(); }
    // SpeedButton2 leads to the next stage; the tests read its enabled state to see whether the
    // last computation left usable candidates.
    QToolButton* NextStage() { return W<QToolButton>("SpeedButton2"); }
    // Label15 shows the candidate count as text, which the tests compare with a number formatted
    // by QString::number.
    QString Count() { return W<QLabel>("Label15")->text(); }
    void Compute() { QTest::mouseClick(W<QToolButton>("SpeedButton1"), Qt::LeftButton); }
};

}  // namespace

class TestShellFilters : public QObject {
    Q_OBJECT
private slots:
    void EveryFamilyProfileRoundTripsThroughTheControls() {
        Window w;
        const QString source = QStringLiteral(KOMBINATOR_EXAMPLES) + "/every-family.kfp";
        const kombinator::ProfileReadResult expected = kombinator::ReadFilterProfileFile(source.toStdString());
        QVERIFY(expected.ok);
        // Enabled by hand so that the check after loading shows that loading a profile disables it
        // again.
        w.NextStage()->setEnabled(true);  // as after an earlier run

        w.dialogs.QueueFileName(source);
        w.Trigger("WczytajFiltry1");
        // A clean load reports through neither an error nor a message.
        QVERIFY(w.dialogs.Texts(Kind::Error).isEmpty() && w.dialogs.Texts(Kind::Message).isEmpty());
        QVERIFY(w.form.Editor()->SettingsForRun() == expected.settings);
        QVERIFY(!w.NextStage()->isEnabled());

        const QString saved = w.start.FilePath("saved.kfp");
        w.dialogs.QueueFileName(saved);
        w.Trigger("ZapiszFiltry1");
        // Saving must write exactly the bytes WriteFilterProfile gives for the loaded settings, so
        // load and save form a round trip.
        QCOMPARE(ReadBytes(saved), QByteArray::fromStdString(kombinator::WriteFilterProfile(expected.settings)));
        // Calls()[0] is the open dialog from the load above; the scripted service records the
        // filter as its text and the default extension as its title.
        QCOMPARE(w.dialogs.Calls()[0].text, ProfileFilter);
        QCOMPARE(w.dialogs.Calls()[0].title, QString("kfp"));

        kombinator::CandidateStore reference;
        // A reference run on a fresh store gives the count the compute button must reproduce.
        const kombinator::FilterRunResult run = kombinator::FilterRun(expected.settings, reference);
        w.Compute();
        QCOMPARE(w.Count(), QString::number(run.CandidateCount));
        // The next stage opens only for a count from 1 to 30000: 0 or 30001 would leave the button
        // disabled.
        QCOMPARE(w.NextStage()->isEnabled(), run.CandidateCount >= 1 && run.CandidateCount <= 30000);
    }

    void SixtyFourCandidatesOpenTheFinalStage() {
        Window w;
        const QString path = w.start.FilePath("64.kfp");
        QByteArray profile = "kombinator-filters 1\nTypeMarks = 111 111 111 111 111 111\n"
                             "TotalGoals = 0 36\nHomeGoals = 0 36\nAwayGoals = 0 36\n";
        // Six Scores blocks, one per position, each allowing only 0-0 and 1-1; with the goal
        // ranges 0 to 36 cutting nothing, that gives 2^6 = 64 candidates.
        for (int p = 1; p <= 6; ++p) profile += QByteArray("Scores%1 = on\nScores%1Allowed = 0-0 1-1\n").replace("%1", QByteArray::number(p));
        WriteBytes(path, profile);
        // LoadFilterProfile reads the file directly, with no file dialog.
        QVERIFY(w.form.LoadFilterProfile(path));
        w.Compute();
        QCOMPARE(w.Count(), QString("64"));
        QVERIFY(w.NextStage()->isEnabled());
        QCOMPARE(w.form.State().CandidateCount, 64);
        const kombinator::CandidateStore& store = *w.form.State().candidates;
        // Each record holds 12 values, two goals for each of six positions; record 1 is all 0-0
        // and record 64 all 1-1, so records count from 1.
        for (int p = 0; p < 12; ++p) {
            QCOMPARE(int(store.Record(1)[p]), 0);
            QCOMPARE(int(store.Record(64)[p]), 1);
        }
        QTest::mouseClick(w.NextStage(), Qt::LeftButton);
        // Panel73 is the final stage, reached by clicking the enabled button.
        QVERIFY(Find<QWidget>(&w.form, "Panel73")->isVisible());
    }

    void FaultyProfileIsReportedAndChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("unknown key") << QByteArray("kombinator-filters 1\nTypeMarks = 111 111 111 111 111 111\nBogus = 1\n")
                                     << "Wiersz 3: nieznany klucz 'Bogus'";
        QTest::newRow("bad value") << QByteArray("kombinator-filters 1\nRI = maybe\n")
                                   << "Wiersz 2: RI: zła wartość 'maybe' (oczekiwano on albo off)";
        QTest::newRow("no header") << QByteArray("TypeMarks = 111 111 111 111 111 111\n") << "Wiersz 1: brak nagłówka";
        QTest::newRow("type marks") << QByteArray("kombinator-filters 1\nTypeMarks = 111 111 111 111 111\n")
                                    << "Wiersz 2: TypeMarks: oczekiwano sześciu grup";
    }
    void FaultyProfileIsReportedAndChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, messageStart);
        Window w;
        const QString path = w.start.FilePath("bad.kfp");
        WriteBytes(path, content);
        // A changed value set before loading, so that the equality below shows the failed load
        // kept even edited settings.
        w.form.State().settings.TypeMarks[1][0] = 2;
        const kombinator::FilterSettings before = w.form.State().settings;
        // Enabled so that its staying enabled shows the failed load did not discard earlier
        // results.
        w.NextStage()->setEnabled(true);
        w.dialogs.QueueFileName(path);
        w.Trigger("WczytajFiltry1");
        const QStringList messages = w.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        // The message names the file, then gives the parser's reason after a newline.
        QVERIFY2(messages[0].startsWith("Profil filtrów " + path + " nie został wczytany.\n" + messageStart),
                 qPrintable(messages[0]));
        QCOMPARE(w.dialogs.Calls().last().title, QString("Kombinator"));
        QVERIFY(w.form.State().settings == before);
        QVERIFY(w.NextStage()->isEnabled());
    }

    // A missing file fails on opening and a path into a folder that does not exist fails on
    // saving; each gives one Error, in call order.
    void FileErrorsAreReportedInPolish() {
        Window w;
        const QString missing = w.start.FilePath("missing.kfp");
        const QString unwritable = w.start.FilePath("no such folder/f.kfp");
        w.dialogs.QueueFileName(missing);
        w.Trigger("WczytajFiltry1");
        w.dialogs.QueueFileName(unwritable);
        w.Trigger("ZapiszFiltry1");
        QCOMPARE(w.dialogs.Texts(Kind::Error),
                 QStringList({"Nie można otworzyć pliku profilu filtrów " + missing + ".",
                              "Nie można zapisać profilu filtrów do pliku " + unwritable + "."}));
    }

    void CancelledDialogsDoNothing() {
        Window w;
        // An empty queued name stands for a cancelled dialog: both dialogs are shown, yet no
        // profile file appears.
        w.dialogs.QueueFileName(QString());
        w.Trigger("ZapiszFiltry1");
        w.dialogs.QueueFileName(QString());
        w.Trigger("WczytajFiltry1");
        QCOMPARE(w.dialogs.Calls().size(), 2);
        QVERIFY(QDir(w.start.Path()).entryList({"*.kfp"}).isEmpty());
    }

    // The form is built directly rather than through Window, so it stays on the intro.
    void IntroOffersLoadingAndTheEditorBothAndTheFinalStageSaving() {
        testsupport::StartDirectory start;
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        QAction* load = Find<QAction>(&form, "WczytajFiltry1");
        QAction* save = Find<QAction>(&form, "ZapiszFiltry1");
        QVERIFY(load->isEnabled() && !save->isEnabled());  // intro: nothing of the user's to save yet
        // Triggering the disabled save action opens no dialog.
        save->trigger();
        QVERIFY(dialogs.Calls().isEmpty());
        form.Nowy1Click();
        QVERIFY(load->isEnabled() && save->isEnabled());
        Find<QToolButton>(&form, "SpeedButton2")->setEnabled(true);
        // The button is enabled first, as after a run, so the click reaches the final stage, where
        // loading is off but saving stays on.
        form.SpeedButton2Click();
        QVERIFY(!load->isEnabled() && save->isEnabled());  // final stage: the filters behind the system
    }

    // On the intro, "Filtry" > "Wczytaj filtry…" chosen with the mouse loads the profile into the
    // editor and shows it; a profile that cannot be read leaves the intro as it was.
    void LoadingOnTheIntroLeadsIntoTheEditor() {
        // A bare TestWindow is not moved past the intro, unlike Window.
        testsupport::TestWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QVERIFY(!testsupport::SaveScreenshot(&w.form, "intro-filters-menu-before").isEmpty());
        auto chooseLoad = [&] {
            QMenu* filters = Find<QMenu>(&w.form, "Filtry1");
            QMenuBar* bar = w.form.menuBar();
            // Clicks the centre of the menu title as a user would; the menu opens asynchronously,
            // hence the wait for it to be visible.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(filters->menuAction()).center());
            QVERIFY(testsupport::WaitUntil([&] { return filters->isVisible(); }));
            QAction* load = Find<QAction>(&w.form, "WczytajFiltry1");
            QVERIFY(load->isEnabled());
            QVERIFY(!Find<QAction>(&w.form, "ZapiszFiltry1")->isEnabled());
            QVERIFY(!testsupport::SaveScreenshot(filters, "intro-filters-menu").isEmpty());
            QTest::mouseClick(filters, Qt::LeftButton, {}, filters->actionGeometry(load).center());
        };

        const QString bad = w.start.FilePath("zly.kfp");
        // "tak" is neither on nor off, so this profile fails to load.
        WriteBytes(bad, "kombinator-filters 1\nRI = tak\n");
        w.dialogs.QueueFileName(bad);
        chooseLoad();
        QCOMPARE(w.dialogs.Texts(Kind::Message).size(), 1);
        // A failed load keeps the intro panel showing and its timer running.
        QCOMPARE(w.VisibleStage(), QString("Panel1"));
        QVERIFY(w.form.Intro()->Showing());
        QVERIFY(w.form.Intro()->Timer1()->isActive());

        const QString example = QStringLiteral(KOMBINATOR_EXAMPLES) + "/narrow.kfp";
        w.dialogs.QueueFileName(example);
        chooseLoad();
        // A good load switches to the editor panel and stops the intro timer.
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        QVERIFY(!w.form.Intro()->Showing());
        QVERIFY(!w.form.Intro()->Timer1()->isActive());
        QVERIFY(w.form.Editor()->SettingsForRun() == kombinator::ReadFilterProfileFile(example.toStdString()).settings);
        QCOMPARE(w.dialogs.Calls().last().kind, Kind::OpenFileName);
        QCOMPARE(w.dialogs.Calls().last().text, ProfileFilter);
        QVERIFY(Find<QAction>(&w.form, "ZapiszFiltry1")->isEnabled());
    }

    // The examples the launcher copies into "przyklady" are what a user opens first: each one loads.
    void EveryShippedExampleLoadsFromTheIntro() {
        // Each example is loaded in a fresh window, so a stage left by one cannot hide a failure
        // of the next.
        const QDir share(QStringLiteral(KOMBINATOR_SHARE) + "/examples");
        const QStringList examples = share.entryList({"*.kfp"}, QDir::Files);
        QVERIFY(examples.size() >= 3);
        for (const QString& name : examples) {
            testsupport::TestWindow w;
            w.dialogs.QueueFileName(share.filePath(name));
            w.Action("WczytajFiltry1")->trigger();
            QVERIFY2(w.dialogs.Texts(Kind::Message).isEmpty() && w.dialogs.Texts(Kind::Error).isEmpty(), qPrintable(name));
            QCOMPARE(w.VisibleStage(), QString("Panel5"));
        }
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order.
QTEST_MAIN(TestShellFilters)
#include "test_shell_filters.moc"
