// One value per reading: a download from the simulated logger (through a pty and the link
// library) whose counts convert onto rounding ties and just beside them, for each kind of
// conversion, shows in its document, table, read-out, statistics, exports and archive entry
// exactly what its saved file gives after reopening, and saving the reopened file again
// changes no byte.
#include "app/arquivodados/EntradaArquivo.h"
#include "app/arquivodados/ListaArquivo.h"
#include "app/config/ConversaoColeta.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/DocumentoColeta.h"
#include "app/data/EstatisticaColeta.h"
#include "app/data/Regional.h"
#include "app/data/TextoColeta.h"
#include "app/descarga/Descarga.h"
#include "app/output/Exportacao.h"
#include "app/views/base/LeituraCursor.h"
#include "app/views/base/TabelaColeta.h"
#include "app/views/base/TextosLeitura.h"
#include "tests/support/BancadaSimulador.h"
#include "tests/support/PastaTemporaria.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

struct Tipo {
    const char *nome;
    uint8_t modelo;
    int canais;
    bool empates;  // its conversion gives values on ties (tables round to 0.1, pulses are exact)
    bool divergem; // and values where the old table rule and the file's disagree
};
constexpr Tipo Tipos[] = {{"humidity", 6, 2, true, true},
                          {"thermistor", 0, 1, false, false},
                          {"analog", 5, 2, true, false},
                          {"pulse", 1, 1, false, false}};

void PrintTo(const Tipo &t, std::ostream *os)
{
    *os << t.nome;
}

constexpr uint32_t Inicio = 851853600; // 29/12/2026 10:00:00, seconds since 2000
constexpr int Leituras = 400;

// Whether `valor` sits on a tie of its last place or just beside one (24.65, 24.649999999).
bool PertoDoEmpate(double valor, int decimais)
{
    const double escalado = std::fabs(valor) * std::pow(10.0, decimais);
    return std::fabs(escalado - std::floor(escalado) - 0.5) < 1e-6;
}

// Whether the table's old "%.*f" and the file's text disagree on `valor`: the fault itself.
bool RegrasDivergem(double valor, int decimais)
{
    QString printf = QString::asprintf("%.*f", decimais, valor);
    printf.replace(QLatin1Char('.'), QLatin1Char(','));
    return printf.toStdString() != TextoColeta::FormataReal(valor, decimais);
}

struct Contagens {
    std::vector<std::pair<uint16_t, uint16_t>> pares; // channel 1 and 2 counts of each reading
    int divergentes = 0;                              // readings where the two rules disagree
    int empates = 0;                                  // readings on or beside a tie
};

// Counts whose unrounded values lie on or beside a tie, found through the logger's own
// conversion: first those where the two rules disagree, then ties where they agree, then
// ordinary counts up to `Leituras`.
Contagens ContagensNoEmpate(const TDatalogger &dl, const COLETA &c, int canais)
{
    Contagens r;
    std::vector<std::pair<uint16_t, uint16_t>> concordantes;
    const bool um = c.CanaisAtivos != 2, dois = c.CanaisAtivos != 1;
    const uint32_t passoB = canais == 2 ? 3 : 1;
    auto bastam = [&](uint32_t a) {
        return r.pares.size() >= size_t(Leituras) / 2
               || (a > 2000 && concordantes.size() >= size_t(Leituras));
    };
    for (uint32_t a = 0; a < 0x4000 && !bastam(a); a += canais == 2 ? 5 : 1)
        for (uint32_t b = canais == 2 ? 0 : a; b <= (canais == 2 ? 0x3FFFu : a); b += passoB) {
            ContagensLeitura k;
            if (canais == 2)
                k = {uint16_t(a), uint16_t(b)};
            else if (c.CanaisAtivos == 2)
                k.Canal2 = uint16_t(b);
            else
                k.Canal1 = uint16_t(a);
            const ValoresLeitura v = ConverteLeitura(k, c, dl);
            const bool perto = (um && PertoDoEmpate(v.Canal1, c.DecimaisCanal1))
                               || (dois && PertoDoEmpate(v.Canal2, c.DecimaisCanal2));
            if (!perto)
                continue;
            if ((um && RegrasDivergem(v.Canal1, c.DecimaisCanal1))
                || (dois && RegrasDivergem(v.Canal2, c.DecimaisCanal2))) {
                r.pares.emplace_back(uint16_t(a), uint16_t(b));
                ++r.divergentes;
                break; // one a reading of channel 1, so that the readings spread over the range
            }
            if (concordantes.size() < size_t(Leituras))
                concordantes.emplace_back(uint16_t(a), uint16_t(b));
        }
    for (size_t i = 0; i < concordantes.size() && r.pares.size() < size_t(Leituras) * 3 / 4; ++i)
        r.pares.push_back(concordantes[i]);
    r.empates = int(r.pares.size());
    for (uint16_t k = 0; r.pares.size() < size_t(Leituras); k += 37)
        r.pares.emplace_back(uint16_t(k % 0x4000), uint16_t((k * 3) % 0x4000));
    return r;
}

// The memory the logger returned with its samples replaced by `pares`.
void TrocaAmostras(TDatalogger &dl, const Contagens &contagens, int canais)
{
    for (size_t i = 0; i < contagens.pares.size(); ++i) {
        const size_t p = 2 + i * size_t(canais);
        ASSERT_LT(p + size_t(canais) - 1, dl.Amostras.size());
        if (canais == 2) {
            dl.Amostras[p] = contagens.pares[i].first;
            dl.Amostras[p + 1] = contagens.pares[i].second;
        } else {
            dl.Amostras[p] = contagens.pares[i].first;
        }
    }
}

std::string Le(const std::string &caminho)
{
    return PastaTemporaria::Le(caminho);
}

// The cells of the workbook's sheets, so that a difference names its cell.
std::vector<std::string> CelulasXlsx(const std::string &caminho)
{
    std::string xml;
    FILE *f = ::popen(("unzip -p '" + caminho + "' 'xl/worksheets/*.xml' 2>&1").c_str(), "r");
    if (!f)
        return {};
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        xml.append(buf, n);
    ::pclose(f);
    std::vector<std::string> celulas;
    for (size_t p = xml.find("<c "); p != std::string::npos; p = xml.find("<c ", p + 1))
        celulas.push_back(xml.substr(p, xml.find("</c>", p) - p));
    return celulas;
}

// Everything a user or a script sees of the document, as texts and numbers.
struct Vista {
    std::vector<double> valores;  // both channels and the instant of each reading
    std::vector<QString> tabela;  // every cell of the table
    std::vector<QString> leitura; // the read-out's values and instant at each reading and the right edge
    std::vector<double> estatistica;
    std::vector<QString> entrada; // the archive entry's channels and their list texts
    std::map<std::string, std::string> exportacoes;
    std::vector<std::string> xlsx;
};

Vista VistaDe(const COLETA &c, const EntradaArquivo &entrada, const PastaTemporaria &pasta,
              const std::string &nome)
{
    Vista v;
    const ListaLeituras &l = *c.Leituras;
    for (const Nodo_leitura &n : l)
        v.valores.insert(v.valores.end(), {n.ValorCanal1, n.ValorCanal2, n.DataHora});
    const std::vector<ConteudoColuna> colunas = ColunasTabela(c);
    for (size_t i = 0; i < l.size(); ++i)
        for (ConteudoColuna coluna : colunas)
            v.tabela.push_back(TextoCelula(c, i, coluna));
    for (size_t i = 0; i <= l.size(); ++i) {
        const bool borda = i == l.size();
        const LeituraCursor r = LeituraSobCursor(l, c.Intervalo, borda ? 0 : l[i].DataHora, borda);
        v.leitura.push_back(FormataValor(l[r.Indice].ValorCanal1, c.DecimaisCanal1) + QLatin1Char(' ')
                            + FormataValor(l[r.Indice].ValorCanal2, c.DecimaisCanal2) + QLatin1Char(' ')
                            + TextoData(r.Instante) + QLatin1Char(' ') + TextoHora(r.Instante));
    }
    const EstatisticaColeta e = CalculaEstatistica(c);
    for (int k = 0; k < e.NumeroCanais; ++k) {
        const EstatisticaCanal &ec = e.Canais[k];
        v.estatistica.insert(v.estatistica.end(),
                             {ec.Minimo, ec.InstanteMinimo, ec.Maximo, ec.InstanteMaximo, ec.Media,
                              ec.DesvioPadrao, ec.TemperaturaCineticaMedia.value_or(-1)});
    }
    auto numero = [&v](double x) { v.entrada.push_back(QString::number(x, 'g', 17)); };
    for (const CanalEntrada &ce : entrada.Canais)
        for (double x : {ce.Minimo, ce.Maximo, ce.Media})
            numero(x);
    for (double x : {entrada.Primeira, entrada.Ultima, entrada.MomentoColeta})
        numero(x);
    for (int coluna = 0; coluna < ColunaEstacao; ++coluna)
        v.entrada.push_back(TextoCelula(entrada, coluna));
    const GradesExportacao grades = GradesDoDocumento(c);
    for (const char *extensao : {".csv", ".txt", ".xml", ".dbf", ".htm", ".rtf", ".xlsx"}) {
        const std::string caminho = pasta / (nome + extensao);
        EXPECT_TRUE(Exporta(QString::fromStdString(caminho), grades, {true, true}).Ok) << caminho;
        if (std::string(extensao) == ".xlsx")
            v.xlsx = CelulasXlsx(caminho);
        else
            v.exportacoes[extensao] = Le(caminho);
    }
    return v;
}

// The first of two lists' differences, or nothing.
template <typename T>
std::string PrimeiraDiferenca(const std::vector<T> &a, const std::vector<T> &b)
{
    if (a.size() != b.size())
        return std::to_string(a.size()) + " against " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) {
            if constexpr (std::is_same_v<T, QString>)
                return "item " + std::to_string(i) + ": " + a[i].toStdString() + " / " + b[i].toStdString();
            else if constexpr (std::is_same_v<T, std::string>)
                return "item " + std::to_string(i) + ": " + a[i] + " / " + b[i];
            else
                return "item " + std::to_string(i) + ": " + std::to_string(a[i]) + " / "
                       + std::to_string(b[i]);
        }
    return {};
}

void EsperaIguais(const Vista &a, const Vista &b)
{
    EXPECT_EQ(PrimeiraDiferenca(a.valores, b.valores), "");
    EXPECT_EQ(PrimeiraDiferenca(a.tabela, b.tabela), "");
    EXPECT_EQ(PrimeiraDiferenca(a.leitura, b.leitura), "");
    EXPECT_EQ(PrimeiraDiferenca(a.estatistica, b.estatistica), "");
    EXPECT_EQ(PrimeiraDiferenca(a.entrada, b.entrada), "");
    EXPECT_EQ(PrimeiraDiferenca(a.xlsx, b.xlsx), "");
    for (const auto &[extensao, bytes] : a.exportacoes)
        EXPECT_TRUE(bytes == b.exportacoes.at(extensao)) << extensao;
}

class ValorUnico : public ::testing::TestWithParam<Tipo> {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "descarga_pty_test";
        static char *argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    void SetUp() override { DefineRegional(ConfiguracaoRegional{}); }
};

} // namespace

TEST_P(ValorUnico, EveryViewOfADownloadIsItsSavedFileBeforeAndAfterReopening)
{
    const Tipo t = GetParam();
    mirelo::sim::Configuracao configuracao = teste::ConfiguracaoModelo(t.modelo);
    configuracao.cenario.canais = t.canais;
    configuracao.cenario.intervalo = 60;
    configuracao.cenario.corridas = {{Inicio, uint32_t(Leituras)}};
    configuracao.relogio = Inicio + Leituras * 60 + 60;
    teste::Bancada b(configuracao);
    ASSERT_TRUE(b.aberta);
    EtapasDescarga etapas;
    etapas.Agora = [] { return 46386.5 + 0.25 / 86400; };
    COLETA baixada;
    ASSERT_EQ(DescarregaRegistrador(b.dl, baixada, etapas), ResultadoDescarga::Sucesso);
    ASSERT_EQ(baixada.CanaisAtivos, t.canais == 2 ? 3 : 1);

    // The same memory walked again with counts on the ties.
    const Contagens contagens = ContagensNoEmpate(b.dl, baixada, t.canais);
    if (t.empates)
        EXPECT_GE(contagens.empates, 50) << "too few counts on a tie";
    if (t.divergem)
        EXPECT_GE(contagens.divergentes, 10) << "too few counts where the rules disagree";
    TrocaAmostras(b.dl, contagens, t.canais);
    COLETA coleta;
    PreencheColeta(b.dl, coleta);
    coleta.MomentoColeta = etapas.Agora();
    MontaLeituras(b.dl, coleta);
    ASSERT_EQ(coleta.Leituras->size(), size_t(Leituras));

    DocumentoColeta documento;
    ASSERT_TRUE(documento.Recebe(coleta));
    const PastaTemporaria pasta;
    const std::string arquivo = pasta / "baixada.mrl";
    ASSERT_TRUE(documento.Grava(arquivo));
    const QByteArray bytes = QByteArray::fromStdString(Le(arquivo));
    const Vista antes =
        VistaDe(documento.Coleta(),
                MontaEntrada(QString::fromStdString(arquivo), bytes, documento.Coleta(), 0), pasta, "antes");

    COLETA reaberta;
    ASSERT_EQ(AbreArquivoColeta(arquivo, reaberta), ArquivoLido);
    const std::optional<EntradaArquivo> entrada = LeEntradaDoArquivo(QString::fromStdString(arquivo));
    ASSERT_TRUE(entrada);
    EsperaIguais(antes, VistaDe(reaberta, *entrada, pasta, "depois"));

    // Saved again from the reopened file: the same bytes, but for the header's extremes, which a
    // download takes from the raw counts and a reader from the readings.
    const std::string segundo = pasta / "de-novo.mrl";
    ASSERT_TRUE(GravaArquivoColeta(segundo, reaberta, MarcasDoCanal(reaberta, 1, MarcasPadrao()),
                                   MarcasDoCanal(reaberta, 2, MarcasPadrao())));
    std::vector<std::string> primeira, segunda;
    for (auto [texto, linhas] :
         {std::pair{bytes.toStdString(), &primeira}, std::pair{Le(segundo), &segunda}}) {
        std::istringstream in(texto);
        int numero = 0;
        for (std::string l; std::getline(in, l);)
            if (++numero % 3 == 1 || numero > 6) // lines 2, 3, 5 and 6: each channel's extremes
                linhas->push_back(l);
    }
    EXPECT_EQ(PrimeiraDiferenca(primeira, segunda), "");
}

INSTANTIATE_TEST_SUITE_P(Conversoes, ValorUnico, ::testing::ValuesIn(Tipos),
                         [](const auto &info) { return std::string(info.param.nome); });
