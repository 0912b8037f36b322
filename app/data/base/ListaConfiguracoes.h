#pragma once
// Every setting of MIRELO_II.INI, named once: its section, key, type, default and what it
// serves, and typed readers and writers over ArquivoIni (which keeps the file's other lines and
// bytes as they were). Code reads and writes settings through these names only, so a section or
// key is spelt in one place; the README's table of settings is checked against this list.
// Plain C++ with no Qt, header only, so the formula library takes it with ArquivoIni.

#include "app/data/base/ArquivoIni.h"

#include <string>
#include <string_view>

enum class TipoConfiguracao { Texto, Inteiro, Logico, Real };

struct Configuracao {
    const char *secao;
    const char *chave;
    TipoConfiguracao tipo;
    const char *padrao; // the value when the key is absent, as the file would hold it ("" none)
    const char *serve;  // the feature it belongs to
};

namespace cfg {

// Sections. A formula's section is its name followed by a blank and the formula's number.
inline constexpr const char *SecaoGeral = "GERAL";
inline constexpr const char *SecaoComunicacao = "COMUNICACAO";
inline constexpr const char *SecaoFormula = "FORMULA";
inline constexpr const char *SecaoFormulaRegistrador = "FORMULA_MR";
inline constexpr const char *SecaoJanela = "JANELA";
inline constexpr const char *SecaoArmazenamento = "ARMAZENAMENTO";
inline constexpr const char *SecaoAlertas = "ALERTAS";
inline constexpr const char *SecaoArquivoDados = "ARQUIVO_DADOS";
inline constexpr const char *SecaoAuditoria = "AUDITORIA";

using T = TipoConfiguracao;

inline constexpr Configuracao Idioma{SecaoGeral, "IDIOMA", T::Inteiro, "",
                                     "interface language 0 to 4; absent: the locale's"};
inline constexpr Configuracao Versao{SecaoGeral, "VERSAO", T::Texto, "",
                                     "the program's version, written at start"};
inline constexpr Configuracao Mes{SecaoGeral, "MES", T::Inteiro, "11",
                                  "month of the build, written at start"};
inline constexpr Configuracao Ano{SecaoGeral, "ANO", T::Inteiro, "2007",
                                  "year of the build, written at start"};
inline constexpr Configuracao PastaArquivos{SecaoGeral, "PASTA_ARQUIVOS", T::Texto, "",
                                            "folder of the last file dialog (a file: URL)"};
inline constexpr Configuracao Depuracao{SecaoComunicacao, "DEBUG", T::Logico, "FALSE",
                                        "debug mode: no splash, diagnostics, frame log"};
inline constexpr Configuracao GravaQuadros{SecaoComunicacao, "ARQUIVO", T::Logico, "FALSE",
                                           "frame log saved to Frames.txt at exit"};
inline constexpr Configuracao Porta{SecaoComunicacao, "PORTA", T::Texto, "2", "serial port last opened"};
inline constexpr Configuracao PausaMinima{SecaoComunicacao, "PAUSA_MINIMA", T::Inteiro, "5",
                                          "least pause in ms before the next message"};
inline constexpr Configuracao FormulaProximas{SecaoFormula, "INDICE", T::Inteiro, "0",
                                              "formula of the next downloads (0 none)"};
inline constexpr Configuracao JanelaLargura{SecaoJanela, "LARGURA", T::Inteiro, "1040",
                                            "main window's width"};
inline constexpr Configuracao JanelaAltura{SecaoJanela, "ALTURA", T::Inteiro, "680", "main window's height"};
inline constexpr Configuracao JanelaEsquerda{SecaoJanela, "ESQUERDA", T::Inteiro, "",
                                             "main window's left edge"};
inline constexpr Configuracao JanelaTopo{SecaoJanela, "TOPO", T::Inteiro, "", "main window's top edge"};
inline constexpr Configuracao JanelaMaximizada{SecaoJanela, "MAXIMIZADA", T::Inteiro, "0",
                                               "main window maximised (1)"};
inline constexpr Configuracao ArmazenamentoAtivo{SecaoArmazenamento, "ATIVO", T::Logico, "FALSE",
                                                 "automatic storage of each download"};
inline constexpr Configuracao ArmazenamentoPasta{SecaoArmazenamento, "PASTA", T::Texto, "",
                                                 "folder of automatic storage"};
inline constexpr Configuracao ArmazenamentoModeloNome{
    SecaoArmazenamento, "MODELO_NOME", T::Texto, "",
    "name template of stored files (empty: the built-in one)"};
inline constexpr Configuracao ArmazenamentoExportacoes{SecaoArmazenamento, "EXPORTACOES", T::Texto, "",
                                                       "exports written beside a stored file"};
inline constexpr Configuracao ColetaAoConectar{SecaoArmazenamento, "COLETA_AO_CONECTAR", T::Logico, "FALSE",
                                               "download a logger when its port appears"};
inline constexpr Configuracao AlertaComando{SecaoAlertas, "COMANDO", T::Texto, "",
                                            "alert program run for each download"};
inline constexpr Configuracao AlertaArgumento{SecaoAlertas, "ARGUMENTO", T::Texto, "",
                                              "alert program's arguments, ARGUMENTO1, ARGUMENTO2..."};
inline constexpr Configuracao AlertaTempoLimite{SecaoAlertas, "TEMPO_LIMITE", T::Inteiro, "30",
                                                "seconds the alert program may run"};
inline constexpr Configuracao AlertaNotificacoes{SecaoAlertas, "NOTIFICACOES", T::Logico, "TRUE",
                                                 "desktop notification of each download"};
inline constexpr Configuracao BancoArquivo{SecaoArquivoDados, "BANCO", T::Texto, "",
                                           "archive database address (empty: SQLite beside the settings)"};
inline constexpr Configuracao BancoTempoLimite{SecaoArquivoDados, "TEMPO_LIMITE", T::Inteiro, "30",
                                               "seconds to wait for the archive database"};
inline constexpr Configuracao AuditoriaExigeMotivo{SecaoAuditoria, "EXIGE_MOTIVO", T::Inteiro, "0",
                                                   "1: every change needs a reason for the audit trail"};

// Keys of a formula's section ("FORMULA n" for the next downloads, "FORMULA_MR n" as written
// to a logger); PARM keys are reals with the formula channel's decimals.
inline constexpr Configuracao FormulaTitulo{SecaoFormula, "TITULO", T::Texto, "", "formula: chart title"};
inline constexpr Configuracao FormulaNome{SecaoFormula, "NOME", T::Texto, "", "formula: its name"};
inline constexpr Configuracao FormulaIndice{SecaoFormula, "INDICE", T::Inteiro, "0",
                                            "formula: catalogue index"};
inline constexpr Configuracao FormulaCanal{SecaoFormula, "CANAL", T::Inteiro, "1", "formula: channel 1 or 2"};
inline constexpr Configuracao FormulaTag1{SecaoFormula, "TAG1", T::Texto, "", "formula: channel 1's name"};
inline constexpr Configuracao FormulaUnidade1{SecaoFormula, "UNIDADE1", T::Texto, "",
                                              "formula: channel 1's unit"};
inline constexpr Configuracao FormulaTag2{SecaoFormula, "TAG2", T::Texto, "", "formula: channel 2's name"};
inline constexpr Configuracao FormulaUnidade2{SecaoFormula, "UNIDADE2", T::Texto, "",
                                              "formula: channel 2's unit"};
inline constexpr Configuracao FormulaParmA1{SecaoFormula, "PARM_A1", T::Real, "1",
                                            "formula: coefficient a, channel 1"};
inline constexpr Configuracao FormulaParmB1{SecaoFormula, "PARM_B1", T::Real, "0",
                                            "formula: coefficient b, channel 1"};
inline constexpr Configuracao FormulaParmC1{SecaoFormula, "PARM_C1", T::Real, "0",
                                            "formula: coefficient c, channel 1"};
inline constexpr Configuracao FormulaParmD1{SecaoFormula, "PARM_D1", T::Real, "1",
                                            "formula: coefficient d, channel 1"};
inline constexpr Configuracao FormulaParmA2{SecaoFormula, "PARM_A2", T::Real, "1",
                                            "formula: coefficient a, channel 2"};
inline constexpr Configuracao FormulaParmB2{SecaoFormula, "PARM_B2", T::Real, "0",
                                            "formula: coefficient b, channel 2"};
inline constexpr Configuracao FormulaParmC2{SecaoFormula, "PARM_C2", T::Real, "0",
                                            "formula: coefficient c, channel 2"};
inline constexpr Configuracao FormulaParmD2{SecaoFormula, "PARM_D2", T::Real, "1",
                                            "formula: coefficient d, channel 2"};

// Every setting of the fixed sections, in the order of the README's table.
inline constexpr Configuracao Todas[] = {Idioma,
                                         Versao,
                                         Mes,
                                         Ano,
                                         PastaArquivos,
                                         Depuracao,
                                         GravaQuadros,
                                         Porta,
                                         PausaMinima,
                                         FormulaProximas,
                                         JanelaLargura,
                                         JanelaAltura,
                                         JanelaEsquerda,
                                         JanelaTopo,
                                         JanelaMaximizada,
                                         ArmazenamentoAtivo,
                                         ArmazenamentoPasta,
                                         ArmazenamentoModeloNome,
                                         ArmazenamentoExportacoes,
                                         ColetaAoConectar,
                                         AlertaComando,
                                         AlertaArgumento,
                                         AlertaTempoLimite,
                                         AlertaNotificacoes,
                                         BancoArquivo,
                                         BancoTempoLimite,
                                         AuditoriaExigeMotivo};

// The keys of every formula section (read and written with the section of SecaoDaFormula).
inline constexpr Configuracao ChavesFormula[] = {
    FormulaTitulo, FormulaNome,     FormulaIndice, FormulaCanal,  FormulaTag1,   FormulaUnidade1,
    FormulaTag2,   FormulaUnidade2, FormulaParmA1, FormulaParmB1, FormulaParmC1, FormulaParmD1,
    FormulaParmA2, FormulaParmB2,   FormulaParmC2, FormulaParmD2};

// The section of formula n: "FORMULA n", or "FORMULA_MR n" for the one written to a logger.
inline std::string SecaoDaFormula(int n, bool doRegistrador)
{
    return std::string(doRegistrador ? SecaoFormulaRegistrador : SecaoFormula) + ' ' + std::to_string(n);
}

// Keys numbered from 1 (ARGUMENTO1, ARGUMENTO2...).
inline std::string ChaveNumerada(const Configuracao &c, int n)
{
    return c.chave + std::to_string(n);
}

// Typed access. `secao` replaces the item's own section for the formula keys. A reader's
// `padrao` replaces the list's default where the caller's differs (the formula library's
// language, the window's size on this screen).
inline std::string LeTexto(const ArquivoIni &ini, const Configuracao &c)
{
    return ini.LeTexto(c.secao, c.chave, c.padrao);
}
inline std::string LeTexto(const ArquivoIni &ini, const Configuracao &c, std::string_view padrao)
{
    return ini.LeTexto(c.secao, c.chave, padrao);
}
inline int LeInteiro(const ArquivoIni &ini, const Configuracao &c, int padrao, bool *valido = nullptr)
{
    return ini.LeInteiro(c.secao, c.chave, padrao, valido);
}
inline bool Existe(const ArquivoIni &ini, const Configuracao &c)
{
    return ini.ExisteChave(c.secao, c.chave);
}
// Writers take the file by value: it is only its path, and a call may name it in passing.
inline bool EscreveTexto(ArquivoIni ini, const Configuracao &c, std::string_view valor)
{
    return ini.EscreveTexto(c.secao, c.chave, valor);
}
inline bool EscreveInteiro(ArquivoIni ini, const Configuracao &c, long long valor)
{
    return ini.EscreveInteiro(c.secao, c.chave, valor);
}
inline bool EscreveLogico(ArquivoIni ini, const Configuracao &c, bool valor)
{
    return ini.EscreveTexto(c.secao, c.chave, valor ? "TRUE" : "FALSE");
}

} // namespace cfg
