#pragma once
// The application state that TForm1 owns and its stages share. The final stage keeps its own
// flags: GeneratorBusy follows its state, SystemSaved belongs to the system on screen.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/candidate_set.h"
#include "model/chances_model.h"
#include "model/filter_settings.h"
#include "model/stores.h"

struct AppState {
    kombinator::FilterSettings settings;
    // The stores live for the whole run; allocated once, never freed or shrunk.
    std::unique_ptr<kombinator::CandidateStore> candidates = std::make_unique<kombinator::CandidateStore>();
    std::unique_ptr<kombinator::SystemStore> system = std::make_unique<kombinator::SystemStore>();
    std::int32_t CandidateCount = 0;
    // Every candidate of the last FilterRun, not only the store's first 30,000 (2 MiB, allocated once).
    std::unique_ptr<kombinator::CandidateSet> allCandidates = std::make_unique<kombinator::CandidateSet>();
    // The whole set the final stage works on when it was entered through LargeSetButton: a copy of
    // allCandidates, shared with the runs on worker threads, so a later FilterRun never changes it
    // under them. Null when the stage works on the store's candidates (or an opened system).
    std::shared_ptr<const kombinator::CandidateSet> stageSet;
    QString StartDirectory;
    // The score model in force ("Narzędzia > Szanse…"): none until the user loads or enters one;
    // it stays until he changes it and is saved with nothing else.
    std::optional<kombinator::ChancesModel> chances;
};
