#pragma once

#include "Close.h"
#include "CloseFolder.h"

#include "aej/Aej.h"
#include "registry/Registry.h"
#include "timecard/Calendar.h"

#include <cstddef>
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

// The cards of a close written beside their places under names of their own and put in
// place together once the close is sure to stand, so that a refusal met at a later
// worker writes nothing; those a killed close left are removed by the next, which holds
// the folder. Cards not put in place are removed when this goes.
class StagedCards {
public:
    StagedCards(const CloseFolder& folder, std::size_t count);
    ~StagedCards();
    StagedCards(const StagedCards&) = delete;
    StagedCards& operator=(const StagedCards&) = delete;

    // Where the card of the close's `index`-th worker, named `name` in the cards' folder,
    // is written until it is put in place; from any thread, each index once.
    std::string stage(std::size_t index, const std::string& name);
    // Those written put in place, with the permissions of the cards they replace. Throws
    // quorrin::Error naming the card that could not be.
    void commit();

private:
    const CloseFolder& folder_;
    std::vector<std::string> names_; // by index; empty for a card not written
};

// The folder made, with its parents. Throws quorrin::Error when it cannot be.
void MakeFolder(const std::filesystem::path& folder);

} // namespace quorrin::fechamento
