#pragma once
// The application state that TForm1 owns and its stages share. The final stage keeps its own
// flags: GeneratorBusy follows its state, SystemSaved belongs to the system on screen.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/chances_model.h"
#include "model/filter_settings.h"
#include "model/stores.h"

struct AppState {
    kombinator::FilterSettings settings;
    // The stores live for the whole run; allocated once, never freed or shrunk.
    std::unique_ptr<kombinator::CandidateStore> candidates = std::make_unique<kombinator::CandidateStore>();
    std::unique_ptr<kombinator::SystemStore> system = std::make_unique<kombinator::SystemStore>();
    std::int32_t CandidateCount = 0;
    QString StartDirectory;
    // The score model in force ("Narzędzia > Szanse…"): none until the user loads or enters one;
    // it stays until he changes it and is saved with nothing else.
    std::optional<kombinator::ChancesModel> chances;
};
