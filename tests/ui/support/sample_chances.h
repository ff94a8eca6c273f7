#pragma once
// The chances model the window tests share: goals, odds and a table, one of each kind of Position.

#include "model/chances_model.h"

namespace testsupport {

// The text of the model as a chances file holds it.
extern const char* const SampleChancesText;
// The model read from SampleChancesText.
kombinator::ChancesModel SampleChancesModel();

}  // namespace testsupport
