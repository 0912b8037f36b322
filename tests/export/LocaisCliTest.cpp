// mirelo-cli export run for real under each locale a user may have (LC_ALL in the child's
// environment, so Qt and the C library both take it), every format read back by a reader of
// its own: LibreOffice for the spreadsheets and DBF, an XML parser, pdftotext, and plain text
// search for the rest. Every reading must come back as the acquisition file holds it.
#include "app/data/ArquivoColeta.h"
#include "app/data/DataHora.h"
#include "app/data/base/NumerosC.h"
#include "app/output/Escritores.h"
#include "tests/export/GradesTeste.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ExecutaCli.h"
#include "tests/support/PastaTemporaria.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

using namespace teste;

// Failures name the texts, not their UTF-16 code units.
void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace {

const char *const kLocais[] = {"C",           "pt_BR.UTF-8", "en_US.UTF-8", "es_ES.UTF-8",
                               "fr_FR.UTF-8", "hu_HU.UTF-8", "de_DE.UTF-8"};
const char *const kFormatos[] = {"csv", "txt", "xls", "xlsx", "pdf", "rtf", "htm", "dbf", "xml"};

std::string Comando(const std::string &linha)
{
    std::string saida;
    if (FILE *f = ::popen((linha + " 2>&1").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            saida.append(buf, n);
        ::pclose(f);
    }
    return saida;
}

// One reading as the file holds it: instant and the value with the channel's decimals.
struct Leitura {
    QDateTime instante;
    double valor;
};

// The texts a person reads under `local`: the value with the locale's decimal separator and
// no grouping, the date with four digits in the year.
struct TextosEsperados {
    QString numero, hora, data, valor;
};

TextosEsperados Esperados(const Leitura &l, int indice, int decimais, const char *local)
{
    const QLocale locale(QString::fromLatin1(local).section(QLatin1Char('.'), 0, 0));
    const ConfiguracaoRegional r = ConfiguracaoRegional::De(locale);
    QString valor = QString::number(l.valor, 'f', decimais);
    valor.replace(QLatin1Char('.'), r.separadorDecimal);
    return {QStringLiteral("%1").arg(indice + 1, 5, 10, QLatin1Char('0')),
            QLocale::c().toString(l.instante.time(), r.formatoHora),
            QLocale::c().toString(l.instante.date(), r.formatoDataCurta), valor};
}

class CliLocales : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 40 readings across midnight, values with two places, negative and past a thousand
        // (where a reader or writer might group digits).
        COLETA c = ColetaExemplo(40);
        for (int k = 0; k < 40; ++k) {
            Nodo_leitura &n = (*c.Leituras)[size_t(k)];
            n.DataHora = 45352.0 + 23.5 / 24 + k / 1440.0;
            n.ValorCanal1 = 18.5 + k * 0.1;
            n.ValorCanal2 = -4.25 + k * 37.13;
        }
        c.PrimeiraAquisicao = c.Leituras->front().DataHora;
        c.UltimaAquisicao = c.MomentoColeta = c.Leituras->back().DataHora;
        const MarcasCanal m = MarcasPadrao();
        ASSERT_TRUE(GravaArquivoColeta(entrada, c, m, m));

        // What the file holds (the export shows the channel the model keeps: channel 2).
        COLETA lida;
        ASSERT_EQ(LeArquivoColeta(entrada, lida), ArquivoLido);
        decimais = lida.DecimaisCanal2;
        for (const Nodo_leitura &n : *lida.Leituras)
            leituras.push_back({DiasParaDataHora(n.DataHora), n.ValorCanal2});
        ASSERT_EQ(leituras.size(), 40u);
    }

    std::string Arquivo(const char *local, const char *formato) const
    {
        return pasta / (std::string(local).substr(0, 5) + "-" + formato + "." + formato);
    }

    PastaTemporaria pasta;
    const std::string entrada = pasta / "coleta.mrl";
    std::vector<Leitura> leituras;
    int decimais = 0;
};

// The extracted text holds every reading's four texts, in order.
void EmOrdem(const QString &texto, const std::vector<TextosEsperados> &esperados, const std::string &onde)
{
    qsizetype pos = 0;
    for (size_t i = 0; i < esperados.size(); ++i) {
        for (const QString &t :
             {esperados[i].numero, esperados[i].hora, esperados[i].data, esperados[i].valor}) {
            const qsizetype achado = texto.indexOf(t, pos);
            ASSERT_GE(achado, 0) << onde << ": reading " << i + 1 << " has no '" << t.toStdString()
                                 << "' after offset " << pos;
            pos = achado + t.size();
        }
    }
}

std::vector<QStringList> LinhasCsv(const QString &texto, QChar separador)
{
    std::vector<QStringList> linhas;
    for (QString linha : texto.split(QStringLiteral("\n"), Qt::SkipEmptyParts)) {
        linha.remove(QLatin1Char('\r'));
        QStringList celulas = linha.split(separador);
        for (QString &c : celulas)
            if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
                c = c.mid(1, c.size() - 2);
        linhas.push_back(celulas);
    }
    return linhas;
}

TEST_F(CliLocales, EveryFormatUnderEveryLocaleReadsBackAsTheFileHoldsIt)
{
    for (const char *local : kLocais)
        for (const char *formato : kFormatos) {
            const teste::Saida s =
                Executa("export '" + entrada + "' --output '" + Arquivo(local, formato) + "'",
                        std::string("LANG=") + local + " LC_ALL=" + local);
            ASSERT_EQ(s.codigo, 0) << local << " " << formato << ": " << s.texto;
        }

    // The spreadsheets and DBF files through LibreOffice in one run, each sheet to a CSV shown
    // as its cells' formats show it (comma separated, UTF-8).
    ASSERT_EQ(::system("command -v soffice >/dev/null"), 0) << "soffice is missing (scripts/deps.sh)";
    const std::string convertidos = pasta / "lidos";
    std::string arquivos;
    for (const char *local : kLocais)
        for (const char *formato : {"xls", "xlsx", "dbf"})
            arquivos += " '" + Arquivo(local, formato) + "'";
    const std::string relatorio = Comando(
        "LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://" + (pasta / "perfil")
        + " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,"
          "false,-1' --outdir '"
        + convertidos + "'" + arquivos);

    for (const char *local : kLocais) {
        std::vector<TextosEsperados> esperados;
        for (size_t i = 0; i < leituras.size(); ++i)
            esperados.push_back(Esperados(leituras[i], int(i), decimais, local));
        // Four-digit years, and ISO 8601 dates under C.
        EXPECT_TRUE(esperados.front().data.contains(QStringLiteral("2024"))) << local;
        if (std::string(local) == "C") {
            EXPECT_EQ(esperados.back().data, QStringLiteral("2024-03-02")) << local;
        }

        // The spreadsheets: numbers and instants as typed cells, shown by their own formats.
        for (const char *formato : {"xls", "xlsx", "dbf"}) {
            const std::string onde = std::string(local) + " " + formato;
            const std::string prefixo = std::string(local).substr(0, 5) + "-" + formato + "-";
            QString csv;
            for (const auto &e : std::filesystem::directory_iterator(convertidos))
                if (e.path().filename().string().rfind(prefixo, 0) == 0)
                    csv =
                        QString::fromUtf8(QByteArray::fromStdString(PastaTemporaria::Le(e.path().string())));
            ASSERT_FALSE(csv.isEmpty()) << onde << " not converted:\n" << relatorio;
            const std::vector<QStringList> linhas = LinhasCsv(csv, QLatin1Char(','));
            ASSERT_EQ(linhas.size(), leituras.size() + 1) << onde << "\n" << csv.toStdString();
            for (size_t i = 0; i < leituras.size(); ++i) {
                const QStringList &l = linhas[i + 1];
                ASSERT_EQ(l.size(), 4) << onde << " row " << i + 1;
                const bool dbf = std::string(formato) == "dbf";
                EXPECT_EQ(l[0], dbf ? QString::number(i + 1) : esperados[i].numero) << onde;
                EXPECT_EQ(l[1], leituras[i].instante.toString(QStringLiteral("HH:mm:ss"))) << onde;
                // LibreOffice shows a DBF date field in its own (US) short format.
                EXPECT_EQ(l[2], leituras[i].instante.toString(dbf ? QStringLiteral("MM/dd/yy")
                                                                  : QStringLiteral("dd/MM/yyyy")))
                    << onde;
                EXPECT_EQ(l[3], QString::number(leituras[i].valor, 'f', decimais)) << onde;
            }
        }

        // CSV: the table's own texts, cell by cell.
        const QString csv =
            QString::fromUtf8(QByteArray::fromStdString(PastaTemporaria::Le(Arquivo(local, "csv")))).mid(1);
        const std::vector<QStringList> linhas = LinhasCsv(csv, QLatin1Char(';'));
        ASSERT_EQ(linhas.size(), leituras.size() + 1) << local;
        for (size_t i = 0; i < leituras.size(); ++i)
            EXPECT_EQ(linhas[i + 1], (QStringList{esperados[i].numero, esperados[i].hora, esperados[i].data,
                                                  esperados[i].valor}))
                << local << " csv row " << i + 1;

        // XML through a parser: each row's cells.
        QXmlStreamReader xml(QByteArray::fromStdString(PastaTemporaria::Le(Arquivo(local, "xml"))));
        std::vector<QStringList> linhasXml;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Linha"))
                linhasXml.emplace_back();
            else if (xml.isStartElement() && xml.name() == QLatin1String("Celula") && !linhasXml.empty())
                linhasXml.back() << xml.readElementText();
        }
        ASSERT_FALSE(xml.hasError()) << local << ": " << xml.errorString().toStdString();
        ASSERT_EQ(linhasXml.size(), leituras.size()) << local;
        for (size_t i = 0; i < leituras.size(); ++i)
            EXPECT_EQ(linhasXml[i], (QStringList{esperados[i].numero, esperados[i].hora, esperados[i].data,
                                                 esperados[i].valor}))
                << local << " xml row " << i + 1;

        // The page and text formats: every reading's texts in order.
        EmOrdem(QString::fromUtf8(QByteArray::fromStdString(
                    Comando("pdftotext -layout '" + Arquivo(local, "pdf") + "' -"))),
                esperados, std::string(local) + " pdf");
        for (const char *formato : {"txt", "htm", "rtf"})
            EmOrdem(
                QString::fromUtf8(QByteArray::fromStdString(PastaTemporaria::Le(Arquivo(local, formato)))),
                esperados, std::string(local) + " " + formato);
    }
}

// Files and data for programs are the same bytes under every locale (C runs first): only the locale changes
// between the runs (the interface language is fixed by the settings file), and every output of
// a machine format must equal the C locale's.
TEST_F(CliLocales, MachineFormatsAreTheSameBytesUnderEveryLocale)
{
    const std::string ini = pasta / "MIRELO_II.INI";
    GravaBytes(ini, "[GERAL]\r\nIDIOMA=0\r\n");
    std::map<std::string, std::string> doC;
    for (const char *local : kLocais) {
        const std::string dir = pasta / std::string(local).substr(0, 5);
        std::filesystem::create_directory(dir);
        const std::string ambiente = "MIRELO_II_INI='" + ini + "' LANG=" + local + " LC_ALL=" + local;
        const std::pair<std::string, std::string> passos[] = {
            {"convert '" + entrada + "' '" + dir + "/c.mrl'", "c.mrl"},
            {"join '" + entrada + "' '" + Fixture("exemplo.mrl") + "' --output '" + dir + "/j.mrj'", "j.mrj"},
            {"formula apply '" + entrada + "' --formula 1 --output '" + dir + "/f.mrl'", "f.mrl"},
            {"dump '" + entrada + "' --json", ""},
            {"stats '" + entrada + "' --json", ""},
            {"dump '" + dir + "/j.mrj' --json", ""},
        };
        for (const auto &[argumentos, arquivo] : passos) {
            const teste::Saida s = Executa(argumentos, ambiente);
            ASSERT_EQ(s.codigo, 0) << local << " " << argumentos << ": " << s.texto;
            // Standard output (the JSON) or the file written, without Qt's notes on standard error.
            std::string bytes = arquivo.empty() ? s.texto : PastaTemporaria::Le(dir + "/" + arquivo);
            if (arquivo.empty())
                for (size_t i; (i = bytes.find("QStandardPaths:")) != std::string::npos;)
                    bytes.erase(i, bytes.find('\n', i) + 1 - i);
            ASSERT_FALSE(bytes.empty()) << local << " " << argumentos;
            const std::string chave = arquivo.empty() ? argumentos.substr(0, argumentos.find(' ')) + " "
                                                            + argumentos.substr(argumentos.rfind('/'))
                                                      : arquivo;
            if (std::string(local) == "C")
                doC[chave] = bytes;
            else
                EXPECT_EQ(bytes, doC[chave]) << local << " " << argumentos;
        }
    }
}

} // namespace

namespace {

// A host that never set the numeric locale back (a tool linking the export library): the
// workbook's numbers and column widths keep their point all the same, and the host's locale is
// as it was afterwards.
TEST(XlsxInAHost, NumbersKeepTheirPointUnderTheHostsCommaLocale)
{
    const std::string antes = ::setlocale(LC_ALL, nullptr);
    ASSERT_NE(::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr)
        << "pt_BR.UTF-8 is not installed (scripts/deps.sh)";
    char virgula[16];
    std::snprintf(virgula, sizeof virgula, "%.1f", 54.6);
    ASSERT_STREQ(virgula, "54,6");

    const GradesExportacao grades = GradesPequenas();
    const std::string livro = EscreveXlsx(ConteudoExportacao{grades, {}, {}});
    std::snprintf(virgula, sizeof virgula, "%.1f", 54.6);
    EXPECT_STREQ(virgula, "54,6");
    ::setlocale(LC_ALL, antes.c_str());

    PastaTemporaria pasta;
    GravaBytes(pasta / "l.xlsx", livro);
    const std::string folha = Comando("python3 -c \"import sys, zipfile; "
                                      "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("
                                      "'xl/worksheets/sheet1.xml').decode())\" '"
                                      + (pasta / "l.xlsx") + "'");
    EXPECT_NE(folha.find("<v>20.5</v>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<v>-4.2</v>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("width=\"14.7109375\""), std::string::npos) << folha;
    EXPECT_EQ(folha.find(",7109375"), std::string::npos) << folha;
}

} // namespace
