// The commands of quorrin-cli: each its name, what it takes, its help, its options and
// the function that runs it. A new command is one entry here and its run function in a
// file of its own.
#include "AejCommand.h"
#include "AfdCommands.h"
#include "CarteiraCommand.h"
#include "CloseCommand.h"
#include "Command.h"
#include "DayCommands.h"
#include "EspelhoArguments.h"
#include "FolhaCommand.h"
#include "MonthCommands.h"
#include "OptionValues.h"
#include "RegistryCommand.h"

#include <array>

namespace quorrin::cli {

namespace {

// The page "Folha"'s values, taken by "folha" and "espelho".
constexpr OptionDefinition kSalario{"--salario", "VALOR", "o salário do mês, como 2500,00", CheckSalary};
// These definitions are single objects placed in both kFolhaOptions and kEspelhoOptions, so a
// change to a name, a help text or a check reaches both commands at once. A check runs inside
// ReadCommandLine after the value has passed the UTF-8 test. Any non-empty sentence it returns
// stops the command line with kExitUsage before the run function is called.
constexpr OptionDefinition kDivisor{"--divisor", "HORAS", "as horas mensais que o salário paga (220)", CheckDivisor};
// PrintOption lays out a help text that contains a newline. "  --competencia AAAA-MM" is 23 bytes,
// so the first line follows it at column 26, and "domingos e feriados nacionais" is printed on the
// next line, indented by 26 spaces. Both "AAAA-MM" and the help's "MM/AAAA" are only text here;
// what is accepted is up to CheckCompetencia.
constexpr OptionDefinition kCompetencia{"--competencia", "AAAA-MM",
                                        "o mês do cartão (ou MM/AAAA): seus dias da semana,\n"
                                        "domingos e feriados nacionais",
                                        CheckCompetencia};
// kAfdOptions declares its own "--feriados" with different help text and the same check. Options
// are matched per command, so the two definitions never meet. A repeated "--feriados" is kept
// twice, in the order given.
constexpr OptionDefinition kFeriados{"--feriados", "D,D,...", "os outros feriados do mês (municipais, Carnaval...)",
                                     CheckDayList};
// Numbers in parentheses in these help texts are only shown to the operator. A definition carries
// no default, so an option that is not given is absent from CommandLine::options, and value()
// returns nullopt. The sentence a check returns is printed whole after "quorrin-cli: ", followed
// by the hint to use --help.
constexpr OptionDefinition kAdicional{"--adicional", "PERCENTUAL", "o adicional noturno, em % (20)", CheckNightPremium};

// The apuração's settings, taken by "folha" and "espelho".
constexpr OptionDefinition kTolerancia{"--tolerancia", "M,D",
                                       "minutos de tolerância por marcação e por dia (5,10;\n"
                                       "0,0 desliga)",
                                       CheckTolerances};
// With its value, the head "  --tolerancia-intervalo M" is 26 bytes, which is more than fits
// before column 26 with two spaces. PrintOption therefore writes it on a line of its own and
// indents both help lines below it.
constexpr OptionDefinition kToleranciaIntervalo{"--tolerancia-intervalo", "M",
                                                "minutos que o intervalo pode ficar mais curto sem ser\n"
                                                "pago como suprimido (5; 0 paga toda falta)",
                                                CheckToleranceMinutes};
// "sim|nao" is the text the help shows for the value. CheckYesNo decides which words are taken,
// and ReadCommandLine stores the value exactly as typed. Because it takes a value, "--prorrogacao"
// alone reads the next word as its value, and as the last word it is refused with "falta o valor
// de --prorrogacao.".
constexpr OptionDefinition kProrrogacao{"--prorrogacao", "sim|nao",
                                        "as horas depois das 05:00 de quem trabalhou a noite\n"
                                        "toda contam como noturnas (sim, o padrão)",
                                        CheckYesNo};
// The value text is 29 bytes with its quotes, which gives a 41-byte head, so all three help lines
// go below it at column 26, and the quotes are printed as they are. The operator gives the whole
// week as one word, quoted for the shell, because ReadCommandLine takes only the single next word
// as a value.
constexpr OptionDefinition kHorario{"--horario", "\"SEG;TER;QUA;QUI;SEX;SAB;DOM\"",
                                    "o horário contratual de segunda a domingo,\n"
                                    "separados por \";\": \"08:00-12:00 13:00-17:48\",\n"
                                    "\"08:00-17:48 P12:00-13:00\", \"Folga\", \"DSR\" ou vazio",
                                    CheckWeekSchedule};

// The order of each array is the order in which "COMANDO --help" lists the options; it has no
// effect on reading. "--memoria" is a switch: its value text is empty, so "--memoria=x" is refused
// with "não leva valor", and a word after it is read as a file, not as a value. Its head "
// --memoria" is 11 bytes, padded by 15 spaces so the first help line starts at column 26.
constexpr std::array kFolhaOptions = {
    kSalario,     kDivisor, kCompetencia, kFeriados, kAdicional, kTolerancia, kToleranciaIntervalo,
    kProrrogacao, kHorario,
    OptionDefinition{"--memoria", "", "imprime depois das linhas a memória de cálculo de\ncada uma: a regra, os dados, "
                                      "cada dia e a conta"}};

// The four identification options have no check, so any valid UTF-8 text is taken, an empty one
// included ("--cpf=" gives an empty value), and a text such as a CNPJ or CPF is kept as typed. The
// rest are the same shared objects as in kFolhaOptions, listed in a different order.
constexpr std::array kEspelhoOptions = {
    OptionDefinition{"--empresa", "TEXTO", "a empresa"},
    OptionDefinition{"--cnpj", "TEXTO", "o CNPJ da empresa"},
    OptionDefinition{"--trabalhador", "TEXTO", "o nome do trabalhador"},
    OptionDefinition{"--cpf", "TEXTO", "o CPF ou o PIS do trabalhador"},
    kCompetencia,
    kFeriados,
    kSalario,
    kDivisor,
    kAdicional,
    kTolerancia,
    kToleranciaIntervalo,
    kProrrogacao,
    kHorario,
};

constexpr std::array kAfdOptions = {
    OptionDefinition{"--trabalhador", "ID", "o CPF ou PIS de 11 dígitos do trabalhador, ou os 12\nque o relógio gravou",
                     CheckWorkerId},
    OptionDefinition{"--mes", "AAAA-MM", "o mês do cartão", CheckIsoMonth},
    OptionDefinition{"--saida", "CARTAO.xlsx", "grava também a planilha do cartão do trabalhador", CheckFileName},
    OptionDefinition{"--todos", "", "o cartão de cada trabalhador com marcações no mês"},
    OptionDefinition{"--pasta", "PASTA", "onde gravar os cartões de --todos", CheckFileName},
    OptionDefinition{"--jornada", "HH:MM:SS", "jornada de segunda a sexta (08:48:00)", CheckTimeOfDay},
    OptionDefinition{"--sabado", "HH:MM:SS", "jornada do sábado (00:00:05: tudo a 50 %)", CheckTimeOfDay},
    OptionDefinition{"--domingo", "HH:MM:SS", "jornada de domingos e feriados (00:00:01: tudo a 100 %)",
                     CheckTimeOfDay},
    OptionDefinition{"--feriados", "D,D,...",
                     "feriados do mês além dos nacionais\n(municipais, Carnaval, Corpus Christi)", CheckDayList},
    OptionDefinition{"--sem-marcacao", "falta|branco",
                     "dia de trabalho sem marcação: \"Faltou dia inteiro\"\n(falta, o padrão) ou em branco",
                     CheckUnmarkedDay},
    OptionDefinition{"--dsr", "", "domingo ou feriado sem marcação vira DSR"},
};

// The head "  --modelo ARQUIVO.xlsx" is 23 bytes, so its help starts on the same line, and "em
// cada planilha" follows, indented to column 26. Giving the file as a plain word instead of after
// --modelo puts it in CommandLine::files.
constexpr std::array kRegistryOptions = {
    OptionDefinition{"--modelo", "ARQUIVO.xlsx", "grava o cadastro vazio, com uma linha de exemplo\nem cada planilha",
                     CheckXlsxName},
    OptionDefinition{"--substituir", "", "grava o modelo mesmo sobre um arquivo que já existe"},
};

// The AEJ's signature, taken by "aej" and "fechar".
constexpr OptionDefinition kCertificado{"--certificado", "A1.pfx", "assina o AEJ com o certificado A1 (PKCS#12)",
                                        CheckFileName};
// Like kCertificado, this object is shared by kAejOptions and kCloseOptions, and its value goes
// through CheckFileName like the other path options. Its head "  --senha-arquivo ARQUIVO" is 25
// bytes, so it stands alone, and both help lines are indented to column 26.
constexpr OptionDefinition kSenhaArquivo{"--senha-arquivo", "ARQUIVO",
                                         "a senha do certificado, na primeira linha do arquivo;\n"
                                         "sem ela, a senha é pedida no terminal",
                                         CheckFileName};

// "--pasta" and "--mes" here are this command's own definitions, with help text of their own. A
// name may carry different help and checks in each command, because ReadCommandLine looks only at
// the span of the command being run. kCertificado and kSenhaArquivo come last, so the help lists
// the signature options after the others.
constexpr std::array kAejOptions = {
    OptionDefinition{"--cadastro", "EMPRESA.xlsx", "o cadastro da empresa (Empresa, Funcionários, Horários)",
                     CheckFileName},
    OptionDefinition{"--pasta", "PASTA", "a pasta do fechamento, com os cartões em PASTA/cartoes", CheckFileName},
    OptionDefinition{"--mes", "AAAA-MM", "o mês do período", CheckIsoMonth},
    kCertificado,
    kSenhaArquivo,
};

// "--afd" and "--empresa" are meant to be repeated: CommandLine::values returns every value in the
// order given, while value() would return only the last. "--carteira" and "--cadastro" can both be
// given, because ReadCommandLine does not refuse the pair.
constexpr std::array kCloseOptions = {
    OptionDefinition{"--cadastro", "EMPRESA.xlsx", "o cadastro da empresa (.xlsx, .ods ou .xls)", CheckFileName},
    OptionDefinition{"--afd", "AFD.txt",
                     "o AFD de um relógio da empresa; repita a opção para\n"
                     "cada relógio (uma marcação repetida conta uma vez)",
                     CheckFileName},
    OptionDefinition{"--mes", "AAAA-MM", "a competência: o período que termina nesse mês", CheckIsoMonth},
    OptionDefinition{"--pasta", "PASTA", "onde gravar cartões, espelhos, resumo e eventos", CheckFileName},
    OptionDefinition{"--refazer", "", "refaz os cartões a partir das marcações, por cima\ndos que já estão na pasta"},
    OptionDefinition{"--carteira", "CARTEIRA",
                     "fecha cada empresa da carteira na sua pasta\n"
                     "(no lugar de --cadastro, --afd e --pasta)",
                     CheckFileName},
    OptionDefinition{"--empresa", "PASTA", "com --carteira, fecha só esta empresa; repita a\nopção para cada uma",
                     CheckFileName},
    kCertificado,
    kSenhaArquivo,
};

// CARTEIRA, the folder in the usage line, is not an option: as a word without "--", it ends up in
// CommandLine::files. Without "--mes" the command line still reads, since ReadCommandLine never
// requires an option to be present.
constexpr std::array kCarteiraOptions = {
    OptionDefinition{"--mes", "AAAA-MM", "a competência", CheckIsoMonth},
};

// The array's order is the order of "quorrin-cli --help" and of FindCommand's search, where the
// first entry with the name wins. The top-level help pads each name with 12 - name.size() spaces,
// so every name must be at most 12 bytes. A command with {} options refuses any word starting with
// "--" as an unknown option and shows no "Opções" section. A newline in the arguments text, as in
// "afd" and "fechar", makes one "Uso:" line per form. Each description is printed line by line
// with no indent, so its newlines are where the help breaks.
constexpr std::array kCommands = {
    Command{"dia",
            "JORNADA E1 S1 E1a S1a",
            "calcula um dia e mostra o resumo do dia",
            "Calcula um dia e mostra os campos do resumo do dia, um por linha\n"
            "(HT1, HNT1, HR1, RD1, HN1, HS1, HE50, HE100, Aus1). Cada horário é\n"
            "escrito no campo como o programa o escreve: \"8:00\" fica \" 8:00:  \",\n"
            "um argumento vazio deixa o campo em branco. Se o cálculo parar com\n"
            "uma mensagem ou um erro, ela vai para a saída de erros e o código de\n"
            "saída é 1. Um argumento que não seja texto UTF-8 válido é recusado\n"
            "sem cálculo, com código de saída 2.",
            {},
            RunDay},
    Command{"dias",
            "",
            "calcula um dia por linha da entrada padrão",
            "Lê um dia por linha da entrada padrão, no formato\n"
            "JORNADA;E1;S1;E1a;S1a, e escreve uma linha por dia com os nove\n"
            "campos separados por \";\", seguidos de \";\" e da mensagem (vazia\n"
            "quando o dia foi calculado). Uma linha que não seja texto UTF-8\n"
            "válido não é calculada: sai com os campos zerados e a mensagem.",
            {},
            RunDays},
    Command{"cartao",
            "ARQUIVO",
            "escreve os dias 1 a 31 de um cartão de ponto",
            "Importa o cartão de ponto da primeira planilha de ARQUIVO (.xlsx,\n"
            ".xlsm, .xls ou .ods), como \"Importar Excel\" na janela, e escreve\n"
            "os dias 1 a 31, um por linha, com os doze textos da grade\n"
            "separados por \";\". Um dia justificado traz depois deles o motivo\n"
            "(\"Atestado médico (CID J11)\"), e um dia fora do contrato,\n"
            "\"Fora do contrato\".",
            {},
            RunCard},
    Command{"mes",
            "ARQUIVO",
            "mostra os oito totais do mês de um cartão de ponto",
            "Importa o cartão de ARQUIVO e mostra os oito totais do mês, um por\n"
            "linha (HorasDiretas, HorasNoturnas, HorasNormais, HorasTotais,\n"
            "HExtra, edtHE50, edtHE100, Falta).",
            {},
            RunMonth},
    Command{"exportar",
            "ARQUIVO SAIDA.xlsx",
            "grava a planilha do botão \"Excel\" de um cartão de ponto",
            "Importa o cartão de ARQUIVO e grava em SAIDA.xlsx a planilha que o\n"
            "botão \"Excel\" gravaria; SAIDA.xlsx não pode ser o próprio ARQUIVO.",
            {},
            RunExport},
    Command{"folha", "ARQUIVO [OPÇÕES]", "mostra os valores da folha do mês de um cartão de ponto",
            "Importa o cartão de ARQUIVO, faz a apuração do mês pela lei\n"
            "(tolerância, noite prorrogada, intervalos, interjornadas, DSR perdido\n"
            "por faltas) e mostra os valores da folha:\n"
            "\"Descrição;Referência;Proventos;Descontos\", as dez linhas e os\n"
            "três totais. A planilha \"Folha\" do arquivo dá os valores e a\n"
            "apuração; as opções os substituem. Um valor que não pode ser\n"
            "calculado sai como \"—\", com o motivo na saída de erros.",
            kFolhaOptions, RunFolha},
    Command{"espelho", "ARQUIVO SAIDA.pdf [OPÇÕES]", "grava o espelho de ponto do mês em PDF",
            "Importa o cartão de ARQUIVO e grava em SAIDA.pdf o espelho de ponto\n"
            "do mês, a página A4 que o trabalhador assina; não precisa de tela.\n"
            "A identificação e a folha vêm da planilha \"Folha\" do arquivo,\n"
            "quando ele a tem; as opções as substituem. Os valores da folha são\n"
            "impressos quando o salário não é zero. Uma importação recusada ou um\n"
            "arquivo que não se grava manda a mensagem para a saída de erros, com\n"
            "código de saída 1.",
            kEspelhoOptions, HandOverToEspelho},
    Command{"afd",
            "ARQUIVO\n"
            "ARQUIVO --trabalhador ID --mes AAAA-MM [OPÇÕES] [--saida CARTAO.xlsx]\n"
            "ARQUIVO --mes AAAA-MM --todos --pasta PASTA [OPÇÕES]",
            "lê o AFD de um relógio de ponto: trabalhadores e cartões do mês",
            "Lê o AFD (Arquivo Fonte de Dados) de um relógio de ponto, das\n"
            "Portarias 1510/2009 e 671/2021.\n"
            "\n"
            "Só com o ARQUIVO, escreve uma linha por trabalhador,\n"
            "IDENTIFICADOR;NOME;MARCACOES (o CPF ou PIS, ou os 12 dígitos que o\n"
            "relógio gravou; o nome se o arquivo o traz, com \",\" no lugar de\n"
            "\";\"; as marcações que o cartão usa, as do mesmo minuto contadas uma\n"
            "vez), pela ordem do identificador. Vão para a saída de erros: o\n"
            "padrão do CRC quando não é o do leiaute (\"CRC no padrão MODBUS\n"
            "(REP-C)\"), um trailer que anuncia mais registros que os lidos, cada\n"
            "linha ignorada (com o trabalhador e a hora, quando se leem) e, uma\n"
            "vez por trabalhador, \"identificador inválido\" e as marcações\n"
            "repetidas (\"4 marcações, 1 repetida\").\n"
            "\n"
            "Com --trabalhador e --mes, preenche, calcula e soma o cartão do\n"
            "trabalhador no mês a partir das marcações e o escreve como \"cartao\"\n"
            "(31 linhas); com --saida, grava também a planilha, com a empresa, o\n"
            "trabalhador e a competência na planilha \"Folha\". Cada dia que fica\n"
            "para revisar (1, 3 ou mais de 4 marcações, dois turnos no dia,\n"
            "descanso menor que 11 h, turno de mais de 16 h, fusos diferentes, uma\n"
            "marcação ignorada) e o que a lista diz vão para a saída de erros.\n"
            "\n"
            "Com --mes, --todos e --pasta, grava em PASTA o cartão de cada\n"
            "trabalhador com marcações no mês (\"IDENTIFICADOR NOME AAAA-MM.xlsx\")\n"
            "e escreve uma linha por trabalhador: o identificador e os oito totais\n"
            "do mês, separados por \";\". O primeiro cartão que não se faz ou não\n"
            "se grava para tudo.\n"
            "\n"
            "Um arquivo recusado (que não é texto, passa de 512 MiB, tem mais de\n"
            "100 000 identificadores ou nenhuma marcação que se leia, com o motivo\n"
            "de cada linha) ou uma saída que é o próprio arquivo lido manda a\n"
            "mensagem para a saída de erros, com código de saída 1.",
            kAfdOptions, RunAfd},
    Command{"fechar",
            "--cadastro EMPRESA.xlsx --afd AFD.txt [--afd OUTRO.txt ...] --mes AAAA-MM --pasta PASTA [--refazer]"
            " [--certificado A1.pfx]\n"
            "--carteira CARTEIRA --mes AAAA-MM [--empresa PASTA ...] [--refazer] [--certificado A1.pfx]",
            "fecha o mês de uma empresa: cartões, espelhos, resumo e eventos",
            "Fecha o mês de uma empresa cliente a partir do cadastro e dos AFDs dos\n"
            "seus relógios. Para cada trabalhador do cadastro com marcações no\n"
            "período, ou ativo nele, grava em PASTA/cartoes o cartão do período\n"
            "(\"MATRICULA NOME.xlsx\"), com a jornada de cada dia pelo horário do\n"
            "trabalhador e a planilha \"Folha\" preenchida pelo cadastro. Um cartão\n"
            "que já está na pasta é mantido como o operador o deixou (a não ser com\n"
            "--refazer), e o resto do fechamento sai dele.\n"
            "\n"
            "Grava também em PASTA: espelhos.pdf (uma página por trabalhador, pela\n"
            "ordem dos nomes), resumo.xlsx (planilhas \"Resumo\" e \"Revisar\") e\n"
            "eventos.txt (o arquivo de eventos da folha, no leiaute do cadastro) e o\n"
            "AEJ do período (AEJ_<CNPJ ou CPF>_<início>_<fim>.txt), assinado ao lado\n"
            "(.p7s) com --certificado, a senha vinda de --senha-arquivo ou pedida no\n"
            "terminal. Um dia tratado com número ímpar de entradas e saídas vai\n"
            "para a revisão e o AEJ não é gravado; o resto do fechamento é.\n"
            "\n"
            "Escreve uma linha por trabalhador, MATRICULA;NOME;DIAS_A_REVISAR;LIQUIDO,\n"
            "e manda para a saída de erros o que precisa de uma pessoa: dias a\n"
            "revisar, marcações de quem não está no cadastro, trabalhadores sem\n"
            "marcações, linhas dos AFDs que não foram usadas. Código de saída 3\n"
            "quando o fechamento foi feito e há o que revisar; 1 quando o cadastro,\n"
            "um AFD, um cartão da pasta ou o certificado foi recusado, ou a pasta\n"
            "está sendo fechada por outro processo, e então nada é gravado.\n"
            "\n"
            "Um cartão da pasta é do trabalhador cuja matrícula (ou CPF) ele traz,\n"
            "qualquer que seja o nome do arquivo. Um arquivo que este fechamento não\n"
            "grava (o AEJ de um período com dia ímpar, os espelhos sem trabalhadores)\n"
            "é apagado, e a revisão diz qual.\n"
            "\n"
            "Com --carteira, fecha cada empresa da carteira (ou as de --empresa),\n"
            "uma depois da outra, como \"fechar\" fecha uma: CARTEIRA/EMPRESA tem o\n"
            "cadastro (cadastro.xlsx, .ods ou .xls) e os AFDs dos relógios, de\n"
            "quantos meses forem, em relogios/; o fechamento vai para\n"
            "fechamentos/AAAA-MM. Uma empresa recusada não para as outras. O AEJ de\n"
            "uma empresa com certificado.pfx na sua pasta é assinado com ele, a\n"
            "senha lida de senha.txt ao lado (só com permissões 0600) ou pedida no\n"
            "terminal; o das outras, com --certificado. Todas as senhas são pedidas\n"
            "antes do primeiro fechamento. Escreve uma linha por empresa, como\n"
            "\"carteira\", e manda para a saída de erros o que cada fechamento\n"
            "deixou para revisar, depois do nome da pasta da empresa. Código de\n"
            "saída 0 quando todas foram fechadas sem nada a revisar, 3 quando alguma\n"
            "tem o que revisar, 1 quando alguma foi recusada.",
            kCloseOptions, HandOverToClose},
    Command{"carteira", "CARTEIRA --mes AAAA-MM", "mostra a situação do mês de cada empresa da carteira",
            "Mostra uma linha por empresa da carteira (cada pasta de CARTEIRA, pela\n"
            "ordem dos nomes): PASTA;RAZAO_SOCIAL;CNPJ;TRABALHADORES;SITUACAO;\n"
            "DIAS_A_REVISAR. A SITUACAO é \"sem fechamento\", \"fechado\", \"a\n"
            "revisar\" (a planilha \"Revisar\" do resumo tem o que ver), \"AEJ\n"
            "assinado\" (fechado, nada a revisar, o AEJ e a assinatura na pasta) ou\n"
            "\"recusado\", com o motivo na saída de erros: o cadastro falta ou foi\n"
            "recusado, não há AFD em relogios/. TRABALHADORES são os do fechamento\n"
            "do mês ou, antes dele, os do cadastro empregados no período;\n"
            "DIAS_A_REVISAR, os do fechamento. O que não se sabe fica vazio.",
            kCarteiraOptions, RunCarteira},
    Command{"cadastro", "--modelo ARQUIVO.xlsx [--substituir]", "grava o modelo vazio do cadastro de uma empresa",
            "Grava em ARQUIVO.xlsx o cadastro vazio que o escritório preenche para\n"
            "uma empresa cliente: as planilhas \"Empresa\" (um dado por linha, em\n"
            "\"Campo\" e \"Valor\"), \"Funcionários\" e \"Horários\", com os cabeçalhos,\n"
            "uma nota em cada um dizendo o que a coluna recebe, uma linha de exemplo\n"
            "em cada planilha e as colunas formatadas: datas, valores em reais e\n"
            "textos que guardam os zeros à esquerda de um CPF. Um arquivo que já\n"
            "existe só é trocado pelo modelo com --substituir. Um arquivo que não se\n"
            "grava manda a mensagem para a saída de erros, com código de saída 1, e\n"
            "não deixa nada no lugar.",
            kRegistryOptions, RunRegistry},
    Command{"aej", "--cadastro EMPRESA.xlsx --pasta PASTA --mes AAAA-MM [--certificado A1.pfx]",
            "grava o AEJ (Arquivo Eletrônico de Jornada) do período",
            "Grava em PASTA o AEJ do período que termina no mês, a partir do\n"
            "cadastro e dos cartões tratados em PASTA/cartoes (os do fechamento do\n"
            "mês): AEJ_<CNPJ ou CPF>_<início>_<fim>.txt, e escreve o caminho. Cada\n"
            "cartão é do vínculo cuja matrícula ele traz, ou do único com o seu\n"
            "CPF, como no fechamento. Com --certificado, grava ao lado a\n"
            "assinatura destacada (.p7s); a senha vem de --senha-arquivo ou é\n"
            "pedida no terminal, sem eco, e nunca é aceita na linha de comando.\n"
            "Sem ele, a assinatura de um AEJ anterior é apagada.\n"
            "\n"
            "O que falta no cadastro, um cartão de outro período ou de outro\n"
            "trabalhador, a pasta sendo fechada e um certificado recusado (senha\n"
            "errada, vencido) vão para a saída de erros, com código de saída 1, e\n"
            "nada é gravado. Dias com uma entrada sem a saída são listados e nenhum\n"
            "AEJ é gravado, com código de saída 3; também sai com 3, gravado o AEJ,\n"
            "quando falta o cartão de um vínculo do período.",
            kAejOptions, RunAej},
};

} // namespace

// The span views a static array, so the Command pointers that FindCommand returns stay valid for
// the whole run of the program.
std::span<const Command> Commands() { return kCommands; }

} // namespace quorrin::cli
