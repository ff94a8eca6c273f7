#pragma once
// Symmetries of a candidate set: maps of Combinations that keep the number of exact scores two
// Combinations share (a permutation of the matches with, at each match, a one-to-one map of its
// scores) and map the candidates onto themselves. A system that is a union of orbits of such a group
// covers a candidate exactly when it covers the whole orbit, so a search can choose orbits.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kombinator::covering {

// The kinds of symmetry the groups are built from: moves of the matches (the halves turned apart,
// the cyclic shift, the cycle of the first five and its mirror, the halves turned together, the swap
// of the coupon's halves, the swap of neighbouring matches) and maps of the scores (the field's
// scalars and translations, the mirror of every score, the swap of two scores).
enum class Symmetry : std::uint8_t {
    Turn123, Turn456, Cycle5, Mirror5, Shift, Turns, Halves, Pairs, Scale, Translate, Mirror, Swap
};
const char* SymmetryName(Symmetry kind);

// A group of symmetries, by its generators written as permutations of the candidate numbers.
struct CandidateGroup {
    std::vector<Symmetry> kinds;  // of the generators
    std::string name;             // the generators' names joined by '+', for the benchmark
    std::vector<std::vector<std::uint32_t>> generators;
};

// The groups worth a search on these candidates (sorted, distinct canonical indices), best first:
// built from the symmetries found among moves of the matches (the halves turned apart, the cyclic
// shift, the cycle of the first five with and without its mirror, in the order that suits the
// guarantee `level`; then the halves turned together, the swap of the coupon's halves and the swap of
// neighbouring matches; each taking the k-th allowed score of a match to the k-th of its new match, in
// the scores' order or with draws to draws, or goals to goals), the mirror of every score (h-a to a-h),
// swaps of two scores at every match and, where every match allows q = 3, 4 or 5 scores read as GF(q)
// in their order, the field's scalars and translations. At most `most` groups; none when no symmetry.
std::vector<CandidateGroup> SymmetryGroups(std::span<const std::uint32_t> sorted, int level, std::size_t most);

// Orbits of the group: orbit[i] is the orbit of candidate i; the members of orbit k are
// members[start[k]] .. members[start[k + 1] - 1], in increasing order, orbits numbered by their least member.
struct CandidateOrbits {
    std::vector<std::uint32_t> orbit;
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> members;
    std::size_t Count() const { return start.size() - 1; }
    std::span<const std::uint32_t> Members(std::uint32_t k) const {
        return {members.data() + start[k], members.data() + start[k + 1]};
    }
};

CandidateOrbits OrbitsOf(std::size_t n, const CandidateGroup& group);

}  // namespace kombinator::covering
