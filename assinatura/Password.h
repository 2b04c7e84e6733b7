#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The password of an A1 certificate: held only while it is used, never written or
// logged, and wiped from memory when it goes. While any is held the process writes no
// core file, which would hold it.
namespace quorrin::assinatura {

class Password {
public:
    Password() = default;
    explicit Password(std::string_view text);
    ~Password();
    Password(Password&& other) noexcept;
    Password& operator=(Password&& other) noexcept;
    Password(const Password&) = delete;
    Password& operator=(const Password&) = delete;

    const char* data() const { return text_.c_str(); }
    std::size_t size() const { return text_.size(); }

private:
    void wipe();

    std::string text_;
    bool held_ = false; // counted among the passwords that keep core files off
};

// The password from the first line of a file (its line end and a UTF-8 mark before it
// dropped), as a script keeps it beside the certificate, or of a pipe or a FIFO
// ("<(gpg -d senha.gpg)"), waited on and read to its end. Throws quorrin::Error naming
// the file when it cannot be read, is no file (a device, a socket), is empty or longer
// than a password.
Password ReadPasswordFile(const std::string& path);

// Asks for the password on the terminal, without showing what is typed. Throws
// quorrin::Error when there is no terminal to ask on.
Password AskPassword(std::string_view certificate);

} // namespace quorrin::assinatura
