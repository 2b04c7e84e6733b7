#include "AfdCommands.h"
#include "DayCommands.h"
#include "EspelhoArguments.h"
#include "FolhaCommand.h"
#include "MonthCommands.h"
#include "quorrin_version.h"
#include "timecalc/Utf8.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kHelp = "Uso: quorrin-cli COMANDO [ARGUMENTOS]\n"
                                   "\n"
                                   "Calcula o cartão de ponto pelas mesmas regras da janela do Quorrin.\n"
                                   "\n"
                                   "Comandos:\n"
                                   "  dia JORNADA E1 S1 E1a S1a\n"
                                   "        Calcula um dia e mostra os campos do resumo do dia, um por linha\n"
                                   "        (HT1, HNT1, HR1, RD1, HN1, HS1, HE50, HE100, Aus1). Cada horário é\n"
                                   "        escrito no campo como o programa o escreve: \"8:00\" fica \" 8:00:  \",\n"
                                   "        um argumento vazio deixa o campo em branco. Se o cálculo parar com\n"
                                   "        uma mensagem ou um erro, ela vai para a saída de erros e o código de\n"
                                   "        saída é 1. Um argumento que não seja texto UTF-8 válido é recusado\n"
                                   "        sem cálculo, com código de saída 2.\n"
                                   "  dias\n"
                                   "        Lê um dia por linha da entrada padrão, no formato\n"
                                   "        JORNADA;E1;S1;E1a;S1a, e escreve uma linha por dia com os nove\n"
                                   "        campos separados por \";\", seguidos de \";\" e da mensagem (vazia\n"
                                   "        quando o dia foi calculado). Uma linha que não seja texto UTF-8\n"
                                   "        válido não é calculada: sai com os campos zerados e a mensagem.\n"
                                   "  cartao ARQUIVO\n"
                                   "        Importa o cartão de ponto da primeira planilha de ARQUIVO (.xlsx,\n"
                                   "        .xlsm, .xls ou .ods), como \"Importar Excel\" na janela, e escreve\n"
                                   "        os dias 1 a 31, um por linha, com os doze textos da grade\n"
                                   "        separados por \";\".\n"
                                   "  mes ARQUIVO\n"
                                   "        Importa o cartão de ARQUIVO e mostra os oito totais do mês, um por\n"
                                   "        linha (HorasDiretas, HorasNoturnas, HorasNormais, HorasTotais,\n"
                                   "        HExtra, edtHE50, edtHE100, Falta).\n"
                                   "  exportar ARQUIVO SAIDA.xlsx\n"
                                   "        Importa o cartão de ARQUIVO e grava em SAIDA.xlsx a planilha que o\n"
                                   "        botão \"Excel\" gravaria; SAIDA.xlsx não pode ser o próprio ARQUIVO.\n"
                                   "  folha ARQUIVO [--salario 2500,00] [--divisor 220] [--competencia MM/AAAA]\n"
                                   "        [--feriados D,D,...] [--adicional 20]\n"
                                   "        Importa o cartão de ARQUIVO e mostra os valores da folha do mês:\n"
                                   "        \"Descrição;Referência;Proventos;Descontos\", as seis linhas e os\n"
                                   "        três totais. A planilha \"Folha\" do arquivo dá os valores; as\n"
                                   "        opções os substituem. Um valor que não pode ser calculado sai como\n"
                                   "        \"—\", com o motivo na saída de erros.\n"
                                   "        Nesses quatro comandos, uma importação recusada ou um arquivo que não\n"
                                   "        abre manda a mensagem para a saída de erros, com código de saída 1.\n"
                                   "  espelho ARQUIVO SAIDA.pdf [OPÇÕES]\n"
                                   "        Importa o cartão de ARQUIVO e grava em SAIDA.pdf o espelho de ponto\n"
                                   "        do mês, a página A4 que o trabalhador assina; não precisa de tela.\n"
                                   "        A identificação e a folha vêm da planilha \"Folha\" do arquivo,\n"
                                   "        quando ele a tem; as opções, cada uma seguida do seu valor, as\n"
                                   "        substituem:\n"
                                   "          --empresa, --cnpj, --trabalhador, --cpf (o CPF ou o PIS);\n"
                                   "          --competencia AAAA-MM (ou MM/AAAA): o mês, que dá aos dias o dia\n"
                                   "            da semana e sombreia domingos e feriados nacionais;\n"
                                   "          --feriados D,D,...: os outros feriados do mês;\n"
                                   "          --salario, --divisor, --adicional: os valores da folha, impressos\n"
                                   "            quando o salário não é zero.\n"
                                   "        Uma importação recusada, uma opção que não se lê ou um arquivo que\n"
                                   "        não se grava manda a mensagem para a saída de erros, com código 1.\n"
                                   "  afd ARQUIVO\n"
                                   "        Lê o AFD (Arquivo Fonte de Dados) de um relógio de ponto, das\n"
                                   "        Portarias 1510/2009 e 671/2021, e escreve uma linha por trabalhador,\n"
                                   "        IDENTIFICADOR;NOME;MARCACOES (o CPF ou PIS, ou os 12 dígitos que o\n"
                                   "        relógio gravou, o nome se o arquivo o traz, com \",\" no lugar de\n"
                                   "        \";\", e as marcações que o cartão usa: as do mesmo minuto contam\n"
                                   "        uma vez), pela ordem do identificador. Vão para a saída de erros:\n"
                                   "        o padrão do CRC quando não é o do leiaute (\"CRC no padrão MODBUS\n"
                                   "        (REP-C)\"), um trailer que anuncia mais registros que os lidos, cada\n"
                                   "        linha ignorada (com o trabalhador e a hora, quando se leem) e, uma\n"
                                   "        vez por trabalhador, \"identificador inválido\" e as marcações\n"
                                   "        repetidas (\"4 marcações, 1 repetida\").\n"
                                   "  afd ARQUIVO --trabalhador ID --mes AAAA-MM [OPÇÕES] [--saida CARTAO.xlsx]\n"
                                   "        Preenche, calcula e soma o cartão do trabalhador no mês a partir das\n"
                                   "        marcações e o escreve como \"cartao\" (31 linhas); com --saida, grava\n"
                                   "        também a planilha, com a empresa, o trabalhador e a competência na\n"
                                   "        planilha \"Folha\". Cada dia que fica para revisar (1, 3 ou mais de 4\n"
                                   "        marcações, dois turnos no dia, descanso menor que 11 h, turno de mais\n"
                                   "        de 16 h, fusos diferentes, uma marcação ignorada) e o que a lista diz\n"
                                   "        vão para a saída de erros.\n"
                                   "  afd ARQUIVO --mes AAAA-MM --todos --pasta PASTA [OPÇÕES]\n"
                                   "        Grava em PASTA o cartão de cada trabalhador com marcações no mês\n"
                                   "        (\"IDENTIFICADOR NOME AAAA-MM.xlsx\") e escreve uma linha por\n"
                                   "        trabalhador: o identificador e os oito totais do mês, separados por\n"
                                   "        \";\". O primeiro cartão que não se faz ou não se grava para tudo,\n"
                                   "        com a mensagem na saída de erros e código de saída 1.\n"
                                   "        OPÇÕES do cartão:\n"
                                   "          --jornada HH:MM:SS   jornada de segunda a sexta (08:48:00)\n"
                                   "          --sabado HH:MM:SS    jornada do sábado (00:00:05: tudo a 50 %)\n"
                                   "          --domingo HH:MM:SS   jornada de domingos e feriados (00:00:01:\n"
                                   "                               tudo a 100 %)\n"
                                   "          --feriados D,D,…     feriados do mês além dos nacionais\n"
                                   "                               (municipais, Carnaval, Corpus Christi)\n"
                                   "          --sem-marcacao falta|branco\n"
                                   "                               dia de trabalho sem marcação: \"Faltou dia\n"
                                   "                               inteiro\" (falta, o padrão) ou em branco\n"
                                   "          --dsr                domingo ou feriado sem marcação vira DSR\n"
                                   "        Um arquivo recusado (que não é texto, passa de 512 MiB, tem mais de\n"
                                   "        100 000 identificadores ou nenhuma marcação que se leia, com o motivo\n"
                                   "        de cada linha) ou uma saída que é o próprio arquivo lido manda a\n"
                                   "        mensagem para a saída de erros, com código de saída 1.\n"
                                   "\n"
                                   "Opções:\n"
                                   "  -h, --help      mostra esta ajuda\n"
                                   "  -V, --version   mostra a versão\n";

int Usage(std::string_view problem)
{
    std::cerr << "quorrin-cli: " << problem << "\nUse \"quorrin-cli --help\" para ver os comandos.\n";
    return quorrin::cli::kExitRefused;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("falta o comando.");
    const std::string& command = args[0];
    if (command == "-h" || command == "--help") {
        std::cout << kHelp;
        return 0;
    }
    if (command == "-V" || command == "--version") {
        std::cout << "quorrin-cli " << QUORRIN_VERSION << '\n';
        return 0;
    }
    if (command == "dia") {
        if (args.size() != 6)
            return Usage("\"dia\" pede cinco horários: JORNADA E1 S1 E1a S1a.");
        return quorrin::cli::RunDay({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (command == "dias") {
        if (args.size() != 1)
            return Usage("\"dias\" não leva argumentos; os dias vêm da entrada padrão.");
        return quorrin::cli::RunDays(std::cin, std::cout);
    }
    if (command == "cartao" || command == "mes") {
        if (args.size() != 2)
            return Usage("\"" + command + "\" pede um arquivo: " + command + " ARQUIVO.");
        return command == "cartao" ? quorrin::cli::RunCard(args[1], std::cout, std::cerr)
                                   : quorrin::cli::RunMonth(args[1], std::cout, std::cerr);
    }
    if (command == "folha") {
        std::string problem;
        const auto arguments = quorrin::cli::ParseFolhaArguments({args.begin() + 1, args.end()}, problem);
        if (!arguments)
            return Usage(problem);
        return quorrin::cli::RunFolha(*arguments, std::cout, std::cerr);
    }
    if (command == "afd")
        return quorrin::cli::RunAfd({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (command == "exportar") {
        if (args.size() != 3)
            return Usage("\"exportar\" pede dois arquivos: exportar ARQUIVO SAIDA.xlsx.");
        return quorrin::cli::RunExport(args[1], args[2], std::cerr);
    }
    if (command == "espelho") {
        std::string problem;
        const auto request = quorrin::cli::ParseEspelhoArguments({args.begin() + 1, args.end()}, problem);
        if (!request)
            return Usage(problem);
        return quorrin::cli::HandOverToEspelho(argv);
    }
    if (!quorrin::utf8::IsValid(command))
        return Usage("comando desconhecido, que não é texto UTF-8 válido.");
    return Usage("comando desconhecido: " + command);
}
