#include "EspelhoCommand.h"

#include <ostream>

namespace quorrin::cli {

// Built without Qt (QUORRIN_BUILD_GUI=OFF) there is nothing to draw the page with.
int RunEspelho(const EspelhoRequest&, std::ostream& err)
{
    err << "Esta compilação do quorrin-cli não desenha o espelho de ponto.\n";
    return 1;
}

} // namespace quorrin::cli
