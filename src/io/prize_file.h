#pragma once
// Prize files (*.knw): a pool's prize rules as a small text file.
//
//   kombinator-prizes 1
//   Price = 2.5            # of one line, above 0
//   LinesSold = 4000000    # the other players' lines, a whole number
//   Share6 = 10            # per cent of the takings (all lines, the player's own too) for 6 hits
//   Share5 = 9             # ... Share2; a class not named pays nothing; the shares add up to 100 at most
//   Jackpot = 0            # carried into the pool of 6 hits (optional, 0)
//   Unclaimed = down       # next-round (optional, the default) or down to the next paid class
//   Merge = off            # on: a lower class paying more per winner than the one above is merged with it
//
// '#' starts a comment; blank lines are allowed. Price, LinesSold and one ShareK at least are
// required. A file that breaks any rule is refused as a whole.

#include <string>
#include <string_view>

#include "io/file_util.h"
#include "model/fault.h"
#include "model/prize_rules.h"
#include "model/result.h"

namespace kombinator {

inline constexpr std::string_view PrizeFileHeader = "kombinator-prizes 1";

// The rules, or what is wrong with the text: a fault with its line (0 for a key missing from the
// whole file).
Result<PrizeRules> ReadPrizeRules(std::string_view text);

// An unreadable file is the fault CannotOpenFile or IoError.
Result<PrizeRules> ReadPrizeFile(const std::string& path);

// The header and every key, each line ending with CR LF; reads back as the same rules.
std::string PrizeFileText(const PrizeRules& rules);

}  // namespace kombinator
