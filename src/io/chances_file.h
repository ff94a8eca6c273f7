#pragma once
// Chances files (*.ksz): the score model of the six matches as a small text file.
//
//   kombinator-chances 1
//   Position1 = goals 1.45 0.95
//   Position2 = odds 2.10 3.40 3.60
//   Position3 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1
//   ...
//
//   Public1 = signs 60 25 15
//   Public2 = goals 30 40 20 10 35 40 18 7
//   Public3 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1
//
// One line per Position 1..6 in any order; '#' starts a comment; blank lines are allowed. A
// PublicK line (optional, at most one per Position) says how the other players of the pool play
// Position K; without one they play it as the model says.
// Reading is strict: a file that breaks any rule is refused as a whole.

#include <string>
#include <string_view>

#include "io/file_util.h"
#include "model/chances_model.h"

namespace kombinator {

inline constexpr std::string_view ChancesFileHeader = "kombinator-chances 1";

struct ChancesReadResult {
    bool ok = false;
    ChancesModel model;  // the model read when ok; the default one otherwise
    // What is wrong when !ok: a fault of a line (its line and Position), a Position missing
    // (PositionMissing, line 0), or the file's own fault.
    Fault fault;
};

ChancesReadResult ReadChancesModel(std::string_view text);

// An unreadable file is the fault CannotOpenFile or IoError.
ChancesReadResult ReadChancesFile(const std::string& path);

// The header, Position1 .. Position6 and the PublicK lines given, each line ending with CR LF; reads back as the same model.
std::string ChancesFileText(const ChancesModel& model);

// Written atomically: a failed save leaves any previous file as it was.
Result<void> SaveChancesFile(const std::string& path, const ChancesModel& model);

}  // namespace kombinator
