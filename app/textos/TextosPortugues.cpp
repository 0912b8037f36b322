// Portuguese interface texts, built into the program (UTF-8 source, converted to QString
// by Textos.cpp). Group g, text number shown in the comment; group 16 starts at 0.
// Group 15 (formula catalogue) belongs to the formula library and is not kept here.
#include "app/textos/TextosPortugues.h"

#include <iterator>

namespace TextosPortugues {
namespace {

// A text's place in the array is its number: index i holds number i + 1, so "&Abrir" at index 1 is
// number 2. The numbers in the margin are for the reader and the compiler ignores them. A text
// inserted in the middle renumbers all those after it; the size check below notices a changed
// count but not two swapped texts. In a Qt menu the & makes the next letter the access key, V in
// "Sal&var".
const char *const Grupo1[] = {
    /*  1 */ "&Arquivo",
    /*  2 */ "&Abrir",
    /*  3 */ "Sal&var",
    /*  4 */ "&Configurar Impressora",
    /*  5 */ "&Imprimir",
    /*  6 */ "&Exportar",
    /*  7 */ "&Sair",
    /*  8 */ "&Editar",
    /*  9 */ "&Copiar",
    /* 10 */ "&Visualizar",
    /* 11 */ "&Gráfico",
    /* 12 */ "&Zoom",
    /* 13 */ "Faixa &Zoom",
    /* 14 */ "&Fórmula",
    /* 15 */ "Zoom &Mais",
    /* 16 */ "Zoom Me&nos",
    /* 17 */ "100&%",
    /* 18 */ "&Tabela de Aquisições",
    /* 19 */ "&Informações Gerais",
    /* 20 */ "&Junção de Gráficos",
    /* 21 */ "&Registrador",
    /* 22 */ "Coletar &Dados",
    /* 23 */ "&Configurar",
    /* 24 */ "&Monitorar",
    /* 25 */ "&Parar",
    /* 26 */ "&Ajuste Offset",
    /* 27 */ "&Porta",
    /* 28 */ "COM",
    /* 29 */ "&Janela",
    /* 30 */ "&Cascata",
    /* 31 */ "Organizar &Ícones",
    /* 32 */ "Organizar &Verticalmente",
    /* 33 */ "Organizar &Horizontalmente",
    /* 34 */ "&Restaurar Todas as Janelas",
    /* 35 */ "&Minimizar Todas as Janelas",
    /* 36 */ "&Fechar Todas as Janelas",
    /* 37 */ "Aju&da",
    /* 38 */ "&Conteúdo",
    /* 39 */ "&Sobre",
    /* 40 */ "Nenhuma",
};

// Numbers 1 to 19 have no & and 20 to 23 do. Texts 18 and 21 are the same word apart from that
// mark, so they are not interchangeable: where & is not interpreted, 21 would show it.
const char *const Grupo2[] = {
    /*  1 */ "Abrir arquivo",
    /*  2 */ "Salvar arquivo",
    /*  3 */ "Imprimir arquivo",
    /*  4 */ "Exportar arquivo",
    /*  5 */ "Copiar para a área de transferência",
    /*  6 */ "Visualizar Informações Gerais",
    /*  7 */ "Visualizar Gráfico",
    /*  8 */ "Visualizar Tabela de Aquisições",
    /*  9 */ "Faixa de Zoom",
    /* 10 */ "Zoom mais",
    /* 11 */ "Zoom menos",
    /* 12 */ "Gráfico original",
    /* 13 */ "Junção de gráficos",
    /* 14 */ "Configurar as aquisições",
    /* 15 */ "Parar as aquisições",
    /* 16 */ "Coletar as aquisições",
    /* 17 */ "Monitorar as aquisições",
    /* 18 */ "Ajuda",
    /* 19 */ "Debug",
    /* 20 */ "&Cancela",
    /* 21 */ "&Ajuda",
    /* 22 */ "&Fonte",
    /* 23 */ "C&or",
};

// Related texts are not always neighbours: flow units stand at 42, 43 and 50 to 53, so a run of
// numbers cannot be taken for a category without looking. Text 68 begins with a space so that it
// can follow a number directly: "5" and " dia(s)" give "5 dia(s)". Text 69 has no such space.
const char *const Grupo3[] = {
    /*  1 */ "Parâmetros de Configuração",
    /*  2 */ "Título",
    /*  3 */ "Informações Gerais",
    /*  4 */ "Modelo:",
    /*  5 */ "Número de Série:",
    /*  6 */ "Data/Horário do Registrador:",
    /*  7 */ "Data/Horário atual:",
    /*  8 */ "Versão do Firmware:",
    /*  9 */ "Capacidade da Memória:",
    /* 10 */ "Número de aquisições:",
    /* 11 */ "Canal 1",
    /* 12 */ "Canal 2",
    /* 13 */ "Entrada:",
    /* 14 */ "Unidade:",
    /* 15 */ "Fator do Medidor:",
    /* 16 */ "Fator de Escala:",
    /* 17 */ "Início das Aquisições",
    /* 18 */ "Imediato",
    /* 19 */ "Start via Palm",
    /* 20 */ "Data:",
    /* 21 */ "Horário:",
    /* 22 */ "Via Botão de Start",
    /* 23 */ "Setpoint",
    /* 24 */ "Inferior",
    /* 25 */ "Superior",
    /* 26 */ "Final das Aquisições",
    /* 27 */ "Memória Cheia",
    /* 28 */ "Não Parar (Memória Circular)",
    /* 29 */ "Após",
    /* 30 */ "aquisições",
    /* 31 */ "Aquisições",
    /* 32 */ "Intervalo:",
    /* 33 */ "Tempo estimado:",
    /* 34 */ "Valor:",
    /* 35 */ "Repetições Diárias",
    /* 36 */ "Horário Inicial:",
    /* 37 */ "Horário Final:",
    /* 38 */ "PNP/Tensão",
    /* 39 */ "NPN",
    /* 40 */ "Contato Seco",
    /* 41 */ "Pulsos",
    /* 42 */ "l/h",
    /* 43 */ "m³/h",
    /* 44 */ "ºC",
    /* 45 */ "ºF",
    /* 46 */ "Instantâneo",
    /* 47 */ "Médio",
    /* 48 */ "Mínimo",
    /* 49 */ "Máximo",
    /* 50 */ "l/s",
    /* 51 */ "m³/s",
    /* 52 */ "l/min",
    /* 53 */ "m³/min",
    /* 54 */ "NTC 10k",
    /* 55 */ "Desabilitada",
    /* 56 */ "Alarme",
    /* 57 */ "Umidade",
    /* 58 */ "%",
    /* 59 */ "Tag:",
    /* 60 */ "Acionar Bateria Externa:",
    /* 61 */ "Calcula o fator de escala",
    /* 62 */ "l/pulso",
    /* 63 */ "Temperatura",
    /* 64 */ "4-20mA",
    /* 65 */ "0-20mA",
    /* 66 */ "0-50mV",
    /* 67 */ "0-10V",
    /* 68 */ " dia(s)",
    /* 69 */ "registro(s)",
    /* 70 */ "Canais",
    /* 71 */ "Escala:",
    /* 72 */ "Termopar J",
    /* 73 */ "Termopar K",
    /* 74 */ "Termopar T",
    /* 75 */ "Termopar E",
    /* 76 */ "Termopar N",
    /* 77 */ "Termopar R",
    /* 78 */ "Termopar S",
    /* 79 */ "Termopar B",
    /* 80 */ "Pt 100",
    /* 81 */ "Entrada Digital",
};

// A single text still needs an array, because De takes the count from the array's type. The space
// at the end is part of the text and keeps it apart from whatever is appended.
const char *const Grupo4[] = {
    /*  1 */ "Versão ",
};

// Texts 5 and 6 are the same word under two numbers. Both must stay: with one removed the count
// would drop to 5 and the size check would stop the build.
const char *const Grupo5[] = {
    /*  1 */ "Faixa de Zoom",
    /*  2 */ "Tempo",
    /*  3 */ "de",
    /*  4 */ "às",
    /*  5 */ "até",
    /*  6 */ "até",
};

// The %s markers are in printf style, unlike the %1 of the added groups. QString::arg looks for
// numbered markers and would leave %s untouched. Texts 13, 14 and 17 take one string each; text 20
// takes three, filled in order of appearance, so a rewording must keep the formula first and the
// two others in their order.
const char *const Grupo6[] = {
    /*  1 */ "Seleção da Fórmula",
    /*  2 */ "Fórmula",
    /*  3 */ "Aplicação",
    /*  4 */ "Intervalo de Aquisição",
    /*  5 */ "Inicio:",
    /*  6 */ "Fim:",
    /*  7 */ "Descrição",
    /*  8 */ "Selecione uma fórmula.",
    /*  9 */ "Não foi possível localizar FORMULON.DLL. Por favor, verifique.",
    /* 10 */ "Aplica a fórmula selecionada ao gráfico de coleta atual.",
    /* 11 */ "Aplica a fórmula selecionada às próximas coletas.",
    /* 12 */ "Coeficientes",
    /* 13 */ "A fórmula %s será aplicada ao gráfico de coleta atual.",
    /* 14 */ "A fórmula %s será aplicada às próximas coletas.",
    /* 15 */ "Nenhuma fórmula será aplicada às próximas coletas.",
    /* 16 */ "Aplica a fórmula selecionada ao registrador atual.",
    /* 17 */ "A fórmula %s será aplicada ao registrador atual.",
    /* 18 */ "Nenhuma fórmula será aplicada ao registrador atual.",
    /* 19 */ "Erro na aplicação da fórmula no registrador.",
    /* 20 */ "A fórmula %s será aplicada ao %s. A fórmula do %s será retirada.",
    /* 21 */ "Nenhuma fórmula será aplicada aos canais 1 e 2.",
    /* 22 */ "Opções",
};

// Spaces at the ends belong to the texts. Number 1 begins with one so that it can follow a title,
// and 3 to 6 and 13 end with one so that a value can follow. Trimmed, "Data: " and its value would
// run together.
const char *const Grupo7[] = {
    /*  1 */ " - Gráfico",
    /*  2 */ "Grades",
    /*  3 */ "Primeira aquisição: ",
    /*  4 */ "Última aquisição: ",
    /*  5 */ "Aquisição: ",
    /*  6 */ "Data: ",
    /*  7 */ "Escala única",
    /*  8 */ "Cruz",
    /*  9 */ "Erro na montagem do gráfico.",
    /* 10 */ "Valor Médio",
    /* 11 */ "Marca de Texto",
    /* 12 */ "Texto",
    /* 13 */ "Alarmes do ",
};

// Texts 5 to 7 are bare units with no space, so a number joined directly to one touches it: 10 and
// "h" give "10h".
const char *const Grupo8[] = {
    /*  1 */ "Tabela de Aquisições",
    /*  2 */ "Nº Aquisição",
    /*  3 */ "Horário",
    /*  4 */ "Data",
    /*  5 */ "h",
    /*  6 */ "min",
    /*  7 */ "s",
};

// Text 7 has a space on both sides and can join two values as it stands. Text 4 of group 5 is the
// same word without the spaces, so one cannot replace the other. Text 12 repeats the wording of
// number 17 in group 16 but is a separate entry: changing one leaves the other as it was.
const char *const Grupo9[] = {
    /*  1 */ "Informações Gerais",
    /*  2 */ "Offset:",
    /*  3 */ "Informações da Coleta",
    /*  4 */ "Intervalo entre aquisições:",
    /*  5 */ "Número total de aquisições:",
    /*  6 */ "Momento da coleta:",
    /*  7 */ " às ",
    /*  8 */ "Aquisições por valor instantâneo",
    /*  9 */ "Aquisições por valor médio",
    /* 10 */ "Aquisições por valor mínimo",
    /* 11 */ "Aquisições por valor máximo",
    /* 12 */ "Indefinido",
    /* 13 */ "Registrador",
};

// Texts 2, 3, 4 and 7 end in a colon and a space, ready for a value to be appended. Texts 1, 5 and
// 6 are complete as they are.
const char *const Grupo10[] = {
    /*  1 */ "Monitor On-Line",
    /*  2 */ "Canal 1: ",
    /*  3 */ "Canal 2: ",
    /*  4 */ "Aquisições realizadas: ",
    /*  5 */ "Erro na aquisição de dados.",
    /*  6 */ "Erro na leitura do horário do registrador.",
    /*  7 */ "Memória Ocupada: ",
};

// None of these has a marker or an open end, so they can be shown unchanged.
const char *const Grupo11[] = {
    /*  1 */ "Progresso",
    /*  2 */ "Coletando as aquisições ...",
    /*  3 */ "Aguarde a leitura dos dados de calibração do registrador.",
};

// Text 7 is one entry made of two adjacent literals, which the compiler joins. A comma between
// them would make two entries and push texts 8 to 11 up by one, and the space that ends the first
// literal keeps two words apart. Its first %s is the file and its second the folder; such markers
// are filled by position, so a rewording must keep that order. It also quotes the word of text 5,
// so the two should change together.
const char *const Grupo12[] = {
    /*  1 */ "Calibração",
    /*  2 */ "Calibração de Fábrica:",
    /*  3 */ "Ganho:",
    /*  4 */ "Junta Fria:",
    /*  5 */ "&Padrão",
    /*  6 */ "Este modelo de registrador não possui calibração de fábrica.",
    /*  7 */
    "O arquivo '%s' será salvo na pasta '%s', assim a calibração de fábrica do registrador poderá ser "
    "recuperada através do botão 'Padrão'.",
    /*  8 */ "A calibração padrão de fábrica será programada no registrador. Deseja continuar?",
    /*  9 */ "Arquivo não encontrado.",
    /* 10 */ "A calibração padrão de fábrica do registrador será substituída. Deseja continuar?",
    /* 11 */ "A calibração do registrador será alterada. Deseja continuar?",
};

// Text 3 is a single string of description and pattern pairs separated by |. Nine formats make
// eighteen fields, and the xls pair is the third, so a format inserted earlier would move it to
// fourth. The source lines break inside pairs, which works because adjacent literals are joined
// without a separator. Qt's file dialogs expect filters separated by two semicolons, so the string
// has to be converted before it can be used there.
const char *const Grupo13[] = {
    /*  1 */ "Exportar ",
    /*  2 */ "Informações a exportar",
    /*  3 */
    "Arquivo texto (*.txt)|*.txt|Arquivo texto (*.dat)|*.dat|MS Excel (*.xls)|*.xls|Acrobat  "
    "(*.pdf)|*.pdf|MS Word  (*.rtf)|*.rtf|Arquivo HTML  (*.htm)|*.htm|Arquivo DBF   (*.dbf)|*.dbf|Arquivo "
    "XML   (*.xml)|*.xml|Arquivo CSV   (*.csv)|*.csv",
};

// MensagemArquivo takes a reader's result code as a number of group 14, so 24, 25 and 63 must keep
// their meaning here. Text 55 needs five printf arguments: an unsigned count, then a precision and
// a double, twice. With 2, 2, 0.0, 2, 9.99 the range reads "de 0.00 a 9.99" in the C locale. Text
// 43 ends on an opening quote, so the name and the closing quote have to be appended. Texts 34,
// 36, 38 and 40 are filters in the same | form as text 3 of group 13.
const char *const Grupo14[] = {
    /*  1 */ "Erro na leitura dos parâmetros de configuração.",
    /*  2 */
    "O envio da configuração vai apagar os dados da memória (aquisições) existentes no registrador. Se "
    "necessário, escolha 'Não' e faça a coleta dos dados primeiro. \n\r Deseja sobrescrever a configuração "
    "do registrador mesmo assim?",
    /*  3 */ "Erro na escrita dos parâmetros de configuração.",
    /*  4 */ "Configuração realizada com sucesso!",
    /*  5 */ "O número de aquisições excede a capacidade da memória!",
    /*  6 */ "Número de aquisições inválido!",
    /*  7 */ "Data/Horário do início das aquisições deve ser posterior à data/horário atual.",
    /*  8 */ "Data/Horário do final das aquisições deve ser posterior à data/horário atual.",
    /*  9 */
    "Data/Horário do início das aquisições deve ser anterior à data/horário do final das aquisições.",
    /* 10 */ "Data Inválida.",
    /* 11 */ "Data do início ou final das aquisições não pode ser anterior à data atual.",
    /* 12 */ "Intervalo de tempo inválido.",
    /* 13 */ "Horário Inválido.",
    /* 14 */ "Erro na programação do horário do registrador.",
    /* 15 */ "Erro no envio do comando.",
    /* 16 */ "Valor inválido.",
    /* 17 */ "Valor fora da faixa.",
    /* 18 */ "Erro na gravação do arquivo",
    /* 19 */ "Sobre",
    /* 20 */ "Software de Configuração do Registrador",
    /* 21 */ "Valor deve ser informado.",
    /* 22 */ "Valor inicial deve ser inferior ao valor final.",
    /* 23 */ "Página: ",
    /* 24 */ "Formato de arquivo inválido. Verifique sua configuração.",
    /* 25 */ "Esse arquivo não existe!",
    /* 26 */ "Memória insuficiente. Reinicialize o Mirelo II.",
    /* 27 */ "Esta versão do Mirelo II não pode ser usada com este modelo de registrador.",
    /* 28 */ "Erro na leitura ou inexistência de aquisições no registrador",
    /* 29 */ "Erro no encerramento das aquisições.",
    /* 30 */ "Aquisições encerradas.",
    /* 31 */ "As unidades de engenharia excedem o limite do gráfico de junção.",
    /* 32 */ "O número de canais excede o limite do gráfico de junção.",
    /* 33 */ "Número insuficiente de gráficos abertos.",
    /* 34 */ "Arquivos Mirelo II (*.mrl)|*.mrl|Arquivos Junção Mirelo II (*.mrj)|*.mrj",
    /* 35 */ "Abrir Arquivo Mirelo II",
    /* 36 */ "Arquivos Mirelo II (*.mrl)|*.mrl",
    /* 37 */ "Salvar Arquivo Mirelo II",
    /* 38 */ "Arquivos Junção Mirelo II (*.mrj)|*.mrj",
    /* 39 */ "Salvar Arquivo Junção Mirelo II",
    /* 40 */ "Arquivos texto (*.txt)|*.txt|Arquivos de dados (*.dat)|*.dat",
    /* 41 */ "Exportar Arquivo Mirelo II",
    /* 42 */ "Deseja salvar a junção de gráficos?",
    /* 43 */ "Deseja salvar o gráfico \"",
    /* 44 */ "Canal ",
    /* 45 */ "O valor escolhido para o parâmetro será aproximado.",
    /* 46 */ "O valor do alarme superior deve ser maior que o do alarme inferior.",
    /* 47 */ "O valor do setpoint superior deve ser maior que o do setpoint inferior.",
    /* 48 */
    "A diferença entre os horários inicial e final deve ser de pelo menos um intervalo de aquisição.",
    /* 49 */
    "Pelo menos um dos limiares de setpoint deve estar habilitado para o início das aquisições por setpoint.",
    /* 50 */ "O valor para o intervalo de aquisição é inferior ao mínimo permitido.",
    /* 51 */ "Pelo menos um dos canais deve estar habilitado.",
    /* 52 */ "O valor do alarme será truncado. Deve ser um múltiplo inteiro do fator de escala.",
    /* 53 */
    "O fator de escala não foi recalculado. Sobreescrever a configuração do registrador mesmo assim?",
    /* 54 */ "A fórmula %s será aplicada às aquisições. Confirma aplicação?",
    /* 55 */ "Para %u casas decimais a faixa de valores válidos vai de %.*f a %.*f.",
    /* 56 */ "O arquivo %s já existe. Deseja sobreescrevê-lo?",
    /* 57 */ "Erro de sensor.",
    /* 58 */ "Aviso",
    /* 59 */ "Confirmação",
    /* 60 */ "Erro",
    /* 61 */ "Informação",
    /* 62 */ "O formato %s não permite a exportação das informações gerais da coleta.",
    /* 63 */ "Erro: arquivo somente de leitura.",
    /* 64 */ "Digite aqui um comentário para identificação dos dados coletados.",
    /* 65 */
    "A coleta do registrador terminou. Dependendo de sua configuração, o registrador ainda pode estar "
    "adquirindo. Para apagar os dados já coletados e iniciar uma nova aquisição, configure novamente o "
    "registrador usando o botão 'GO'.",
    /* 66 */
    "A fórmula escolhida não poderá ser aplicada aos dados coletados, pois os seus coeficientes não foram "
    "encontrados no arquivo de inicialização.",
    /* 67 */
    "A fórmula escolhida não poderá ser aplicada aos dados coletados, pois o canal escolhido não existe ou "
    "não está habilitado no registrador.",
};

// This array starts at number 0, so index and number are equal. Numbers 8 to 15 name no model and
// only hold places: without them "Marlo RHT LCD" would move from 16 to 8 and no longer match its
// model code. The last entry has the number that NomeModelo falls back to for a code without a
// name, so a new model must not push it along.
const char *const Grupo16[] = {
    /*  0 */ "Tesko T",
    /*  1 */ "Dorvane",
    /*  2 */ "Zaror",
    /*  3 */ "Tesko RHT",
    /*  4 */ "Marlo DA",
    /*  5 */ "Marlo AA",
    /*  6 */ "Marlo RHT",
    /*  7 */ "Brisel",
    /*  8 */ "",
    /*  9 */ "",
    /* 10 */ "",
    /* 11 */ "",
    /* 12 */ "",
    /* 13 */ "",
    /* 14 */ "",
    /* 15 */ "",
    /* 16 */ "Marlo RHT LCD",
    /* 17 */ "Indefinido",
};

// Same numbering as the language library.
static_assert(std::size(Grupo1) == 40);
static_assert(std::size(Grupo2) == 23);
// A comma forgotten between two of these lines would join both texts into one, make the count 80
// and stop the build here.
static_assert(std::size(Grupo3) == 81);
static_assert(std::size(Grupo4) == 1);
static_assert(std::size(Grupo5) == 6);
static_assert(std::size(Grupo6) == 22);
static_assert(std::size(Grupo7) == 13);
static_assert(std::size(Grupo8) == 7);
static_assert(std::size(Grupo9) == 13);
static_assert(std::size(Grupo10) == 7);
static_assert(std::size(Grupo11) == 3);
static_assert(std::size(Grupo12) == 11);
// Three, although text 3 fills several source lines: joined literals count as one element.
static_assert(std::size(Grupo13) == 3);
static_assert(std::size(Grupo14) == 67);
// The numbers run from 0 to 17, so the count is one more than the last number, while in the other
// groups the two are equal. Group 15 has no check because it has no array.
static_assert(std::size(Grupo16) == 18);

// Taking the array by reference keeps its length in the type, so N is deduced and the stored count
// cannot differ from the array. A plain pointer parameter would lose the length. The first number
// has to be passed by hand, since nothing in the array tells whether it starts at 0 or 1.
template <int N>
constexpr Grupo De(int primeiro, const char *const (&textos)[N])
{
    // The array turns into a pointer to its first text, with no copy made. That pointer stays
    // valid because the arrays above last as long as the program; a local array would leave it
    // dangling.
    return {primeiro, N, textos};
}

} // namespace

// The index is the group number minus one. Text n of a group is textos[n - primeiroNumero]: number
// 58 of group 14 is Grupos[13].textos[57], "Aviso". Group 15 keeps an empty entry so that group 16
// stays at index 15; its pointer is null, and its count of 0 keeps a loop over the texts from
// reading it. The extern declaration in the header makes this const array visible to other
// sources, although the arrays it points to are local to this one.
const Grupo Grupos[16] = {
    De(1, Grupo1),  De(1, Grupo2),  De(1, Grupo3),   De(1, Grupo4),  De(1, Grupo5),  De(1, Grupo6),
    De(1, Grupo7),  De(1, Grupo8),  De(1, Grupo9),   De(1, Grupo10), De(1, Grupo11), De(1, Grupo12),
    De(1, Grupo13), De(1, Grupo14), {0, 0, nullptr}, De(0, Grupo16),
};

} // namespace TextosPortugues
