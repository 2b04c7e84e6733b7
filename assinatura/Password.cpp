#include "Password.h"

#include "spreadsheet/SystemReason.h"

#include "timecalc/Error.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace quorrin::assinatura {

namespace {

// A password is a line; anything longer is no password file.
constexpr std::size_t kMaxPassword = 1024;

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
    // Room enough from the start: the text is never moved to a larger buffer, which would
    // leave a copy behind, and never kept inside the object, which a move would copy.
    text_.reserve(std::max<std::size_t>(text.size(), 64));
    text_.assign(text);
}

Password::~Password() { wipe(); }

Password::Password(Password&& other) noexcept : text_(std::move(other.text_)) { other.wipe(); }

Password& Password::operator=(Password&& other) noexcept
{
    if (this != &other) {
        wipe();
        text_ = std::move(other.text_);
        other.wipe();
    }
    return *this;
}

void Password::wipe()
{
    OPENSSL_cleanse(text_.data(), text_.size());
    text_.clear();
}

Password ReadPasswordFile(const std::string& path)
{
    const std::string named = "Arquivo da senha \"" + path + "\"";
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        throw Error(named + ": " + spreadsheet::SystemReason(errno) + ".");
    WipedBuffer buffer;
    std::size_t size = 0;
    while (size < buffer.bytes.size()) {
        const ssize_t read = ::read(file.fd, buffer.bytes.data() + size, buffer.bytes.size() - size);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw Error(named + ": " + spreadsheet::SystemReason(errno) + ".");
        if (read == 0)
            break;
        size += static_cast<std::size_t>(read);
    }
    std::string_view text(buffer.bytes.data(), size);
    // The first line is the password: editors end it with a line end.
    text = text.substr(0, text.find_first_of("\r\n"));
    if (size == buffer.bytes.size() && text.size() == size)
        throw Error(named + ": mais de " + std::to_string(kMaxPassword) + " caracteres, não é uma senha.");
    if (text.empty())
        throw Error(named + ": vazio; escreva a senha do certificado na primeira linha.");
    return Password(text);
}

Password AskPassword(std::string_view certificate)
{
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
