/*
 * Turns espelhos into PDF: EspelhoPdf draws one espelho into an in-memory buffer, and
 * WriteEspelhoPdf hands those bytes to SaveFile. EspelhoBook instead streams many pages straight
 * to a temporary file through its Writing, which holds the file, its descriptor, a
 * DescriptorOutput that batches the writer's bytes and keeps the first errno, the QPdfWriter over
 * it and the single QPainter of every page. add() comes before commit(): the first add begins the
 * painter, later ones open new pages, and commit ends the painter and the writer before flushing,
 * closing and putting the file in place.
 */
#include "EspelhoPdf.h"

#include "timecard/Product.h"

#include "EspelhoPage.h"
#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"

#include "timecalc/Error.h"

#include <QBuffer>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace quorrin::report {

namespace {

QString DocumentTitle(const Espelho& espelho)
{
    // Empty parts are skipped, so an espelho with neither part is titled just "Espelho de ponto",
    // with no trailing dash.
    QString title = QStringLiteral("Espelho de ponto");
    for (const std::string* part : {&espelho.competencia, &espelho.trabalhador})
        if (!part->empty())
            title += QStringLiteral(" – ") + QString::fromStdString(*part);
    return title;
}

void SetUp(QPdfWriter& writer, const QString& title)
{
    writer.setPageLayout(EspelhoPageLayout());
    writer.setCreator(QString::fromUtf8(kProductCaption));
    writer.setTitle(title);
}

// The PDF's bytes into a file descriptor, in blocks, remembering why a write failed:
// the system's reason is what the operator is told.
class DescriptorOutput : public QIODevice {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // Writes out whatever is still batched; a failure here can only be kept in failure_, since a
    // destructor cannot report it.
    ~DescriptorOutput() override { flushBlock(); }

    int failure() const { return failure_; }
    // Short writes and EINTR are retried until the block is out; once failure_ is set nothing more
    // is written, and the block is dropped either way, so memory never holds more than one block.
    bool flushBlock()
    {
        std::string_view rest = block_;
        while (failure_ == 0 && !rest.empty()) {
            const ssize_t written = ::write(fd_, rest.data(), rest.size());
            if (written >= 0)
                rest.remove_prefix(static_cast<std::size_t>(written));
            else if (errno != EINTR)
                failure_ = errno;
        }
        block_.clear();
        return failure_ == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Bytes gather until 65536 are held; returning -1 when that flush fails tells the writer its
    // output has failed.
    qint64 writeData(const char* data, qint64 size) override
    {
        block_.append(data, static_cast<std::size_t>(size));
        if (block_.size() >= kBlock && !flushBlock())
            return -1;
        return size;
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    int fd_;
    std::string block_;
    int failure_ = 0;
};

} // namespace

QByteArray EspelhoPdf(const Espelho& espelho)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetUp(writer, DocumentTitle(espelho));
        // Replaces the product caption that SetUp put there with the espelho's own program.
        writer.setCreator(QString::fromStdString(espelho.program));
        PaintEspelho(writer, espelho);
    }
    return bytes;
}

void WriteEspelhoPdf(const Espelho& espelho, const std::string& path)
{
    const QByteArray bytes = EspelhoPdf(espelho);
    spreadsheet::SaveFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The temporary file, the PDF writer over it and the one painter of every page, in
// the order they must end.
struct EspelhoBook::Writing {
    Writing(const std::string& path, const QString& title) : file(path)
    {
        // Opens the temporary file that ReplacingFile made, truncating it; O_CLOEXEC keeps the
        // descriptor out of child processes.
        fd = ::open(file.temporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            file.fail(spreadsheet::SystemReason(errno));
        output = std::make_unique<DescriptorOutput>(fd);
        writer = std::make_unique<QPdfWriter>(output.get());
        SetUp(*writer, title);
    }
    // The order matters: ending the painter and dropping the writer still push bytes through
    // output, and output's flush needs the descriptor open. The member file is declared first, so
    // it outlives all of them.
    ~Writing()
    {
        if (painter.isActive())
            painter.end();
        writer.reset();
        output.reset();
        if (fd >= 0)
            ::close(fd);
    }

    void check() const
    {
        if (output->failure() != 0)
            file.fail(spreadsheet::SystemReason(output->failure()));
    }

    spreadsheet::ReplacingFile file;
    int fd = -1;
    std::unique_ptr<DescriptorOutput> output;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::size_t pages = 0;
};

EspelhoBook::EspelhoBook(const std::string& path, const std::string& title)
    : writing_(std::make_unique<Writing>(path, QString::fromStdString(title)))
{
}

EspelhoBook::~EspelhoBook() = default;

void EspelhoBook::add(const Espelho& espelho)
{
    Writing& w = *writing_;
    // The first page comes from the painter's begin on the writer; each later page comes from
    // newPage with the painter already active.
    if (w.pages == 0 ? !w.painter.begin(w.writer.get()) : !w.writer->newPage())
        throw Error("Não foi possível desenhar o espelho de ponto.");
    PaintEspelhoPage(w.painter, *w.writer, espelho);
    ++w.pages;
    // A full disk shows at the page that did not fit, not at the end of hundreds.
    w.check();
}

std::size_t EspelhoBook::pages() const { return writing_->pages; }

void EspelhoBook::commit()
{
    Writing& w = *writing_;
    if (w.pages == 0)
        throw Error("O espelho de ponto não tem nenhuma página.");
    if (!w.painter.end())
        throw Error("Não foi possível desenhar o espelho de ponto.");
    w.writer.reset(); // writes the document's end
    // The document's end may still sit in the last, partial block.
    w.output->flushBlock();
    w.check();
    // The exchange leaves -1 so the destructor does not close the descriptor again; a close error
    // is reported before the file is put in place.
    if (::close(std::exchange(w.fd, -1)) != 0)
        w.file.fail(spreadsheet::SystemReason(errno));
    w.file.commit();
}

bool WriteEspelhoBook(const std::string& path, std::span<const MonthCard* const> cards,
                      std::span<const CardResult* const> priced, std::chrono::year_month_day issued,
                      const std::string& caepfCno, const std::function<bool()>& goOn)
{
    EspelhoBook book(path, "Espelhos de ponto");
    // priced is indexed alongside cards, so it must hold at least as many pointers; when goOn
    // answers false, the book is dropped uncommitted.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!goOn())
            return false;
        Espelho espelho = MakeEspelho(*cards[i], *priced[i], issued);
        espelho.caepfCno = caepfCno;
        book.add(espelho);
    }
    book.commit();
    return true;
}

} // namespace quorrin::report
