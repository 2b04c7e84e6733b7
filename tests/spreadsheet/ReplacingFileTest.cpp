#include "ErrorOf.h"
#include "TestFiles.h"

#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorrin;
using namespace quorrin::spreadsheet;
using namespace quorrin::testing;

namespace {

// A file last written `seconds` ago.
void WriteAged(const std::string& path, int seconds)
{
    WriteFile(path, "partial");
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds);
    std::filesystem::last_write_time(path, when);
}

} // namespace

TEST(ReplacingFile, AKilledRunLeavesNothingBehind)
{
    TempFolder folder;
    const std::string path = folder.path("cartao.xlsx");
    WriteFile(path, "the earlier card");
    for (const bool committed : {false, true}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplacingFile file(path);
            const std::string_view bytes = "the new card";
            if (::write(file.descriptor(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                ::_exit(1);
            if (committed)
                file.commit();
            ::raise(SIGKILL); // Ctrl+C or kill -9 in the middle of a run
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"cartao.xlsx"}) << committed;
        EXPECT_EQ(ReadFile(path), committed ? "the new card" : "the earlier card");
    }
}

// Only what a killed run of this program left is swept: its own temporaries, named
// with its marker, a minute old or more and held by no writing. Names that merely look
// alike (an operator's backup, a name of another program) stay.
TEST(ReplacingFile, RemovesOnlyTheTemporariesKilledRunsLeft)
{
    TempFolder folder;
    // ".NAME" + the marker + 12 letters or digits, as the program names a temporary file.
    const std::string mark = ".quorrin-temporario-";
    const std::string ours = ".outro.xlsx" + mark;
    const struct {
        std::string name;
        int age; // seconds
        bool stays;
    } files[] = {
        {ours + "Xy12Z9ab34cd", 120, false},
        {".espelhos.pdf" + mark + "0123456789ab", 3600, false},
        {ours + "novo12novo12", 0, true}, // may be being made right now
        {".preso.pdf" + mark + "abcdefABCDEF", 3600, true}, // held below
        {ours + "curto", 3600, true},
        {ours + "Xy12Z9ab34cd.bak", 3600, true},
        {".espelhos.pdf.backup", 3600, true}, // the operator's own
        {".cartao.xlsx.Ab3dE9", 3600, true},
        {".x.quorrin-abcdef", 3600, true},
        {".bashrc.backup", 3600, true},
        {"notas.txt", 3600, true},
    };
    for (const auto& file : files)
        WriteAged(folder.path(file.name), file.age);
    // Another run still writing holds its file.
    const int held = ::open(folder.path(files[3].name).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    SaveFile(folder.path("cartao.xlsx"), "card");
    ::close(held);
    const std::vector<std::string> entries = folder.entries();
    for (const auto& file : files)
        EXPECT_EQ(std::find(entries.begin(), entries.end(), file.name) != entries.end(), file.stays) << file.name;
    EXPECT_NE(std::find(entries.begin(), entries.end(), "cartao.xlsx"), entries.end());
}

TEST(ReplacingFile, WritesWhereALinkLeadsAndRefusesWhatIsNoFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path("real"));
    WriteFile(folder.path("real/cartao.pdf"), "earlier");
    std::filesystem::create_symlink("real/cartao.pdf", folder.path("atalho.pdf"));
    std::filesystem::create_symlink("real/novo.pdf", folder.path("novo.pdf")); // leads nowhere yet
    ::umask(022);
    ::chmod(folder.path("real/cartao.pdf").c_str(), 0640);

    SaveFile(folder.path("atalho.pdf"), "through the link");
    SaveFile(folder.path("novo.pdf"), "a new file");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("atalho.pdf")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("novo.pdf")));
    EXPECT_EQ(ReadFile(folder.path("real/cartao.pdf")), "through the link");
    EXPECT_EQ(ReadFile(folder.path("real/novo.pdf")), "a new file");
    EXPECT_EQ(std::filesystem::status(folder.path("real/cartao.pdf")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);

    const std::string fifo = folder.path("fila.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("fila.pdf", folder.path("para-fila.pdf"));
    std::filesystem::create_symlink("laco.pdf", folder.path("laco.pdf"));
    const std::pair<std::string, std::string> refused[] = {
        {fifo, "já existe e não é um arquivo comum"},
        {folder.path("para-fila.pdf"), "já existe e não é um arquivo comum"},
        {"/dev/null", "já existe e não é um arquivo comum"},
        {folder.path("real"), "é uma pasta"},
        {folder.path("laco.pdf"), "há links simbólicos demais"},
    };
    for (const auto& [path, reason] : refused) {
        EXPECT_EQ(ErrorOf<Error>([&] { SaveFile(path, "x"); }),
                  "Não foi possível gravar \"" + path + "\": " + reason + ".");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// The system's own words are English ("File exists", "Invalid argument", "Operation not
// supported"); what the operator reads of a failed file operation never is.
TEST(SystemReason, IsNeverTheSystemsEnglish)
{
    for (const int error : {EEXIST, EINVAL, ENOTSUP, EAGAIN, ENXIO, ENOMEM, ENOLCK, ESTALE, ENOTEMPTY, 4095}) {
        const std::string reason = SystemReason(error);
        EXPECT_NE(reason, std::strerror(error)) << error;
        EXPECT_FALSE(reason.empty()) << error;
    }
}
