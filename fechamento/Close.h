#pragma once

#include "ClosedWorker.h"
#include "Review.h"

#include "afd/AfdReader.h"
#include "assinatura/Password.h"
#include "apuracao/TreatedPayroll.h"
#include "registry/Registry.h"
#include "timecard/MonthCard.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The monthly close ("fechamento") of a client company: from its registry and its
// clocks' files to every worker's card, the espelhos, the resumo and the payroll
// program's events file, with what needs a person listed in one place.
namespace quorrin::fechamento {

// What the close writes into its folder.
inline constexpr std::string_view kCardsFolder = "cartoes";
inline constexpr std::string_view kEspelhosFile = "espelhos.pdf";
inline constexpr std::string_view kResumoFile = "resumo.xlsx";
inline constexpr std::string_view kEventosFile = "eventos.txt";

struct CloseRequest {
    std::string registry; // the company's registry workbook ("cadastro")
    std::vector<std::string> afds; // its clocks' files, one stream of markings
    std::chrono::year_month month; // the competência: the period that ends in it
    std::string folder;
    // Cards made again from the markings, over those on disk; otherwise an existing
    // card is the operator's and the close takes it as it stands.
    bool redo = false;
    // The A1 certificate (PKCS#12) that signs the AEJ, and its password, held by the
    // caller for as long as the close runs; no certificate: the AEJ goes unsigned.
    std::string certificate{};
    const assinatura::Password* password = nullptr;
    // Where the password was read from, when from a file: an input too, never written over.
    std::string passwordFile{};

    // The files the close reads, none of which it may write over.
    std::vector<std::string> inputs() const;

    // How the program that runs the close lets the operator ask for the cards again, as
    // the refusal of another period's card names it: the command line's option, or the
    // window's check box.
    std::string redoWords = "--refazer";
};

// Draws the espelhos of the cards, in the order given, each as the close treated and
// priced it (`priced`, in the same order), as one document at `path`, each naming the
// employer's CAEPF or CNO (`caepfCno`, empty when it has none), asking `goOn` before each
// page; false when `goOn` said no (and then no file is left). Drawing needs the toolkit,
// which the close does not load: the program that runs the close gives it
// (report::WriteEspelhoBook).
using EspelhoBookWriter =
    std::function<bool(const std::string& path, std::span<const MonthCard* const> cards,
                       std::span<const CardResult* const> priced, const std::string& caepfCno,
                       const std::function<bool()>& goOn)>;

// How far the close has gone: the workers' cards made or read, then written (or kept)
// and drawn.
struct CloseProgress {
    std::size_t prepared = 0;
    std::size_t written = 0;
    std::size_t drawn = 0;
    std::size_t total = 0; // workers

    // The workers' share done, 0 to `total`, as one count that only grows: a third for
    // making the card, two for writing it and drawing its page.
    std::size_t done() const;
};

struct CloseHooks {
    EspelhoBookWriter drawEspelhos; // none: no espelhos.pdf
    // Called from the close's threads, one call at a time.
    std::function<void(const CloseProgress&)> progress;
    // Set from another thread to stop the close between two workers.
    const std::atomic<bool>* cancel = nullptr;
    unsigned threads = 0; // 0: as many as the processors
};

struct CloseResult {
    enum class Outcome {
        Closed,
        // The registry, a clock's file, a card on disk or the certificate cannot be used, an
    // output would be an input or lie outside the folder, or another close holds the
    // folder: nothing written.
    Refused,
        Cancelled, // stopped: the files finished stay, no file is left half-written
    };
    Outcome outcome = Outcome::Closed;
    std::vector<std::string> refusal; // why, each naming its file (and cell)
    std::vector<ClosedWorker> workers; // in the order of their names
    std::vector<ReviewEntry> review;
    // What the clocks' files say of themselves, for the operator to know ("ponto.txt:
    // CRC no padrão MODBUS (REP-C)"), and a warning of the certificate that signed.
    std::vector<std::string> notes;
    // The AEJ written into the folder, and its signature beside it; empty when none. No
    // AEJ is written while a treated day has an odd number of entries and exits (those
    // days are in `review`) or while the registry lacks what the file must hold
    // (`aejProblems` says what, naming the cells to fill).
    std::string aejFile;
    std::vector<std::string> aejProblems;
    std::string signatureFile;
    std::string signatureRefusal; // why the certificate was refused: the AEJ stays unsigned
    // The signature an earlier close left beside the AEJ of the period, removed because it
    // no longer signs the file written now; empty when there was none.
    std::string removedSignature;

    // An AEJ left unwritten for what the registry lacks is for a person too.
    bool needsReview() const { return !review.empty() || !aejProblems.empty(); }
};

// Runs the close, holding the folder's lock (FolderLock) throughout. Everything is read
// and worked out, and the certificate opened, before the first file is written, so a
// refusal writes nothing. The cards on disk are found by whose they are (FolderCards).
// An output the close does not write this time (the AEJ of a period with a day left
// odd, the espelhos of a period without workers, the card of a worker under his former
// name when it is made again) is removed, and "Revisar" says so. Throws quorrin::Error
// when a file cannot be written (a full disk, a folder that cannot be made): the files
// finished before it stay whole, none is left half-written.
CloseResult CloseMonth(const CloseRequest& request, const CloseHooks& hooks = {});

// The employer's CAEPF or CNO as the espelho's field "CAEPF ou CNO" shows it: the one
// it has, "CAEPF … / CNO …" for both, empty for neither.
std::string CaepfCnoText(const registry::Company& company);

} // namespace quorrin::fechamento
