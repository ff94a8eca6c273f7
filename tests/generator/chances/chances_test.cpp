// Chances by halves against the straightforward sums over every outcome and every line.
#include "generator/chances/chances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/filter_run.h"
#include "reference/chances.h"
#include "reference/random_settings.h"
#include "scenarios.h"

namespace kombinator {
namespace {

// A model mixing the three forms, tables with zeros among the weights.
ChancesModel RandomModel(std::mt19937& rng) {
    // Each Position takes one of three forms: goals with two rates in [0.1, 3.1), odds with three
    // prices in [1.2, 7.2), or a table of weights.
    std::uniform_real_distribution<double> unit(0, 1);
    ChancesModel model;
    for (MatchForm& m : model.positions) {
        m.numbers.fill(0);
        switch (rng() % 3) {
        case 0:
            m.form = ChanceForm::Goals;
            m.numbers[0] = 0.1 + 3 * unit(rng);
            m.numbers[1] = 0.1 + 3 * unit(rng);
            break;
        case 1:
            m.form = ChanceForm::Odds;
            for (int i = 0; i < 3; ++i) m.numbers[static_cast<std::size_t>(i)] = 1.2 + 6 * unit(rng);
            break;
        default:
            m.form = ChanceForm::Table;
            // About a quarter of the table weights are zero. Setting one entry to 1 afterwards
            // keeps at least one weight above zero.
            for (double& w : m.numbers) w = rng() % 4 == 0 ? 0 : 20 * unit(rng);
            m.numbers[rng() % 16] = 1;
        }
    }
    return model;
}

std::vector<AnalysisLine> RandomLines(std::mt19937& rng, int n) {
    std::vector<AnalysisLine> lines;
    for (int i = 0; i < n; ++i) {
        AnalysisLine line{};
        // Each Position holds a score index from 0 to 15, or NoLineScore about one time in 40.
        for (std::uint8_t& s : line) s = static_cast<std::uint8_t>(rng() % 40 == 0 ? NoLineScore : rng() % 16);
        lines.push_back(line);
    }
    return lines;
}

// The outcomes field must equal the total chance over all hit counts. AtLeast(k) is checked
// against the running sum from 6 down to k, and Exactly(k) against the single entry, for k from 6
// down to 3.
void ExpectSameAsReference(const SystemChances& fast, const std::array<double, 7>& byBest, const std::string& what) {
    ASSERT_TRUE(fast.ok()) << what;
    double total = 0, atLeast = 0;
    for (double p : byBest) total += p;
    EXPECT_NEAR(fast.outcomes, total, 1e-13) << what;
    for (int k = 6; k >= 3; --k) {
        atLeast += byBest[static_cast<std::size_t>(k)];
        EXPECT_NEAR(fast.AtLeast(k), atLeast, 1e-13) << what << " at least " << k;
        EXPECT_NEAR(fast.Exactly(k), byBest[static_cast<std::size_t>(k)], 1e-13) << what << " exactly " << k;
    }
}

TEST(HalfChances, SumOfASetIsTheSumOfItsMembers) {
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        const PositionChances chances = ModelChances(RandomModel(rng));
        const HalfChances halves(chances);
        HalfSet set;
        set.Clear();
        // Density 4 sets every allowed bit, while 0 to 3 set each bit with chance density/4. The
        // 64-bit blocks whose index is 3 mod 7 are always left empty.
        const auto density = static_cast<unsigned>(rng() % 5);  // sparse to full, with whole words of each kind
        double expected = 0;
        for (int s = 0; s < HalfCount; ++s)
            if ((density == 4 || rng() % 4 < density) && (s / 64) % 7 != 3) {
                set.Set(s);
                // The second-half index s packs Positions 3, 4 and 5 as s >> 8, (s >> 4) & 15 and
                // s & 15, so its chance is the product of those three.
                expected += chances[3][static_cast<std::size_t>(s >> 8)] * chances[4][static_cast<std::size_t>((s >> 4) & 15)] *
                            chances[5][static_cast<std::size_t>(s & 15)];
            }
        EXPECT_NEAR(halves.SumSeconds(set), expected, 1e-14);
    }
}

TEST(SystemChances, MatchEveryOutcomeAgainstEveryLine) {
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        const PositionChances chances = ModelChances(RandomModel(rng));
        // Round 0 has no lines, and the other rounds have 1 to 400.
        const std::vector<AnalysisLine> lines = RandomLines(rng, round == 0 ? 0 : 1 + static_cast<int>(rng() % 400));
        // Outcomes near the lines (high hit counts) and spread out, over few or many first halves.
        std::vector<std::uint32_t> outcomes;
        for (int i = 0; i < 6000; ++i) {
            auto o = static_cast<std::uint32_t>(rng() % static_cast<std::uint32_t>(CombinationCount));
            if (!lines.empty() && i % 2 == 0) {
                const AnalysisLine& l = lines[rng() % lines.size()];
                o = 0;
                // Half of the outcomes copy a line's scores, with each Position replaced by a
                // random score where the line has none or with chance 1/4. This gives high hit
                // counts.
                for (std::uint8_t s : l) o = o * 16 + static_cast<std::uint32_t>(s == NoLineScore || rng() % 4 == 0 ? rng() % 16 : s);
            }
            // Every third round, starting from round 1, folds the first half into 40 values, which
            // crowds the outcomes into a few first halves.
            if (round % 3 == 1) o = (o & 4095u) | ((o >> 12) % 40u) << 12;
            outcomes.push_back(o);
        }
        // The reference is given the outcome list sorted and without repeats.
        std::sort(outcomes.begin(), outcomes.end());
        outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
        const SystemChances fast = AnalyseChances(lines, OutcomeSource::FromList(outcomes), chances);
        ExpectSameAsReference(fast, reference::ChancesByBest(lines, chances, &outcomes), "round " + std::to_string(round));
    }
}

TEST(SystemChances, OverAllOutcomesAddUpToOne) {
    std::mt19937 rng(11);
    const PositionChances chances = ModelChances(RandomModel(rng));
    const std::vector<AnalysisLine> lines = RandomLines(rng, 3);
    const SystemChances fast = AnalyseChances(lines, OutcomeSource::Everything(), chances, 1);
    ExpectSameAsReference(fast, reference::ChancesByBest(lines, chances, nullptr), "all outcomes");
    // Over the whole space the chances sum to one, so the chance of at least one hit is one minus
    // the chance of none.
    EXPECT_NEAR(fast.outcomes, 1.0, 1e-14);
    EXPECT_NEAR(fast.AtLeast(1), 1.0 - reference::ChancesByBest(lines, chances, nullptr)[0], 1e-13);
    // A line's own chance is the chance of six hits.
    const std::vector<AnalysisLine> one(lines.begin(), lines.begin() + 1);
    Combination c;
    for (std::size_t p = 0; p < 6; ++p) c.scores[p] = ScoreFromIndex(one[0][p] == NoLineScore ? 0 : one[0][p]);
    // Only a line with a score at every Position is itself an outcome whose six hits have the
    // Combination's own chance.
    if (std::find(one[0].begin(), one[0].end(), NoLineScore) == one[0].end()) {
        EXPECT_NEAR(AnalyseChances(one, OutcomeSource::Everything(), chances, 6).AtLeast(6), CombinationChance(chances, c), 1e-17);
    }
}

TEST(FilterChance, IsTheChanceOfTheCombinationsTheChainPasses) {
    std::mt19937 rng(13);
    std::vector<FilterSettings> settings = {bench::NarrowScenario(), bench::EveryFamilyScenario()};
    // Adds random settings until four sets are held, keeping only those the validator accepts.
    for (std::uint32_t seed = 1; settings.size() < 4; ++seed) {
        const FilterSettings s = reference::RandomSettings(seed, seed % 2 == 0);
        if (ValidateFilterSettings(s).empty()) settings.push_back(s);
    }
    for (const FilterSettings& s : settings) {
        const PositionChances chances = ModelChances(RandomModel(rng));
        const FilterChanceResult fast = FilterChance(s, chances);
        ASSERT_TRUE(fast.valid());
        EXPECT_NEAR(fast.chance, reference::FilterChanceReference(s, chances), 1e-13);
    }
    // Refused settings give the FilterRun's message.
    for (std::uint32_t seed = 1;; ++seed) {
        const FilterSettings s = reference::RandomSettings(seed);
        const std::string message = ValidateFilterSettings(s);
        if (message.empty()) continue;
        EXPECT_EQ(FilterChance(s, ModelChances(ChancesModel{})).message, message);
        break;
    }
}

}  // namespace
}  // namespace kombinator
