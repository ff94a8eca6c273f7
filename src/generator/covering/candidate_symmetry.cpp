#include "generator/covering/candidate_symmetry.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "generator/covering/covering_neighbourhoods.h"

namespace kombinator::covering {

namespace {

// A distance-keeping map of Combinations: the score s at match p becomes score[p][s] at match to[p].
struct ScoreMap {
    Symmetry kind = Symmetry::Mirror;
    std::string name;
    std::array<int, PositionCount> to{0, 1, 2, 3, 4, 5};
    std::array<std::array<std::uint8_t, 16>, PositionCount> score{};

    ScoreMap() {
        for (auto& s : score)
            for (std::uint8_t k = 0; k < 16; ++k) s[k] = k;
    }
    std::uint32_t Apply(std::uint32_t c) const {
        std::uint32_t out = 0;
        for (int p = 0; p < PositionCount; ++p)
            out |= std::uint32_t{score[static_cast<std::size_t>(p)][ScoreAt(c, p)]}
                   << ScoreShift(to[static_cast<std::size_t>(p)]);
        return out;
    }
};

using Alphabets = std::array<std::vector<std::uint8_t>, PositionCount>;

// The map as a permutation of the candidate numbers, when it maps the candidates onto themselves.
std::optional<std::vector<std::uint32_t>> Permutation(std::span<const std::uint32_t> sorted, const ScoreMap& map) {
    std::vector<std::uint32_t> image(sorted.size());
    bool moves = false;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::uint32_t y = map.Apply(sorted[i]);
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), y);
        if (at == sorted.end() || *at != y) return std::nullopt;
        image[i] = static_cast<std::uint32_t>(at - sorted.begin());
        moves = moves || image[i] != i;
    }
    if (!moves) return std::nullopt;
    return image;
}

// Matches permuted, the k-th allowed score of a match going to the k-th of its new match, the scores
// ordered by `key` (so that a draw goes to a draw, say, where filters look at the signs).
template <class Key>
std::optional<ScoreMap> MatchMap(Symmetry kind, const std::array<int, PositionCount>& to, const Alphabets& allowed,
                                 Key key) {
    ScoreMap map;
    map.kind = kind;
    map.name = SymmetryName(kind);
    map.to = to;
    auto ordered = [&](std::vector<std::uint8_t> a) {
        std::stable_sort(a.begin(), a.end(), [&](std::uint8_t x, std::uint8_t y) { return key(x) < key(y); });
        return a;
    };
    for (std::size_t p = 0; p < PositionCount; ++p) {
        const auto from = ordered(allowed[p]);
        const auto onto = ordered(allowed[static_cast<std::size_t>(to[p])]);
        if (from.size() != onto.size()) return std::nullopt;
        for (std::size_t k = 0; k < from.size(); ++k) map.score[p][from[k]] = onto[k];
    }
    return map;
}

// A score's sign by its column (0 home win, 1 draw, 2 away win), and its goals.
int SignOf(std::uint8_t s) { return SignColumn(ScoreSign(s)); }
int GoalsOf(std::uint8_t s) { return s / 4 + s % 4; }

// The same map of the allowed scores' ranks 0..q-1 at every match.
ScoreMap RankMap(Symmetry kind, const Alphabets& allowed, const std::vector<std::uint8_t>& rank) {
    ScoreMap map;
    map.kind = kind;
    map.name = SymmetryName(kind);
    for (std::size_t p = 0; p < PositionCount; ++p)
        for (std::size_t k = 0; k < rank.size(); ++k) map.score[p][allowed[p][k]] = allowed[p][rank[k]];
    return map;
}

}  // namespace

const char* SymmetryName(Symmetry kind) {
    switch (kind) {
    case Symmetry::Turn123: return "turn123";
    case Symmetry::Turn456: return "turn456";
    case Symmetry::Cycle5: return "cycle5";
    case Symmetry::Mirror5: return "mirror5";
    case Symmetry::Shift: return "shift";
    case Symmetry::Turns: return "turns";
    case Symmetry::Halves: return "halves";
    case Symmetry::Pairs: return "pairs";
    case Symmetry::Scale: return "scale";
    case Symmetry::Translate: return "translate";
    case Symmetry::Mirror: return "mirror";
    case Symmetry::Swap: return "swap";
    }
    return "";
}

std::vector<CandidateGroup> SymmetryGroups(std::span<const std::uint32_t> sorted, int level, std::size_t most) {
    Alphabets allowed;
    for (const std::uint32_t c : sorted)
        for (int p = 0; p < PositionCount; ++p)
            allowed[static_cast<std::size_t>(p)].push_back(static_cast<std::uint8_t>(ScoreAt(c, p)));
    for (auto& a : allowed) {
        std::sort(a.begin(), a.end());
        a.erase(std::unique(a.begin(), a.end()), a.end());
    }

    std::vector<ScoreMap> scoreMaps;
    // Moves of the matches, each a group by its generators (to[p]: where match p goes), in the order that
    // did best on the s6 set for the level: the halves turned apart gave the smallest systems at gw 5,
    // the cycle of five matches with its mirror at gw 4, the cycle alone at gw 3, the shift at every level.
    using MatchMove = std::pair<Symmetry, std::array<int, PositionCount>>;
    using MatchGroup = std::vector<MatchMove>;
    const MatchMove turn123{Symmetry::Turn123, {1, 2, 0, 3, 4, 5}}, turn456{Symmetry::Turn456, {0, 1, 2, 4, 5, 3}},
        cycle5{Symmetry::Cycle5, {1, 2, 3, 4, 0, 5}}, mirror5{Symmetry::Mirror5, {4, 3, 2, 1, 0, 5}};
    const MatchGroup apart{turn123, turn456}, shift5{{Symmetry::Shift, {1, 2, 3, 4, 5, 0}}}, cycle{cycle5},
        dihedral{cycle5, mirror5};
    std::vector<MatchGroup> matchGroups = level >= 5   ? std::vector<MatchGroup>{apart, shift5, cycle, dihedral}
                                          : level == 4 ? std::vector<MatchGroup>{dihedral, shift5, cycle, apart}
                                                       : std::vector<MatchGroup>{cycle, shift5, dihedral, apart};
    matchGroups.push_back({{Symmetry::Turns, {1, 2, 0, 4, 5, 3}}});
    matchGroups.push_back({{Symmetry::Halves, {3, 4, 5, 0, 1, 2}}});
    matchGroups.push_back({{Symmetry::Pairs, {1, 0, 3, 2, 5, 4}}});
    const std::size_t q = allowed[0].size();
    const bool field = q >= 3 && q <= 5 &&
                       std::all_of(allowed.begin(), allowed.end(), [&](const auto& a) { return a.size() == q; });
    if (field) {
        // GF(4) as 0, 1, a, a+1: multiplying by a and adding 1; GF(3), GF(5): by 2 and plus 1.
        std::vector<std::uint8_t> scale(q), translate(q);
        for (std::size_t k = 0; k < q; ++k) {
            scale[k] = static_cast<std::uint8_t>(q == 4 ? std::array<int, 4>{0, 2, 3, 1}[k] : (2 * k) % q);
            translate[k] = static_cast<std::uint8_t>(q == 4 ? k ^ 1u : (k + 1) % q);
        }
        scoreMaps.push_back(RankMap(Symmetry::Scale, allowed, scale));
        scoreMaps.push_back(RankMap(Symmetry::Translate, allowed, translate));
    }
    {
        ScoreMap mirror;
        mirror.kind = Symmetry::Mirror;
        mirror.name = SymmetryName(Symmetry::Mirror);
        for (auto& s : mirror.score)
            for (std::uint8_t k = 0; k < 16; ++k) s[k] = static_cast<std::uint8_t>((k % 4) * 4 + k / 4);
        scoreMaps.push_back(mirror);
    }
    std::vector<std::uint8_t> all;
    for (const auto& a : allowed) all.insert(all.end(), a.begin(), a.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            ScoreMap swap;
            swap.kind = Symmetry::Swap;
            swap.name = SymmetryName(Symmetry::Swap) + std::to_string(all[i] / 4) + std::to_string(all[i] % 4) + std::to_string(all[j] / 4) +
                        std::to_string(all[j] % 4);
            for (auto& s : swap.score) std::swap(s[all[i]], s[all[j]]);
            scoreMaps.push_back(swap);
        }

    struct Found {
        Symmetry kind;
        std::string name;
        std::vector<std::uint32_t> image;
    };
    // A move of the matches as a permutation of the candidates: the k-th allowed score of a match goes to
    // the k-th of its new match, in the scores' order, or with draws to draws, or goals to goals.
    auto matchMove = [&](Symmetry kind, const std::array<int, PositionCount>& to) -> std::optional<Found> {
        const auto aligned = {
            MatchMap(kind, to, allowed, [](std::uint8_t) { return 0; }),
            MatchMap(kind, to, allowed, SignOf),
            MatchMap(kind, to, allowed, [](std::uint8_t x) { return GoalsOf(x) * 3 + SignOf(x); }),
        };
        for (const auto& map : aligned)
            if (map)
                if (auto image = Permutation(sorted, *map)) return Found{kind, map->name, std::move(*image)};
        return std::nullopt;
    };
    std::vector<std::vector<Found>> matches;  // the match groups whose every generator keeps the candidates
    for (const MatchGroup& group : matchGroups) {
        std::vector<Found> found;
        for (const auto& [kind, to] : group)
            if (auto move = matchMove(kind, to)) found.push_back(std::move(*move));
        if (found.size() == group.size()) matches.push_back(std::move(found));
    }
    std::vector<Found> scores;
    std::size_t swaps = 0;
    for (const ScoreMap& map : scoreMaps) {
        const bool isSwap = map.kind == Symmetry::Swap;
        // On a field the scalars and translations already move the scores; a few swaps are enough elsewhere.
        if (isSwap && (field || swaps >= 2)) continue;
        if (auto image = Permutation(sorted, map)) {
            swaps += isSwap ? 1 : 0;
            scores.push_back({map.kind, map.name, std::move(*image)});
        }
    }

    std::vector<CandidateGroup> groups;
    auto add = [&](const std::vector<Found>& parts, const Found* score) {
        CandidateGroup group;
        auto join = [&](const Found& f) {
            group.kinds.push_back(f.kind);
            group.name += (group.name.empty() ? "" : "+") + f.name;
            group.generators.push_back(f.image);
        };
        for (const Found& f : parts) join(f);
        if (score) join(*score);
        if (groups.size() < most) groups.push_back(std::move(group));
    };
    // On a field the scalars with the cyclic shift first (they give the records at gw 4); then the moves of
    // the matches alone, which did best on filtered sets, then with the score maps, then the score maps alone.
    const std::vector<Found>* shift = nullptr;
    const Found* scale = nullptr;
    for (const auto& m : matches)
        if (m.size() == 1 && m[0].kind == Symmetry::Shift) shift = &m;
    for (const Found& s : scores)
        if (s.kind == Symmetry::Scale) scale = &s;
    if (shift && scale) add(*shift, scale);
    for (const auto& m : matches) add(m, nullptr);
    for (const auto& m : matches)
        for (const Found& s : scores)
            if (&m != shift || &s != scale) add(m, &s);
    for (const Found& s : scores) add({}, &s);
    return groups;
}

CandidateOrbits OrbitsOf(std::size_t n, const CandidateGroup& group) {
    std::vector<std::uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    auto root = [&](std::uint32_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (const auto& image : group.generators)
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t a = root(i), b = root(image[i]);
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        }
    CandidateOrbits orbits;
    orbits.orbit.assign(n, 0);
    std::vector<std::uint32_t> number(n, ~0u), size;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t r = root(i);
        if (number[r] == ~0u) {
            number[r] = static_cast<std::uint32_t>(size.size());
            size.push_back(0);
        }
        orbits.orbit[i] = number[r];
        ++size[number[r]];
    }
    orbits.start.assign(size.size() + 1, 0);
    for (std::size_t k = 0; k < size.size(); ++k) orbits.start[k + 1] = orbits.start[k] + size[k];
    orbits.members.resize(n);
    std::vector<std::uint32_t> fill(orbits.start.begin(), orbits.start.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) orbits.members[fill[orbits.orbit[i]]++] = i;
    return orbits;
}

}  // namespace kombinator::covering
