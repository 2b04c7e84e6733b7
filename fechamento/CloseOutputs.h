#pragma once

#include "Close.h"
#include "CloseFolder.h"

#include "aej/Aej.h"
#include "registry/Registry.h"
#include "timecard/Calendar.h"

#include <filesystem>
#include <string>
#include <vector>

// The files a close writes beside the cards: the AEJ and its signature, what an earlier
// close left that goes, and the checks before the first file is written.
namespace quorrin::fechamento {

// Writes the AEJ and signs it when a certificate is given. A signature of an earlier
// AEJ of the same period no longer signs these bytes, so it goes.
void WriteAej(const aej::Aej& file, const CloseRequest& request, const CloseFolder& folder, CloseResult& result);

// The AEJ's file name for the period, whether or not the AEJ is written this time.
std::string AejName(const registry::Registry& registry, const MonthCalendar& period);

// Why an earlier close's output goes.
std::string GoneReason(const std::string& name, const std::string& aejName);

// Why an output may not be written: it lies outside the folder, or it is one of the
// close's inputs.
void RefuseOutputs(const CloseFolder& folder, const std::vector<std::string>& outputs,
                   const std::vector<std::string>& inputs, std::vector<std::string>& refusals);

// The folder made, with its parents. Throws quorrin::Error when it cannot be.
void MakeFolder(const std::filesystem::path& folder);

} // namespace quorrin::fechamento
