/*
 * Takes twelve one-digit results, home and away for each of six matches, and checks them against
 * the lines of the system on screen. For hits of 6, 5, 4 and 3 it shows a count and two lists of
 * entries, one for the list and one for the coupon. BitBtn3Click keeps the parsed results only
 * when the check passes, and that enables ArchiveButton; ArchiveButtonClick then appends those
 * kept results to the archive file in the start directory. Any edit typed after a check drops the
 * kept results, so the archive only ever receives what was checked. The gong plays through a
 * player given from outside or through one the box owns.
 */
#include "ui/final/result_check_box.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "generator/analysis/result_check.h"
#include "io/results_archive.h"
#include "report/fault_text.h"
#include "ui/platform/dialog_service.h"
#include "ui/state/app_state.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/widgets/number_text.h"
#include "ui/platform/sound_player.h"
#include "ui/platform/window_io.h"
#include "ui/state/shown_system.h"

namespace {

// A hit list: two entries of `rowHeight` pixels show at a time; a bar tells that more are listed.
QListWidget* MakeHitList(QWidget* parent, const QString& name, const QRect& geometry, int rowHeight) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The item height comes from the style sheet, so with the 13-pixel rows used below, a
    // 30-pixel-high list shows two whole entries; per-item scrolling keeps each step on an entry
    // boundary.
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; padding: 0px; } "
                                       "QScrollBar:vertical { width: 10px; }")
                            .arg(rowHeight));
    return list;
}

}  // namespace

ResultCheckBox::ResultCheckBox(const StageContext& context, QWidget* parent)
    : QObject(parent), context_(context) {
    Panel83 = MakeFrame(parent, "Panel83", QRect(438, 36, 235, 206), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel83, "StaticText39", " Sprawdzanie wyników ", QRect(4, 4, 227, 18));
    // Indexed by 2*p+side, so match 4's home edit (p=3, side 0, index 6) is named MaskEdit29.
    static const int editNumbers[12] = {15, 16, 17, 18, 19, 20, 29, 30, 31, 32, 33, 34};
    for (int p = 0; p < 6; ++p) {
        // Match columns step by 37 pixels: match 1 starts at 9 and match 6 at 194.
        const int x = 9 + p * 37;
        // Header names jump after the third match: p=0..2 give StaticText40..42, and p=3..5 give
        // StaticText63..65.
        MakeLabel(Panel83, QString("StaticText%1").arg(p < 3 ? 40 + p : 60 + p), QString("P %1").arg(p + 1),
                  QRect(x, 25, 35, 15), Qt::AlignCenter);
        for (int side = 0; side < 2; ++side) {
            const int i = 2 * p + side;
            QLineEdit* edit = MakeMaskedEdit(QString("MaskEdit%1").arg(editNumbers[i]), 1, ' ', Panel83);
            // Home above left, away below right: a zig-zag under each header.
            edit->setGeometry(x + side * 18, 41 + side * 10, 17, 20);
            edit->setAlignment(Qt::AlignCenter);
            resultEdits_[static_cast<std::size_t>(i)] = edit;
        }
    }
    BitBtn3 = MakeButton(Panel83, "BitBtn3", "OK", QRect(9, 76, 76, 24));
    connect(BitBtn3, &QPushButton::clicked, this, &ResultCheckBox::BitBtn3Click);
    ArchiveButton = MakeButton(Panel83, "ArchiveButton", "Dopisz do archiwum", QRect(91, 76, 136, 24));
    // Enabled only after a check that passes.
    ArchiveButton->setEnabled(false);
    connect(ArchiveButton, &QPushButton::clicked, this, &ResultCheckBox::ArchiveButtonClick);
    // Results typed after a check are not what was checked.
    for (QLineEdit* edit : resultEdits_)
        connect(edit, &QLineEdit::textChanged, this, [this] {
            checkedResults_.reset();
            ArchiveButton->setEnabled(false);
        });
    // Twelve digits are typed in one go: each moves on to the next field, and Enter checks.
    for (std::size_t i = 0; i < resultEdits_.size(); ++i) {
        // The last edit has no next field, so only Enter leaves it; if the cast finds no
        // MaskedEdit, that edit does not advance the focus.
        auto* edit = qobject_cast<MaskedEdit*>(resultEdits_[i]);
        if (edit && i + 1 < resultEdits_.size()) {
            QLineEdit* next = resultEdits_[i + 1];
            connect(edit, &MaskedEdit::FilledByTyping, next, [next] { next->setFocus(Qt::TabFocusReason); });
        }
        // Enter in any of the twelve edits runs the check.
        connect(resultEdits_[i], &QLineEdit::returnPressed, this, &ResultCheckBox::BitBtn3Click);
    }

    static const char* headers[4] = {" 6 ", " 5 ", " 4 ", " 3 "};
    for (std::size_t i = 0; i < 4; ++i) {
        const int n = static_cast<int>(i);
        // Columns for 6, 5, 4 and 3 hits stand at x 54, 99, 144 and 189.
        const int x = 54 + n * 45;
        MakeLabel(Panel83, QString("StaticText%1").arg(54 + n), headers[i], QRect(x, 106, 43, 16), Qt::AlignCenter)
            ->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        hitCounters_[i] = MakeLabel(Panel83, QString("Label%1").arg(354 + n), "", QRect(x, 124, 43, 16), Qt::AlignCenter);
        hitLines_[i] = MakeHitList(Panel83, QString("ListBox%1").arg(2 + n), QRect(x, 142, 43, 30), 13);
        hitCoupons_[i] = MakeHitList(Panel83, QString("ListBox%1").arg(6 + n), QRect(x, 172, 43, 30), 13);
    }
    // Wide enough for their leading blanks one point larger too.
    MakeLabel(Panel83, "Label358", "     Lista ", QRect(1, 142, 52, 30));
    MakeLabel(Panel83, "Label359", "    Kupon ", QRect(1, 172, 52, 30));
    // A null player makes the box use its own player.
    SetSoundPlayer(nullptr);
}

ResultCheckBox::~ResultCheckBox() = default;

ResultCheckBox::ModeControls ResultCheckBox::StageModeControls() const { return {BitBtn3}; }

// A player passed in is not owned here; a null one creates the box's own player the first time and
// reuses it after that.
void ResultCheckBox::SetSoundPlayer(SoundPlayer* player) {
    if (player) {
        sound_ = player;
        return;
    }
    if (!ownSound_) ownSound_ = std::make_unique<QtSoundPlayer>();
    sound_ = ownSound_.get();
}

void ResultCheckBox::Reset() {
    for (QLineEdit* edit : resultEdits_) edit->clear();
    checkedResults_.reset();
    ArchiveButton->setEnabled(false);
    ClearHits();
}

void ResultCheckBox::ClearHits() {
    for (std::size_t i = 0; i < 4; ++i) {
        hitCounters_[i]->clear();
        hitLines_[i]->clear();
        hitCoupons_[i]->clear();
    }
}

void ResultCheckBox::BitBtn3Click() {
    // Enter in an edit reaches this slot even while the mode table has the button disabled, so
    // that state is honoured here.
    if (!BitBtn3->isEnabled()) return;
    std::array<std::string, kombinator::ResultEditCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = EditBytes(resultEdits_[i]);
    const kombinator::ResultCheck check = kombinator::CheckResults(texts, context_.shown.Lines());
    // A check whose twelve edits are valid offers to keep them in the archive.
    checkedResults_.reset();
    if (check.ok) {
        kombinator::Combination results;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString digit = QString::fromStdString(texts[i]).trimmed();
            // Reached only when the check passed; even indices are home goals and odd ones away
            // goals, e.g. i=5 is match 3's away score.
            const auto goals = static_cast<std::uint8_t>(digit.toInt());
            if (i % 2 == 0) results.scores[i / 2].home = goals;
            else results.scores[i / 2].away = goals;
        }
        checkedResults_ = results;
    }
    // The archive button follows this check alone: it is enabled exactly when the results were
    // kept.
    ArchiveButton->setEnabled(checkedResults_.has_value());
    if (!check.ok) {
        ShowCoreMessage(context_.dialogs, check.messageKind, check.message);
        return;
    }
    // Hit slot i matches the header order, so slot 0 is 6 hits and slot 3 is 3 hits.
    for (std::size_t i = 0; i < 4; ++i) {
        const kombinator::HitList& hits = check.hits[i];
        hitLines_[i]->clear();
        hitCoupons_[i]->clear();
        for (const std::string& n : hits.lista) hitLines_[i]->addItem(QString::fromStdString(n));
        for (const std::string& at : hits.kupon) hitCoupons_[i]->addItem(QString::fromStdString(at));
        hitCounters_[i]->setText(QString::number(hits.count));
    }
    if (check.sound) {
        // The gong is looked up in the start directory; if that directory cannot be made current,
        // no sound plays.
        if (!MakeStartDirectoryCurrent(context_.state.StartDirectory, context_.dialogs)) return;
        sound_->Play(QDir(context_.state.StartDirectory).filePath("Gong.wav"));
    }
}

void ResultCheckBox::ArchiveButtonClick() {
    // Both the button state and the kept results are checked, since either can change between
    // checks.
    if (!ArchiveButton->isEnabled() || !checkedResults_) return;
    const QString name = QString::fromUtf8(kombinator::ResultsArchiveName.data(),
                                           static_cast<qsizetype>(kombinator::ResultsArchiveName.size()));
    const QString path = QDir(context_.state.StartDirectory).filePath(name);
    // The archive code takes a std::string path, so the path is converted to the file system's
    // local encoding.
    const std::string localPath = QFile::encodeName(path).toStdString();
    const kombinator::ArchiveAppendResult result = kombinator::AppendToResultsArchive(localPath, *checkedResults_);
    switch (result.outcome) {
        case kombinator::ArchiveAppend::Appended:
            // Both a new append and an already archived round disable the button, so the same
            // results are not offered twice; a failure leaves it enabled for another try.
            ArchiveButton->setEnabled(false);
            context_.dialogs.Message(QString("Wyniki dopisane do archiwum %1 (kolejek: %2).").arg(name, GroupedNumber(result.rounds)));
            break;
        case kombinator::ArchiveAppend::SameRound:
            ArchiveButton->setEnabled(false);
            context_.dialogs.Message(QString("Te wyniki są już ostatnią kolejką archiwum %1 !").arg(name));
            break;
        case kombinator::ArchiveAppend::Failed: {
            kombinator::Fault fault = result.fault;
            // Replaces the local-encoded path in the fault with the path as Qt shows it.
            fault.file = path.toStdString();  // named as the player sees it
            context_.dialogs.Error(QString::fromStdString(kombinator::FaultInPolish(fault)));
            break;
        }
    }
}
