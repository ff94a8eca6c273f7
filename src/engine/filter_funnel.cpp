/*
 * Counts, for the whole space of Combinations, how many reach and how many are rejected by each
 * active step of the filter chain. It also counts the run's survivors without writing records, and
 * finds the first rejecting step for single outcomes. FirstRejectingStep tests one Combination
 * step by step. FilterFunnel instead builds per-half and per-key-pair tables; for each first half
 * it starts from the second halves passing their own type-grid test and narrows that set one step
 * at a time in ActiveChainSteps order, adding each popcount to that step's total. BacktestFilters
 * validates the settings, then applies FirstRejectingStep to each outcome in order.
 */
#include "engine/filter_funnel.h"

#include <bit>
#include <memory>

#include "engine/filter_run.h"
#include "engine/half_chain.h"
#include "model/work_signs.h"
#include "filters/block_g_d.h"
#include "filters/block_goal_counts.h"
#include "filters/pn_templates.h"
#include "filters/preferred_results.h"
#include "filters/results_goal_ranges.h"
#include "filters/ri_rj_templates.h"
#include "filters/rw_templates.h"
#include "filters/type_grid.h"

namespace kombinator {

// The type grid, goal ranges and scores are tested without an in-force check; the other steps are
// tested only when in force. TypeGridPass fills tpCount, which RelationPass then reads, so the
// grid must come first.
std::optional<ChainStep> FirstRejectingStep(const FilterSettings& s, const Combination& c) {
    const ChainStepSet on = StepsInForce(s);
    const WorkSigns signs = SignsOf(c);
    int tpCount = 0;
    if (!TypeGridPass(s, signs, tpCount)) return ChainStep::TypeGrid;
    if (on.Has(ChainStep::Relations) && !RelationPass(s, tpCount)) return ChainStep::Relations;
    if (on.Has(ChainStep::RI) && !RiPass(s, signs)) return ChainStep::RI;
    if (!GoalRangesPass(s, c)) return ChainStep::GoalRanges;
    if (on.Has(ChainStep::RJDraws) && !RjPass(s.RjDrawTemplate, signs, 0)) return ChainStep::RJDraws;
    if (on.Has(ChainStep::RJTwos) && !RjPass(s.RjTwoTemplate, signs, 2)) return ChainStep::RJTwos;
    if (!ScoresPass(s, c)) return ChainStep::Scores;
    if (on.Has(ChainStep::PN) && !PnPass(s, c)) return ChainStep::PN;
    if (on.Has(ChainStep::Preferred) && !PreferredResultsPass(s, c)) return ChainStep::Preferred;
    if (on.Has(ChainStep::RW) && !RwTemplatesPass(s, c)) return ChainStep::RW;
    if (on.Has(ChainStep::HomeBlock) && !HomeBlockPass(s, c)) return ChainStep::HomeBlock;
    if (on.Has(ChainStep::AwayBlock) && !AwayBlockPass(s, c)) return ChainStep::AwayBlock;
    if (on.Has(ChainStep::BlockG) && !BlockGPass(s, c)) return ChainStep::BlockG;
    if (on.Has(ChainStep::BlockD) && !BlockDPass(s, c)) return ChainStep::BlockD;
    return std::nullopt;
}

// The fast funnel works on halves like the FilterRun, but keeps every step's test apart:
// for a first half the set of second halves still in the chain is narrowed one step at a
// time in the chain's order, and its popcount after each step is what passed that step.
namespace {

using namespace half_chain;

// Unlike the run's Workspace, each sign step keeps its own cross cache rather than one folded
// table, so each step's count stays apart. First-half parts are bytes per half; second-half parts
// are bitsets ready to AND with acc.
struct FunnelWorkspace {
    // Each half's own part of a step, for the first half (Positions 1-3) and the second (4-6).
    std::array<std::uint8_t, HalfCount> typeGridFirst, scoresFirst, rwHalf, blockGFirst;
    HalfSet typeGridSecond, scoresSecond, rwSecond, blockDSecond;
    CrossCache<SignKeys> relations, ri, rjDraws, rjTwos;
    CrossCache<GoalKeys> goals;
    CrossCache<PnKeys> pn;
    CrossCache<CountKeys> homeCounts, awayCounts;
    ScoreSets scores;
};

// acc &= other, and the number of halves left.
inline int AndCount(HalfSet& acc, const HalfSet& other) {
    // ANDs word by word and counts as it goes. E.g. acc bits 1011 with other 0110 leave 0010,
    // giving 1.
    int n = 0;
    for (int i = 0; i < HalfSetWords; ++i) {
        acc.words[i] &= other.words[i];
        n += std::popcount(acc.words[i]);
    }
    return n;
}

// Every step keeps its own tables; a step that is not in force is never looked at.
void PrepareHalves(const FilterSettings& s, ChainStepSet on, FunnelWorkspace& w) {
    // Set only adds bits, so the second-half sets are cleared first. The byte arrays are assigned
    // for every h, so they need no clearing.
    w.typeGridSecond.Clear();
    w.scoresSecond.Clear();
    w.rwSecond.Clear();
    w.blockDSecond.Clear();
    for (int h = 0; h < HalfCount; ++h) {
        // The same half index is laid out at Positions 1-3 and at Positions 4-6.
        const Combination first = HalfCombination(h, 1), second = HalfCombination(h, 4);
        w.typeGridFirst[h] = TypeGridHalf(s, first, 1);
        w.scoresFirst[h] = ScoresHalf(s, first, 1);
        // A step not in force stores a pass, so its AND or test later removes nothing. rwHalf
        // serves both as the first half's byte and as the source of the second-half set.
        w.rwHalf[h] = !on.Has(ChainStep::RW) || RwHalfPasses(s, h);
        w.blockGFirst[h] = !on.Has(ChainStep::BlockG) || BlockGPass(s, first);
        if (TypeGridHalf(s, second, 4)) w.typeGridSecond.Set(h);
        if (ScoresHalf(s, second, 4)) w.scoresSecond.Set(h);
        if (w.rwHalf[h]) w.rwSecond.Set(h);
        if (!on.Has(ChainStep::BlockD) || BlockDPass(s, second)) w.blockDSecond.Set(h);
    }

    for (int f = 0; f < SignKeys; ++f)
        for (int g = 0; g < SignKeys; ++g) {
            const WorkSigns signs = SignsOfKeys(f, g);
            int tpCount = 0;
            // Pairs that fail the type grid never reach these steps; tpCount is only whole for the rest.
            const bool grid = TypeGridPass(s, signs, tpCount);
            // The type grid's pair test is folded into the relations entry, so the pair part of
            // the grid is removed only where the Relations step is counted.
            w.relations.ok[f][g] = grid && (!on.Has(ChainStep::Relations) || RelationPass(s, tpCount));
            w.ri.ok[f][g] = !on.Has(ChainStep::RI) || RiPass(s, signs);
            w.rjDraws.ok[f][g] = !on.Has(ChainStep::RJDraws) || RjPass(s.RjDrawTemplate, signs, 0);
            w.rjTwos.ok[f][g] = !on.Has(ChainStep::RJTwos) || RjPass(s.RjTwoTemplate, signs, 2);
        }
    // Clearing the built flags makes each cache build its per-key sets anew for these settings.
    w.relations.built.fill(0);
    w.ri.built.fill(0);
    w.rjDraws.built.fill(0);
    w.rjTwos.built.fill(0);
    PrepareGoalTable(s, w.goals);
    PreparePnTable(s, w.pn);
    PrepareBlockCountTables(s, w.homeCounts, w.awayCounts);
    PrepareScoreSets(s, w.scores);
}

}  // namespace

// The visitor always returns true, so every first half is visited. The sum fits int32, as it is at
// most 16,777,216. The count is stored only when the settings validate.
FilterRunResult CountFilterRun(const FilterSettings& s) {
    FilterRunResult result;
    std::int32_t count = 0;
    result.message = ForEachPassingSet(s, [&](int, const HalfSet& seconds) {
        count += seconds.Count();
        return true;
    });
    if (result.valid()) result.CandidateCount = count;
    return result;
}

FilterFunnelResult FilterFunnel(const FilterSettings& s) {
    FilterFunnelResult result;
    result.message = ValidateFilterSettings(s);
    // Invalid settings return the message with no steps and passed at 0.
    if (!result.valid()) return result;

    const std::vector<ChainStep> steps = ActiveChainSteps(s);
    // The workspace is left uninitialised, so PrepareHalves must fill its tables before the loop
    // reads them.
    auto workspace = std::make_unique_for_overwrite<FunnelWorkspace>();
    FunnelWorkspace& w = *workspace;
    PrepareHalves(s, StepsInForce(s), w);
    const std::array<std::uint16_t, 3> preferred = PreferredMasks(s);

    // passedAfter[i]: Combinations that pass steps[0..i].
    std::array<std::int32_t, ChainStepCount> passedAfter{};
    HalfSet acc, part;
    for (int f = 0; f < HalfCount; ++f) {
        if (!w.typeGridFirst[f]) continue;  // the type grid rejects every Combination of this first half
        // For the TypeGrid step, n is just the size of this starting set.
        acc = w.typeGridSecond;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            int n;
            switch (steps[i]) {
                case ChainStep::TypeGrid: n = acc.Count(); break;
                case ChainStep::Relations: n = AndCount(acc, w.relations.For(Halves.signKey[f], Halves.signKey, nullptr)); break;
                case ChainStep::RI: n = AndCount(acc, w.ri.For(Halves.signKey[f], Halves.signKey, nullptr)); break;
                case ChainStep::GoalRanges: n = AndCount(acc, w.goals.For(Halves.goalKey[f], Halves.goalKey, nullptr)); break;
                case ChainStep::RJDraws: n = AndCount(acc, w.rjDraws.For(Halves.signKey[f], Halves.signKey, nullptr)); break;
                case ChainStep::RJTwos: n = AndCount(acc, w.rjTwos.For(Halves.signKey[f], Halves.signKey, nullptr)); break;
                // A first half that fails its own scores part keeps no Combination; n = 0 then
                // ends the loop for this f.
                case ChainStep::Scores: n = w.scoresFirst[f] ? AndCount(acc, w.scoresSecond) : 0; break;
                case ChainStep::PN: n = AndCount(acc, w.pn.For(Halves.pnKey[f], Halves.pnKey, nullptr)); break;
                case ChainStep::Preferred:
                    // ApplyPreferred narrows acc in place, using part as scratch.
                    ApplyPreferred(w.scores, preferred, f, acc, part);
                    n = acc.Count();
                    break;
                case ChainStep::RW:
                    // RW applies the first half's own result, then the second halves' own results,
                    // then the cross test.
                    if (w.rwHalf[f]) {
                        acc &= w.rwSecond;
                        ApplyRwCross(w.scores, f, acc);
                        n = acc.Count();
                    } else {
                        n = 0;
                    }
                    break;
                case ChainStep::HomeBlock:
                    n = AndCount(acc, w.homeCounts.For(Halves.homeCountKey[f], Halves.homeCountKey, nullptr));
                    break;
                case ChainStep::AwayBlock:
                    n = AndCount(acc, w.awayCounts.For(Halves.awayCountKey[f], Halves.awayCountKey, nullptr));
                    break;
                // Block G depends on Positions 1-3 only, so the set is either kept whole or
                // emptied.
                case ChainStep::BlockG: n = w.blockGFirst[f] ? acc.Count() : 0; break;
                case ChainStep::BlockD: n = AndCount(acc, w.blockDSecond); break;
                default: n = 0; break;
            }
            // Sets only shrink, so every later step would also count 0 and the totals stay right.
            if (n == 0) break;  // nothing of this first half reaches the later steps
            passedAfter[i] += n;
        }
    }

    // E.g. if the first step passes 10,000,000, its entry is reached 16,777,216 and rejected
    // 6,777,216, and the next step starts from 10,000,000. With no active steps, passed is the
    // whole space.
    std::int32_t reached = CombinationCount;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        result.steps.push_back(FunnelStep{steps[i], reached, reached - passedAfter[i]});
        reached = passedAfter[i];
    }
    result.passed = reached;
    return result;
}

BacktestResult BacktestFilters(const FilterSettings& s, const std::vector<Combination>& outcomes) {
    BacktestResult result;
    result.message = ValidateFilterSettings(s);
    if (!result.valid()) return result;
    result.verdicts.reserve(outcomes.size());
    for (const Combination& c : outcomes) {
        const std::optional<ChainStep> step = FirstRejectingStep(s, c);
        // A passing outcome gets TypeGrid as a placeholder from value_or; rejectedBy is meaningful
        // only when passed is false.
        result.verdicts.push_back(BacktestVerdict{!step.has_value(), step.value_or(ChainStep::TypeGrid)});
        if (!step) ++result.passed;
    }
    return result;
}

}  // namespace kombinator
