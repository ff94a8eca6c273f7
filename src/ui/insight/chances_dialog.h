#pragma once
// "Szanse": the score model of the six matches. A row per Position with its form (gole, kursy,
// tabela), its numbers and a 4x4 picture of its 16 score chances; chances files loaded and saved;
// the chance that the current filters keep the real outcome. The model in force lives in the
// application state; typed numbers count only once "Zastosuj" has accepted all six rows.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "model/chances_model.h"
#include "model/filter_settings.h"

class DialogService;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;

// The 16 score chances of one match: home goals down ("gospodarze"), away goals across
// ("goście"), darker = likelier, the chance of a score in its tool tip.
class ScorePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int Names = 10;  // room for the axis names, "goście" above, "gospodarze" left
    static constexpr int Axis = 12;   // room for the goal digits
    static constexpr int Cell = 12;
    static constexpr int Grid = Names + Axis;  // where the cells begin, across and down

    explicit ScorePicture(QWidget* parent = nullptr);
    // Nothing to show (numbers that do not read) when empty.
    void SetChances(const std::optional<kombinator::ScoreChances>& chances);
    const std::optional<kombinator::ScoreChances>& Chances() const { return chances_; }
    // The cell of a score (ScoreIndex) in the picture's coordinates.
    QRect CellRect(int score) const;
    // "2 - 1: 8,34 %", or why there is nothing to show.
    QString CellText(int score) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<kombinator::ScoreChances> chances_;
};

class ChancesDialog : public QDialog {
    Q_OBJECT
public:
    // `filters` reads the filter settings as the compute button would.
    ChancesDialog(AppState& state, DialogService& dialogs, std::function<kombinator::FilterSettings()> filters,
                  QWidget* parent = nullptr);

    // The rows as the model in force has them (the default numbers without a model).
    void ShowModelInForce();
    // Whether the rows hold something the model in force does not.
    bool Changed() const;
    QString FilterChanceText() const;
    QString StatusText() const;

    // One row read: the form and numbers when they are accepted, otherwise the Polish reason.
    struct RowReading {
        std::optional<kombinator::MatchForm> match;
        QString message;
    };
    RowReading ReadRow(int position) const;
    RowReading ReadRowAs(int position, kombinator::ChanceForm form) const;
    // A row's numbers as the dialog writes them: "1,45 1,15".
    static QString NumbersText(const kombinator::MatchForm& match);

signals:
    // The model in force was put in, replaced or switched off.
    void ModelChanged();

public slots:
    bool ApplyClick();   // "Zastosuj": all six rows into force, or a message and nothing changed
    void LoadClick();    // "Wczytaj…"
    void SaveClick();    // "Zapisz…"
    void OffClick();     // "Wyłącz": no model in force
    bool LoadFile(const QString& path);
    bool SaveFile(const QString& path);

protected:
    void reject() override;

private:
    void FormChosen(int position, int form);
    void RowEdited(int position);
    // The six rows as a model, or the first row's fault shown and nothing.
    std::optional<kombinator::ChancesModel> ReadAllRows();
    std::optional<kombinator::ChancesModel> RowsModel() const;
    void PutInForce(std::optional<kombinator::ChancesModel> model);
    void ShowRows(const kombinator::ChancesModel& model);
    void UpdateFilterChance();
    void UpdateStatus();

    AppState& state_;
    DialogService& dialogs_;
    std::function<kombinator::FilterSettings()> filters_;

    std::array<QComboBox*, 6> forms_{};
    std::array<QLineEdit*, 6> numbers_{};
    std::array<QLabel*, 6> hints_{};
    std::array<ScorePicture*, 6> pictures_{};
    // The form each row's numbers were written for, so a change of form can carry them over.
    std::array<int, 6> shownForm_{};
    // The rows as they were last shown or put in force: closing asks only when they differ.
    std::optional<kombinator::ChancesModel> baseline_;
    QLabel* filterChance_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* off_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* close_ = nullptr;
};
