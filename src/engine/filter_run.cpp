#include "engine/filter_run.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "engine/half_chain.h"
#include "filters/filter_table.h"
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

std::string ValidateFilterSettings(const FilterSettings& settings) {
    using Check = std::string_view (*)(const FilterSettings&);
    static constexpr Check checks[] = {
        ValidateTypeGrid,
        [](const FilterSettings& s) { return RelationsActive(s) ? ValidateRelations(s) : std::string_view{}; },
        ValidateRiTemplates,
        ValidateRjTemplates,
        ValidateScoreFilters,
        ValidatePnTemplates,
        ValidatePreferredResults,
        ValidateHomeBlock,
        ValidateAwayBlock,
        ValidateRwTemplates,
        ValidateBlockG,
        ValidateBlockD,
    };
    for (Check check : checks) {
        const std::string_view message = check(settings);
        if (!message.empty()) return std::string(message);
    }
    return {};
}

// The fast run. A Combination is a first half (Positions 1-3) and a second half (Positions 4-6),
// each three ScoreIndexes packed into 12 bits, so its canonical index is first * 4096 + second.
// Every family reduces to a test on each half alone plus a cross test on small keys of the two
// halves; for each first half the passing second halves are the AND of 4,096-bit sets cached
// per key, counted by popcount and stored off the set bits in order.
namespace {

using namespace half_chain;

struct Workspace {
    std::array<std::uint8_t, HalfCount> ownFirst;
    std::array<std::uint8_t, HalfCount> ownSecond;
    CrossCache<SignKeys> signs;
    CrossCache<GoalKeys> goals;
    CrossCache<PnKeys> pn;
    CrossCache<CountKeys> homeCounts;
    CrossCache<CountKeys> awayCounts;
    ScoreSets scores;
};

bool HalfPassesAlone(const FilterSettings& s, ChainStepSet on, int h, int firstPosition) {
    const Combination c = HalfCombination(h, firstPosition);
    if (!TypeGridHalf(s, c, firstPosition) || !ScoresHalf(s, c, firstPosition)) return false;
    if (on.Has(ChainStep::RW) && !RwHalfPasses(s, h)) return false;
    // Block G looks at Positions 1-3 only and Block D at 4-6: each is a half's own test.
    if (firstPosition == 1 && on.Has(ChainStep::BlockG) && !BlockGPass(s, c)) return false;
    if (firstPosition == 4 && on.Has(ChainStep::BlockD) && !BlockDPass(s, c)) return false;
    return true;
}

// The sign steps fold into one table: the run only needs to know whether a pair passes them all.
void PrepareCrossTables(const FilterSettings& s, ChainStepSet on, Workspace& w) {
    for (int f = 0; f < SignKeys; ++f)
        for (int g = 0; g < SignKeys; ++g) {
            const WorkSigns signs = SignsOfKeys(f, g);
            int tpCount = 0;
            bool ok = TypeGridPass(s, signs, tpCount);
            ok = ok && (!on.Has(ChainStep::Relations) || RelationPass(s, tpCount));
            ok = ok && (!on.Has(ChainStep::RI) || RiPass(s, signs));
            ok = ok && (!on.Has(ChainStep::RJDraws) || RjPass(s.RjDrawTemplate, signs, 0));
            ok = ok && (!on.Has(ChainStep::RJTwos) || RjPass(s.RjTwoTemplate, signs, 2));
            w.signs.ok[f][g] = ok;
        }
    w.signs.built.fill(0);
    PrepareGoalTable(s, w.goals);
    PreparePnTable(s, w.pn);
    PrepareBlockCountTables(s, w.homeCounts, w.awayCounts);
}

// The record bytes of every half (home and away goals of its three Positions), 24 KiB: writing a
// record is then two copies of six bytes.
using HalfRecord = std::array<std::uint8_t, 6>;
constexpr std::array<HalfRecord, HalfCount> MakeHalfRecords() {
    std::array<HalfRecord, HalfCount> t{};
    for (int h = 0; h < HalfCount; ++h)
        for (int k = 0; k < 3; ++k) {
            t[static_cast<std::size_t>(h)][static_cast<std::size_t>(2 * k)] = static_cast<std::uint8_t>(HalfScore(h, k) >> 2);
            t[static_cast<std::size_t>(h)][static_cast<std::size_t>(2 * k + 1)] = static_cast<std::uint8_t>(HalfScore(h, k) & 3);
        }
    return t;
}
constexpr std::array<HalfRecord, HalfCount> HalfRecords = MakeHalfRecords();

}  // namespace

std::string ForEachPassingSet(const FilterSettings& s, const PassingSetVisitor& visit) {
    std::string message = ValidateFilterSettings(s);
    if (!message.empty()) return message;

    auto workspace = std::make_unique_for_overwrite<Workspace>();
    Workspace& w = *workspace;
    const ChainStepSet on = StepsInForce(s);
    for (int h = 0; h < HalfCount; ++h) {
        w.ownFirst[h] = HalfPassesAlone(s, on, h, 1);
        w.ownSecond[h] = HalfPassesAlone(s, on, h, 4);
    }
    PrepareCrossTables(s, on, w);
    PrepareScoreSets(s, w.scores);
    const std::array<std::uint16_t, 3> preferred = PreferredMasks(s);

    HalfSet acc, part;
    for (int f = 0; f < HalfCount; ++f) {
        if (!w.ownFirst[f]) continue;
        acc = w.signs.For(Halves.signKey[f], Halves.signKey, w.ownSecond.data());
        acc &= w.goals.For(Halves.goalKey[f], Halves.goalKey, nullptr);
        if (on.Has(ChainStep::PN)) acc &= w.pn.For(Halves.pnKey[f], Halves.pnKey, nullptr);
        if (on.Has(ChainStep::HomeBlock)) acc &= w.homeCounts.For(Halves.homeCountKey[f], Halves.homeCountKey, nullptr);
        if (on.Has(ChainStep::AwayBlock)) acc &= w.awayCounts.For(Halves.awayCountKey[f], Halves.awayCountKey, nullptr);
        if (!AnyBit(acc)) continue;
        if (on.Has(ChainStep::Preferred)) ApplyPreferred(w.scores, preferred, f, acc, part);
        if (on.Has(ChainStep::RW)) ApplyRwCross(w.scores, f, acc);

        if (!AnyBit(acc)) continue;
        if (!visit(f, acc)) break;
    }
    return message;
}

FilterRunResult FilterRun(const FilterSettings& s, CandidateStore& store, CandidateSet* all) {
    FilterRunResult result;
    std::int32_t count = 0;
    int nextRow = 0;  // the rows of `all` below it are written
    result.message = ForEachPassingSet(s, [&](int f, const HalfSet& acc) {
        const int n = acc.Count();
        if (all != nullptr) {
            for (; nextRow < f; ++nextRow) all->ClearRow(nextRow);
            all->SetRow(f, acc, n);
            nextRow = f + 1;
        }
        if (count < StoreCapacity) {
            const HalfRecord& head = HalfRecords[static_cast<std::size_t>(f)];
            std::int32_t k = count;
            for (int word = 0; word < HalfSetWords && k < StoreCapacity; ++word)
                for (std::uint64_t bits = acc.words[word]; bits && k < StoreCapacity; bits &= bits - 1) {
                    std::uint8_t* record = store.RecordBytes(++k);
                    std::memcpy(record, head.data(), head.size());
                    const HalfRecord& tail = HalfRecords[static_cast<std::size_t>(64 * word + std::countr_zero(bits))];
                    std::memcpy(record + head.size(), tail.data(), tail.size());
                }
        }
        count += n;
        return true;
    });
    if (result.valid()) result.CandidateCount = count;
    if (all != nullptr) {
        for (; nextRow < CandidateSet::RowCount; ++nextRow) all->ClearRow(nextRow);
        all->BuildCounts();
    }
    return result;
}

}  // namespace kombinator
