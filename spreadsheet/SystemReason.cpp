/*
 * Turns errno values from failed file operations into short Portuguese phrases for the program's
 * messages; a code with no phrase of its own is reported by its number. MakeFolderReason gives
 * EEXIST and ENOTDIR one shared phrase and hands every other code to SystemReason.
 */
#include "SystemReason.h"

#include <cerrno>
#include <string>

namespace quorrin::spreadsheet {

std::string SystemReason(int error)
{
    // Some codes share a phrase: EACCES with EPERM, EBUSY with ETXTBSY, EMFILE with ENFILE, ENXIO
    // with ENODEV. An unlisted code N gives "erro N do sistema".
    switch (error) {
    case ENOENT: return "arquivo ou pasta inexistente";
    case EACCES:
    case EPERM: return "permissão negada";
    case EISDIR: return "é uma pasta";
    case ENOTDIR: return "parte do caminho não é uma pasta";
    case EEXIST: return "já existe";
    case ENOTEMPTY: return "a pasta não está vazia";
    case ENOSPC: return "não há espaço livre no disco";
    case EDQUOT: return "a cota de disco foi excedida";
    case EROFS: return "o disco é somente leitura";
    case ENAMETOOLONG: return "nome de arquivo longo demais";
    case EINVAL: return "nome ou operação que o sistema de arquivos não aceita";
    case EBUSY:
    case ETXTBSY: return "o arquivo está em uso";
    case EIO: return "erro de leitura ou gravação no disco";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case EFBIG: return "arquivo grande demais";
    case ELOOP: return "há links simbólicos demais";
    case EXDEV: return "está em outro disco";
    case EPIPE: return "quem lia a saída a fechou antes do fim";
    case ENOTSUP: return "operação que este arquivo ou sistema de arquivos não permite";
    case EAGAIN: return "o arquivo não tem nada a ler agora";
    case ENXIO:
    case ENODEV: return "dispositivo inexistente";
    case ENOMEM: return "memória insuficiente";
    case ENOLCK: return "o sistema de arquivos não oferece travas";
    case ESTALE: return "o arquivo de rede não existe mais";
    case ETIMEDOUT: return "o tempo de espera acabou";
    case EINTR: return "a operação foi interrompida";
    case ESPIPE: return "é uma fila ou um dispositivo, não um arquivo";
    // The system's own words are English: the number is what a technician looks up.
    default: return "erro " + std::to_string(error) + " do sistema";
    }
}

std::string MakeFolderReason(int error)
{
    // mkdir gives EEXIST when the name is taken and ENOTDIR when a part of the path is not a
    // folder; both are read as a file standing in the way.
    return error == EEXIST || error == ENOTDIR ? "já existe e não é uma pasta" : SystemReason(error);
}

} // namespace quorrin::spreadsheet
