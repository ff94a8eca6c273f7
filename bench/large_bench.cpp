// kombinator-bench large: systems from sets of any size.
// large-filterrun-NAME: the FilterRun with and without the whole candidate set (paired, processor time) and
// the literal chain.
// large-SET-gwL-STEP: the documented scan over the whole set, the max-coverage greedy, the library's
// code and the optimiser on 6 and 7 scores a match, a filtered set of about 200,000 and the whole
// space: lines, seconds and the peak memory of a process that does only that (each step runs in a
// child of its own, which also builds the set). Every system's guarantee is checked again by bitmaps.
// KOMBINATOR_LARGE_SECONDS sets the greedy's and the optimiser's time limit (20 s unless set; seven
// scores a match and the whole space get three times as long), KOMBINATOR_LARGE_SETS the sets (q6 q7
// f200k whole unless set; f900k, a filtered set of 928,941, on request). The optimiser's rows also give the seconds to its first valid system.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/filter_run.h"
#include "filters/filter_profile.h"
#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/guarantee_optimiser.h"
#include "generator/covering/large_systems.h"
#include "reference/filter_chain.h"
#include "scenarios.h"

namespace {

using namespace kombinator;
using Clock = std::chrono::steady_clock;

struct Measured {
    int ok = 0;  // 1 done and the guarantee holds; 0 failed; 2 nothing given (no code fits); -1 not done (too large)
    std::int64_t lines = 0;
    std::int64_t bound = 0;
    double seconds = 0;
    double first = -1;  // seconds to the first valid system reported; -1 when not reported
    long peakKiB = 0;
};

// Runs `work` in a child process, so its peak memory is that step's alone.
Measured InChild(const std::function<Measured()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Measured m = work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        m.peakKiB = usage.ru_maxrss;
        const ssize_t written = write(fds[1], &m, sizeof m);
        _exit(written == static_cast<ssize_t>(sizeof m) ? 0 : 1);
    }
    close(fds[1]);
    Measured m;
    if (child < 0 || read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m = Measured{};
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return m;
}

CandidateSet LoadSet(const std::string& name) {
    if (name == "whole") return CandidateSet::Everything();
    CandidateSet set;
    const ProfileReadResult profile = ReadFilterProfileFile(std::string(KOMBINATOR_BENCH_PROFILES) + "/" + name + ".kfp");
    if (!profile.ok) return set;
    auto store = std::make_unique<CandidateStore>();
    FilterRun(profile.settings, *store, &set);
    return set;
}

// Members are candidates, none twice, and every candidate has a line with `level` exact scores.
bool Guarantees(const CandidateSet& candidates, const std::vector<std::uint32_t>& lines, int level) {
    if (lines.empty() || !std::is_sorted(lines.begin(), lines.end()) ||
        std::adjacent_find(lines.begin(), lines.end()) != lines.end())
        return false;
    CoverageBitmaps coverage(level);
    for (const std::uint32_t c : lines) {
        if (!candidates.Contains(c)) return false;
        coverage.Add(c);
    }
    bool all = true;
    candidates.ForEach([&](std::uint32_t c) { return all = coverage.Covers(c); });
    return all;
}

template <class Work>
Measured Timed(const CandidateSet& set, int level, Work&& work) {
    const auto start = Clock::now();
    std::vector<std::uint32_t> lines = work();
    Measured m;
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(lines.begin(), lines.end());
    m.lines = static_cast<std::int64_t>(lines.size());
    m.ok = lines.empty() ? 2 : (Guarantees(set, lines, level) ? 1 : 0);
    return m;
}

void Print(const std::string& name, const Measured& m) {
    if (m.ok < 0 || m.ok == 2) {
        std::printf("%s %s\n", name.c_str(), m.ok < 0 ? "skipped" : "none");
    } else {
        std::printf("%s lines=%lld%s seconds=%.2f%s peak_mib=%.0f%s\n", name.c_str(), static_cast<long long>(m.lines),
                    m.bound > 0 ? (" bound=" + std::to_string(m.bound)).c_str() : "", m.seconds,
                    m.first >= 0 ? (" first_system_seconds=" + std::to_string(m.first).substr(0, 5)).c_str() : "",
                    static_cast<double>(m.peakKiB) / 1024.0, m.ok == 1 ? "" : " INVALID");
        if (m.ok == 0) bench::Mismatch("%s MISMATCH the system misses the guarantee\n", name.c_str());
    }
    std::fflush(stdout);
}

void FilterRunWithAndWithoutSet() {
    auto store = std::make_unique<CandidateStore>();
    CandidateSet set;
    for (const bench::Scenario& scenario : bench::EngineScenarios()) {
        const double reference = bench::MedianMs([&] { reference::FilterRunReference(scenario.settings, *store); }, 3);
        // Paired runs, one after the other, timed on this thread's processor clock, so a busy
        // machine that takes the processor away slows neither.
        auto cpuMs = [](auto&& fn) {
            timespec a{}, b{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
            fn();
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
            return static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 + static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e6;
        };
        std::vector<double> withoutMs, withMs;
        for (int i = 0; i < 41; ++i) {
            withoutMs.push_back(cpuMs([&] { FilterRun(scenario.settings, *store); }));
            withMs.push_back(cpuMs([&] { FilterRun(scenario.settings, *store, &set); }));
        }
        std::sort(withoutMs.begin(), withoutMs.end());
        std::sort(withMs.begin(), withMs.end());
        const double without = withoutMs[withoutMs.size() / 2], with = withMs[withMs.size() / 2];
        std::printf("large-filterrun-%s reference_ms=%.3f fast_cpu_ms=%.3f with_set_cpu_ms=%.3f with/without=%.2f "
                    "ratio_with_set=%.1f\n",
                    scenario.name, reference, without, with, with / without, reference / with);
        std::fflush(stdout);
    }
}

}  // namespace

void RunLargeBenchmarks() {
    FilterRunWithAndWithoutSet();
    const char* limit = std::getenv("KOMBINATOR_LARGE_SECONDS");
    const double seconds = limit ? std::atof(limit) : 20.0;
    const char* only = std::getenv("KOMBINATOR_LARGE_SETS");
    const std::string sets = only ? " " + std::string(only) + " " : " q6 q7 f200k whole ";
    for (const char* name : {"q6", "q7", "f200k", "f900k", "whole"}) {
        if (sets.find(" " + std::string(name) + " ") == std::string::npos) continue;
        const double allowed = std::string(name) == "whole" || std::string(name) == "q7" ? 3 * seconds : seconds;
        for (int level = 5; level >= 3; --level) {
            const std::string prefix = "large-" + std::string(name) + "-gw" + std::to_string(level) + "-";
            Print(prefix + "scan", InChild([&] {
                      const CandidateSet set = LoadSet(name);
                      return Timed(set, level, [&] { return LargeFirstFit(set, level); });
                  }));
            Print(prefix + "greedy", InChild([&] {
                      const CandidateSet set = LoadSet(name);
                      std::int64_t bound = 0;
                      Measured m = Timed(set, level, [&] {
                          LargeGreedyResult greedy = LargeMaxCoverageGreedy(
                              set, level, nullptr,
                              Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(allowed)));
                          bound = greedy.lowerBound;
                          return std::move(greedy.lines);
                      });
                      m.bound = bound;
                      return m;
                  }));
            // Above a million candidates the library's product code, no candidate list needed.
            Print(prefix + "library", InChild([&] {
                      const CandidateSet set = LoadSet(name);
                      if (set.Count() > 1000000)
                          return Timed(set, level, [&] {
                              std::array<std::uint16_t, PositionCount> scores{};
                              set.ForEach([&](std::uint32_t c) {
                                  for (int p = 0; p < PositionCount; ++p)
                                      scores[static_cast<std::size_t>(p)] |= static_cast<std::uint16_t>(1u << ScoreAt(c, p));
                                  return true;
                              });
                              return covering::ProductCode(scores, level);
                          });
                      return Timed(set, level, [&] {
                          const std::vector<std::uint32_t> sorted = set.Members();
                          const covering::Buckets buckets(sorted, level);
                          std::vector<std::uint32_t> lines;
                          for (const std::uint32_t i : covering::LibrarySeed(sorted, level, buckets, 1)) lines.push_back(sorted[i]);
                          return lines;
                      });
                  }));
            Print(prefix + "optimiser", InChild([&] {
                      const CandidateSet set = LoadSet(name);
                      std::int64_t bound = 0;
                      double first = -1;
                      const auto start = Clock::now();
                      Measured m = Timed(set, level, [&] {
                          OptimiseBudget budget;
                          budget.seconds = allowed;
                          OptimisedSystem system = OptimiseGuarantee(
                              set.Members(), level, budget, 1, {}, nullptr, [&](std::span<const std::uint32_t> lines) {
                                  if (first < 0 && Guarantees(set, {lines.begin(), lines.end()}, level))
                                      first = std::chrono::duration<double>(Clock::now() - start).count();
                              });
                          bound = system.lowerBound;
                          return std::move(system.lines);
                      });
                      m.bound = bound;
                      m.first = first;
                      return m;
                  }));
        }
    }
}
