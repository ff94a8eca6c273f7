// The filter tabs as the user sees them: every family switched on, one PNG per tab.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "ui/editor/filter_editor.h"
#include "ui/shell/program_look.h"

using kombinator::FilterSettings;

// QTest object that main hands to QTest::qExec; its one private slot is the whole test, run once
// per launch.
class FilterEditorLookTest : public QObject {
    Q_OBJECT
private slots:
    void EveryTabWithEveryFamilyOn();
};

namespace {

// Sets the active flags named here to 1, including the score filters at positions 1 through 6,
// gives type marks to entries 1 to 3 and ticks relation 2, so the controls these settings gate are
// shown when the tabs are drawn.
FilterSettings EveryFamilyOn() {
    FilterSettings s;
    s.RiActive = s.RjDrawActive = s.RjTwoActive = 1;
    for (int p = 1; p <= 6; ++p) s.ScoreFilterActive[p] = 1;
    s.PnActive = s.PreferredActive = s.RwActive = 1;
    s.HomeBlockActive = s.AwayBlockActive = s.BlockGActive = s.BlockDActive = 1;
    s.TypeMarks[1] = {1, 2, 0};
    s.TypeMarks[2] = {1, 1, 1};
    s.TypeMarks[3] = {2, 1, 0};
    s.RelationTicked[2] = 1;
    return s;
}

// Any visible child whose text needs more room than it has, or that reaches outside its
// parent, is clipped.
QStringList ClippedTexts(QWidget* page) {
    QStringList clipped;
    // findChildren searches recursively, so nested widgets are checked too, each against its own
    // direct parent rather than the page.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            clipped << QStringLiteral("%1 outside %2").arg(w->objectName(), w->parentWidget()->objectName());
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // A group box title must fit in the box width with 16 pixels to spare; group boxes
            // skip the text checks below.
            if (w->fontMetrics().horizontalAdvance(group->title()) + 16 > w->width())
                clipped << QStringLiteral("%1 '%2'").arg(w->objectName(), group->title());
            continue;
        }
        QString text;
        int room = w->width();
        if (auto* box = qobject_cast<QAbstractButton*>(w)) text = box->text();
        else if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            // The label's frame takes room on both sides, hence twice its width.
            room -= 2 * label->frameWidth();
        }
        if (text.isEmpty()) continue;
        // Buttons are judged by sizeHint with one pixel of slack (a hint of 121 in a 120-wide box
        // passes, 122 is reported); labels are judged by the advance of their raw text against the
        // room left inside the frame.
        if (w->sizeHint().width() > w->width() + 1 && !qobject_cast<QLabel*>(w))
            clipped << QStringLiteral("%1 '%2' %3 > %4").arg(w->objectName(), text).arg(w->sizeHint().width()).arg(w->width());
        else if (qobject_cast<QLabel*>(w) && w->fontMetrics().horizontalAdvance(text) > room)
            clipped << QStringLiteral("%1 '%2'").arg(w->objectName(), text);
    }
    return clipped;
}

}  // namespace

void FilterEditorLookTest::EveryTabWithEveryFamilyOn() {
    FilterSettings settings;
    FilterEditor editor(settings);
    editor.SetSpinnerStartPositions();
    editor.ApplySettings(EveryFamilyOn());
    editor.show();
    // Waits for the window to be exposed so that layout has run and both grab() and the geometry
    // checks see real sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QDir().mkpath(KOMBINATOR_SCREENSHOTS);
    QTabWidget* tabs = editor.PageControl();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QVERIFY(editor.grab().save(QStringLiteral(KOMBINATOR_SCREENSHOTS "/filter_editor_tab%1.png").arg(i + 1)));
        // Only the current tab's page is checked, because widgets on hidden tabs report
        // isVisible() false and would be skipped.
        const QStringList clipped = ClippedTexts(tabs->widget(i));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program look is applied before any widget exists, so fonts and metrics in the
    // screenshots match the styled application.
    ApplyProgramLook(app);
    FilterEditorLookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_filter_editor_look.moc"
