/*
 * Builds the backtest window: a path row with an archive picker, a three-column verdict table, a
 * bold summary and a hint on which filter to loosen. ShowArchive reads the results archive and
 * runs BacktestFilters with the given settings over its outcomes. It then fills one row per round
 * and sums up the share that passed. PickArchiveClick reuses the settings passed to the last
 * ShowArchive. A read or settings failure ends in the summary line and leaves the table empty.
 */
#include "ui/insight/backtest_dialog.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "engine/filter_funnel.h"
#include "io/system_line.h"
#include "io/results_archive.h"
#include "report/fault_text.h"
#include "ui/platform/dialog_service.h"
#include "ui/widgets/number_text.h"

namespace {

const QString ArchiveFilter = QStringLiteral("Pliki textowe(*.txt)|*.txt");
// Green text for a round that passed and red for one that was rejected. The pale background marks
// rows rejected by the family chosen for loosening.
const QColor PassedColour(30, 120, 50), RejectedColour(170, 20, 20), LoosenBackground(255, 230, 150);

QString FamilyText(kombinator::ChainStep step) {
    const std::string_view family = kombinator::ChainStepFamily(step);
    // A string_view need not end in a null, so its length is passed explicitly.
    return QString::fromUtf8(family.data(), qsizetype(family.size()));
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Enabled only: the cell can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

BacktestDialog::BacktestDialog(DialogService& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName("BacktestDialog");
    setWindowTitle("Test na archiwum wyników");
    auto* layout = new QVBoxLayout(this);

    auto* pathRow = new QHBoxLayout;
    pathLabel_ = new QLabel(this);
    pathLabel_->setObjectName("ArchivePathLabel");
    pathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathRow->addWidget(pathLabel_, 1);
    auto* pick = new QPushButton("Wybierz archiwum…", this);
    pick->setObjectName("PickArchiveButton");
    connect(pick, &QPushButton::clicked, this, &BacktestDialog::PickArchiveClick);
    pathRow->addWidget(pick);
    layout->addLayout(pathRow);

    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName("BacktestTable");
    table_->setHorizontalHeaderLabels({"Kolejka", "Wyniki", "Werdykt filtrów"});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(table_, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName("BacktestSummary");
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    loosen_ = new QLabel(this);
    loosen_->setObjectName("LoosenLabel");
    loosen_->setWordWrap(true);
    layout->addWidget(loosen_);

    auto* close = new QPushButton("Zamknij", this);
    close->setObjectName("BacktestClose");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(600, 460);
}

void BacktestDialog::PickArchiveClick() {
    const QString path = dialogs_.OpenFileName(ArchiveFilter, "txt");
    // The file dialog belongs to the main window, which its closing activates: the keys (Escape
    // included) come back here, where the player is.
    activateWindow();
    raise();
    // Uses the settings from the last ShowArchive, or default FilterSettings if it was never
    // called. An empty path means the player cancelled, and then nothing changes.
    if (!path.isEmpty()) ShowArchive(path, settings_);
}

void BacktestDialog::ShowArchive(const QString& path, const kombinator::FilterSettings& settings) {
    settings_ = settings;
    path_ = path;
    pathLabel_->setText("Archiwum: " + path);
    // Everything from the previous archive is cleared before reading, so a failed read shows no
    // stale rows.
    table_->setRowCount(0);
    summary_->clear();
    loosen_->clear();

    // encodeName gives the file name in the local 8-bit form that the reader opens.
    const std::string localPath = QFile::encodeName(path).toStdString();
    const kombinator::ResultsArchive archive = kombinator::ReadResultsArchive(localPath);
    if (!archive.ok) {
        kombinator::Fault fault = archive.fault;
        fault.file = path.toStdString();  // named as the player sees it
        summary_->setText(QString::fromStdString(kombinator::FaultInPolish(fault)));
        return;
    }
    const kombinator::BacktestResult result = kombinator::BacktestFilters(settings, archive.outcomes);
    // Settings the backtest cannot use leave the table empty and put the reason in the summary.
    if (!result.valid()) {
        summary_->setText(QString::fromStdString(result.message));
        return;
    }

    // The family that rejected the most rounds is the one to loosen; the earlier step on a tie.
    std::array<int, kombinator::ChainStepCount> rejectedBy{};
    for (const kombinator::BacktestVerdict& v : result.verdicts)
        if (!v.passed) ++rejectedBy[std::size_t(v.rejectedBy)];
    int most = -1;
    // The comparison is strict, so a tie keeps the earlier step: counts {0, 5, 5} give most = 1.
    // Steps that rejected nothing are never chosen, so most stays -1 when every round passed.
    for (int step = 0; step < kombinator::ChainStepCount; ++step)
        if (rejectedBy[std::size_t(step)] > 0 && (most < 0 || rejectedBy[std::size_t(step)] > rejectedBy[std::size_t(most)]))
            most = step;

    const int rounds = int(result.verdicts.size());
    table_->setRowCount(rounds);
    for (int row = 0; row < rounds; ++row) {
        const kombinator::BacktestVerdict& v = result.verdicts[std::size_t(row)];
        // Rounds are numbered from 1 in archive order.
        table_->setItem(row, 0, Cell(GroupedNumber(row + 1)));
        // The formatted line is trimmed of the padding around it.
        table_->setItem(row, 1, Cell(QString::fromStdString(kombinator::FormatSystemLine(archive.outcomes[std::size_t(row)])).trimmed()));
        QTableWidgetItem* verdict = Cell(v.passed ? QString("przechodzi") : "odrzuca: " + FamilyText(v.rejectedBy));
        verdict->setForeground(v.passed ? PassedColour : RejectedColour);
        // Every round rejected by the chosen family is highlighted, not just the first.
        if (!v.passed && int(v.rejectedBy) == most) {
            verdict->setBackground(LoosenBackground);
            QFont bold = verdict->font();
            bold.setBold(true);
            verdict->setFont(bold);
        }
        table_->setItem(row, 2, verdict);
    }
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(1);

    // With no rounds the share is 0 instead of a division by zero. For example, 7 of 20 gives
    // 35.0, shown as "35,0" with a decimal comma.
    const double share = rounds > 0 ? 100.0 * result.passed / rounds : 0.0;
    summary_->setText(QString("Przeszło: %1 z %2 kolejek (%3 %)")
                          .arg(GroupedNumber(result.passed), GroupedNumber(rounds), QString::number(share, 'f', 1).replace('.', ',')));
    // The hint is shown only when at least one round was rejected.
    if (most >= 0)
        loosen_->setText(QString("Najwięcej kolejek odrzuca: %1 (%2 z %3) – ten filtr warto poluzować.")
                             .arg(FamilyText(kombinator::ChainStep(most)))
                             .arg(GroupedNumber(rejectedBy[std::size_t(most)]), GroupedNumber(rounds)));
}
