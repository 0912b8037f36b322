// A download through mirelo-cli keeps each reading's one value: the exports written when it
// is stored are the exports of the stored file, and the stored file's bytes are those the
// file writer always gave for that logger (the samples in data/ were written by it).
#include "tests/armazenamento/VariosRegistradores.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <sstream>

namespace {

using teste::VariosRegistradores;

// One logger of each conversion kind, with readings that cross many rounding ties.
struct Tipo {
    const char *nome;
    uint8_t modelo;
    int canais;
};
constexpr Tipo Tipos[] = {
    {"humidity", 6, 2},   // linear temperature and compensated humidity
    {"thermistor", 0, 1}, // table of points
    {"analog", 5, 2},     // linear scale of an analog input
    {"pulse", 1, 1},      // counts times the meter factor
};

constexpr uint32_t Inicio = 851853600; // 29/12/2026 10:00:00, seconds since 2000

mirelo::sim::Onda Onda(mirelo::sim::Forma forma, double media, double amplitude, double periodo)
{
    mirelo::sim::Onda o;
    o.forma = forma;
    o.media = media;
    o.amplitude = amplitude;
    o.periodo = periodo;
    return o;
}

class ValorGravado : public VariosRegistradores {
protected:
    void SetUp() override
    {
        Publica(int(std::size(Tipos)), [](int i, mirelo::sim::Configuracao &c) {
            const Tipo &t = Tipos[i];
            c.modelo = t.modelo;
            c.numeroSerie = 82001 + uint32_t(i);
            c.endereco = 0;
            c.titulo = t.nome;
            c.relogio = Inicio + 1970 * 60 + 600;
            c.cenario = mirelo::sim::Cenario();
            c.cenario.canais = t.canais;
            c.cenario.intervalo = 60;
            c.cenario.corridas = {{Inicio, 1970}};
            c.cenario.onda[0] = t.modelo == 6 ? Onda(mirelo::sim::Forma::Seno, 6000, 1500, 97)
                                              : mirelo::sim::Simulador::ondaPadrao(t.modelo, 1);
            c.cenario.onda[1] = t.modelo == 6 ? Onda(mirelo::sim::Forma::Rampa, 2500, 700, 61)
                                              : mirelo::sim::Simulador::ondaPadrao(t.modelo, 2);
            c.cenario.onda[0].periodo = 97;
            c.cenario.onda[1].periodo = 61;
        });
    }

    // The one file of `extensao` under `pasta`.
    static QString UmArquivo(const std::string &pasta, const QString &extensao)
    {
        QStringList achados;
        QDirIterator it(QString::fromStdString(pasta), {QStringLiteral("*.") + extensao}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            achados << it.next();
        EXPECT_EQ(achados.size(), 1) << pasta << " " << extensao.toStdString();
        return achados.value(0);
    }
};

std::string Bytes(const QString &caminho)
{
    return PastaTemporaria::Le(QFile::encodeName(caminho).toStdString());
}

// The worksheets and shared strings of a workbook: what it shows, without the creation time.
std::string Planilha(const QString &caminho)
{
    teste::Saida s{-1, {}};
    const std::string comando =
        "unzip -p '" + QFile::encodeName(caminho).toStdString() + "' 'xl/worksheets/*.xml' 2>&1";
    FILE *f = ::popen(comando.c_str(), "r");
    if (!f)
        return {};
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.texto.append(buf, n);
    ::pclose(f);
    return s.texto;
}

// The cells of a worksheet's XML, one a line ("<c r=...>...</c>"), so a difference names its cell.
std::vector<std::string> Celulas(const std::string &xml)
{
    std::vector<std::string> celulas;
    for (size_t p = xml.find("<c "); p != std::string::npos; p = xml.find("<c ", p + 1))
        celulas.push_back(xml.substr(p, xml.find("</c>", p) - p));
    return celulas;
}

// How many of the cells differ, and the first that does.
std::string Diferencas(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    if (a.size() != b.size())
        return std::to_string(a.size()) + " cells against " + std::to_string(b.size());
    size_t n = 0, primeira = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && n++ == 0)
            primeira = i;
    return n == 0 ? std::string()
                  : std::to_string(n) + " cells differ, first " + a[primeira] + " / " + b[primeira];
}

// The same for lines of text.
std::vector<std::string> Linhas(const std::string &texto)
{
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);)
        linhas.push_back(l);
    return linhas;
}

// Lines of an acquisition file, the download instant (lines 9 and 10) left out.
std::vector<std::string> SemMomentoColeta(const std::string &mrl)
{
    std::vector<std::string> linhas;
    std::istringstream in(mrl);
    std::string l;
    for (int numero = 1; std::getline(in, l); ++numero)
        if (numero != 9 && numero != 10)
            linhas.push_back(l);
    return linhas;
}

std::string Amostra(const Tipo &t)
{
    return std::string(MIRELO_SOURCE_DIR) + "/tests/armazenamento/data/download-" + t.nome + ".mrl";
}

} // namespace

TEST_F(ValorGravado, StoredExportsAreTheExportsOfTheStoredFileAndItsBytesDoNotMove)
{
    for (size_t i = 0; i < std::size(Tipos); ++i) {
        const Tipo &t = Tipos[i];
        SCOPED_TRACE(t.nome);
        const std::string loja = pasta / (std::string("loja-") + t.nome);
        const teste::Saida r =
            Cli("download --port '" + Link(int(i)) + "' --store '" + loja + "' --export csv,xlsx");
        ASSERT_EQ(r.codigo, 0) << r.texto;
        const QString mrl = UmArquivo(loja, QStringLiteral("mrl"));
        const QString csv = UmArquivo(loja, QStringLiteral("csv"));
        const QString xlsx = UmArquivo(loja, QStringLiteral("xlsx"));
        ASSERT_FALSE(mrl.isEmpty() || csv.isEmpty() || xlsx.isEmpty()) << r.texto;

        const std::string outro = pasta / (std::string("export-") + t.nome);
        for (const char *extensao : {".csv", ".xlsx"}) {
            const teste::Saida e = Cli("export '" + QFile::encodeName(mrl).toStdString() + "' --output '"
                                       + outro + extensao + "' --information");
            ASSERT_EQ(e.codigo, 0) << e.texto;
        }
        EXPECT_EQ(Diferencas(Linhas(Bytes(csv)), Linhas(PastaTemporaria::Le(outro + ".csv"))), "");
        const std::vector<std::string> celulas = Celulas(Planilha(xlsx));
        EXPECT_GT(celulas.size(), 1970u);
        EXPECT_EQ(Diferencas(celulas, Celulas(Planilha(QString::fromStdString(outro + ".xlsx")))), "");

        const std::string arquivo = Bytes(mrl);
        if (std::getenv("MIRELO_GRAVA_AMOSTRAS")) // refreshes the samples from a build known good
            PastaTemporaria::Grava(Amostra(t), arquivo);
        const std::string amostra = PastaTemporaria::Le(Amostra(t));
        ASSERT_FALSE(amostra.empty()) << Amostra(t);
        EXPECT_EQ(Diferencas(SemMomentoColeta(arquivo), SemMomentoColeta(amostra)), "");
    }
}
