#include "Password.h"

#include "spreadsheet/SystemReason.h"

#include "timecalc/Error.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <mutex>

namespace quorrin::assinatura {

namespace {

// A password is a line; anything longer is no password file.
constexpr std::size_t kMaxPassword = 1024;
// What is read of a pipe after the password, so that its writer ("gpg -d") is not cut
// off; a stream that goes on beyond it is no password file either.
constexpr std::size_t kMostReadOfAPipe = 1 << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// No core file while a password is held, however the program ends (an abort, a
// signal): the file would hold it. The settings the process had come back when the
// last password is wiped.
class CoreFiles {
public:
    static void hold()
    {
        const std::lock_guard lock(mutex_);
        if (held_++ > 0)
            return;
        ::getrlimit(RLIMIT_CORE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &none);
        dumpable_ = ::prctl(PR_GET_DUMPABLE);
        ::prctl(PR_SET_DUMPABLE, 0);
    }
    static void release()
    {
        const std::lock_guard lock(mutex_);
        if (--held_ > 0)
            return;
        ::setrlimit(RLIMIT_CORE, &saved_);
        if (dumpable_ > 0)
            ::prctl(PR_SET_DUMPABLE, dumpable_);
    }

private:
    static inline std::mutex mutex_;
    static inline int held_ = 0;
    static inline rlimit saved_{};
    static inline int dumpable_ = 1;
};

// Core files off for as long as it lives: while a password is being read.
struct CoreFilesOff {
    CoreFilesOff() { CoreFiles::hold(); }
    ~CoreFilesOff() { CoreFiles::release(); }
    CoreFilesOff(const CoreFilesOff&) = delete;
    CoreFilesOff& operator=(const CoreFilesOff&) = delete;
};

// A buffer on the stack that is wiped whatever way the function leaves.
struct WipedBuffer {
    std::array<char, kMaxPassword + 2> bytes{};
    ~WipedBuffer() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Closes a file descriptor on the way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The terminal's settings while the echo is off, for an interrupted question to put
// back before the program ends.
int gTerminal = -1;
termios gSaved{};

extern "C" void RestoreEchoAndStop(int signal)
{
    ::tcsetattr(gTerminal, TCSAFLUSH, &gSaved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

Password::Password(std::string_view text)
{
    CoreFiles::hold();
    held_ = true;
    // Room enough from the start: the text is never moved to a larger buffer, which would
    // leave a copy behind, and never kept inside the object, which a move would copy.
    text_.reserve(std::max<std::size_t>(text.size(), 64));
    text_.assign(text);
}

Password::~Password() { wipe(); }

Password::Password(Password&& other) noexcept : text_(std::move(other.text_)), held_(std::exchange(other.held_, false))
{
    other.wipe();
}

Password& Password::operator=(Password&& other) noexcept
{
    if (this != &other) {
        wipe();
        text_ = std::move(other.text_);
        held_ = std::exchange(other.held_, false);
        other.wipe();
    }
    return *this;
}

void Password::wipe()
{
    OPENSSL_cleanse(text_.data(), text_.size());
    text_.clear();
    if (std::exchange(held_, false))
        CoreFiles::release();
}

Password ReadPasswordFile(const std::string& path)
{
    const CoreFilesOff whileRead;
    const std::string named = "Arquivo da senha \"" + path + "\"";
    // Opened without waiting for a writer; a pipe or a FIFO is then waited on as it is
    // written ("--senha-arquivo <(gpg -d senha.gpg)").
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0)
        throw Error(named + ": " + spreadsheet::SystemReason(errno) + ".");
    if (S_ISDIR(info.st_mode))
        throw Error(named + ": " + spreadsheet::SystemReason(EISDIR) + ".");
    const bool pipe = S_ISFIFO(info.st_mode);
    if (!pipe && !S_ISREG(info.st_mode))
        throw Error(named + ": " + std::string(spreadsheet::kNotARegularFile) + ".");
    WipedBuffer buffer;
    WipedBuffer rest; // what follows the password in a pipe, read and let go
    std::size_t size = 0;
    std::size_t total = 0;
    while (total < kMostReadOfAPipe) {
        const bool first = size < buffer.bytes.size();
        char* into = first ? buffer.bytes.data() + size : rest.bytes.data();
        const std::size_t room = first ? buffer.bytes.size() - size : rest.bytes.size();
        if (pipe) {
            // Until something is written, or the writer, who may come a moment later, is
            // gone: a FIFO no writer has opened yet is not at its end.
            pollfd ready{file.fd, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                throw Error(named + ": " + spreadsheet::SystemReason(errno) + ".");
            }
        }
        const ssize_t read = ::read(file.fd, into, room);
        if (read < 0 && (errno == EINTR || (errno == EAGAIN && pipe)))
            continue;
        if (read < 0)
            throw Error(named + ": " + spreadsheet::SystemReason(errno) + ".");
        if (read == 0)
            break;
        if (first)
            size += static_cast<std::size_t>(read);
        total += static_cast<std::size_t>(read);
        if (!pipe && size == buffer.bytes.size())
            break;
    }
    std::string_view text(buffer.bytes.data(), size);
    // Notepad begins a file saved in UTF-8 with its mark, which is no part of the password.
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());
    // The first line is the password: editors end it with a line end.
    const bool ended = text.find_first_of("\r\n") != std::string_view::npos;
    text = text.substr(0, text.find_first_of("\r\n"));
    if (!ended && size == buffer.bytes.size())
        throw Error(named + ": mais de " + std::to_string(kMaxPassword) + " caracteres, não é uma senha.");
    if (text.empty())
        throw Error(named + ": vazio; escreva a senha do certificado na primeira linha.");
    return Password(text);
}

Password AskPassword(std::string_view certificate)
{
    const CoreFilesOff whileTyped;
    Descriptor terminal{::open("/dev/tty", O_RDWR | O_CLOEXEC)};
    termios settings{};
    if (terminal.fd < 0 || ::tcgetattr(terminal.fd, &settings) != 0)
        throw Error("Não há terminal para perguntar a senha do certificado: use --senha-arquivo.");
    const std::string prompt = "Senha do certificado " + std::string(certificate) + ": ";
    (void)!::write(terminal.fd, prompt.data(), prompt.size());

    gTerminal = terminal.fd;
    gSaved = settings;
    const auto previousInt = std::signal(SIGINT, RestoreEchoAndStop);
    const auto previousTerm = std::signal(SIGTERM, RestoreEchoAndStop);
    termios silent = settings;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(terminal.fd, TCSAFLUSH, &silent);

    WipedBuffer buffer;
    std::size_t size = 0;
    bool ended = false;
    while (!ended) {
        char c = 0;
        const ssize_t read = ::read(terminal.fd, &c, 1);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0 || c == '\n' || c == '\r')
            ended = true;
        else if (size < kMaxPassword)
            buffer.bytes[size++] = c;
    }
    ::tcsetattr(terminal.fd, TCSAFLUSH, &settings);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    (void)!::write(terminal.fd, "\n", 1);
    if (size == 0)
        throw Error("Nenhuma senha digitada; o certificado não foi aberto.");
    return Password(std::string_view(buffer.bytes.data(), size));
}

} // namespace quorrin::assinatura
