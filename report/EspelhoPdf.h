#pragma once

#include "Espelho.h"

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace quorrin::report {

// The espelho as a one-page PDF file: vector text in Liberation Sans, embedded.
QByteArray EspelhoPdf(const Espelho& espelho);

// Writes the espelho's PDF to `path`, aside first and renamed into place, so a failure
// leaves no file behind and harms no earlier one. Throws quorrin::Error naming the file
// and the system's reason.
void WriteEspelhoPdf(const Espelho& espelho, const std::string& path);

// Many espelhos as one PDF document, a page each in the order they are added: a
// company's month, one page per worker. Each page goes to the file as it is drawn, so
// memory holds one page whatever their number. The file is written aside and put in
// place by commit(); a book dropped before that leaves nothing behind. Throws
// quorrin::Error naming the file and the reason.
class EspelhoBook {
public:
    EspelhoBook(const std::string& path, const std::string& title);
    ~EspelhoBook();
    EspelhoBook(const EspelhoBook&) = delete;
    EspelhoBook& operator=(const EspelhoBook&) = delete;

    void add(const Espelho& espelho);
    std::size_t pages() const;
    // A book of no pages is no PDF: commit() needs one at least.
    void commit();

private:
    struct Writing;
    std::unique_ptr<Writing> writing_;
};

// The espelhos of the cards, each as `priced` (in the same order) treated and priced it,
// as one document at `path`, through an EspelhoBook, each issued on `issued` and naming
// the employer's CAEPF or CNO, which the cards do not hold. `goOn` is asked before each
// page; when it answers false the writing stops and leaves no file (false is returned).
// Throws quorrin::Error as MakeEspelho and EspelhoBook do.
bool WriteEspelhoBook(const std::string& path, std::span<const MonthCard* const> cards,
                      std::span<const CardResult* const> priced, std::chrono::year_month_day issued,
                      const std::string& caepfCno, const std::function<bool()>& goOn);

} // namespace quorrin::report
