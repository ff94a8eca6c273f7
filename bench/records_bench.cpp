// records: the optimiser run long on the full product of q scores a match, seed after seed, each run
// on both cores; a system smaller than the best the library stores is checked over the whole product
// and written as qQ-gwL-M.txt (one word a line, symbol k the k-th score of the alphabet below), ready
// for the library. Runs only when named: kombinator-bench records.
// KOMBINATOR_RECORDS_SCORES (3..8, 6 unless set), KOMBINATOR_RECORDS_LEVEL (3..5, 4 unless set),
// KOMBINATOR_RECORDS_SECONDS (a run, 120 unless set), KOMBINATOR_RECORDS_SEEDS (runs, 10 unless set),
// KOMBINATOR_RECORDS_FIRST_SEED (1 unless set), KOMBINATOR_RECORDS_OUT (the folder, "." unless set).
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_util.h"
#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/guarantee_optimiser.h"
#include "io/file_util.h"
#include "report/fault_text.h"

namespace {

using namespace kombinator;

// The scores in the order of the shared code files: 0-0 0-1 1-0 1-1 2-1 1-2 2-0 0-2.
constexpr std::array<int, 8> kAlphabet = {0, 1, 4, 5, 9, 6, 8, 2};

long Setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::atol(value) : fallback;
}

}  // namespace

void RunRecordsBenchmarks() {
    const int q = static_cast<int>(Setting("KOMBINATOR_RECORDS_SCORES", 6));
    const int level = static_cast<int>(Setting("KOMBINATOR_RECORDS_LEVEL", 4));
    const double seconds = static_cast<double>(Setting("KOMBINATOR_RECORDS_SECONDS", 120));
    const long seeds = Setting("KOMBINATOR_RECORDS_SEEDS", 10);
    const long firstSeed = Setting("KOMBINATOR_RECORDS_FIRST_SEED", 1);
    const char* out = std::getenv("KOMBINATOR_RECORDS_OUT");
    const std::string folder = out ? out : ".";
    if (q < 3 || q > static_cast<int>(kAlphabet.size()) || level < 3 || level > 5 || seconds <= 0 || seeds < 1) {
        std::printf("records: KOMBINATOR_RECORDS_SCORES must be 3..8, _LEVEL 3..5, _SECONDS and _SEEDS above 0\n");
        return;
    }
    std::array<std::uint16_t, PositionCount> allowed{};
    for (int k = 0; k < q; ++k)
        for (auto& a : allowed) a = static_cast<std::uint16_t>(a | 1u << kAlphabet[static_cast<std::size_t>(k)]);
    std::vector<std::uint32_t> product{0};
    for (int p = 0; p < PositionCount; ++p) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t c : product)
            for (int k = 0; k < q; ++k) next.push_back(c << 4 | static_cast<std::uint32_t>(kAlphabet[static_cast<std::size_t>(k)]));
        product = std::move(next);
    }
    const std::vector<std::uint32_t> stored = covering::ProductCode(allowed, level);
    std::size_t best = stored.empty() ? product.size() : stored.size();
    std::printf("records q=%d level=%d library=%zu published=%d seconds=%.0f seeds=%ld..%ld\n", q, level, stored.size(),
                covering::PublishedBestSize(q, level), seconds, firstSeed, firstSeed + seeds - 1);
    std::fflush(stdout);
    for (long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        OptimiseBudget budget;
        budget.seconds = seconds;
        const auto start = std::chrono::steady_clock::now();
        const OptimisedSystem system = OptimiseGuarantee(product, level, budget, static_cast<std::uint64_t>(seed));
        const double used = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        CoverageBitmaps coverage(level);
        for (const std::uint32_t c : system.lines) coverage.Add(c);
        bool valid = true;
        for (const std::uint32_t c : product) valid = valid && coverage.Covers(c);
        std::printf("records-q%d-gw%d seed=%ld lines=%zu seconds=%.1f%s\n", q, level, seed, system.lines.size(), used,
                    valid ? "" : " MISMATCH");
        if (!valid) bench::Mismatch("records-q%d-gw%d MISMATCH seed %ld misses the guarantee\n", q, level, seed);
        if (valid && system.lines.size() < best) {
            best = system.lines.size();
            std::string text;
            for (const std::uint32_t c : system.lines) {
                for (int p = 0; p < PositionCount; ++p) {
                    const int score = static_cast<int>(c >> (4 * (PositionCount - 1 - p)) & 15u);
                    int k = 0;
                    while (kAlphabet[static_cast<std::size_t>(k)] != score) ++k;
                    text += static_cast<char>('0' + k);
                }
                text += '\n';
            }
            const std::string path = folder + "/q" + std::to_string(q) + "-gw" + std::to_string(level) + "-" +
                                     std::to_string(best) + ".txt";
            const Result<void> written = WriteFileAtomically(path, text);
            std::printf("records-q%d-gw%d better: %zu lines %s %s\n", q, level, best,
                        written ? "written to" : FaultInEnglish(written.fault()).c_str(), path.c_str());
        }
        std::fflush(stdout);
    }
}
