/*
 * Keeps the window tests' sample model as chances-file text and parses it on every
 * SampleChancesModel call; a read failure ends the process through qFatal, naming the fault in
 * English.
 */
#include "support/sample_chances.h"

#include <QtGlobal>

#include "io/chances_file.h"
#include "report/fault_text.h"

namespace testsupport {

const char* const SampleChancesText =
    "kombinator-chances 1\n"
    "Position1 = goals 1.45 0.95\n"
    "Position2 = odds 2.1 3.4 3.6\n"
    "Position3 = goals 1.2 1.1\n"
    "Position4 = goals 1.8 0.8\n"
    "Position5 = odds 1.9 3.5 4.2\n"
    "Position6 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1\n";

kombinator::ChancesModel SampleChancesModel() {
    const kombinator::ChancesReadResult r = kombinator::ReadChancesModel(SampleChancesText);
    if (!r.ok) qFatal("sample model: %s", kombinator::FaultInEnglish(r.fault).c_str());
    return r.model;
}

}  // namespace testsupport
