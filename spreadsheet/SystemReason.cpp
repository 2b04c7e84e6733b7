#include "SystemReason.h"

#include <cerrno>
#include <cstring>

namespace quorrin::spreadsheet {

std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT: return "arquivo ou pasta inexistente";
    case EACCES:
    case EPERM: return "permissão negada";
    case EISDIR: return "é uma pasta";
    case ENOTDIR: return "parte do caminho não é uma pasta";
    case ENOSPC: return "não há espaço livre no disco";
    case EDQUOT: return "a cota de disco foi excedida";
    case EROFS: return "o disco é somente leitura";
    case ENAMETOOLONG: return "nome de arquivo longo demais";
    case EBUSY:
    case ETXTBSY: return "o arquivo está em uso";
    case EIO: return "erro de leitura ou gravação no disco";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case EFBIG: return "arquivo grande demais";
    case ELOOP: return "há links simbólicos demais";
    case EXDEV: return "está em outro disco";
    case EPIPE: return "quem lia a saída a fechou antes do fim";
    default: return std::strerror(error);
    }
}

} // namespace quorrin::spreadsheet
