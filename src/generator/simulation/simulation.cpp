/*
 * Runs the draw-and-keep simulation one tick at a time. Start reads the two edits, picks the store
 * or the set to draw from, seeds the generator from the clock and clears the bitmap of kept lines.
 * Each DrawTick draws a candidate with NextRandom, and TryAcceptDrawn keeps it unless a kept line
 * shares more than MaxEqualPositions exact scores with it; a kept line is written to the
 * SystemStore at the next 1-based place. CountdownTick counts the seconds down. Either tick ends
 * the run once its limit is reached, and AnyCandidateLeft later rescans the candidates against the
 * kept lines.
 */
#include "generator/simulation/simulation.h"

#include <chrono>
#include <optional>

#include "generator/base/coverage_bitmaps.h"
#include "io/system_line.h"
#include "model/runtime_errors.h"
#include "model/strict_int.h"

namespace kombinator {

std::uint32_t NextRandom(std::uint32_t& randomSeed, std::uint32_t n) {
    // Unsigned arithmetic wraps mod 2^32. The high half of n * seed scales the new seed into
    // 0..n-1; for example, a seed of 2^31 with n = 10 gives 5.
    randomSeed = randomSeed * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{n} * randomSeed) >> 32);
}

std::uint32_t SeedFromTime(int hour, int minute, int second, int millisecond) {
    // For example, 01:02:03.004 gives ((60 + 2) * 60 + 3) * 1000 + 4 = 3723004; the largest value,
    // 86399999, fits in int.
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

std::uint32_t UtcMillisecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // system_clock counts from midnight UTC, so the remainder after a day of milliseconds is the
    // UTC time of day.
    return static_cast<std::uint32_t>(now % (24LL * 60 * 60 * 1000));
}

std::string DrawnScoreText(const MatchScore& score) {
    return std::to_string(score.home) + " - " + std::to_string(score.away);
}

Simulation::Simulation(Clock clock) : clock_(std::move(clock)) {}
Simulation::~Simulation() = default;

namespace {

// One edit of the start: empty gives `emptyMessage`, a non-number the conversion message.
std::optional<std::int32_t> ReadEdit(std::string_view text, const char* emptyMessage, Simulation::StartResult& result) {
    text = TrimBlanks(text);
    // An empty edit keeps the default ProgramMessage kind; only a conversion failure is a runtime
    // report.
    if (text.empty()) {
        result.message = emptyMessage;
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = ParseStrictInt(text);
    if (!value) {
        result.message = ConversionErrorMessage(text);
        result.messageKind = MessageKind::RuntimeReport;
    }
    return value;
}

}  // namespace

Simulation::StartResult Simulation::Start(std::string_view countText, std::string_view secondsText, int distanceIndex,
                                          const CandidateStore& candidates, std::int32_t candidateCount,
                                          SystemStore& system) {
    return StartOn(countText, secondsText, distanceIndex, &candidates, nullptr, candidateCount, system);
}

Simulation::StartResult Simulation::Start(std::string_view countText, std::string_view secondsText, int distanceIndex,
                                          const CandidateSet& candidates, SystemStore& system) {
    return StartOn(countText, secondsText, distanceIndex, nullptr, &candidates,
                   static_cast<std::int32_t>(candidates.Count()), system);
}

Simulation::StartResult Simulation::StartOn(std::string_view countText, std::string_view secondsText,
                                            int distanceIndex, const CandidateStore* store, const CandidateSet* set,
                                            std::int32_t candidateCount, SystemStore& system) {
    StartResult result;
    const std::optional<std::int32_t> target =
        ReadEdit(countText, "Nie ustalona liczba kombinacji w systemie !", result);
    if (!target) {
        result.outcome = StartOutcome::Refused;
        return result;
    }
    // A count of 0 gives NotStarted without reading the seconds edit.
    if (*target == 0) return result;
    const std::optional<std::int32_t> limit =
        ReadEdit(secondsText, "Nie ustalony limit czasu pracy generatora !", result);
    if (!limit) {
        result.outcome = StartOutcome::Refused;
        return result;
    }
    if (*limit == 0) return result;
    // Without candidates there is nothing to draw from (the simulation is not offered then).
    if (candidateCount < 1 || (set == nullptr && candidateCount > StoreCapacity)) return result;

    candidates_ = store;
    set_ = set;
    system_ = &system;
    candidateCount_ = candidateCount;
    simulationTarget_ = *target;
    simulationTimeLimit_ = *limit;
    // Index 0..3 allows 5..2 equal Positions; for example, index 2 allows at most 3 shared exact
    // scores. Any other index allows 5.
    maxEqualPositions_ = 5 - (distanceIndex < 0 || distanceIndex > 3 ? 0 : distanceIndex);
    systemCount_ = 0;
    secondsLeft_ = simulationTimeLimit_;
    drawReady_ = 1;
    randomSeed_ = clock_();
    // The bitmap counts a candidate as covered when it shares level = max + 1 Positions with a
    // kept line. It is reused and cleared while the level is unchanged.
    const int level = maxEqualPositions_ + 1;
    if (!accepted_ || accepted_->Level() != level)
        accepted_ = std::make_unique<CoverageBitmaps>(level);
    else
        accepted_->Clear();
    running_ = true;
    result.outcome = StartOutcome::Started;
    return result;
}

Simulation::DrawResult Simulation::DrawTick() {
    DrawResult result;
    if (!running_) return result;
    // This is tested before drawing, so it is the tick after the last acceptance that reports
    // finished.
    if (systemCount_ == simulationTarget_) {
        running_ = false;
        result.finished = true;
        return result;
    }
    // drawn is 1-based: the store reads At(drawn), the set Select(drawn - 1).
    result.drawn = static_cast<std::int32_t>(NextRandom(randomSeed_, static_cast<std::uint32_t>(candidateCount_))) + 1;
    result.drawnCombination = set_ != nullptr ? CombinationFromCanonical(set_->Select(result.drawn - 1))
                                              : candidates_->At(result.drawn);
    // drawReady_ is 0 only while a test runs; a draw made then is reported but not tested.
    if (drawReady_ == 1) {
        drawnCombination_ = result.drawnCombination;
        result.accepted = TryAcceptDrawn();
        if (result.accepted) result.line = FormatSystemLine(drawnCombination_);
    }
    return result;
}

bool Simulation::TryAcceptDrawn() {
    drawReady_ = 0;
    const std::uint32_t canonical = CanonicalIndex(drawnCombination_);
    // Rejected when some accepted line shares more than MaxEqualPositions exact scores with it.
    // Distinct candidates never outnumber the store, so the capacity test only guards the store.
    const bool accepted = (systemCount_ == 0 || !accepted_->Covers(canonical)) && systemCount_ < StoreCapacity;
    if (accepted) {
        accepted_->Add(canonical);
        ++systemCount_;
        // Lines go to places 1..SystemCount in the store.
        system_->Set(systemCount_, drawnCombination_);
    }
    drawReady_ = 1;
    return accepted;
}

bool Simulation::AnyCandidateLeft() const {
    if ((!candidates_ && !set_) || !accepted_) return false;
    if (systemCount_ == 0) return candidateCount_ > 0;
    if (set_ != nullptr) {
        bool left = false;
        // The callback returns false at the first uncovered candidate, and `left` keeps that
        // answer.
        set_->ForEach([&](std::uint32_t c) { return !(left = !accepted_->Covers(c)); });
        return left;
    }
    for (std::int32_t i = 1; i <= candidateCount_; ++i)
        if (!accepted_->Covers(CanonicalIndex(candidates_->At(i)))) return true;
    return false;
}

Simulation::CountdownResult Simulation::CountdownTick() {
    CountdownResult result;
    if (!running_) return result;
    // With a limit of 3 the ticks report 2, 1 and 0, and the fourth tick finishes.
    if (secondsLeft_ <= 0) {
        running_ = false;
        result.finished = true;
        result.secondsLeft = 0;
        return result;
    }
    --secondsLeft_;
    result.secondsLeft = secondsLeft_;
    return result;
}

}  // namespace kombinator
