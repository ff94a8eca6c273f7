#pragma once
// The rules of a pool's prizes: the price of a line, how many lines the other players buy, the
// share of the takings each class of hits is paid, a jackpot and what happens to a class that
// nobody hits or that would pay more than the class above it.

#include <array>
#include <cstdint>

namespace kombinator {

enum class Unclaimed : std::uint8_t { NextRound, Down };

inline constexpr int LowestPrizeClass = 2;
inline constexpr double MaxLinesSold = 1e12;
inline constexpr double MaxPrizeAmount = 1e15;  // a price or a jackpot

struct PrizeRules {
    double price = 1;
    double linesSold = 0;            // N, the other players' lines (a whole number)
    std::array<double, 7> share{};   // share[k]: per cent of the takings for exactly k hits, k 2..6
    std::array<bool, 7> paid{};      // whether the rules name class k (a missing class pays nothing)
    double jackpot = 0;              // carried into the pool of 6 hits
    Unclaimed unclaimed = Unclaimed::NextRound;
    bool merge = false;              // a lower class paying more per winner is merged with the one above

    friend bool operator==(const PrizeRules&, const PrizeRules&) = default;
};

}  // namespace kombinator
