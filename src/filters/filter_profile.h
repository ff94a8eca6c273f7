#pragma once
// Filter profiles: the whole FilterSettings as a small text file that the window's "Filtry"
// menu and kombinator-cli both read and write.
//
//   kombinator-filters 1
//   TypeMarks = 111 111 111 111 111 111
//   Scores1 = on
//   Scores1Allowed = 1-0 2-1
//
// Reading is strict: a file that breaks any rule is refused as a whole with the fault and its
// line, and keys that are missing keep their start-up values.

#include <string>
#include <string_view>

#include "model/filter_settings.h"
#include "io/file_util.h"
#include "model/fault.h"

namespace kombinator {

inline constexpr std::string_view FilterProfileHeader = "kombinator-filters 1";

struct ProfileReadResult {
    bool ok = false;
    // The settings read when ok; start-up values otherwise, so nothing half-loaded can leak.
    FilterSettings settings;
    // What is wrong when !ok: a fault of the text with its line (from 1), or of the file (line 0).
    Fault fault;
};

// Reads a profile from its bytes.
ProfileReadResult ReadFilterProfile(std::string_view text);

// Reads a profile file; an unreadable file is the fault CannotOpenFile or IoError.
ProfileReadResult ReadFilterProfileFile(const std::string& path);

// The profile text of the settings: the header, then every key in the documented order,
// values in the order of the boxes on screen, each line ending with CR LF.
// Entries that have no box on screen (they always stay 0 in the window) are not written.
std::string WriteFilterProfile(const FilterSettings& settings);

// Writes the profile text atomically: a failed save leaves any previous file as it was.
Result<void> SaveFilterProfile(const std::string& path, const FilterSettings& settings);

}  // namespace kombinator
