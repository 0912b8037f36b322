#pragma once

// Every interface text by name: T<group>::<Name> is the text's number in its group, and
// Texto(T14::Aviso) reads text 58 of group 14. The numbers are the
// language library's and stay as they are; the comment is the text's Portuguese.
// GrupoDe(name) is the group of a name's enumeration (IdTexto, NomeDoNumero).
//
// Written by tools/textos/nomeia_textos.py from the Portuguese texts: a name may be fixed
// by hand here (the script keeps it); a new text gets its name when the script runs.

#include <QString>

const QString &Texto(int grupo, int numero);

namespace T1 {
enum Nome : int {
    Arquivo = 1,                   // &Arquivo
    Abrir = 2,                     // &Abrir
    Salvar = 3,                    // Sal&var
    ConfigurarImpressora = 4,      // &Configurar Impressora
    Imprimir = 5,                  // &Imprimir
    Exportar = 6,                  // &Exportar
    Sair = 7,                      // &Sair
    Editar = 8,                    // &Editar
    Copiar = 9,                    // &Copiar
    Visualizar = 10,               // &Visualizar
    Grafico = 11,                  // &Gráfico
    Zoom = 12,                     // &Zoom
    FaixaZoom = 13,                // Faixa &Zoom
    Formula = 14,                  // &Fórmula
    ZoomMais = 15,                 // Zoom &Mais
    ZoomMenos = 16,                // Zoom Me&nos
    CemPorcento = 17,              // 100&%
    TabelaAquisicoes = 18,         // &Tabela de Aquisições
    InformacoesGerais = 19,        // &Informações Gerais
    JuncaoGraficos = 20,           // &Junção de Gráficos
    Registrador = 21,              // &Registrador
    ColetarDados = 22,             // Coletar &Dados
    Configurar = 23,               // &Configurar
    Monitorar = 24,                // &Monitorar
    Parar = 25,                    // &Parar
    AjusteOffset = 26,             // &Ajuste Offset
    Porta = 27,                    // &Porta
    Com = 28,                      // COM
    Janela = 29,                   // &Janela
    Cascata = 30,                  // &Cascata
    OrganizarIcones = 31,          // Organizar &Ícones
    OrganizarVerticalmente = 32,   // Organizar &Verticalmente
    OrganizarHorizontalmente = 33, // Organizar &Horizontalmente
    RestaurarTodasJanelas = 34,    // &Restaurar Todas as Janelas
    MinimizarTodasJanelas = 35,    // &Minimizar Todas as Janelas
    FecharTodasJanelas = 36,       // &Fechar Todas as Janelas
    Ajuda = 37,                    // Aju&da
    Conteudo = 38,                 // &Conteúdo
    Sobre = 39,                    // &Sobre
    Nenhuma = 40,                  // Nenhuma
};
constexpr int GrupoDe(Nome)
{
    return 1;
}
} // namespace T1

namespace T2 {
enum Nome : int {
    AbrirArquivo = 1,                // Abrir arquivo
    SalvarArquivo = 2,               // Salvar arquivo
    ImprimirArquivo = 3,             // Imprimir arquivo
    ExportarArquivo = 4,             // Exportar arquivo
    CopiarAreaTransferencia = 5,     // Copiar para a área de transferência
    VisualizarInformacoesGerais = 6, // Visualizar Informações Gerais
    VisualizarGrafico = 7,           // Visualizar Gráfico
    VisualizarTabelaAquisicoes = 8,  // Visualizar Tabela de Aquisições
    FaixaZoom = 9,                   // Faixa de Zoom
    ZoomMais = 10,                   // Zoom mais
    ZoomMenos = 11,                  // Zoom menos
    GraficoOriginal = 12,            // Gráfico original
    JuncaoGraficos = 13,             // Junção de gráficos
    ConfigurarAquisicoes = 14,       // Configurar as aquisições
    PararAquisicoes = 15,            // Parar as aquisições
    ColetarAquisicoes = 16,          // Coletar as aquisições
    MonitorarAquisicoes = 17,        // Monitorar as aquisições
    Ajuda = 18,                      // Ajuda
    Debug = 19,                      // Debug
    Cancela = 20,                    // &Cancela
    BotaoAjuda = 21,                 // &Ajuda
    Fonte = 22,                      // &Fonte
    Cor = 23,                        // C&or
};
constexpr int GrupoDe(Nome)
{
    return 2;
}
} // namespace T2

namespace T3 {
enum Nome : int {
    ParametrosConfiguracao = 1,   // Parâmetros de Configuração
    Titulo = 2,                   // Título
    InformacoesGerais = 3,        // Informações Gerais
    Modelo = 4,                   // Modelo:
    NumeroSerie = 5,              // Número de Série:
    DataHorarioRegistrador = 6,   // Data/Horário do Registrador:
    DataHorarioAtual = 7,         // Data/Horário atual:
    VersaoFirmware = 8,           // Versão do Firmware:
    CapacidadeMemoria = 9,        // Capacidade da Memória:
    NumeroAquisicoes = 10,        // Número de aquisições:
    Canal1 = 11,                  // Canal 1
    Canal2 = 12,                  // Canal 2
    Entrada = 13,                 // Entrada:
    Unidade = 14,                 // Unidade:
    FatorMedidor = 15,            // Fator do Medidor:
    FatorEscala = 16,             // Fator de Escala:
    InicioAquisicoes = 17,        // Início das Aquisições
    Imediato = 18,                // Imediato
    StartViaPalm = 19,            // Start via Palm
    Data = 20,                    // Data:
    Horario = 21,                 // Horário:
    ViaBotaoStart = 22,           // Via Botão de Start
    Setpoint = 23,                // Setpoint
    Inferior = 24,                // Inferior
    Superior = 25,                // Superior
    FinalAquisicoes = 26,         // Final das Aquisições
    MemoriaCheia = 27,            // Memória Cheia
    NaoPararMemoriaCircular = 28, // Não Parar (Memória Circular)
    Apos = 29,                    // Após
    Aquisicoes = 30,              // aquisições
    AquisicoesRotulo = 31,        // Aquisições
    Intervalo = 32,               // Intervalo:
    TempoEstimado = 33,           // Tempo estimado:
    Valor = 34,                   // Valor:
    RepeticoesDiarias = 35,       // Repetições Diárias
    HorarioInicial = 36,          // Horário Inicial:
    HorarioFinal = 37,            // Horário Final:
    PnpTensao = 38,               // PNP/Tensão
    Npn = 39,                     // NPN
    ContatoSeco = 40,             // Contato Seco
    Pulsos = 41,                  // Pulsos
    LH = 42,                      // l/h
    M3H = 43,                     // m³/h
    Celsius = 44,                 // ºC
    Fahrenheit = 45,              // ºF
    Instantaneo = 46,             // Instantâneo
    Medio = 47,                   // Médio
    Minimo = 48,                  // Mínimo
    Maximo = 49,                  // Máximo
    LS = 50,                      // l/s
    M3S = 51,                     // m³/s
    LMin = 52,                    // l/min
    M3Min = 53,                   // m³/min
    Ntc10k = 54,                  // NTC 10k
    Desabilitada = 55,            // Desabilitada
    Alarme = 56,                  // Alarme
    Umidade = 57,                 // Umidade
    Porcento = 58,                // %
    Tag = 59,                     // Tag:
    AcionarBateriaExterna = 60,   // Acionar Bateria Externa:
    CalculaFatorEscala = 61,      // Calcula o fator de escala
    LPulso = 62,                  // l/pulso
    Temperatura = 63,             // Temperatura
    N420ma = 64,                  // 4-20mA
    N020ma = 65,                  // 0-20mA
    N050mv = 66,                  // 0-50mV
    N010v = 67,                   // 0-10V
    DiaS = 68,                    //  dia(s)
    RegistroS = 69,               // registro(s)
    Canais = 70,                  // Canais
    Escala = 71,                  // Escala:
    TermoparJ = 72,               // Termopar J
    TermoparK = 73,               // Termopar K
    TermoparT = 74,               // Termopar T
    TermoparE = 75,               // Termopar E
    TermoparN = 76,               // Termopar N
    TermoparR = 77,               // Termopar R
    TermoparS = 78,               // Termopar S
    TermoparB = 79,               // Termopar B
    Pt100 = 80,                   // Pt 100
    EntradaDigital = 81,          // Entrada Digital
};
constexpr int GrupoDe(Nome)
{
    return 3;
}
} // namespace T3

namespace T4 {
enum Nome : int {
    Versao = 1, // Versão
};
constexpr int GrupoDe(Nome)
{
    return 4;
}
} // namespace T4

namespace T5 {
enum Nome : int {
    FaixaZoom = 1, // Faixa de Zoom
    Tempo = 2,     // Tempo
    De = 3,        // de
    As = 4,        // às
    Ate = 5,       // até
    Ate2 = 6,      // até
};
constexpr int GrupoDe(Nome)
{
    return 5;
}
} // namespace T5

namespace T6 {
enum Nome : int {
    SelecaoFormula = 1,                    // Seleção da Fórmula
    Formula = 2,                           // Fórmula
    Aplicacao = 3,                         // Aplicação
    IntervaloAquisicao = 4,                // Intervalo de Aquisição
    Inicio = 5,                            // Inicio:
    Fim = 6,                               // Fim:
    Descricao = 7,                         // Descrição
    SelecioneFormula = 8,                  // Selecione uma fórmula.
    NaoFoiPossivelLocalizar = 9,           // Não foi possível localizar FORMULON.DLL. Por favor, verif...
    AplicaFormulaSelecionadaGrafico = 10,  // Aplica a fórmula selecionada ao gráfico de coleta atual.
    AplicaFormulaSelecionadaProximas = 11, // Aplica a fórmula selecionada às próximas coletas.
    Coeficientes = 12,                     // Coeficientes
    FormulaSeraAplicadaGrafico = 13,       // A fórmula %s será aplicada ao gráfico de coleta atual.
    FormulaSeraAplicadaProximas = 14,      // A fórmula %s será aplicada às próximas coletas.
    NenhumaFormulaProximasColetas = 15,    // Nenhuma fórmula será aplicada às próximas coletas.
    AplicaFormulaSelecionadaRegistrador = 16, // Aplica a fórmula selecionada ao registrador atual.
    FormulaSeraAplicadaRegistrador = 17,      // A fórmula %s será aplicada ao registrador atual.
    NenhumaFormulaRegistradorAtual = 18,      // Nenhuma fórmula será aplicada ao registrador atual.
    ErroAplicacaoFormulaRegistrador = 19,     // Erro na aplicação da fórmula no registrador.
    FormulaSeraAplicadaFormula = 20, // A fórmula %s será aplicada ao %s. A fórmula do %s será re...
    NenhumaFormulaCanais1e2 = 21,    // Nenhuma fórmula será aplicada aos canais 1 e 2.
    Opcoes = 22,                     // Opções
};
constexpr int GrupoDe(Nome)
{
    return 6;
}
} // namespace T6

namespace T7 {
enum Nome : int {
    Grafico = 1,             //  - Gráfico
    Grades = 2,              // Grades
    PrimeiraAquisicao = 3,   // Primeira aquisição:
    UltimaAquisicao = 4,     // Última aquisição:
    Aquisicao = 5,           // Aquisição:
    Data = 6,                // Data:
    EscalaUnica = 7,         // Escala única
    Cruz = 8,                // Cruz
    ErroMontagemGrafico = 9, // Erro na montagem do gráfico.
    ValorMedio = 10,         // Valor Médio
    MarcaTexto = 11,         // Marca de Texto
    Texto = 12,              // Texto
    Alarmes = 13,            // Alarmes do
};
constexpr int GrupoDe(Nome)
{
    return 7;
}
} // namespace T7

namespace T8 {
enum Nome : int {
    TabelaAquisicoes = 1, // Tabela de Aquisições
    Aquisicao = 2,        // Nº Aquisição
    Horario = 3,          // Horário
    Data = 4,             // Data
    H = 5,                // h
    Min = 6,              // min
    S = 7,                // s
};
constexpr int GrupoDe(Nome)
{
    return 8;
}
} // namespace T8

namespace T9 {
enum Nome : int {
    InformacoesGerais = 1,          // Informações Gerais
    Offset = 2,                     // Offset:
    InformacoesColeta = 3,          // Informações da Coleta
    IntervaloEntreAquisicoes = 4,   // Intervalo entre aquisições:
    NumeroTotalAquisicoes = 5,      // Número total de aquisições:
    MomentoColeta = 6,              // Momento da coleta:
    As = 7,                         //  às
    AquisicoesValorInstantaneo = 8, // Aquisições por valor instantâneo
    AquisicoesValorMedio = 9,       // Aquisições por valor médio
    AquisicoesValorMinimo = 10,     // Aquisições por valor mínimo
    AquisicoesValorMaximo = 11,     // Aquisições por valor máximo
    Indefinido = 12,                // Indefinido
    Registrador = 13,               // Registrador
};
constexpr int GrupoDe(Nome)
{
    return 9;
}
} // namespace T9

namespace T10 {
enum Nome : int {
    MonitorOnLine = 1,                 // Monitor On-Line
    Canal1 = 2,                        // Canal 1:
    Canal2 = 3,                        // Canal 2:
    AquisicoesRealizadas = 4,          // Aquisições realizadas:
    ErroAquisicaoDados = 5,            // Erro na aquisição de dados.
    ErroLeituraHorarioRegistrador = 6, // Erro na leitura do horário do registrador.
    MemoriaOcupada = 7,                // Memória Ocupada:
};
constexpr int GrupoDe(Nome)
{
    return 10;
}
} // namespace T10

namespace T11 {
enum Nome : int {
    Progresso = 1,                     // Progresso
    ColetandoAquisicoes = 2,           // Coletando as aquisições ...
    AguardeLeituraDadosCalibracao = 3, // Aguarde a leitura dos dados de calibração do registrador.
};
constexpr int GrupoDe(Nome)
{
    return 11;
}
} // namespace T11

namespace T12 {
enum Nome : int {
    Calibracao = 1,                  // Calibração
    CalibracaoFabrica = 2,           // Calibração de Fábrica:
    Ganho = 3,                       // Ganho:
    JuntaFria = 4,                   // Junta Fria:
    Padrao = 5,                      // &Padrão
    EsteModeloRegistradorNao = 6,    // Este modelo de registrador não possui calibração de fábrica.
    ArquivoSeraSalvoPasta = 7,       // O arquivo '%s' será salvo na pasta '%s', assim a calibraç...
    CalibracaoPadraoFabricaSera = 8, // A calibração padrão de fábrica será programada no registr...
    ArquivoNaoEncontrado = 9,        // Arquivo não encontrado.
    CalibracaoPadraoFabricaRegistrador = 10, // A calibração padrão de fábrica do registrador será substi...
    CalibracaoRegistradorSeraAlterada = 11, // A calibração do registrador será alterada. Deseja continuar?
};
constexpr int GrupoDe(Nome)
{
    return 12;
}
} // namespace T12

namespace T13 {
enum Nome : int {
    Exportar = 1,            // Exportar
    InformacoesExportar = 2, // Informações a exportar
    FiltroExportacao = 3,    // Arquivo texto (*.txt)|*.txt|Arquivo texto (*.dat)|*.dat|M...
};
constexpr int GrupoDe(Nome)
{
    return 13;
}
} // namespace T13

namespace T14 {
enum Nome : int {
    ErroLeituraParametrosConfiguracao = 1, // Erro na leitura dos parâmetros de configuração.
    EnvioConfiguracaoVaiApagar = 2,        // O envio da configuração vai apagar os dados da memória (a...
    ErroEscritaParametrosConfiguracao = 3, // Erro na escrita dos parâmetros de configuração.
    ConfiguracaoRealizadaSucesso = 4,      // Configuração realizada com sucesso!
    NumeroAquisicoesExcedeCapacidade = 5,  // O número de aquisições excede a capacidade da memória!
    NumeroAquisicoesInvalido = 6,          // Número de aquisições inválido!
    InicioPosteriorAtual = 7,              // Data/Horário do início das aquisições deve ser posterior ...
    FinalPosteriorInicio = 8,              // Data/Horário do final das aquisições deve ser posterior à...
    InicioAnteriorFinal = 9,     // Data/Horário do início das aquisições deve ser anterior à...
    DataInvalida = 10,           // Data Inválida.
    DataInicioOuFinal = 11,      // Data do início ou final das aquisições não pode ser anter...
    IntervaloTempoInvalido = 12, // Intervalo de tempo inválido.
    HorarioInvalido = 13,        // Horário Inválido.
    ErroProgramacaoHorarioRegistrador = 14, // Erro na programação do horário do registrador.
    ErroEnvioComando = 15,                  // Erro no envio do comando.
    ValorInvalido = 16,                     // Valor inválido.
    ValorForaFaixa = 17,                    // Valor fora da faixa.
    ErroGravacaoArquivo = 18,               // Erro na gravação do arquivo
    Sobre = 19,                             // Sobre
    SoftwareConfiguracaoRegistrador = 20,   // Software de Configuração do Registrador
    ValorDeveSerInformado = 21,             // Valor deve ser informado.
    ValorInicialDeveSer = 22,               // Valor inicial deve ser inferior ao valor final.
    Pagina = 23,                            // Página:
    FormatoArquivoInvalidoVerifique = 24,   // Formato de arquivo inválido. Verifique sua configuração.
    EsseArquivoNaoExiste = 25,              // Esse arquivo não existe!
    MemoriaInsuficienteReinicialize = 26,   // Memória insuficiente. Reinicialize o Mirelo II.
    VersaoNaoServeModelo = 27,              // Esta versão do Mirelo II não pode ser usada com este mode...
    ErroLeituraOuInexistencia = 28,         // Erro na leitura ou inexistência de aquisições no registrador
    ErroEncerramentoAquisicoes = 29,        // Erro no encerramento das aquisições.
    AquisicoesEncerradas = 30,              // Aquisições encerradas.
    UnidadesEngenhariaExcedemLimite = 31,   // As unidades de engenharia excedem o limite do gráfico de ...
    NumeroCanaisExcedeLimite = 32,          // O número de canais excede o limite do gráfico de junção.
    NumeroInsuficienteGraficosAbertos = 33, // Número insuficiente de gráficos abertos.
    FiltroMrlMrj = 34,                      // Arquivos Mirelo II (*.mrl)|*.mrl|Arquivos Junção Mirelo I...
    TituloAbrirArquivo = 35,                // Abrir Arquivo Mirelo II
    FiltroMrl = 36,                         // Arquivos Mirelo II (*.mrl)|*.mrl
    TituloSalvarArquivo = 37,               // Salvar Arquivo Mirelo II
    FiltroMrj = 38,                         // Arquivos Junção Mirelo II (*.mrj)|*.mrj
    TituloSalvarJuncao = 39,                // Salvar Arquivo Junção Mirelo II
    FiltroTxtDat = 40,                      // Arquivos texto (*.txt)|*.txt|Arquivos de dados (*.dat)|*.dat
    TituloExportarArquivo = 41,             // Exportar Arquivo Mirelo II
    DesejaSalvarJuncaoGraficos = 42,        // Deseja salvar a junção de gráficos?
    DesejaSalvarGrafico = 43,               // Deseja salvar o gráfico "
    Canal = 44,                             // Canal
    ValorEscolhidoParametroSera = 45,       // O valor escolhido para o parâmetro será aproximado.
    ValorAlarmeSuperiorDeve = 46,           // O valor do alarme superior deve ser maior que o do alarme...
    ValorSetpointSuperiorDeve = 47,         // O valor do setpoint superior deve ser maior que o do setp...
    DiferencaEntreHorariosInicial = 48,     // A diferença entre os horários inicial e final deve ser de...
    MenosLimiaresSetpointDeve = 49,         // Pelo menos um dos limiares de setpoint deve estar habilit...
    ValorIntervaloAquisicaoInferior = 50, // O valor para o intervalo de aquisição é inferior ao mínim...
    MenosCanaisDeveEstar = 51,            // Pelo menos um dos canais deve estar habilitado.
    ValorAlarmeSeraTruncado = 52,         // O valor do alarme será truncado. Deve ser um múltiplo int...
    FatorEscalaNaoFoi = 53,               // O fator de escala não foi recalculado. Sobreescrever a co...
    FormulaSeraAplicadaAquisicoes = 54,   // A fórmula %s será aplicada às aquisições. Confirma aplica...
    CasasDecimaisFaixaValores = 55,       // Para %u casas decimais a faixa de valores válidos vai de ...
    ArquivoJaExisteDeseja = 56,           // O arquivo %s já existe. Deseja sobreescrevê-lo?
    ErroSensor = 57,                      // Erro de sensor.
    Aviso = 58,                           // Aviso
    Confirmacao = 59,                     // Confirmação
    Erro = 60,                            // Erro
    Informacao = 61,                      // Informação
    FormatoNaoPermiteExportacao = 62,     // O formato %s não permite a exportação das informações ger...
    ErroArquivoSomenteLeitura = 63,       // Erro: arquivo somente de leitura.
    DigiteAquiComentarioIdentificacao = 64, // Digite aqui um comentário para identificação dos dados co...
    ColetaRegistradorTerminouDependendo = 65, // A coleta do registrador terminou. Dependendo de sua confi...
    FormulaSemCoeficientes = 66,  // A fórmula escolhida não poderá ser aplicada aos dados col...
    FormulaCanalInexistente = 67, // A fórmula escolhida não poderá ser aplicada aos dados col...
};
constexpr int GrupoDe(Nome)
{
    return 14;
}
} // namespace T14

namespace T16 {
enum Nome : int {
    TeskoT = 0,       // Tesko T
    Dorvane = 1,      // Dorvane
    Zaror = 2,        // Zaror
    TeskoRht = 3,     // Tesko RHT
    Marlo = 4,        // Marlo DA
    MarloAa = 5,      // Marlo AA
    MarloRht = 6,     // Marlo RHT
    Brisel = 7,       // Brisel
    MarloRhtLcd = 16, // Marlo RHT LCD
    Indefinido = 17,  // Indefinido
};
constexpr int GrupoDe(Nome)
{
    return 16;
}
} // namespace T16

namespace T17 {
enum Nome : int {
    Opcoes = 1,              // &Opções...
    Idioma = 2,              // &Idioma
    NovoIdiomaSeraUsado = 3, // O novo idioma será usado na próxima vez que o programa fo...
};
constexpr int GrupoDe(Nome)
{
    return 17;
}
} // namespace T17

namespace T19 {
enum Nome : int {
    Compilacao = 1,                 // Compilação: %1
    LicencaGnuGplVersao = 2,        // Licença: GNU GPL, versão 3 ou posterior. Feito com Qt %1 ...
    ArquivoConfiguracoes = 3,       // Arquivo de configurações: %1
    AbrirLeiturasComoAquisicao = 4, // Abrir as leituras como aquisição ao fechar
    ManualProgramaMenuAjuda = 5,    // Manual do programa: menu Ajuda ou tecla F1.
};
constexpr int GrupoDe(Nome)
{
    return 19;
}
} // namespace T19

namespace T20 {
enum Nome : int {
    Armazenamento = 1,                       // Armazenamento
    ArmazenarCadaColetaAutomaticamente = 2,  // Armazenar cada coleta automaticamente
    Pasta = 3,                               // Pasta:
    ModeloNome = 4,                          // Modelo do nome:
    Procurar = 5,                            // Procurar...
    ExportarTambem = 6,                      // Exportar também:
    MarcadoresSerialTitleModel = 7,          // Marcadores: {serial}, {title}, {model}, {first:FORMATO}, ...
    Exemplo = 8,                             // Exemplo: %1
    MarcadorDesconhecidoModeloNome = 9,      // Marcador desconhecido no modelo do nome: %1. Marcadores v...
    ChaveModeloNomeNao = 10,                 // Uma chave do modelo do nome não foi fechada: %1
    ModeloNomeResultaNome = 11,              // O modelo do nome resulta em um nome vazio.
    ModeloNomeDeveResultar = 12,             // O modelo do nome deve resultar em um caminho dentro da pa...
    NaoFoiPossivelCriar = 13,                // Não foi possível criar a pasta %1: %2
    NaoFoiPossivelGravar = 14,               // Não foi possível gravar na pasta %1: %2
    ColetaContinuaAbertaSalve = 15,          // A coleta continua aberta; salve-a por Arquivo > Salvar.
    LeiturasForamGravadasArquivo = 16,       // As leituras foram gravadas no arquivo temporário %1
    ColetarTodos = 17,                       // Coletar de &todos
    ColetarTodosTitulo = 18,                 // Coletar de todos
    Porta = 19,                              // Porta
    NumeroSerie = 20,                        // Número de série
    Leituras = 21,                           // Leituras
    Situacao = 22,                           // Situação
    Aguardando = 23,                         // Aguardando
    Coletando = 24,                          // Coletando
    Armazenado = 25,                         // Armazenado em %1
    RegistradorNaoRespondeu = 26,            // O registrador não respondeu
    ColetaFoiInterrompidaRegistrador = 27,   // A coleta foi interrompida: o registrador foi desconectado...
    NenhumaPortaSerialEncontrada = 28,       // Nenhuma porta serial encontrada.
    ColetarConectarRegistrador = 29,         // Coletar ao co&nectar um registrador
    EscolhaPastaArmazenamento = 30,          // Escolha a pasta de armazenamento
    InformePastaArmazenamento = 31,          // Informe a pasta de armazenamento.
    ExportacaoFalhou = 32,                   // A exportação %1 falhou: %2
    Fechar = 33,                             // Fechar
    ConcluidoRegistradoresArmazenados = 34,  // Concluído: %1 de %2 registradores armazenados.
    IgnoradaNenhumRegistradorRespondeu = 35, // Ignorada: nenhum registrador respondeu
    NaoFoiPossivelIniciar = 36,              // Não foi possível iniciar a coleta: %1
    Coletado = 37,                           // Coletado
    Padrao = 38,                             // Padrão
    Opcoes = 39,                             // Opções
    PastaArmazenamentoNaoEsta = 40,          // A pasta de armazenamento não está definida.
};
constexpr int GrupoDe(Nome)
{
    return 20;
}
} // namespace T20

namespace T21 {
enum Nome : int {
    EnderecoArquivoColetasInvalido = 1, // Endereço do arquivo de coletas inválido: "%1".
    UseSqliteSqlitePasta = 2,           // Use sqlite:, sqlite:/pasta/arquivo.sqlite ou postgresql:/...
    EnderecoArquivoColetasNao = 3,      // O endereço do arquivo de coletas não pode conter senha. G...
    DriverBancoDadosNao = 4,            // O driver de banco de dados %1 não está instalado (pacote ...
    NaoFoiPossivelUsar = 5,             // Não foi possível usar o arquivo de coletas "%1":\n%2
    ArquivoColetasVersaoMais = 6,       // O arquivo de coletas "%1" é de uma versão mais nova do pr...
    ArquivoFoiGravadoPrograma = 7,      // O arquivo foi gravado. O programa e as descargas continua...
    ArquivoColetas = 8,                 // Arquivo de co&letas...
    ArquivoColetasTitulo = 9,           // Arquivo de coletas
    NumeroSerie = 10,                   // Número de série:
    TituloContem = 11,                  // Título contém:
    De = 12,                            // De:
    Ate = 13,                           // Até:
    SomenteExcursoesAlarme = 14,        // Somente com excursões de alarme
    Procurar = 15,                      // &Procurar
    Abrir = 16,                         // &Abrir
    ExportarLista = 17,                 // &Exportar lista...
    ColetasEncontradas = 18,            // %1 coletas encontradas
    Serie = 19,                         // Série
    Modelo = 20,                        // Modelo
    Titulo = 21,                        // Título
    PrimeiraLeitura = 22,               // Primeira leitura
    UltimaLeitura = 23,                 // Última leitura
    Leituras = 24,                      // Leituras
    CanalMinMax = 25,                   // Canal %1 (mín. – máx.)
    AlemAlarme = 26,                    // Além do alarme
    Excursoes = 27,                     // Excursões
    Arquivo = 28,                       // Arquivo
    Estacao = 29,                       // Estação
    Usuario = 30,                       // Usuário
    ListaColetasCsv = 31,               // Lista de coletas (*.csv)
    ExportarListaTitulo = 32,           // Exportar lista
    NaoFoiPossivelGravar = 33,          // Não foi possível gravar a lista em "%1".
    ArquivoColetasEstaSomente = 34,     // O arquivo de coletas está somente para leitura.
    NaoFoiPossivelLer = 35,             // Não foi possível ler o arquivo "%1".
    ArquivoFoiAlteradoDepois = 36,      // O arquivo "%1" foi alterado depois de entrar no arquivo d...
    ArquivoNaoExisteMais = 37,          // O arquivo "%1" não existe mais.
    AbrirMesmoAssim = 38,               // Abrir mesmo assim?
    Fechar = 39,                        // &Fechar
};
constexpr int GrupoDe(Nome)
{
    return 21;
}
} // namespace T21

namespace T22 {
enum Nome : int {
    Relatorio = 1,                   // &Relatório...
    RelatorioColeta = 2,             // Relatório da Coleta
    Periodo = 3,                     // Período:
    A = 4,                           // %1 a %2
    Estatisticas = 5,                // Estatísticas
    Leituras = 6,                    // Leituras
    Minimo = 7,                      // Mínimo
    Maximo = 8,                      // Máximo
    Media = 9,                       // Média
    DesvioPadrao = 10,               // Desvio padrão
    TemperaturaCineticaMedia = 11,   // Temperatura cinética média
    AlarmeSuperior = 12,             // Alarme superior
    AlarmeInferior = 13,             // Alarme inferior
    TempoAcima = 14,                 // Tempo acima
    TempoAbaixo = 15,                // Tempo abaixo
    Excursoes = 16,                  // Excursões
    MaisLonga = 17,                  // Mais longa
    Desligado = 18,                  // desligado
    ExcursoesAlarme = 19,            // Excursões de alarme
    Canal = 20,                      // Canal
    Limite = 21,                     // Limite
    Inicio = 22,                     // Início
    Fim = 23,                        // Fim
    Duracao = 24,                    // Duração
    Extremo = 25,                    // Extremo
    NenhumaExcursaoAlemAlarmes = 26, // Nenhuma excursão além dos alarmes.
    NenhumAlarmeDefinido = 27,       // Nenhum alarme definido.
    MaisExcursoesMaisCurtas = 28,    // … e mais %1 excursões mais curtas.
    Comentario = 29,                 // Comentário
    ResultadoFormula = 30,           // Resultado da fórmula
    Revisado = 31,                   // Revisado por
    Aprovado = 32,                   // Aprovado por
    Data = 33,                       // Data
    Pagina = 34,                     // Página %1 de %2
    Arquivo = 35,                    // Arquivo:
    Sha256 = 36,                     // SHA-256:
    DocumentoNaoSalvo = 37,          // documento não salvo
    GeradoPorMireloEm = 38,          // Gerado por Mirelo II %1 em %2
    NenhumaLeituraPeriodo = 39,      // Nenhuma leitura no período.
    Lacuna = 40,                     // Lacuna
    Acima = 41,                      // acima de %1
    Abaixo = 42,                     // abaixo de %1
    SalvarRelatorio = 43,            // Salvar Relatório
    FiltroRelatorioPdf = 44,         // Relatório em PDF (*.pdf)
    IncluirTabelaAquisicoes = 45,    // Incluir a tabela de aquisições
    FaixaVisivel = 46,               // Faixa visível
    ColetaInteira = 47,              // Coleta inteira
    Assinatura = 48,                 // Assinatura
    Em = 49,                         // em %1
};
constexpr int GrupoDe(Nome)
{
    return 22;
}
} // namespace T22

namespace T24 {
enum Nome : int {
    Impressora = 1, // Impressora:
    Papel = 2,      // Papel:
    Orientacao = 3, // Orientação
    Retrato = 4,    // Retrato
    Paisagem = 5,   // Paisagem
    ArquivoPdf = 6, // Arquivo PDF
};
constexpr int GrupoDe(Nome)
{
    return 24;
}
} // namespace T24

namespace T25 {
enum Nome : int {
    Familia = 1,         // Família
    Modelos = 2,         // Modelos
    Canal = 3,           // Canal %1
    Entradas = 4,        // Entradas
    Capacidade = 5,      // Capacidade
    IntervaloMinimo = 6, // Intervalo mínimo
    Media = 7,           // com média
    AquisicoesCanal = 8, // aquisições por canal
};
constexpr int GrupoDe(Nome)
{
    return 25;
}
} // namespace T25

namespace T29 {
enum Nome : int {
    Relatorio = 1,                 // %1_relatório
    NenhumaLeituraEntreInicio = 2, // Nenhuma leitura entre o início e o fim escolhidos.
};
constexpr int GrupoDe(Nome)
{
    return 29;
}
} // namespace T29

namespace T31 {
enum Nome : int {
    Criar = 1,                         // criar
    Gravar = 2,                        // gravar
    DescarregarDisco = 3,              // descarregar no disco
    Fechar = 4,                        // fechar
    Renomear = 5,                      // renomear
    Destino = 6,                       // destino
    Memoria = 7,                       // memória
    DescargaRecuperadaGravacao = 8,    // Descarga recuperada de uma gravação interrompida: %1
    ArquivoIncompletoGravacao = 9,     // Arquivo incompleto de uma gravação interrompida removido: %1
    InterrompidoDescargaCursoNao = 10, // %1: interrompido; a descarga em curso não foi armazenada.
    NaoFoiPossivelRecuperar = 11,      // Não foi possível recuperar %1: %2
    ArquivoColetasNaoRespondeu = 12,   // O arquivo de coletas não respondeu em %1 s.
};
constexpr int GrupoDe(Nome)
{
    return 31;
}
} // namespace T31

namespace T32 {
enum Nome : int {
    PortaSerial = 1,                        // Porta serial
    PortaSerialUsb = 2,                     // Porta serial USB
    RegistradorSimulado = 3,                // Registrador simulado
    Livre = 4,                              // livre
    EmUso = 5,                              // em uso
    SemPermissao = 6,                       // sem permissão
    Inacessivel = 7,                        // inacessível
    PortaSemPermissao = 8,                  // A porta %1 não pode ser aberta: sem permissão (%2).
    DispositivoPertenceGrupoTer = 9,        // O dispositivo pertence ao grupo %3. Para ter acesso, exec...
    PecaAdministradorComputadorAcesso = 10, // Peça ao administrador do computador acesso a este disposi...
    PortaEstaUsoOutro = 11,                 // A porta %1 está em uso por outro programa (%2).
    PortaEstaUso = 12,                      // A porta %1 está em uso por %3 (%2).
    FecheOutroProgramaOu = 13,              // Feche o outro programa, ou escolha outra porta, e tente n...
    PortaNaoExisteCabo = 14,                // A porta %1 não existe (%2): o cabo foi desconectado ou o ...
    NaoPortaSerial = 15,                    // %1 não é uma porta serial (%2).
    PortaNaoAbre = 16,                      // A porta %1 não pode ser aberta (%2).
    NenhumaPortaSerialEncontrada = 17,      // Nenhuma porta serial encontrada.
    ListaPortasSistemaNao = 18,             // A lista de portas do sistema não pôde ser lida.
    EmUsoPor = 19,                          // em uso por %1
    EstePrograma = 20,                      // este programa
};
constexpr int GrupoDe(Nome)
{
    return 32;
}
} // namespace T32

namespace T33 {
enum Nome : int {
    NenhumRegistradorRespondeuDespertar = 1, // Nenhum registrador respondeu ao despertar
    Andamento = 2,                           // %1 em andamento
    ColetaArmazenadaRegistrador = 3,         // Coleta armazenada: registrador %1
    FalhaColeta = 4,                         // Falha na coleta: %1
    ExcursoesAlarmeRegistrador = 5,          // Excursões de alarme: registrador %1
    ExcursoesAlarmeMaisLonga = 6,            // %1 excursões de alarme; a mais longa durou %2.
    Arquivo = 7,                             // Arquivo: %1
    Titulo = 8,                              // Título: %1
    ComandoAlertaFalhou = 9,                 // O comando de alerta %1 falhou: %2
    AlertaNaoTerminouEncerrado = 10,         // não terminou em %1 s e foi encerrado
    SaiuCodigo = 11,                         // saiu com o código %1
    NaoPodeSerIniciado = 12,                 // não pôde ser iniciado (%1)
    PortaFoiDesconectadaDurante = 13,        // A porta %1 foi desconectada durante a coleta. Nada foi sa...
    PortaFoiDesconectada = 14,               // A porta %1 foi desconectada.
};
constexpr int GrupoDe(Nome)
{
    return 33;
}
} // namespace T33

namespace T34 {
enum Nome : int {
    EstudoMapeamento = 1,               // Estudo de mapeamento
    ArquivoNaoLidoDeixadoFora = 2,      // %1: o arquivo não pôde ser lido (%2); deixado de fora.
    BytesArquivoMudaramDesde = 3,       // %1: os bytes do arquivo mudaram desde que entrou no estud...
    SemPeriodoComumOutras = 4,          // %1: sem período em comum com as outras aquisições; deixad...
    AquisicoesNaoTemPeriodo = 5,        // As aquisições não têm período em comum.
    CanalEstaEstudoCanal = 6,           // %1: o canal %2 está em "%3" e o estudo em "%4"; canal dei...
    NenhumaLeituraPeriodoDeixada = 7,   // %1: nenhuma leitura no período; deixada de fora.
    LinhaNenhumaAquisicaoEstudo = 8,    // %1, linha %2: nenhuma aquisição do estudo se chama "%3"; ...
    EventoEstaForaPeriodo = 9,          // O evento de %1 (%2) está fora do período; deixado de fora.
    EstudoReuneAquisicoesEste = 10,     // Um estudo reúne de %1 a %2 aquisições; este tem %3.
    RestamMenosDuasAquisicoes = 11,     // Restam menos de duas aquisições para o estudo.
    NaoRecuperou = 12,                  // não recuperou
    Aprovado = 13,                      // Aprovado
    Reprovado = 14,                     // Reprovado
    NaoAvaliado = 15,                   // Não avaliado
    DentroFaixa = 16,                   // Dentro da faixa
    Dispersao = 17,                     // Dispersão
    Recuperacao = 18,                   // Recuperação
    Veredito = 19,                      // Veredito
    Geral = 20,                         // Geral
    Periodo = 21,                       // Período
    Criterios = 22,                     // Critérios
    FaixaAceitacao = 23,                // Faixa de aceitação
    DispersaoMaximaPermitida = 24,      // Dispersão máxima permitida
    RecuperacaoMaximaPermitida = 25,    // Recuperação máxima permitida
    Planta = 26,                        // Planta
    Posicao = 27,                       // Posição
    Nivel = 28,                         // Nível
    Baixo = 29,                         // baixo
    Medio = 30,                         // médio
    Alto = 31,                          // alto
    Referencia = 32,                    // referência
    PontoQuente = 33,                   // Ponto quente
    PontoFrio = 34,                     // Ponto frio
    Extremo = 35,                       // pelo extremo
    Media = 36,                         // pela média
    DispersaoEntreRegistradores = 37,   // Dispersão entre os registradores
    EventosRecuperacao = 38,            // Eventos e recuperação
    NenhumEvento = 39,                  // Nenhum evento.
    ArquivoNaoAbre = 40,                // O arquivo %1 não pôde ser aberto (%2).
    NaoArquivoEstudo = 41,              // %1 não é um arquivo de estudo.
    LinhaValorInvalido = 42,            // %1, linha %2: valor inválido: %3
    AquisicaoNaoTemArquivo = 43,        // %1: a aquisição %2 não tem arquivo.
    LinhaValorInvalidoLinha = 44,       // %1, linha %2: valor inválido, linha ignorada: %3
    Registrador = 45,                   // Registrador
    ForaFaixa = 46,                     // Fora da faixa
    Lacunas = 47,                       // Lacunas
    DeixadoFora = 48,                   // deixado de fora
    PorRegistrador = 49,                // Por registrador
    Aquisicoes = 50,                    // Aquisições
    IntervaloEstudo = 51,               // Intervalo do estudo
    DeixadoForaEstudo = 52,             // Deixado de fora do estudo
    NaoDefinido = 53,                   // não definido
    SobreposicaoRegistradores = 54,     // Sobreposição dos registradores
    Maxima = 55,                        // máxima %1 em %2
    Evento = 56,                        // Evento
    Instante = 57,                      // Instante
    CorMedia = 58,                      // Cor pela média
    CorMaxima = 59,                     // Cor pela máxima
    NenhumaPosicaoPlano = 60,           // Nenhuma posição no plano.
    PalavraMarcas = 61,                 // Palavra das marcas
    MenuEstudoMapeamento = 62,          // Estudo de &mapeamento...
    AbrirEstudo = 63,                   // Abrir Estudo
    SalvarEstudo = 64,                  // Salvar Estudo
    EstudoMapeamentoMre = 65,           // Estudo de mapeamento (*.mre)
    AcrescentarAquisicoes = 66,         // Acrescentar aquisições
    Calcular = 67,                      // Calcular
    Relatorio = 68,                     // Relatório...
    Resultados = 69,                    // Resultados
    Grafico = 70,                       // Gráfico
    Registradores = 71,                 // Registradores
    Remover = 72,                       // Remover
    NomeReferencia = 73,                // %1 (referência)
    BandaAceitacao = 74,                // Banda de aceitação
    RegistradoresInstantesCada = 75,    // %1 registradores, %2 instantes a cada %3
    RelatorioEstudoPdf = 76,            // Relatório do estudo (*.pdf)
    TabelaRegistradorCsv = 77,          // Tabela por registrador (*.csv)
    RelatorioEstudoMapeamento = 78,     // Relatório do Estudo de Mapeamento
    TempoRecuperacao = 79,              // Tempo de recuperação
    Arquivo = 80,                       // Arquivo
    FicouFora = 81,                     // O que ficou de fora
    NadaFicouFora = 82,                 // Nada ficou de fora.
    TemperaturaCineticaMedia = 83,      // Temperatura cinética média
    Tcm = 84,                           // TCM
    Desvio = 85,                        // Desvio
    Exc = 86,                           // Exc.
    MaisAlto = 87,                      // Mais alto
    MaisBaixo = 88,                     // Mais baixo
    EventoInvalidoEscrevaInstante = 89, // Evento inválido: "%1". Escreva o instante, a duração e o ...
    ReferenciaTitulo = 90,              // Referência
    NenhumaAquisicaoEstudoChama = 91,   // Nenhuma aquisição do estudo se chama "%1".
};
constexpr int GrupoDe(Nome)
{
    return 34;
}
} // namespace T34

namespace T35 {
enum Nome : int {
    ArquivoTemMaisMb = 1,             // O arquivo "%1" tem mais de %2 MB: o arquivo de coletas ac...
    ArquivoColetasNaoGuarda = 2,      // O arquivo de coletas não guarda uma cópia dos bytes de "%1".
    CopiaGuardadaArquivoColetas = 3,  // A cópia de "%1" guardada no arquivo de coletas não confer...
    ArquivoNaoExisteMais = 4,         // O arquivo "%1" não existe mais. A cópia guardada no arqui...
    ArquivoFoiAlteradoDepois = 5,     // O arquivo "%1" foi alterado depois de entrar no arquivo d...
    NenhumaEntradaArquivoColetas = 6, // Nenhuma entrada do arquivo de coletas para "%1" (dê o núm...
    Versao = 7,                       // Versão
    De = 8,                           // %1 de %2
    NaoFoiPossivelGravar = 9,         // Não foi possível gravar a cópia guardada em "%1".
    NaoFoiPossivelFazer = 10,         // Não foi possível fazer a cópia de segurança do arquivo de...
    NaoFoiPossivelRestaurar = 11,     // Não foi possível restaurar "%1" no arquivo de coletas "%2...
    ArquivoColetasNaoEsta = 12,       // O arquivo de coletas "%1" não está vazio (%2 entradas): u...
    NaoCopiaSegurancaArquivo = 13,    // "%1" não é uma cópia de segurança de um arquivo de coleta...
    ProgramaNaoFoiEncontrado = 14,    // O programa %1 não foi encontrado (pacote %2).
    ArquivoColetasEstaNum = 15,       // O arquivo de coletas "%1" está num servidor de réplica, s...
};
constexpr int GrupoDe(Nome)
{
    return 35;
}
} // namespace T35

namespace T37 {
enum Nome : int {
    ColetaEncontrada = 1,               // %1 coleta encontrada
    ConcluidoRegistradorArmazenado = 2, // Concluído: %1 de %2 registrador armazenado.
    MaisExcursaoMaisCurta = 3,          // … e mais %1 excursão mais curta.
    RelatorioPdf = 4,                   // Relatório (PDF)
    CamaraFria3 = 5,                    // Câmara fria 3
};
constexpr int GrupoDe(Nome)
{
    return 37;
}
} // namespace T37

namespace T38 {
enum Nome : int {
    Desfazer = 1, // &Desfazer
    Refazer = 2,  // &Refazer
};
constexpr int GrupoDe(Nome)
{
    return 38;
}
} // namespace T38

namespace T40 {
enum Nome : int {
    RegistroTrilhaAuditoriaFoi = 1, // O registro %1 da trilha de auditoria foi alterado depois ...
    CadeiaTrilhaAuditoriaEsta = 2,  // A cadeia da trilha de auditoria está interrompida antes d...
    NaoFoiPossivelGravar = 3,       // Não foi possível gravar a trilha de auditoria: %1
    EstaAlteracaoExigeMotivo = 4,   // Esta alteração exige um motivo para a trilha de auditoria...
};
constexpr int GrupoDe(Nome)
{
    return 40;
}
} // namespace T40

namespace T41 {
enum Nome : int {
    Autoria = 1,                          // Autoria
    Revisao = 2,                          // Revisão
    Aprovacao = 3,                        // Aprovação
    NaoValidaEsteArquivo = 4,             // não válida para este arquivo
    SemAprovacao = 5,                     // sem aprovação
    AssinadoComo = 6,                     // %1 assinado por %2 (%3) como "%4" em %5.
    SenhaIncorretaAssinaturaNao = 7,      // Senha incorreta para %1: a assinatura não foi feita.
    UsuarioNaoConhecidoSistema = 8,       // O usuário %1 não é conhecido pelo sistema: a assinatura n...
    NaoTemDireitoAssinar = 9,             // %1 não tem o direito de assinar como "%2".
    AssinaturaEstaBloqueadaAte = 10,      // A assinatura de %1 está bloqueada até %2: três tentativas...
    NaoEstaArquivoColetas = 11,           // %1 não está no arquivo de coletas: guarde-o no arquivo an...
    ConteudoDifereGuardadoArquivo = 12,   // O conteúdo de %1 difere do guardado no arquivo de coletas...
    AssinaturaPrecisaArquivoColetas = 13, // A assinatura precisa do arquivo de coletas, que não está ...
    NaoFoiPossivelAssinar = 14,           // Não foi possível assinar %1: %2
    ServidorNaoVerificouSenha = 15,       // O servidor não verificou a senha de %1: a conexão precisa...
    PapelNaoTemNome = 16,                 // O papel %1 não tem nome impresso no arquivo de coletas: u...
    Senha = 17,                           // Senha de %1:
    SenhaNaoPodeLida = 18,                // A senha não pôde ser lida: %1
    TentativaRecusadaNaoPode = 19,        // A tentativa recusada não pôde ser gravada na trilha de au...
    NomeImpresso = 20,                    // Nome impresso de %1: %2
    ContaNaoTemAcesso = 21,               // A conta %1 não tem acesso permitido (%2): a assinatura nã...
    SenhaNaoPodeVerificada = 22,          // A senha não pôde ser verificada: %1
};
constexpr int GrupoDe(Nome)
{
    return 41;
}
} // namespace T41

namespace T42 {
enum Nome : int {
    TrilhaAuditoria = 1,                  // Trilha de auditoria
    Usuario = 2,                          // Usuário:
    NumeroSerie = 3,                      // Número de série:
    ColetaArquivoOuSha = 4,               // Coleta (arquivo ou SHA-256):
    Acao = 5,                             // Ação:
    De = 6,                               // De
    Ate = 7,                              // Até
    Procurar = 8,                         // Procurar
    ExportarCsv = 9,                      // Exportar CSV...
    ExportarPdf = 10,                     // Exportar PDF...
    VerificarCadeia = 11,                 // Verificar cadeia
    Fechar = 12,                          // Fechar
    No = 13,                              // Nº
    Instante = 14,                        // Instante
    Usuario2 = 15,                        // Usuário
    NomeImpresso = 16,                    // Nome
    Estacao = 17,                         // Estação
    Acao2 = 18,                           // Ação
    Serie = 19,                           // Série
    Coleta = 20,                          // Coleta
    ValorAnterior = 21,                   // Valor anterior
    ValorNovo = 22,                       // Valor novo
    Motivo = 23,                          // Motivo
    Registros = 24,                       // Registros: %1
    TrilhaAuditoriaEstaIntegra = 25,      // A trilha de auditoria está íntegra (registros verificados...
    TrilhaAuditoriaCsvCsv = 26,           // Trilha de auditoria CSV (*.csv)
    TrilhaAuditoriaPdfPdf = 27,           // Trilha de auditoria PDF (*.pdf)
    NaoFoiPossivelGravar = 28,            // Não foi possível gravar o arquivo %1: %2
    Filtro = 29,                          // Filtro: %1
    TodosRegistros = 30,                  // todos os registros
    NenhumRegistroCorrespondeFiltro = 31, // Nenhum registro corresponde ao filtro.
    MotivoAlteracao = 32,                 // Motivo da alteração
    TrilhaAuditoriaRegistraEsta = 33,     // A trilha de auditoria registra esta alteração com o seu m...
    MarcaTextoLeitura = 34,               // Marca de texto em uma leitura
    ComentarioDocumento = 35,             // Comentário do documento
    FormulaAplicadaDocumento = 36,        // Fórmula aplicada ao documento
    Salvar = 37,                          // Salvar %1
    ArmazenarColetaDescarregada = 38,     // Armazenar a coleta descarregada
    DesfazerUltimaAlteracao = 39,         // Desfazer a última alteração do documento
    TrilhaAuditoria2 = 40,                // &Trilha de auditoria...
    AnteriorNovo = 41,                    // Anterior → novo
    UsuarioNome = 42,                     // Usuário (nome)
    GerarRelatorio = 43,                  // Gerar o relatório %1
    ColetarDadosRegistrador = 44,         // Coletar os dados do registrador
    Exportar = 45,                        // Exportar %1
    RefazerAlteracaoDesfeita = 46,        // Refazer a alteração desfeita do documento
};
constexpr int GrupoDe(Nome)
{
    return 42;
}
} // namespace T42

namespace T43 {
enum Nome : int {
    Assinar = 1,                            // Assinar…
    Arquivo = 2,                            // Arquivo:
    Significado = 3,                        // Significado:
    Motivo = 4,                             // Motivo:
    Assinante = 5,                          // Assinante:
    Senha = 6,                              // Senha:
    InformeMotivoAssinatura = 7,            // Informe o motivo da assinatura.
    InformeSuaSenha = 8,                    // Informe a sua senha.
    AssinaturasEletronicas = 9,             // Assinaturas eletrônicas
    EstaColetaNaoTem = 10,                  // Esta coleta não tem assinatura eletrônica.
    NaoFoiPossivelConsultar = 11,           // Não foi possível consultar as assinaturas eletrônicas: %1
    Assinaturas = 12,                       // Assinaturas
    SemAprovacao = 13,                      // Sem aprovação
    SalveDocumentoAntesAssina = 14,         // Salve o documento antes de assiná-lo: a assinatura vale p...
    MotivoDado = 15,                        // Motivo: %1
    AssinaturaEletronicaSenhaConfirma = 16, // Assinatura eletrônica: a senha confirma que você é o assi...
    SelecioneColetaListaAssina = 17,        // Selecione uma coleta da lista para assiná-la.
    AssinarMenu = 18,                       // Assi&nar…
};
constexpr int GrupoDe(Nome)
{
    return 43;
}
} // namespace T43

namespace T44 {
enum Nome : int {
    ArquivoColetasNaoRecebeu = 1,      // O arquivo de coletas não recebeu o registro da trilha de ...
    NaoFoiPossivelGuardar = 2,         // Não foi possível guardar o registro da trilha de auditori...
    TrilhaAuditoriaArquivoColetas = 3, // A trilha de auditoria do arquivo de coletas %1 não está v...
    RegistrosDiarioGravadosTrilha = 4, // %1 registros do diário gravados na trilha de auditoria, %...
};
constexpr int GrupoDe(Nome)
{
    return 44;
}
} // namespace T44

inline const QString &Texto(T1::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T2::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T3::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T4::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T5::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T6::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T7::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T8::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T9::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T10::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T11::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T12::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T13::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T14::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T16::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T17::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T19::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T20::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T21::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T22::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T24::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T25::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T29::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T31::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T32::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T33::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T34::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T35::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T37::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T38::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T40::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T41::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T42::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T43::Nome n)
{
    return Texto(GrupoDe(n), n);
}
inline const QString &Texto(T44::Nome n)
{
    return Texto(GrupoDe(n), n);
}

namespace Textos {

struct NomeTexto {
    int grupo;
    int numero;
    const char *nome; // "T14::Aviso"
};

// Every name above, in group and number order.
extern const NomeTexto Nomes[];
extern const int QuantidadeNomes;

} // namespace Textos
