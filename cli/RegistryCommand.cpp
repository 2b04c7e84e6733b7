#include "RegistryCommand.h"

#include "registry/RegistryTemplate.h"

#include <sys/stat.h>

namespace quorrin::cli {

int RunRegistry(const Invocation& call)
{
    const std::optional<std::string> path = call.line.value("--modelo");
    if (!path || !call.line.files.empty())
        throw UsageError("\"cadastro\" pede o arquivo do modelo: cadastro --modelo ARQUIVO.xlsx.");
    // A filled registry of hundreds of workers is never lost to the empty template.
    struct stat existing {};
    if (!call.line.has("--substituir") && ::lstat(path->c_str(), &existing) == 0)
        throw Error("\"" + *path +
                    "\" já existe; o modelo não foi gravado sobre ele (use --substituir para trocá-lo pelo modelo "
                    "vazio).");
    registry::WriteRegistryTemplate(*path);
    return kExitOk;
}

} // namespace quorrin::cli
