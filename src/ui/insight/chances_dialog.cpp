/*
 * Lets the player edit a six-position score model. Each row is given as goals, odds or a 16-weight
 * table, beside a shaded picture of its score chances. Every keystroke rereads the row through
 * ReadRowAs, which feeds the picture and the status line. RowsModel gathers all six rows into a
 * ChancesModel, and comparing it with baseline_ tells whether the screen differs from the model in
 * force. Apply, Load and Off all go through PutInForce, which writes AppState::chances, resets the
 * baseline, recomputes the filters' chance and emits ModelChanged. Picking another form converts
 * the row's parsed numbers into that form.
 */
#include "ui/insight/chances_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "generator/chances/chances.h"
#include "io/chances_file.h"
#include "report/fault_text.h"
#include "ui/platform/dialog_service.h"
#include "ui/platform/window_io.h"
#include "ui/state/app_state.h"
#include "ui/widgets/chance_text.h"

using kombinator::ChanceForm;
using kombinator::MatchForm;

namespace {

const QString ChancesFilter = QStringLiteral("Plik szans(*.ksz)|*.ksz");
const QString QuestionApply = QStringLiteral("Zastosować zmienione szanse ?");
const QString FilterChanceCaption = QStringLiteral("Szansa, że filtry zachowają prawdziwy wynik: ");

// The combo index is cast straight to ChanceForm in ReadRow and back in ShowRows, so these
// captions must stay in the enum's order.
const char* const FormCaptions[3] = {"gole", "kursy", "tabela"};

QString FormHint(ChanceForm form) {
    switch (form) {
    case ChanceForm::Goals: return "oczekiwane gole gospodarzy i gości, np. 1,45 0,95";
    case ChanceForm::Odds: return "kursy na 1, 0 i 2, np. 2,10 3,40 3,60";
    case ChanceForm::Table: return "16 wag wyników 0-0, 0-1, 0-2, 0-3, 1-0, …, 3-3";
    }
    // A value outside the three forms gets an empty hint.
    return {};
}

QString FormNeeds(ChanceForm form) {
    switch (form) {
    case ChanceForm::Goals: return "„gole” to 2 liczby: oczekiwane gole gospodarzy i gości";
    case ChanceForm::Odds: return "„kursy” to 3 liczby: kursy na 1, na 0 i na 2";
    case ChanceForm::Table: return "„tabela” to 16 wag wyników od 0-0 do 3-3";
    }
    return {};
}

// A number as the player writes it: a decimal comma or point, nothing else around it.
bool ReadNumber(const QString& word, double& value) {
    const std::string text = word.toStdString();
    std::string plain = text;
    // Commas become points, so "1,45" and "1.45" read alike. from_chars ignores the locale, so the
    // result does not depend on the system's settings.
    std::replace(plain.begin(), plain.end(), ',', '.');
    const char* end = plain.data() + plain.size();
    const auto result = std::from_chars(plain.data(), end, value, std::chars_format::fixed | std::chars_format::scientific);
    // The whole word must be used, so "1,4x" and "1,2,3" (read as "1.2.3") both fail. Infinities
    // and NaN, which from_chars can parse, are refused by isfinite.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Rounds to hundredths, e.g. 1.456 becomes 1.46.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// The 1, 0, 2 chances a row stands for, as its own form gives them.
std::array<double, 3> SignChances(const MatchForm& m) {
    const auto& n = m.numbers;
    if (m.form == ChanceForm::Goals) return kombinator::GoalsSignChances(n[0], n[1]);
    if (m.form == ChanceForm::Odds) return kombinator::OddsSignChances(n[0], n[1], n[2]);
    const kombinator::ScoreChances c = kombinator::ScoreChancesOf(m);
    std::array<double, 3> signs{};
    for (int h = 0; h < 4; ++h)
        for (int a = 0; a < 4; ++a) signs[h > a ? 0 : h == a ? 1 : 2] += c[static_cast<std::size_t>(4 * h + a)];
    return signs;
}

// The row's model in another form, near enough for the player to go on from.
MatchForm Carried(const MatchForm& from, ChanceForm to) {
    MatchForm m;
    m.form = to;
    m.numbers.fill(0);
    if (to == ChanceForm::Table) {
        const kombinator::ScoreChances c = kombinator::ScoreChancesOf(from);
        // Table weights are the chances as percentages rounded to hundredths, so a chance of
        // 0.1234 becomes 12.34.
        for (std::size_t i = 0; i < c.size(); ++i) m.numbers[i] = Round2(100.0 * c[i]);
        // When every weight rounds to zero, the row falls back to equal weights of 1.
        if (std::all_of(m.numbers.begin(), m.numbers.end(), [](double w) { return w == 0; })) m.numbers.fill(1);
        return m;
    }
    const std::array<double, 3> signs = SignChances(from);
    if (to == ChanceForm::Odds) {
        for (std::size_t i = 0; i < 3; ++i) {
            // Odds are the inverse of the chance, rounded: a chance of 0.4 gives 2.50. A chance at
            // or below 1/MaxOdds takes MaxOdds directly, which also avoids dividing by zero. The
            // clamp keeps every price between 1.01 and MaxOdds.
            const double odds = signs[i] > 1.0 / kombinator::MaxOdds ? Round2(1.0 / signs[i]) : kombinator::MaxOdds;
            m.numbers[i] = std::clamp(odds, 1.01, kombinator::MaxOdds);
        }
        return m;
    }
    // Goals are fitted to the three sign chances, then rounded and kept between 0.01 and
    // MaxExpectedGoals.
    const kombinator::GoalsFit fit = kombinator::FitGoalsToSigns(signs);
    m.numbers[0] = std::clamp(Round2(fit.home), 0.01, kombinator::MaxExpectedGoals);
    m.numbers[1] = std::clamp(Round2(fit.away), 0.01, kombinator::MaxExpectedGoals);
    return m;
}

MatchForm DefaultFor(ChanceForm form) {
    MatchForm m;
    m.form = form;
    // Odds and Table start from fixed numbers, while Goals keeps the numbers MatchForm starts
    // with.
    if (form == ChanceForm::Odds) m.numbers = {2.5, 3.2, 2.9};
    if (form == ChanceForm::Table) m.numbers.fill(1);
    return m;
}

}  // namespace

ScorePicture::ScorePicture(QWidget* parent) : QWidget(parent) {
    // The Grid margin plus four cells, and one more pixel so the last grid line at Grid+4*Cell
    // falls inside the widget.
    setFixedSize(Grid + 4 * Cell + 1, Grid + 4 * Cell + 1);
    setMouseTracking(true);
}

void ScorePicture::SetChances(const std::optional<kombinator::ScoreChances>& chances) {
    chances_ = chances;
    update();
}

QRect ScorePicture::CellRect(int score) const {
    // A score is 4*home + away: the column comes from away goals and the row from home goals. For
    // example, score 6 is 1-2, drawn in row 1, column 2.
    return QRect(Grid + (score % 4) * Cell, Grid + (score / 4) * Cell, Cell, Cell);
}

QString ScorePicture::CellText(int score) const {
    // Without chances the row's numbers did not read, and every cell gives this text.
    if (!chances_) return "Liczby tej pozycji są niepoprawne";
    return QString("%1 - %2: ").arg(score / 4).arg(score % 4) +
           ChancePercent((*chances_)[static_cast<std::size_t>(score)]);
}

void ScorePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QFont digits = font();
    digits.setPixelSize(9);
    p.setFont(digits);
    p.setPen(palette().windowText().color());
    for (int g = 0; g < 4; ++g) {
        // Away goals are numbered across the top and home goals down the left, matching the
        // CellRect layout.
        p.drawText(QRect(Grid + g * Cell, Names, Cell, Axis), Qt::AlignCenter, QString::number(g));
        p.drawText(QRect(Names, Grid + g * Cell, Axis - 2, Cell), Qt::AlignCenter, QString::number(g));
    }
    // The axis names: the away side across the top, the home side up the left edge.
    QFont names = font();
    names.setPixelSize(Names - 1);
    p.setFont(names);
    p.drawText(QRect(Grid, 0, 4 * Cell, Names), Qt::AlignCenter, "goście");
    p.save();
    // The origin moves to the bottom-left of the grid and the painter turns a quarter turn, so
    // "gospodarze" runs upward beside the rows.
    p.translate(0, Grid + 4 * Cell);
    p.rotate(-90);
    p.drawText(QRect(0, 0, 4 * Cell, Names), Qt::AlignCenter, "gospodarze");
    p.restore();
    const QRect grid(Grid, Grid, 4 * Cell, 4 * Cell);
    if (!chances_) {
        // An unreadable row shows a plain grey grid.
        p.fillRect(grid, QColor(192, 192, 192));
    } else {
        // Shading is relative to the match's own likeliest score; the check on `most` keeps an
        // all-zero row white instead of dividing by zero.
        const double most = *std::max_element(chances_->begin(), chances_->end());
        for (int s = 0; s < kombinator::ScoreCount; ++s) {
            // A cell at half the maximum gets t = 0.5 and light = 128, giving the colour (128,
            // 128, 192). At t = 1 the colour is (0, 0, 128), and at t = 0 it is white.
            const double t = most > 0 ? (*chances_)[static_cast<std::size_t>(s)] / most : 0.0;
            // From white to navy: the likeliest score of the match is the darkest.
            const int light = static_cast<int>(std::lround(255.0 * (1.0 - t)));
            p.fillRect(CellRect(s), QColor(light, light, 128 + light / 2));
        }
    }
    p.setPen(QColor(128, 128, 128));
    // k runs to 4 inclusive, so five lines are drawn each way and the four cells are closed on
    // both sides.
    for (int k = 0; k <= 4; ++k) {
        p.drawLine(Grid + k * Cell, Grid, Grid + k * Cell, Grid + 4 * Cell);
        p.drawLine(Grid, Grid + k * Cell, Grid + 4 * Cell, Grid + k * Cell);
    }
}

bool ScorePicture::event(QEvent* event) {
    // Only tooltip events are handled here; everything else goes to QWidget.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (int s = 0; s < kombinator::ScoreCount; ++s)
        if (CellRect(s).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), CellText(s), this, CellRect(s));
            return true;
        }
    QToolTip::showText(help->globalPos(), "Wiersze: gole gospodarzy, kolumny: gole gości", this, rect());
    // Outside the cells the whole widget shows the axis help, and the event still counts as
    // handled.
    return true;
}

ChancesDialog::ChancesDialog(AppState& state, DialogService& dialogs,
                             std::function<kombinator::FilterSettings()> filters, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), filters_(std::move(filters)) {
    setObjectName("ChancesDialog");
    setWindowTitle("Szanse");
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(
        "Szanse wyników każdego meczu: oczekiwane gole, kursy bukmachera albo tabela wag. "
        "„Zastosuj” wprowadza model w użycie; zostaje on do następnej zmiany.",
        this);
    intro->setObjectName("ChancesIntro");
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // A row per Position: caption, form and numbers above the hint, the picture beside both.
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(0);
    // The lambda returns the label, so a caller can add to it, as the score column does with its
    // tooltip.
    const auto header = [&](const QString& text, int column) {
        auto* label = new QLabel(text, this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        rows->addWidget(label, 0, column);
        return label;
    };
    header("Mecz", 0);
    header("Postać", 1);
    header("Liczby", 2);
    header("Szanse wyników", 3)->setToolTip("Wiersze: gole gospodarzy, kolumny: gole gości");
    rows->setRowMinimumHeight(0, 22);

    for (int k = 0; k < 6; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        // Each position takes two grid rows: its controls on row 1+2k and its hint just below,
        // under the header row 0. Position 3 (k = 2), for example, uses rows 5 and 6.
        const int row = 1 + 2 * k;
        auto* caption = new QLabel(QString("Pozycja %1").arg(k + 1), this);
        caption->setObjectName(QString("PositionCaption%1").arg(k + 1));
        rows->addWidget(caption, row, 0, Qt::AlignBottom);
        forms_[i] = new QComboBox(this);
        forms_[i]->setObjectName(QString("ChanceForm%1").arg(k + 1));
        for (const char* form : FormCaptions) forms_[i]->addItem(form);
        // As tall as the form box beside it, so the two texts stand on one line.
        caption->setFixedHeight(forms_[i]->sizeHint().height());
        rows->addWidget(forms_[i], row, 1, Qt::AlignBottom);
        numbers_[i] = new QLineEdit(this);
        numbers_[i]->setObjectName(QString("ChanceNumbers%1").arg(k + 1));
        numbers_[i]->setMinimumWidth(280);
        rows->addWidget(numbers_[i], row, 2, Qt::AlignBottom);
        hints_[i] = new QLabel(this);
        hints_[i]->setObjectName(QString("ChanceHint%1").arg(k + 1));
        hints_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette grey = hints_[i]->palette();
        grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
        hints_[i]->setPalette(grey);
        rows->addWidget(hints_[i], row + 1, 2);
        pictures_[i] = new ScorePicture(this);
        pictures_[i]->setObjectName(QString("ScorePicture%1").arg(k + 1));
        // The picture spans both of the position's rows in column 3.
        rows->addWidget(pictures_[i], row, 3, 2, 1, Qt::AlignLeft | Qt::AlignTop);
        // The picture's height, shared between the controls' line and the hint's, and a gap below.
        const int line = forms_[i]->sizeHint().height() + 6;
        rows->setRowMinimumHeight(row, line);
        // The second row's minimum is the picture height plus 6 minus the first row's height, so
        // the two rows together equal the picture height plus a 6-pixel gap.
        rows->setRowMinimumHeight(row + 1, pictures_[i]->height() + 6 - line);
        // activated fires only when the player picks an item, so the setCurrentIndex in ShowRows
        // never runs FormChosen. Positions are passed 1-based.
        connect(forms_[i], &QComboBox::activated, this, [this, k](int form) { FormChosen(k + 1, form); });
        // textChanged also fires when the text is set in code, so ShowRows and FormChosen refresh
        // the picture and status this way too.
        connect(numbers_[i], &QLineEdit::textChanged, this, [this, k] { RowEdited(k + 1); });
    }
    rows->setColumnStretch(2, 1);
    layout->addLayout(rows);
    layout->addStretch(1);

    filterChance_ = new QLabel(this);
    filterChance_->setObjectName("FilterChanceText");
    filterChance_->setWordWrap(true);
    QFont bold = filterChance_->font();
    bold.setBold(true);
    filterChance_->setFont(bold);
    // Two lines' room, so a long reason of the filters does not push the buttons.
    filterChance_->setMinimumHeight(2 * QFontMetrics(bold).lineSpacing() + 4);
    filterChance_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(filterChance_);
    status_ = new QLabel(this);
    status_->setObjectName("ChancesStatus");
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    load_ = new QPushButton("Wczytaj…", this);
    load_->setObjectName("LoadChances");
    save_ = new QPushButton("Zapisz…", this);
    save_->setObjectName("SaveChances");
    off_ = new QPushButton("Wyłącz", this);
    off_->setObjectName("ChancesOff");
    off_->setToolTip("Bez modelu szans: program liczy jak dotąd, bez szans");
    apply_ = new QPushButton("Zastosuj", this);
    apply_->setObjectName("ApplyChances");
    apply_->setDefault(true);
    close_ = new QPushButton("Zamknij", this);
    close_->setObjectName("CloseButton");
    for (QPushButton* b : {load_, save_, off_, apply_, close_}) b->setMinimumWidth(96);
    buttons->addWidget(load_);
    buttons->addWidget(save_);
    buttons->addWidget(off_);
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    // Only Apply keeps auto-default, so Enter in a numbers field applies the model.
    for (QPushButton* b : {load_, save_, off_, close_}) b->setAutoDefault(false);
    connect(load_, &QPushButton::clicked, this, &ChancesDialog::LoadClick);
    connect(save_, &QPushButton::clicked, this, &ChancesDialog::SaveClick);
    connect(off_, &QPushButton::clicked, this, &ChancesDialog::OffClick);
    connect(apply_, &QPushButton::clicked, this, &ChancesDialog::ApplyClick);
    // Close goes through reject, so unapplied numbers lead to the question asked there.
    connect(close_, &QPushButton::clicked, this, &ChancesDialog::reject);

    ShowModelInForce();
    // At least 600 by 600, or larger if the layout asks for more.
    resize(std::max(600, sizeHint().width()), std::max(600, sizeHint().height()));
}

QString ChancesDialog::NumbersText(const MatchForm& match) {
    QStringList words;
    // Writes only the form's own count of numbers, with decimal commas, as the player types them.
    for (int i = 0; i < kombinator::NumberCount(match.form); ++i)
        words << QString::fromStdString(kombinator::NumberText(match.numbers[static_cast<std::size_t>(i)])).replace('.', ',');
    return words.join(' ');
}

ChancesDialog::RowReading ChancesDialog::ReadRow(int position) const {
    // The combo's index is read directly as the ChanceForm.
    return ReadRowAs(position, static_cast<ChanceForm>(forms_[static_cast<std::size_t>(position - 1)]->currentIndex()));
}

ChancesDialog::RowReading ChancesDialog::ReadRowAs(int position, ChanceForm form) const {
    const std::size_t i = static_cast<std::size_t>(position - 1);
    const QString where = QString("Pozycja %1: ").arg(position);
    static const QRegularExpression Blanks(QStringLiteral("\\s+"));
    // Splits on runs of whitespace and skips the empty pieces, so " 1,45   0,95 " gives two words.
    const QStringList words = numbers_[i]->text().split(Blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return {{}, where + "nie wpisano liczb."};
    const int wanted = kombinator::NumberCount(form);
    // A word that is no number is named as typed, before the numbers are counted.
    for (const QString& word : words) {
        double value = 0;
        if (!ReadNumber(word, value)) return {{}, where + "„" + word + "” nie jest liczbą."};
    }
    // The count is checked only after every word reads as a number. Typing "1 2 3" for goals, for
    // example, says the form needs 2 numbers and 3 were typed.
    if (words.size() != wanted)
        return {{}, where + "postać " + FormNeeds(form) + ", a wpisano " + QString::number(words.size()) + "."};
    MatchForm match;
    match.form = form;
    match.numbers.fill(0);
    for (int k = 0; k < wanted; ++k) {
        const QString& word = words[k];
        double& value = match.numbers[static_cast<std::size_t>(k)];
        // The words are parsed a second time to store the values; the loop above only checked
        // them.
        if (!ReadNumber(word, value)) return {{}, where + "„" + word + "” nie jest liczbą."};
    }
    // The ranges of the form are the core's rule, said in the window's words.
    if (kombinator::Fault fault = kombinator::CheckMatchForm(match)) {
        // The position is set on the core's fault so that the Polish message names the row.
        fault.position = position;
        return {{}, QString::fromStdString(kombinator::FaultInPolish(fault))};
    }
    return {match, QString()};
}

void ChancesDialog::ShowRows(const kombinator::ChancesModel& model) {
    for (std::size_t i = 0; i < 6; ++i) {
        const MatchForm& m = model.positions[i];
        forms_[i]->setCurrentIndex(static_cast<int>(m.form));
        // Kept in step by hand, because setCurrentIndex does not emit activated, so FormChosen is
        // not run here.
        shownForm_[i] = static_cast<int>(m.form);
        hints_[i]->setText(FormHint(m.form));
        numbers_[i]->setText(NumbersText(m));
        // The cursor goes to the start so a long row shows its first numbers.
        numbers_[i]->setCursorPosition(0);
        // Refreshes the picture and status for the row just shown.
        RowEdited(static_cast<int>(i) + 1);
    }
}

void ChancesDialog::ShowModelInForce() {
    // Without a model in force, the rows of a default ChancesModel are shown.
    ShowRows(state_.chances ? *state_.chances : kombinator::ChancesModel{});
    // The baseline is taken from the rows as read back, so numbers that were shown and then reread
    // compare equal to themselves.
    baseline_ = RowsModel();
    UpdateFilterChance();
    UpdateStatus();
}

bool ChancesDialog::Changed() const {
    const std::optional<kombinator::ChancesModel> model = RowsModel();
    // An unreadable row, or a missing baseline, always counts as a change.
    return !model || !baseline_ || !(*model == *baseline_);
}

std::optional<kombinator::ChancesModel> ChancesDialog::RowsModel() const {
    kombinator::ChancesModel model;
    // The public's play is not edited here: the model in force keeps what its file held.
    if (state_.chances) model.publicPlay = state_.chances->publicPlay;
    for (int k = 1; k <= 6; ++k) {
        const RowReading reading = ReadRow(k);
        if (!reading.match) return std::nullopt;
        model.positions[static_cast<std::size_t>(k - 1)] = *reading.match;
    }
    return model;
}

void ChancesDialog::FormChosen(int position, int form) {
    const std::size_t i = static_cast<std::size_t>(position - 1);
    // Picking the form already shown does nothing.
    if (form == shownForm_[i]) return;
    // The numbers were written for the form shown before: read them as such.
    const RowReading before = ReadRowAs(position, static_cast<ChanceForm>(shownForm_[i]));
    shownForm_[i] = form;
    const ChanceForm to = static_cast<ChanceForm>(form);
    hints_[i]->setText(FormHint(to));
    // Numbers that did not read give the new form's defaults. The setText then runs RowEdited
    // through textChanged.
    numbers_[i]->setText(NumbersText(before.match ? Carried(*before.match, to) : DefaultFor(to)));
    numbers_[i]->setCursorPosition(0);
}

void ChancesDialog::RowEdited(int position) {
    const std::size_t i = static_cast<std::size_t>(position - 1);
    const RowReading reading = ReadRow(position);
    // An unreadable row clears the picture to grey.
    pictures_[i]->SetChances(reading.match ? std::optional(kombinator::ScoreChancesOf(*reading.match)) : std::nullopt);
    pictures_[i]->setToolTip(QString());
    // Guarded so the row can be refreshed even before status_ has been built.
    if (status_) UpdateStatus();
}

// Stops at the first unreadable row: it shows the message, focuses that row and selects its text,
// and the later rows are not checked.
std::optional<kombinator::ChancesModel> ChancesDialog::ReadAllRows() {
    for (int k = 1; k <= 6; ++k) {
        const RowReading reading = ReadRow(k);
        if (reading.match) continue;
        dialogs_.Message(reading.message);
        numbers_[static_cast<std::size_t>(k - 1)]->setFocus();
        numbers_[static_cast<std::size_t>(k - 1)]->selectAll();
        return std::nullopt;
    }
    // Every row read, so RowsModel rereads them all and returns the model.
    return RowsModel();
}

bool ChancesDialog::ApplyClick() {
    const std::optional<kombinator::ChancesModel> model = ReadAllRows();
    if (!model) return false;
    PutInForce(model);
    return true;
}

void ChancesDialog::OffClick() {
    // With no model in force, Off does nothing, so no ModelChanged is emitted.
    if (!state_.chances) return;
    PutInForce(std::nullopt);
}

void ChancesDialog::PutInForce(std::optional<kombinator::ChancesModel> model) {
    state_.chances = std::move(model);
    // After Off the rows still show the old numbers, so they become the baseline: Changed is
    // false, and the status says there is no model.
    baseline_ = RowsModel();
    UpdateFilterChance();
    UpdateStatus();
    emit ModelChanged();
}

void ChancesDialog::LoadClick() {
    const QString path = dialogs_.OpenFileName(ChancesFilter, "ksz");
    if (!path.isEmpty()) LoadFile(path);
}

void ChancesDialog::SaveClick() {
    const std::optional<kombinator::ChancesModel> model = ReadAllRows();
    if (!model) return;
    const QString path = dialogs_.SaveFileName(ChancesFilter, "ksz");
    // An empty path means the save dialog was cancelled. The save also stops when
    // RefuseOffsetFileSave refuses the path given with the start folder.
    if (path.isEmpty() || RefuseOffsetFileSave(dialogs_, path, state_.StartDirectory, "modelem szans", "model szans")) return;
    // SaveFile reads the rows again, so it gives the same result when called directly.
    SaveFile(path);
}

bool ChancesDialog::LoadFile(const QString& path) {
    const kombinator::ChancesReadResult read = kombinator::ReadChancesFile(FileNameBytes(path));
    if (!read.ok) {
        // A file that cannot be read gets the runtime's report; a faulty one says where, in Polish.
        const std::string reason = kombinator::FaultInPolish(read.fault);
        if (read.fault.kind == kombinator::FaultKind::CannotOpenFile || read.fault.kind == kombinator::FaultKind::IoError)
            dialogs_.Error(FromBytes(reason).replace(FromBytes(FileNameBytes(path)), path));
        else
            dialogs_.Message("Plik szans nie został wczytany, model szans jest bez zmian.\n" + path + ": " +
                             QString::fromStdString(reason));
        return false;
    }
    // The rows are shown first, so the baseline PutInForce takes comes from the loaded numbers.
    ShowRows(read.model);
    PutInForce(read.model);
    return true;
}

bool ChancesDialog::SaveFile(const QString& path) {
    const std::optional<kombinator::ChancesModel> model = ReadAllRows();
    if (!model) return false;
    const kombinator::Result<void> written = kombinator::SaveChancesFile(FileNameBytes(path), *model);
    if (!written.ok()) {
        ShowFault(dialogs_, written.fault(), path);
        return false;
    }
    return true;
}

void ChancesDialog::UpdateFilterChance() {
    if (!state_.chances) {
        filterChance_->setText(FilterChanceCaption + "– (brak modelu szans)");
        return;
    }
    // Without a filters callback, default FilterSettings are used.
    const kombinator::FilterChanceResult result =
        kombinator::FilterChance(filters_ ? filters_() : kombinator::FilterSettings{}, kombinator::ModelChances(*state_.chances));
    if (!result.valid()) {
        filterChance_->setText(FilterChanceCaption + "– " + FromBytes(result.message));
        return;
    }
    filterChance_->setText(FilterChanceCaption + ChancePercent(result.chance));
}

void ChancesDialog::UpdateStatus() {
    if (Changed())
        status_->setText("Zmienione liczby nie są jeszcze w użyciu: kliknij „Zastosuj”.");
    else if (state_.chances)
        status_->setText("Model szans jest w użyciu.");
    else
        status_->setText("Brak modelu szans: program liczy bez szans.");
    // Off is enabled only while a model is in force.
    off_->setEnabled(state_.chances.has_value());
}

QString ChancesDialog::FilterChanceText() const { return filterChance_->text(); }
QString ChancesDialog::StatusText() const { return status_->text(); }

void ChancesDialog::reject() {
    // Closing never drops numbers the player typed without asking.
    if (Changed() && dialogs_.ConfirmationQuestion(QuestionApply) && !ApplyClick()) return;
    QDialog::reject();
}
