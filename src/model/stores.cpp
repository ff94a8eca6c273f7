/*
 * Copies lines between a RecordStore's 1-based records and a vector, capping both directions at
 * StoreCapacity.
 */
#include "model/stores.h"

#include <algorithm>

namespace kombinator {

std::vector<CanonicalLine> CanonicalLines(const RecordStore& store, std::int32_t count) {
    // A negative count gives an empty vector; 40,000 gives 30,000.
    const std::int32_t n = std::clamp(count, std::int32_t{0}, StoreCapacity);
    std::vector<CanonicalLine> lines(static_cast<std::size_t>(n));
    // Records are 1-based while the vector is 0-based, so record k fills entry k - 1.
    for (std::int32_t k = 1; k <= n; ++k) lines[static_cast<std::size_t>(k - 1)] = store.Line(k);
    return lines;
}

std::int32_t FillStore(RecordStore& store, std::span<const CanonicalLine> lines) {
    // Taking the minimum before the cast keeps a very long span from wrapping the int32.
    const std::int32_t n = static_cast<std::int32_t>(std::min(lines.size(), std::size_t{StoreCapacity}));
    for (std::int32_t k = 1; k <= n; ++k) store.SetLine(k, lines[static_cast<std::size_t>(k - 1)]);
    return n;
}

}  // namespace kombinator
