// mirelo-cli study over files it has never seen: its JSON against the library's figures and
// against `mirelo-cli stats` of each file, the report read back by pdftotext, the CSV, the
// study file it saves, and the bad input it reports while it goes on.
#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/PosicoesEstudo.h"
#include "app/textos/Textos.h"
#include "tests/estudo/EstudoSintetico.h"
#include "tests/report/Poppler.h"
#include "tests/support/ExecutaCli.h"
#include "tests/support/PastaTemporaria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace teste;

namespace {

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The folder is a member beside the paths into it, so a test keeps one Arquivos alive for as long
// as its commands read or write there. Each test builds its own, which lets the second one
// overwrite P3.mrl without touching the others.
struct Arquivos {
    PastaTemporaria pasta;
    std::string a, b, c, posicoes;
    Arquivos()
    {
        // P1 is the logger that leaves 2–8 ºC (9 ºC at 10:03 and 10:04), P2 the one with a gap and
        // P3 the coldest. The file names matter: without a positions file the loggers are called
        // P1, P2 and P3.
        const std::vector<COLETA> l = TresLoggers();
        const MarcasCanal m = MarcasPadrao();
        a = pasta / "P1.mrl", b = pasta / "P2.mrl", c = pasta / "P3.mrl";
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the function
        // and does not compile in a constructor.
        EXPECT_TRUE(GravaArquivoColeta(a, l[0], m, m));
        EXPECT_TRUE(GravaArquivoColeta(b, l[1], m, m));
        EXPECT_TRUE(GravaArquivoColeta(c, l[2], m, m));
        posicoes = pasta / "pos.csv";
        PastaTemporaria::Grava(posicoes, "file;name;x;y;level\nP1;Porta;0;0;high\nP2;Fundo;4;3;low\n"
                                         "P3;Centro;2;1,5;middle\nP7;Sumido;1;1;low\n");
    }
    // The quotes keep each path a single argument on the command line.
    std::string Arquivos3() const { return "'" + a + "' '" + b + "' '" + c + "'"; }
};

// Cuts the JSON object out of a command's output. A brace that opens a line is preferred over the
// first brace anywhere, since a message printed before it may hold one; the + 1 steps over the
// line break. With no brace at all substr would throw, so callers assert exit code 0 first.
QJsonObject Json(const std::string &texto)
{
    // Messages come before the JSON on the shared output; the object starts at the first brace.
    const size_t inicio = texto.find("\n{") == std::string::npos ? texto.find('{') : texto.find("\n{") + 1;
    // Text that does not parse, or that has anything but white space after the object, gives a
    // null document and so an empty object rather than an error.
    return QJsonDocument::fromJson(QByteArray::fromStdString(texto.substr(inicio))).object();
}

} // namespace

// Compares three answers for the same files: the JSON of the study command, the library called
// directly with the same limits and event, and the stats command on each file. Figures are
// compared for exact equality, so the JSON must carry every double without rounding it.
TEST(CliEstudo, JsonEqualsTheLibraryAndStatsOfEachFile)
{
    const Arquivos f;
    // The event reads as instant, length in seconds and text: the door opens at 10:02:00 for 60 s,
    // so recovery is counted from 10:03. The library's study below has to be given the same event,
    // Minuto(2) with 60.
    const Saida s =
        Executa("study --files " + f.Arquivos3() + " --positions '" + f.posicoes
                + "' --range 2:8 --spread 5 --event '2024-03-01T10:02:00+60:Porta aberta' --json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const QJsonObject j = Json(s.texto);
    ASSERT_FALSE(j.isEmpty()) << s.texto;

    // The same study through the library.
    Estudo e;
    // Same order as on the command line, because loggers are compared by index further down. Only
    // the path is set here; the names come from the positions file.
    for (const std::string &arquivo : {f.a, f.b, f.c}) {
        AquisicaoEstudo aq;
        aq.Caminho = Q(arquivo);
        e.Aquisicoes.push_back(aq);
    }
    QStringList avisos;
    // Has to run before the calculation, which takes the loggers' names from the study. It also
    // comes before the files are loaded, so the message about P7 is the first in avisos.
    ASSERT_TRUE(AplicaPosicoes(Q(f.posicoes), e, avisos));
    e.Faixa[0] = FaixaAceitacao{2, 8};
    e.DispersaoMaxima[0] = 5;
    e.Eventos.push_back({Minuto(2), 60, QStringLiteral("Porta aberta")});
    // The files are read back from disk rather than taken from memory, so both sides start from
    // the same stored values.
    const ResultadoEstudo r = CalculaEstudo(e, CarregaColetas(e, avisos));
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(j["leftOut"].toArray().size(), 1); // the positions file's P7
    EXPECT_EQ(j["leftOut"].toArray()[0].toString(), avisos[0]);
    // Both ends go through the same formatter. These texts are also handed to the stats command
    // below, so they must be a form its options accept.
    EXPECT_EQ(j["from"].toString(), InstanteIso(r.Inicio));
    EXPECT_EQ(j["to"].toString(), InstanteIso(r.Fim));
    EXPECT_EQ(j["instants"].toInt(), r.Instantes);

    const QJsonArray loggers = j["loggers"].toArray();
    ASSERT_EQ(loggers.size(), 3);
    const std::string arquivos[] = {f.a, f.b, f.c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject lg = loggers[i].toObject();
        EXPECT_EQ(lg["name"].toString(), r.Loggers[size_t(i)].Nome);
        const QJsonObject canal = lg["channels"].toArray()[0].toObject();
        const EstatisticaCanal *ec = r.Loggers[size_t(i)].FigurasCanal(1);
        ASSERT_NE(ec, nullptr);
        // Exact on purpose: a tolerance would hide a figure rounded on its way into the JSON.
        EXPECT_EQ(canal["min"].toDouble(), ec->Minimo);
        EXPECT_EQ(canal["max"].toDouble(), ec->Maximo);
        EXPECT_EQ(canal["mean"].toDouble(), ec->Media);
        EXPECT_EQ(canal["stdDev"].toDouble(), ec->DesvioPadrao);
        EXPECT_EQ(canal["meanKineticTemperature"].toDouble(), *ec->TemperaturaCineticaMedia);
        EXPECT_EQ(canal["outOfRangeSeconds"].toDouble(), r.Loggers[size_t(i)].SegundosForaFaixa[0]);
        EXPECT_EQ(lg["gapSeconds"].toDouble(), r.Loggers[size_t(i)].SegundosLacunas);

        // And `stats` of the file over the study's period says the same, channel by channel.
        const Saida st =
            Executa("stats '" + arquivos[i] + "' --json --from " + j["from"].toString().toStdString()
                    + " --to " + j["to"].toString().toStdString());
        // The period has now travelled through text and back. Had either end been cut short, P1
        // would lose its reading at 10:00 or 10:09 and show 9 readings instead of 10.
        ASSERT_EQ(st.codigo, 0) << st.texto;
        const QJsonArray canaisStats = Json(st.texto)["channels"].toArray();
        const QJsonArray canaisEstudo = lg["channels"].toArray();
        ASSERT_EQ(canaisStats.size(), canaisEstudo.size());
        for (int k = 0; k < canaisStats.size(); ++k)
            for (const char *campo :
                 {"readings", "min", "minAt", "max", "maxAt", "mean", "stdDev", "meanKineticTemperature"})
                EXPECT_EQ(canaisStats[k].toObject()[campo], canaisEstudo[k].toObject()[campo]) << campo;
    }
    const QJsonObject t = j["channels"].toArray()[0].toObject();
    // Porta is P1, with the highest value (9) and mean (5.9); Centro is P3, with the lowest (3 and
    // 3.8). Fundo stays at 4 throughout and is neither.
    EXPECT_EQ(t["hotSpot"].toObject()["logger"].toString(), QStringLiteral("Porta"));
    EXPECT_EQ(t["coldSpot"].toObject()["logger"].toString(), QStringLiteral("Centro"));
    EXPECT_EQ(t["hotSpotByMean"].toObject()["logger"].toString(), QStringLiteral("Porta"));
    EXPECT_EQ(t["coldSpotByMean"].toObject()["logger"].toString(), QStringLiteral("Centro"));
    EXPECT_EQ(t["maxSpread"].toDouble(), r.Canais[0].DispersaoMaxima);
    const QJsonArray eventos = j["events"].toArray();
    ASSERT_EQ(eventos.size(), 1);
    // From the door shutting at 10:03, P1 still reads 9 at 10:03 and 10:04 and is back at 6 at
    // 10:05: 120 s.
    EXPECT_EQ(eventos[0].toObject()["recoverySeconds"].toDouble(), 120);
    EXPECT_EQ(eventos[0].toObject()["text"].toString(), QStringLiteral("Porta aberta"));
    const QJsonObject v = j["verdicts"].toObject();
    // P1's 9 ºC breaks the range. The spread peaks at 9 − 4 = 5, and a spread equal to the limit
    // passes. No maximum recovery time was given, so recovering at all is enough. One failure
    // decides the overall verdict.
    EXPECT_EQ(v["withinRange"].toString(), QStringLiteral("fail"));
    EXPECT_EQ(v["spread"].toString(), QStringLiteral("pass"));
    EXPECT_EQ(v["recovery"].toString(), QStringLiteral("pass"));
    EXPECT_EQ(v["overall"].toString(), QStringLiteral("fail"));
}

// The report names every logger, the spots, the recovery and the verdict; the CSV has a row
// per logger; the saved study reopens with the same figures.
TEST(CliEstudo, ReportCsvAndSavedStudy)
{
    const Arquivos f;
    const std::string pdf = f.pasta / "estudo.pdf", csv = f.pasta / "estudo.csv",
                      mre = f.pasta / "estudo.mre";
    // One run writes all three outputs. The second event, at 12:00, lies outside the readings
    // (10:00 to 10:09) to provoke a message. The Brazilian locale is needed by the texts, dates
    // and decimal commas expected below.
    const Saida s = Executa("study --files " + f.Arquivos3() + " --positions '" + f.posicoes
                                + "' --range 2:8 --spread 5 --event '2024-03-01T10:02:00+60:Porta aberta' "
                                  "--event 2024-03-01T12:00:00 --title 'Câmara fria 2' --output '"
                                + pdf + "' --csv '" + csv + "' --save '" + mre + "'",
                            "LC_ALL=pt_BR.UTF-8");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // The positions file's unknown logger and the event outside the period, named on stderr.
    EXPECT_NE(s.texto.find("pos.csv, linha 5"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("\"P7\""), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("01/03/2024 12:00:00"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("hottest Porta (9), coldest Centro (3)"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("recovered after 120 s"), std::string::npos) << s.texto;

    const QStringList folhas = FolhasPdf(pdf);
    ASSERT_GE(folhas.size(), 2);
    // Table columns come out separated by runs of spaces. Squeezing them to one lets a label and
    // its value be sought as one string, such as "Geral Reprovado". Line breaks stay, so each
    // expected text must fit on one line of the page.
    QString texto = folhas.join('\n');
    texto.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    for (const char *esperado : {"RELATÓRIO DO ESTUDO DE MAPEAMENTO",
                                 "Câmara fria 2",
                                 "Porta",
                                 "Fundo",
                                 "Centro",
                                 "Ponto quente pelo extremo (Temp) Porta: 9,0 ºC",
                                 "Ponto frio pelo extremo (Temp) Centro: 3,0 ºC",
                                 "Ponto quente pela média (Temp) Porta: 5,90 ºC",
                                 "Ponto frio pela média (Temp) Centro: 3,80 ºC",
                                 "Dentro da faixa Reprovado",
                                 "Dispersão Aprovado",
                                 "Recuperação Aprovado",
                                 "Geral Reprovado",
                                 "Porta aberta 0:02:00",
                                 "máxima 5,0 ºC em 01/03/2024 10:03:00",
                                 "Revisado por",
                                 "Aprovado por",
                                 "P1.mrl",
                                 "linha 5",
                                 "Página 1 de",
                                 "Arquivo: estudo.mre SHA-256:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // Rows end in CRLF; skipping empty parts keeps the last line's ending from counting as a row.
    const QStringList linhas = QString::fromUtf8(QByteArray::fromStdString(PastaTemporaria::Le(csv)))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 1 + 3 * 2); // header, three loggers × two channels
    // P1's channel 1: 10 readings, minimum 5, maximum 9, mean 5.9. The CSV keeps the decimal point
    // even under the Brazilian locale, unlike the report's 5,90.
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Porta;P1.mrl;Porta;0;0;high;0;Temp [ºC];10;5;9;5.9;")))
        << linhas[1].toStdString();

    // The saved study gives the same JSON; a changed file is said at once.
    const Saida a = Executa("study --study '" + mre + "' --json");
    // No range or spread is passed this time, so the failing verdict shows that the limits were
    // saved in the study file.
    ASSERT_EQ(a.codigo, 0) << a.texto;
    EXPECT_EQ(Json(a.texto)["verdicts"].toObject()["overall"].toString(), QStringLiteral("fail"));
    EXPECT_EQ(Json(a.texto)["leftOut"].toArray().size(), 1); // the event outside the period
    // Rewrites P3 under the same path after the study was saved, with its first reading lowered
    // from 3 to 2.5. That makes a new coldest value, so the last check can tell whether the new
    // bytes were the ones computed.
    COLETA mudada = TresLoggers()[2];
    (*mudada.Leituras)[0].ValorCanal1 = 2.5;
    const MarcasCanal m = MarcasPadrao();
    ASSERT_TRUE(GravaArquivoColeta(f.c, mudada, m, m));
    const Saida b = Executa("study --study '" + mre + "' --json");
    // A changed file is a message, not a failure: the exit code stays 0.
    ASSERT_EQ(b.codigo, 0) << b.texto;
    EXPECT_NE(b.texto.find("P3.mrl: os bytes do arquivo mudaram"), std::string::npos) << b.texto;
    EXPECT_EQ(Json(b.texto)["channels"].toArray()[0].toObject()["coldSpot"].toObject()["value"].toDouble(),
              2.5);
}

// A recovery that never comes, and bad command lines.
TEST(CliEstudo, NotRecoveredAndBadCommandLines)
{
    const Arquivos f;
    // From 10:05 on P1 reads 6 and then 5 up to the end, always above 4.5, so it never comes back
    // into range. This event has no length, the other accepted form.
    const Saida s =
        Executa("study --files " + f.Arquivos3() + " --range 2:4.5 --event '2024-03-01T10:05:00:Energia'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("Energia: não recuperou"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("overall fail"), std::string::npos) << s.texto;

    // A reference logger leaves the spots; a reference naming no logger is said and skipped.
    const Saida ref = Executa("study --files " + f.Arquivos3() + " --reference P3 --reference Nada --json");
    ASSERT_EQ(ref.codigo, 0) << ref.texto;
    const QJsonObject j = Json(ref.texto);
    EXPECT_TRUE(j["loggers"].toArray()[2].toObject()["reference"].toBool());
    // With P3 out, the lowest reading left is P2's 4; P1 never goes below 5.
    EXPECT_EQ(j["channels"].toArray()[0].toObject()["coldSpot"].toObject()["logger"].toString(),
              QStringLiteral("P2"));
    EXPECT_EQ(j["leftOut"].toArray(),
              QJsonArray{Texto(T34::NenhumaAquisicaoEstudoChama).arg(QStringLiteral("Nada"))});

    // Exit code 2 is for a command line that cannot be run: no files, files together with a saved
    // study, a range upside down, an event that is no instant. Exit code 1, just below, is for a
    // valid command whose study cannot be computed.
    for (const std::string &linha :
         std::vector<std::string>{"study --json", "study --files '" + f.a + "' --study x.mre --json",
                                  "study --files '" + f.a + "' '" + f.b + "' --range 8:2 --json",
                                  "study --files '" + f.a + "' '" + f.b + "' --event ontem --json"})
        EXPECT_EQ(Executa(linha).codigo, 2) << linha;
    // One file is no study: exit 1 with the message.
    const Saida um = Executa("study --files '" + f.a + "' --json");
    EXPECT_EQ(um.codigo, 1);
    EXPECT_NE(um.texto.find(Texto(T34::EstudoReuneAquisicoesEste).arg(2).arg(200).arg(1).toStdString()),
              std::string::npos)
        << um.texto;
}
