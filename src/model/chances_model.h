#pragma once
// The score model: for each Position the chance of each of its 16 scores, entered in one of three
// forms (expected goals, bookmaker's odds, a table of weights) and turned into 16 chances.

#include <array>
#include <cstdint>
#include <string>

#include "model/combination.h"
#include "model/fault.h"

namespace kombinator {

enum class ChanceForm : std::uint8_t { Goals, Odds, Table };

// The chances of the 16 scores of one Position in ScoreIndex order; they add up to 1.
using ScoreChances = std::array<double, ScoreCount>;
// Position 1..6 at [0..5].
using PositionChances = std::array<ScoreChances, PositionCount>;

// Limits of the entered numbers.
inline constexpr double MaxExpectedGoals = 10.0;   // goals: 0 < H, A <= 10
inline constexpr double MaxOdds = 1000000.0;       // odds: 1 < O <= 1,000,000
inline constexpr double MaxTableWeight = 1e9;      // table: 0 <= w <= 1e9, one of them above 0

// One Position as entered: `goals H A`, `odds O1 OX O2` or `table w00 .. w33`.
struct MatchForm {
    ChanceForm form = ChanceForm::Goals;
    std::array<double, ScoreCount> numbers{1.45, 1.15};  // the first NumberCount(form) are used
    friend bool operator==(const MatchForm&, const MatchForm&) = default;
};

// How the public (the other players of the pool) plays one Position, as entered:
// `table w00 .. w33` (16 shares of the scores), `signs S1 SX S2` (shares of 1, X and 2, each spread
// over the scores of its sign as the model spreads them) or `goals h0 h1 h2 h3 a0 a1 a2 a3` (shares
// of home and away goals, 3 meaning 3 or more; a score's share is their product). LikeModel: none
// given, the public plays as the model says.
enum class PublicForm : std::uint8_t { LikeModel, Table, Signs, Goals };

struct PublicPlay {
    PublicForm form = PublicForm::LikeModel;
    std::array<double, ScoreCount> numbers{};  // the first PublicNumberCount(form) are used
    friend bool operator==(const PublicPlay&, const PublicPlay&) = default;
};

// Limit of an entered public share (any unit: the shares are normalised).
inline constexpr double MaxPublicShare = 1e9;

struct ChancesModel {
    std::array<MatchForm, PositionCount> positions{};
    std::array<PublicPlay, PositionCount> publicPlay{};
    friend bool operator==(const ChancesModel&, const ChancesModel&) = default;
};

// 2, 3 or 16.
int NumberCount(ChanceForm form);
// "goals", "odds", "table".
const char* FormName(ChanceForm form);

// Why a Position's numbers are refused (GoalsOutOfRange, OddsOutOfRange, WeightOutOfRange with
// the number's place and text, AllWeightsZero), or no fault when they are accepted.
Fault CheckMatchForm(const MatchForm& match);

// Home and away goals independent Poisson with these means; 3 stands for 3 or more.
ScoreChances GoalsScoreChances(double home, double away);

// The chances of 1 (home win), 0 (draw) and 2 (away win) that odds stand for: 1 / O each, the
// bookmaker's margin removed proportionally.
std::array<double, 3> OddsSignChances(double o1, double ox, double o2);

// The real match's 1, 0, 2 chances under the goals form with these means (no goal limit).
std::array<double, 3> GoalsSignChances(double home, double away);

struct GoalsFit {
    double home = 1;
    double away = 1;
    double residual = 0;  // the sum of squared differences of the three chances at the fit
};
// The means of the goals form whose 1, 0, 2 chances come closest to the targets (least squares),
// each within [MinFittedGoals, MaxExpectedGoals].
inline constexpr double MinFittedGoals = 0.001;
GoalsFit FitGoalsToSigns(const std::array<double, 3>& signs);

// The weights divided by their sum.
ScoreChances TableScoreChances(const std::array<double, ScoreCount>& weights);

// The 16 chances of an accepted Position.
ScoreChances ScoreChancesOf(const MatchForm& match);
PositionChances ModelChances(const ChancesModel& model);

// The shortest decimal text that reads back as the same number ("1.45", "10", "0.001").
std::string NumberText(double value);

// 0, 16, 3 or 8.
int PublicNumberCount(PublicForm form);
// "model", "table", "signs", "goals".
const char* PublicFormName(PublicForm form);

// Why the public's numbers of a Position are refused (PublicShareOutOfRange with the number's
// place and text, PublicAllZero with the group: 0 all, 1 home goals, 2 away goals), or no fault.
Fault CheckPublicPlay(const PublicPlay& play);

// The public's chances of the 16 scores of a Position whose model chances are `model`: normalised;
// a sign's share goes to its scores in proportion to the model (evenly where the model gives the
// sign nothing). LikeModel gives `model` itself.
ScoreChances PublicScoreChances(const PublicPlay& play, const ScoreChances& model);
PositionChances PublicChances(const ChancesModel& model);

// The product of the six score chances.
double CombinationChance(const PositionChances& chances, const Combination& c);

}  // namespace kombinator
