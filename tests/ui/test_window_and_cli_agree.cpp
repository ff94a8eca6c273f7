// One request, two front ends: the guarantee box driven as a player drives it and kombinator-cli
// run as a process on the same filters give the same system, whichever method the request takes.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "filters/filter_profile.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/editor/filter_editor.h"
#include "ui/final/final_stage.h"
#include "ui/shell/program_look.h"
#include "ui/widgets/radio_group.h"

namespace {

kombinator::FilterSettings AllBasic() {
    kombinator::FilterSettings s;
    // Positions run 1 to 6, so TypeMarks is indexed from 1; each gets three BasicType marks.
    for (int p = 1; p <= 6; ++p) s.TypeMarks[p] = {kombinator::BasicType, kombinator::BasicType, kombinator::BasicType};
    s.TotalGoalsFrom = s.HomeGoalsFrom = s.AwayGoalsFrom = 0;
    // Goal ranges 0 to 36 are used here as the open setting.
    s.TotalGoalsTo = s.HomeGoalsTo = s.AwayGoalsTo = 36;
    return s;
}

// The first `allowed[p]` scores (ScoreIndex order) in Position p; 16 leaves the Position free.
kombinator::FilterSettings Scores(std::array<int, 6> allowed, int totalFrom = 0, int totalTo = 36) {
    kombinator::FilterSettings s = AllBasic();
    for (int p = 1; p <= 6; ++p) {
        // A count of 16 skips the position, so ScoreFilterActive stays unset there.
        if (allowed[static_cast<std::size_t>(p - 1)] == 16) continue;
        s.ScoreFilterActive[p] = 1;
        // Allowing the first n indices gives n scores in that position: {5,5,5,5,5,5} gives 5^6 =
        // 15,625 candidates, and {16,16,16,16,15,8} gives 16^4·15·8 = 7,864,320.
        for (int i = 0; i < allowed[static_cast<std::size_t>(p - 1)]; ++i) s.ScoreAllowed[p][i] = 1;
    }
    s.TotalGoalsFrom = totalFrom;
    s.TotalGoalsTo = totalTo;
    return s;
}

QStringList ListRows(QListView* list) {
    QStringList rows;
    // Only column 0 is read, as display text, to compare with the saved file's lines.
    for (int i = 0; i < list->model()->rowCount(); ++i) rows.append(list->model()->index(i, 0).data().toString());
    return rows;
}

struct Window : testsupport::TestWindow {
    Window() { form.Nowy1Click(); }
    // The filters computed with the mouse, then on to the final stage by the arrow or, above 30,000,
    // the large-set button.
    void Enter(const kombinator::FilterSettings& settings) {
        form.Editor()->ApplySettings(settings);
        QTest::mouseClick(W<QToolButton>("SpeedButton1"), Qt::LeftButton);
        // Picks whichever way to the final stage is enabled after the filters are computed.
        QWidget* next = W<QToolButton>("SpeedButton2")->isEnabled() ? static_cast<QWidget*>(W<QToolButton>("SpeedButton2"))
                                                                     : W<QPushButton>("LargeSetButton");
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(VisibleStage(), QString("Panel73"));
    }
    void Generate(int levelIndex, bool shortest, int seconds) {
        QRadioButton* item = W<RadioGroup>("RadioGroup17")->Item(levelIndex);
        // Clicks 8 pixels from the left edge at mid height rather than the widget's centre.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        QCheckBox* box = W<QCheckBox>("OptimiseCheckBox");
        // Clicks only when the state differs, because a click toggles the box.
        if (box->isChecked() != shortest) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->isChecked(), shortest);
        QLineEdit* edit = W<QLineEdit>("OptimiseSecondsEdit");
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selecting all first makes the typed digits replace the old value.
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(seconds));
        QTest::mouseClick(W("BitBtn1"), Qt::LeftButton);
        // Waits up to 120 s for the generator to finish before the list is read.
        QVERIFY(testsupport::WaitUntil([&] { return Stage().GeneratorBusy() == 0; }, 120000));
    }
};

}  // namespace

// Needed so FilterSettings can be a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(kombinator::FilterSettings)

class TestWindowAndCliAgree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }

    void theSameRequestGivesTheSameSystem_data() {
        QTest::addColumn<kombinator::FilterSettings>("settings");
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<bool>("shortest");
        QTest::addColumn<int>("lines");
        // 15,625 candidates: the store's; the library's perfect code meets the published bound at once.
        QTest::newRow("5 scores a match, gw 5, shortest") << Scores({5, 5, 5, 5, 5, 5}) << 1 << true << 625;
        // A line count of -1 skips the size check, so only the agreement of window and CLI is
        // tested.
        QTest::newRow("whole set of 6 scores, gw 4, scan") << Scores({6, 6, 6, 6, 6, 6}) << 2 << false << -1;
        // 7,864,320 candidates, a full product above the search limit: a library code, not the scan.
        QTest::newRow("above the search limit, product, gw 4")
            << Scores({16, 16, 16, 16, 15, 8}) << 2 << true << 10752;
    }
    void theSameRequestGivesTheSameSystem() {
        QFETCH(kombinator::FilterSettings, settings);
        QFETCH(int, levelIndex);
        QFETCH(bool, shortest);
        QFETCH(int, lines);
        // The same time limit is given to the window and, when optimising, to the CLI.
        const int seconds = 2;

        Window w;
        w.Enter(settings);
        w.Generate(levelIndex, shortest, seconds);
        const QStringList shown = ListRows(w.W<QListView>("ListBox1"));
        QVERIFY(!shown.isEmpty());
        if (lines > 0) QCOMPARE(shown.size(), lines);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString profile = folder.filePath("filters.kfp"), out = folder.filePath("system.txt");
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(kombinator::WriteFilterProfile(settings)));
        file.close();
        // The guarantee is 6 minus the level index: index 1 gives 5 and index 2 gives 4, matching
        // the row names.
        QStringList args{"system", profile, "--guarantee", QString::number(6 - levelIndex), "--out", out};
        if (shortest) args << "--optimise" << "--seconds" << QString::number(seconds);
        QProcess cli;
        cli.start(KOMBINATOR_CLI, args);
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file is read as Latin-1 and split on CRLF; a final CRLF leaves an empty last item,
        // which takeLast checks and removes.
        QStringList saved = QString::fromLatin1(written.readAll()).split("\r\n");
        QCOMPARE(saved.takeLast(), QString());
        QCOMPARE(saved.size(), shown.size());
        // Same lines in the same order, not just the same count.
        QVERIFY(saved == shown);
        // The CLI's standard output must report the same line count.
        QVERIFY(cli.readAllStandardOutput().contains("SystemCount: " + QByteArray::number(shown.size())));
    }
};


QTEST_MAIN(TestWindowAndCliAgree)
#include "test_window_and_cli_agree.moc"
