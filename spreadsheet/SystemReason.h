#pragma once

#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

// The system's reason for a failed file operation, in Portuguese.
std::string SystemReason(int error);

// Why a folder could not be made: a file of that name, or on the way to it, is the usual
// case ("já existe e não é uma pasta"), else the system's reason.
std::string MakeFolderReason(int error);

// Why a FIFO, a device or a socket is not read as a file: it may never end, and
// reading it may take what another program waits for.
inline constexpr std::string_view kNotARegularFile =
    "não é um arquivo comum (é uma fila, um dispositivo ou um soquete)";

} // namespace quorrin::spreadsheet
