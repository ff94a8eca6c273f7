/*
 * Dialog that compares a system's lines against a set of outcomes: the source candidates, every
 * combination passing the current filters, or all 16 777 216. StartJob hands the chosen source to
 * AnalysisJob, and progress arrives through its Progress signal. JobFinished then either keeps the
 * result or drops it. ShowFigures fills the best-hit table, the shares, the bars, the optional
 * model chances, the guarantee line and the hole count. Choosing a source while a job runs asks
 * the job to stop and sets restartPending_; JobFinished then starts the new analysis. Saving holes
 * runs on the same job, and JobFinished tells the two kinds of work apart with Saves().
 */
#include "ui/insight/analysis_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/half_set.h"
#include "report/fault_text.h"
#include "ui/insight/analysis_job.h"
#include "ui/platform/dialog_service.h"
#include "ui/platform/window_io.h"
#include "ui/widgets/chance_text.h"

namespace {

// The same save dialog as the system's own.
const QString HolesFilter = QStringLiteral("Plik textowy(*.txt)|*.txt");
// A hole file is a system file; more lines than this make no sense on coupons or in memory.
constexpr long long MaxSavedHoles = 1000000;
// Rows 0..3 stand for exactly 6, 5, 4 and 3 best hits; row 4 gathers 0 to 2.
const char* const RowCaptions[5] = {"6", "5", "4", "3", "0-2"};

}  // namespace

// A bar for one row of the distribution: its length is the row's share of the outcomes.
class ShareBar : public QWidget {
public:
    // Fixed at 14 px high; it takes any width the grid column gives it.
    explicit ShareBar(QWidget* parent) : QWidget(parent) {
        setFixedHeight(14);
        setMinimumWidth(80);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void SetShare(double share) {
        share_ = share;
        update();
    }
    double Share() const { return share_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 255));
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // The bar fills its share of the width inside the 1 px border, rounded. For example, a
        // width of 102 and a share of 0.25 fill 25 px; a share of 0 draws no bar.
        const int w = static_cast<int>((width() - 2) * share_ + 0.5);
        if (w > 0) p.fillRect(QRect(1, 1, w, height() - 2), QColor(0, 0, 128));
    }

private:
    double share_ = 0;
};

AnalysisDialog::AnalysisDialog(Input input, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), input_(std::move(input)), dialogs_(dialogs) {
    setObjectName("AnalysisDialog");
    setWindowTitle("Analiza systemu");
    // Computed once; every analysis of this dialog reuses these lines.
    lines_ = kombinator::AnalysisLines(input_.system);
    job_ = new AnalysisJob(this);
    // The value is the number of steps done, out of the range 0..HalfCount set below.
    connect(job_, &AnalysisJob::Progress, this, [this](int done) { progress_->setValue(done); });
    connect(job_, &AnalysisJob::Finished, this, &AnalysisDialog::JobFinished);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    systemText_ = new QLabel(this);
    systemText_->setObjectName("SystemLinesText");
    systemText_->setText(SystemSizeText(static_cast<std::int64_t>(input_.system.size())));
    top->addWidget(systemText_);
    boundText_ = new QLabel(this);
    boundText_->setObjectName("LowerBoundText");
    boundText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(boundText_, 1);
    layout->addLayout(top);
    // Shown only for a positive bound. The tooltip says whether the bound is a published one or
    // one the optimiser proved.
    if (input_.lowerBound > 0) {
        boundText_->setText(LowerBoundText(static_cast<std::int64_t>(input_.system.size()), input_.lowerBound,
                                           input_.boundLevel));
        boundText_->setToolTip(QString(input_.lowerBoundPublished
                                           ? "Znane z literatury: każdy system o gwarancji %1 z tych kandydatów "
                                             "ma co najmniej %2 %3"
                                           : "Optymalizator udowodnił, że każdy system o gwarancji %1 z tych "
                                             "kandydatów ma co najmniej %2 %3")
                                   .arg(input_.boundLevel)
                                   .arg(GroupedNumber(input_.lowerBound), LinesWord(input_.lowerBound)));
    } else {
        boundText_->hide();
    }

    auto* sourceBox = new QGroupBox(" Porównaj z wynikami ", this);
    sourceBox->setObjectName("SourceBox");
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sources_ = new QButtonGroup(this);
    // The count appears in the caption only when there are candidates.
    candidatesSource_ = new QRadioButton(
        input_.candidates.empty()
            ? QString("kandydaci, z których powstał system")
            : "kandydaci, z których powstał system (" + GroupedNumber(static_cast<std::int64_t>(input_.candidates.size())) + ")",
        sourceBox);
    candidatesSource_->setObjectName("CandidatesSource");
    filtersSource_ = new QRadioButton("wszystkie kombinacje bieżących filtrów", sourceBox);
    filtersSource_->setObjectName("FiltersSource");
    allSource_ = new QRadioButton("wszystkie kombinacje (16 777 216)", sourceBox);
    allSource_->setObjectName("AllSource");
    // As wide as their texts, so a click beside a text does not choose a source.
    for (QRadioButton* b : {candidatesSource_, filtersSource_, allSource_}) sourceLayout->addWidget(b, 0, Qt::AlignLeft);
    layout->addWidget(sourceBox);
    sources_->addButton(candidatesSource_, static_cast<int>(Source::Candidates));
    sources_->addButton(filtersSource_, static_cast<int>(Source::Filters));
    sources_->addButton(allSource_, static_cast<int>(Source::Everything));
    // Without candidates that source cannot be chosen, and "all combinations" is checked instead.
    const bool fromCandidates = !input_.candidates.empty();
    candidatesSource_->setEnabled(fromCandidates);
    (fromCandidates ? candidatesSource_ : allSource_)->setChecked(true);
    // Any click, even on the source already checked, runs the analysis again.
    connect(sources_, &QButtonGroup::idClicked, this, [this](int) { Analyse(); });

    // The progress with its button and the status take turns in one row of a steady height.
    auto* progressRow = new QWidget(this);
    progressRow->setObjectName("ProgressRow");
    auto* progressLayout = new QHBoxLayout(progressRow);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar(progressRow);
    progress_->setObjectName("AnalysisProgress");
    progress_->setRange(0, kombinator::HalfCount);
    progress_->setTextVisible(false);
    progressLayout->addWidget(progress_, 1);
    cancel_ = new QPushButton("Przerwij", progressRow);
    cancel_->setObjectName("CancelAnalysis");
    connect(cancel_, &QPushButton::clicked, this, &AnalysisDialog::CancelClick);
    progressLayout->addWidget(cancel_);
    statusText_ = new QLabel(progressRow);
    statusText_->setObjectName("StatusText");
    progressLayout->addWidget(statusText_, 1);
    // The row keeps the button's height, so swapping the progress bar and the status text moves
    // nothing.
    progressRow->setMinimumHeight(cancel_->sizeHint().height());
    layout->addWidget(progressRow);

    auto* table = new QFrame(this);
    table->setObjectName("DistributionTable");
    table->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(12);
    const bool withChances = input_.chances.has_value();
    // With a chance column at 3, the bars move to column 4.
    const int barColumn = withChances ? 4 : 3;
    const auto header = [&](const QString& text, int column, Qt::Alignment align) {
        auto* label = new QLabel(text, table);
        label->setAlignment(align | Qt::AlignVCenter);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        grid->addWidget(label, 0, column);
        return label;
    };
    header("Trafienia", 0, Qt::AlignLeft);
    header("Wyniki", 1, Qt::AlignRight);
    header("Udział", 2, Qt::AlignRight);
    if (withChances)
        header("Szansa", 3, Qt::AlignRight)
            ->setToolTip("Szansa, że najlepsza linia systemu trafi tyle przy prawdziwym wyniku kolejki "
                         "(model szans, wszystkie 16 777 216 wyników)");
    // Without chances, chanceTexts_ stays null; ShowFigures and ChanceText check for that.
    for (int row = 0; row < 5; ++row) {
        const std::size_t r = static_cast<std::size_t>(row);
        auto* caption = new QLabel(RowCaptions[row], table);
        caption->setObjectName(QString("HitsCaption%1").arg(row));
        grid->addWidget(caption, row + 1, 0);
        counts_[r] = new QLabel(table);
        counts_[r]->setObjectName(QString("OutcomeCount%1").arg(row));
        counts_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(counts_[r], row + 1, 1);
        shares_[r] = new QLabel(table);
        shares_[r]->setObjectName(QString("OutcomeShare%1").arg(row));
        shares_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(shares_[r], row + 1, 2);
        bars_[r] = new ShareBar(table);
        bars_[r]->setObjectName(QString("ShareBar%1").arg(row));
        grid->addWidget(bars_[r], row + 1, barColumn);
        if (!withChances) continue;
        chanceTexts_[r] = new QLabel(table);
        chanceTexts_[r]->setObjectName(QString("OutcomeChance%1").arg(row));
        chanceTexts_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(chanceTexts_[r], row + 1, 3);
    }
    // The widest figures ("16 777 216", "100,0 %", "0,0000164 %") keep their room before any is shown.
    const QFontMetrics metrics = fontMetrics();
    grid->setColumnMinimumWidth(1, metrics.horizontalAdvance("16 777 216"));
    grid->setColumnMinimumWidth(2, metrics.horizontalAdvance("100,0 %"));
    // Sized for the longest chance text before any chance is shown.
    if (withChances) grid->setColumnMinimumWidth(3, metrics.horizontalAdvance("0,0000000 %"));
    grid->setColumnStretch(barColumn, 1);
    layout->addWidget(table);

    guaranteeText_ = new QLabel(this);
    guaranteeText_->setObjectName("GuaranteeText");
    QFont bold = guaranteeText_->font();
    bold.setBold(true);
    guaranteeText_->setFont(bold);
    // Empty until the first analysis ends: the line keeps its height (with room for the accents
    // of "Ż" and "ó" in bold), so nothing moves then.
    guaranteeText_->setMinimumHeight(QFontMetrics(bold).height() + 4);
    layout->addWidget(guaranteeText_);

    auto* holeBox = new QGroupBox(" Dziury ", this);
    holeBox->setObjectName("HoleBox");
    auto* holeLayout = new QHBoxLayout(holeBox);
    holeLayout->addWidget(new QLabel("wyniki z mniej niż", holeBox));
    holeLevel_ = new QComboBox(holeBox);
    holeLevel_->setObjectName("HoleLevel");
    holeLevel_->addItems({"5", "4", "3"});
    // Index 1 is "4"; HoleLevel turns the index into a level.
    holeLevel_->setCurrentIndex(1);
    holeLayout->addWidget(holeLevel_);
    holeLayout->addWidget(new QLabel("trafieniami:", holeBox));
    holeCountText_ = new QLabel(holeBox);
    holeCountText_->setObjectName("HoleCountText");
    holeCountText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holeCountText_->setMinimumWidth(metrics.horizontalAdvance("16 777 216"));
    holeLayout->addWidget(holeCountText_, 1);
    saveHoles_ = new QPushButton("Zapisz dziury…", holeBox);
    saveHoles_->setObjectName("SaveHoles");
    holeLayout->addWidget(saveHoles_);
    connect(holeLevel_, &QComboBox::currentIndexChanged, this, [this] { ShowHoleCount(); });
    connect(saveHoles_, &QPushButton::clicked, this, &AnalysisDialog::SaveHolesClick);
    layout->addWidget(holeBox);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    close_ = new QPushButton("Zamknij", this);
    close_->setObjectName("CloseButton");
    close_->setMinimumWidth(96);
    connect(close_, &QPushButton::clicked, this, &AnalysisDialog::reject);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    // Starts with dashes and no progress. No analysis starts here; one begins on a source click or
    // through SelectSource.
    ShowFigures();
    SetRunning(false, QString());
    // At least 470 by 452, or more when the content needs it.
    resize(std::max(470, sizeHint().width()), std::max(452, sizeHint().height()));
}

AnalysisDialog::~AnalysisDialog() = default;

bool AnalysisDialog::Busy() const { return job_->Running(); }

// Index 0 gives level 5, index 1 gives 4 and index 2 gives 3.
int AnalysisDialog::HoleLevel() const { return 5 - holeLevel_->currentIndex(); }

void AnalysisDialog::SelectSource(Source source) {
    sources_->button(static_cast<int>(source))->setChecked(true);
    Analyse();
}

void AnalysisDialog::Analyse() {
    if (job_->Running()) {
        // The running job stops at its next step; the new one starts when it has.
        restartPending_ = true;
        // Only asks the job to stop; JobFinished sees restartPending_ and starts the new analysis.
        job_->RequestStop();
        return;
    }
    StartJob(false, QString());
}

void AnalysisDialog::StartJob(bool saveHoles, const QString& holesFile) {
    // Whatever starts now takes the place of any pending restart.
    restartPending_ = false;
    if (saveHoles) {
        // Saves the holes of the last kept result at the level chosen now.
        job_->SaveHoles(result_, HoleLevel(), FileNameBytes(holesFile));
        SetRunning(true, "Zapisywanie dziur…");
        return;
    }
    const Source source = static_cast<Source>(sources_->checkedId());
    kombinator::OutcomeSource outcomes = kombinator::OutcomeSource::Everything();
    if (source == Source::Candidates) outcomes = kombinator::OutcomeSource::FromList(input_.candidates);
    if (source == Source::Filters) outcomes = kombinator::OutcomeSource::Passing(input_.filters);
    // Model chances are requested only until one good chance result is kept. Afterwards the same
    // chances are shown for every source.
    job_->Analyse(lines_, std::move(outcomes), chanceResult_ ? std::nullopt : input_.chances);
    SetRunning(true, QString());
}

void AnalysisDialog::CancelClick() {
    // A cancel also drops a pending restart, so the job just stops.
    restartPending_ = false;
    job_->RequestStop();
}

void AnalysisDialog::SaveHolesClick() {
    // Needs a kept result and an idle job. The hole count is checked against MaxSavedHoles before
    // any file name is asked for.
    if (!haveResult_ || job_->Running()) return;
    const long long holes = result_.HoleCount(HoleLevel());
    if (holes > MaxSavedHoles) {
        dialogs_.Message("Zbyt wiele dziur do zapisania: " + GroupedNumber(holes) + " (najwyżej " +
                         GroupedNumber(MaxSavedHoles) + ").");
        return;
    }
    const QString name = dialogs_.SaveFileName(HolesFilter, "txt");
    // An empty name, or a refusal from RefuseOffsetFileSave for the start folder, ends here
    // without starting a job.
    if (name.isEmpty() || RefuseOffsetFileSave(dialogs_, name, input_.startDirectory, "listą dziur", "dziury")) return;
    StartJob(true, name);
}

void AnalysisDialog::JobFinished(bool cancelled) {
    // Both values are read before anything else, since a restart below would start the job anew.
    const AnalysisJob::Output output = job_->Result();
    const bool saving = job_->Saves();
    SetRunning(false, QString());
    // A pending restart discards what just finished and starts the analysis for the source now
    // checked.
    if (restartPending_) {
        StartJob(false, QString());
        return;
    }
    if (saving) {
        if (cancelled) {
            statusText_->setText("Zapis dziur przerwany.");
        } else if (!output.saved) {
            ShowFault(dialogs_, output.saveFault);
        } else {
            statusText_->setText("Dziury zapisane.");
        }
        // Sent after every save attempt, whether it was cancelled, failed or succeeded.
        emit HolesSaved();
        return;
    }
    // An interrupted analysis drops any earlier result, so the table shows dashes rather than
    // figures for another source.
    if (cancelled || output.analysis.stopped) {
        statusText_->setText("Analiza przerwana.");
        haveResult_ = false;
        ShowFigures();
    } else if (!output.analysis.message.empty()) {
        // The current filters are incomplete: the FilterRun's own message.
        statusText_->setText(FromBytes(output.analysis.message));
        haveResult_ = false;
        ShowFigures();
    } else {
        result_ = output.analysis;
        haveResult_ = true;
        // A chance result is kept only when it is ok; until then, later analyses keep asking for
        // one.
        if (output.chances && output.chances->ok()) chanceResult_ = output.chances;
        statusText_->setText(QString());
        ShowFigures();
    }
    emit AnalysisFinished();
}

void AnalysisDialog::SetRunning(bool running, const QString& what) {
    progress_->setVisible(running);
    cancel_->setVisible(running);
    statusText_->setVisible(!running);
    if (running) {
        progress_->setValue(0);
        statusText_->setText(what);
    }
    holeLevel_->setEnabled(!running);
    // Saving is possible only when idle, with a kept result that has at least one hole at the
    // chosen level.
    saveHoles_->setEnabled(!running && haveResult_ && result_.HoleCount(HoleLevel()) > 0);
}

void AnalysisDialog::ShowFigures() {
    const long long total = haveResult_ ? result_.outcomes : 0;
    for (int row = 0; row < 5; ++row) {
        const std::size_t r = static_cast<std::size_t>(row);
        if (!haveResult_) {
            counts_[r]->setText("–");
            shares_[r]->setText("–");
            bars_[r]->SetShare(0);
            continue;
        }
        // Row 0 reads Best(6) and row 3 reads Best(3); row 4 reads BestZeroToTwo. With no
        // outcomes, every share is 0.
        const long long n = row < 4 ? result_.Best(6 - row) : result_.BestZeroToTwo();
        const double share = total > 0 ? static_cast<double>(n) / static_cast<double>(total) : 0.0;
        counts_[r]->setText(GroupedNumber(n));
        shares_[r]->setText(PercentText(share));
        bars_[r]->SetShare(share);
    }
    for (int row = 0; row < 5; ++row) {
        QLabel* chance = chanceTexts_[static_cast<std::size_t>(row)];
        if (!chance) continue;
        // Rows 0..3 read Exactly(6 − row); row 4 reads Below(3).
        if (!chanceResult_)
            chance->setText("–");
        else
            chance->setText(ChancePercent(row < 4 ? chanceResult_->Exactly(6 - row) : chanceResult_->Below(3)));
    }
    guaranteeText_->setText(haveResult_ ? GuaranteeInWords(result_.guarantee, result_.outcomes) : QString());
    ShowHoleCount();
}

void AnalysisDialog::ShowHoleCount() {
    holeCountText_->setText(haveResult_ ? GroupedNumber(result_.HoleCount(HoleLevel())) : "–");
    // Same rule as in SetRunning, applied again when only the level changed.
    saveHoles_->setEnabled(!job_->Running() && haveResult_ && result_.HoleCount(HoleLevel()) > 0);
}

QString AnalysisDialog::CountText(int row) const { return counts_[static_cast<std::size_t>(row)]->text(); }
QString AnalysisDialog::ShareText(int row) const { return shares_[static_cast<std::size_t>(row)]->text(); }
QString AnalysisDialog::ChanceText(int row) const {
    const QLabel* chance = chanceTexts_[static_cast<std::size_t>(row)];
    return chance ? chance->text() : QString();
}

void AnalysisDialog::reject() {
    // Closing stops the work and waits for it (a step is a few microseconds).
    restartPending_ = false;
    // Unlike RequestStop, Cancel here waits for the work to stop. No pending restart survives, and
    // the controls are restored before the dialog closes.
    if (job_->Running()) {
        job_->Cancel();
        SetRunning(false, QString());
    }
    QDialog::reject();
}
