#include "RegistryCommand.h"

#include "registry/RegistryTemplate.h"

namespace quorrin::cli {

int RunRegistry(const Invocation& call)
{
    const std::optional<std::string> path = call.line.value("--modelo");
    if (!path || !call.line.files.empty())
        throw UsageError("\"cadastro\" pede o arquivo do modelo: cadastro --modelo ARQUIVO.xlsx.");
    registry::WriteRegistryTemplate(*path);
    return kExitOk;
}

} // namespace quorrin::cli
