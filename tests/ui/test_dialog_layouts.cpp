// The dialogs of "Narzędzia" and "Filtry" (analysis, chances, funnel, back-test) with their figures
// shown, at the program's font and a larger one: at their opening size, at their smallest and enlarged, no caption is clipped, no control
// overlaps a sibling or reaches out of its parent, Tab follows the screen's reading order, the
// stretching part takes the new room and the buttons of the right edge follow it.

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/filter_funnel.h"
#include "filters/filter_profile.h"
#include "io/system_line.h"
#include "report/fault_text.h"
#include "support/files.h"
#include "support/scripted_dialog_service.h"
#include "support/widget_helpers.h"
#include "ui/insight/analysis_dialog.h"
#include "ui/insight/backtest_dialog.h"
#include "ui/insight/chances_dialog.h"
#include "ui/insight/funnel_dialog.h"
#include "ui/shell/program_look.h"
#include "ui/state/app_state.h"

using testsupport::Find;

namespace {

kombinator::FilterSettings NarrowFilters() {
    const kombinator::ProfileReadResult profile =
        kombinator::ReadFilterProfileFile(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp").toStdString());
    if (!profile.ok) qFatal("narrow.kfp: %s", kombinator::FaultInEnglish(profile.fault).c_str());
    return profile.settings;
}

// Everything a dialog needs while it is shown; one per test row.
struct Shown {
    QTemporaryDir dir;
    ScriptedDialogService dialogs;
    AppState state;
    std::unique_ptr<QDialog> dialog;
    QString stretching;  // the control that takes the room a larger dialog gives
    QString rightButton; // the button that keeps to the right edge
};

using Build = std::function<void(Shown&)>;

void AnalysisWithChancesAndBound(Shown& s) {
    AnalysisDialog::Input input;
    input.system = {kombinator::CanonicalIndex(kombinator::Combination{{{{1, 0}, {2, 2}, {0, 3}, {1, 1}, {3, 0}, {0, 0}}}}), 0};
    input.filters = NarrowFilters();
    input.chances = kombinator::ModelChances(kombinator::ChancesModel{});
    input.lowerBound = 2;
    input.boundLevel = 4;
    auto* d = new AnalysisDialog(std::move(input), s.dialogs);
    s.dialog.reset(d);
    d->SelectSource(AnalysisDialog::Source::Everything);
    if (!testsupport::WaitUntil([&] { return !d->Busy(); }, 20000)) qWarning("analysis still running");
    s.stretching = "ShareBar0";
    s.rightButton = "CloseButton";
}

void Chances(Shown& s) {
    s.state.chances = kombinator::ChancesModel{};
    s.dialog = std::make_unique<ChancesDialog>(s.state, s.dialogs, [] { return NarrowFilters(); });
    s.stretching = "ChanceNumbers1";
    s.rightButton = "CloseButton";
}

void Funnel(Shown& s) {
    auto* d = new FunnelDialog;
    s.dialog.reset(d);
    d->ShowFunnel(kombinator::FilterFunnel(NarrowFilters()));
    s.stretching = "FunnelTable";
    s.rightButton = "FunnelClose";
}

void Backtest(Shown& s) {
    const QString archive = s.dir.filePath("archiwum.txt");
    testsupport::WriteBytes(archive, "1-0  2-2  0-3  1-1  3-0  0-0  \r\n0-0  0-0  0-0  0-0  0-0  0-0  \r\n"
                                     "1-1  1-1  1-1  1-1  1-1  1-1  \r\n");
    auto* d = new BacktestDialog(s.dialogs);
    s.dialog.reset(d);
    d->ShowArchive(archive, NarrowFilters());
    s.stretching = "BacktestTable";
    s.rightButton = "BacktestClose";
}

// Where Tab goes against the reading order: up to an earlier row, or left within a row.
QStringList TabAgainstTheScreen(QDialog* d) {
    QList<QWidget*> chain;
    for (QWidget* w = d->nextInFocusChain(); w != d && chain.size() < 200; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) chain << w;
    QStringList faults;
    for (int i = 1; i < chain.size(); ++i) {
        const QRect a(chain[i - 1]->mapTo(d, QPoint()), chain[i - 1]->size());
        const QRect b(chain[i]->mapTo(d, QPoint()), chain[i]->size());
        const bool sameRow = std::abs(a.center().y() - b.center().y()) < std::min(a.height(), b.height()) / 2;
        if ((!sameRow && b.center().y() < a.top()) || (sameRow && b.left() < a.left()))
            faults << "Tab goes from " + testsupport::Describe(chain[i - 1]) + " back to " + testsupport::Describe(chain[i]);
    }
    return faults;
}

QStringList Faults(QDialog* d, const QString& where) {
    QStringList faults = testsupport::ClippedCaptions(d) + testsupport::OverlappingSiblings(d);
    for (QString& fault : faults) fault = where + ": " + fault;
    return faults;
}

}  // namespace

Q_DECLARE_METATYPE(Build)

class TestDialogLayouts : public QObject {
    Q_OBJECT
    QFont programFont;

private slots:
    void initTestCase() {
        InstallPolishTranslation(*qApp);
        ApplyProgramLook(*qobject_cast<QApplication*>(qApp));
        programFont = QApplication::font();
    }
    void cleanup() { QApplication::setFont(programFont); }

    void laidOutAtEverySize_data() {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        for (int points : {8, 10}) {
            const char* font = points == 8 ? "" : " at 10 pt";
            const QString suffix = points == 8 ? QString() : QString("_%1pt").arg(points);
            QTest::addRow("analysis%s", font) << Build(AnalysisWithChancesAndBound) << "analysis" + suffix << points;
            QTest::addRow("chances%s", font) << Build(Chances) << "chances" + suffix << points;
            QTest::addRow("funnel%s", font) << Build(Funnel) << "funnel" + suffix << points;
            QTest::addRow("back-test%s", font) << Build(Backtest) << "backtest" + suffix << points;
        }
    }

    void laidOutAtEverySize() {
        QFETCH(Build, build);
        QFETCH(QString, name);
        QFETCH(int, points);
        QFont font = programFont;
        font.setPointSize(points);
        QApplication::setFont(font);
        Shown s;
        build(s);
        QDialog* d = s.dialog.get();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(s.dialogs.Calls().isEmpty());
        QWidget* stretching = Find<QWidget>(d, s.stretching);
        QWidget* right = Find<QPushButton>(d, s.rightButton);
        QVERIFY(stretching && right);
        const auto settle = [&](const QSize& size) {
            d->resize(size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        };

        QStringList faults = Faults(d, "opening size") + TabAgainstTheScreen(d);
        testsupport::SaveScreenshot(d, "dialog_layout_" + name);
        const QSize opening = d->size();
        const int stretchingWidth = stretching->width();

        settle(QSize(1, 1));  // as small as its layout lets it be
        faults += Faults(d, QString("smallest %1x%2").arg(d->width()).arg(d->height()));
        testsupport::SaveScreenshot(d, "dialog_layout_" + name + "_smallest");

        settle(opening * 3 / 2);
        QCOMPARE(d->size(), opening * 3 / 2);
        faults += Faults(d, "enlarged") + TabAgainstTheScreen(d);
        testsupport::SaveScreenshot(d, "dialog_layout_" + name + "_enlarged");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        // The room goes where the content is, and the right edge's button goes with the edge.
        QVERIFY2(stretching->width() > stretchingWidth + opening.width() / 4,
                 qPrintable(QString("%1 only %2 wide").arg(s.stretching).arg(stretching->width())));
        const int fromEdge = d->width() - right->mapTo(d, QPoint(right->width(), 0)).x();
        QVERIFY2(fromEdge < 30, qPrintable(QString("%1 is %2 px from the right edge").arg(s.rightButton).arg(fromEdge)));
    }
};

QTEST_MAIN(TestDialogLayouts)
#include "test_dialog_layouts.moc"
