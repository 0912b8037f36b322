// The study file: written, read back field by field, opened from a copied folder, and found
// changed when an acquisition's bytes change; the positions file and its bad lines.
#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/PosicoesEstudo.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/textos/Textos.h"
#include "tests/estudo/EstudoSintetico.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace teste;

namespace {

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The three loggers as files in `pasta`/dados, and the study naming them.
Estudo EstudoEmArquivos(const PastaTemporaria &pasta)
{
    // The study file is later written beside this folder, which puts the acquisitions below it.
    std::filesystem::create_directories(pasta / "dados");
    Estudo e;
    // The line break has to survive a format that holds one key on each line, and the dash and
    // accent have to survive the encoding.
    e.Titulo = QStringLiteral("Câmara fria 2 — mapeamento\ncom duas linhas");
    e.Periodo = {Minuto(0), Minuto(9)};
    e.Faixa[0] = FaixaAceitacao{2, 8};
    e.Faixa[1] = FaixaAceitacao{30.5, 75};
    // Only the first channel gets a limit; the other keeps its default, so both conditions go
    // through the file.
    e.DispersaoMaxima[0] = 5;
    e.RecuperacaoMaxima = 900;
    e.PalavraMarcas = QStringLiteral("porta");
    // The description contains the same "=" that parts a key from its value.
    e.Eventos.push_back({Minuto(2), 60, QStringLiteral("Porta aberta = 1 min")});
    // A backslash in the text and a duration of zero, both of which must come back unchanged.
    e.Eventos.push_back({Minuto(7), 0, QStringLiteral("Queda\\energia")});
    const std::vector<COLETA> c = TresLoggers();
    const MarcasCanal m = MarcasPadrao();
    for (size_t i = 0; i < c.size(); ++i) {
        const std::string arquivo = pasta / ("dados/P" + std::to_string(i + 1) + ".mrl");
        EXPECT_TRUE(GravaArquivoColeta(arquivo, c[i], m, m));
        AquisicaoEstudo a;
        a.Caminho = Q(arquivo);
        // Taken from the bytes just written, so the order matters: this is the value
        // CarregaColetas compares with the file on reopening.
        a.Sha256 = Sha256Arquivo(a.Caminho);
        a.Posicao.Nome = QStringLiteral("Porta, alto %1").arg(i + 1);
        if (i != 1) {
            // P1 lies at X 0 and P3 at 2.5, while P2 gets no coordinates, so a zero and an absent
            // place are both written.
            a.Posicao.X = 1.25 * double(i);
            a.Posicao.Y = 3.0;
        }
        a.Posicao.Nivel = i == 0 ? NivelPosicao::Alto : i == 1 ? NivelPosicao::Nenhum : NivelPosicao::Baixo;
        a.Referencia = i == 2;
        e.Aquisicoes.push_back(a);
    }
    return e;
}

// Caminho is left out because it differs when the folder was copied; the callers check it
// themselves. A fatal check here ends only this helper, and the calling test goes on.
void ComparaEstudos(const Estudo &a, const Estudo &b)
{
    EXPECT_EQ(a.Titulo, b.Titulo);
    // Instants are days that pass through a written date and time, so they are compared within
    // 1e-9 of a day, under a tenth of a millisecond.
    EXPECT_NEAR(a.Periodo.Inicio, b.Periodo.Inicio, 1e-9);
    EXPECT_NEAR(a.Periodo.Fim, b.Periodo.Fim, 1e-9);
    for (int k = 0; k < 2; ++k) {
        // Checked before the limits are read, since an absent range has none to dereference.
        ASSERT_EQ(a.Faixa[k].has_value(), b.Faixa[k].has_value());
        if (a.Faixa[k]) {
            EXPECT_EQ(a.Faixa[k]->Inferior, b.Faixa[k]->Inferior);
            EXPECT_EQ(a.Faixa[k]->Superior, b.Faixa[k]->Superior);
        }
        EXPECT_EQ(a.DispersaoMaxima[k], b.DispersaoMaxima[k]);
    }
    EXPECT_EQ(a.RecuperacaoMaxima, b.RecuperacaoMaxima);
    EXPECT_EQ(a.PalavraMarcas, b.PalavraMarcas);
    // The sizes must agree before both lists are indexed together.
    ASSERT_EQ(a.Eventos.size(), b.Eventos.size());
    for (size_t i = 0; i < a.Eventos.size(); ++i) {
        EXPECT_NEAR(a.Eventos[i].Instante, b.Eventos[i].Instante, 1e-9);
        EXPECT_EQ(a.Eventos[i].DuracaoSegundos, b.Eventos[i].DuracaoSegundos);
        EXPECT_EQ(a.Eventos[i].Descricao, b.Eventos[i].Descricao);
    }
    ASSERT_EQ(a.Aquisicoes.size(), b.Aquisicoes.size());
    for (size_t i = 0; i < a.Aquisicoes.size(); ++i) {
        const AquisicaoEstudo &x = a.Aquisicoes[i], &y = b.Aquisicoes[i];
        EXPECT_EQ(x.Sha256, y.Sha256);
        EXPECT_EQ(x.Posicao.Nome, y.Posicao.Nome);
        EXPECT_EQ(x.Posicao.X, y.Posicao.X);
        EXPECT_EQ(x.Posicao.Y, y.Posicao.Y);
        EXPECT_EQ(x.Posicao.Nivel, y.Posicao.Nivel);
        EXPECT_EQ(x.Referencia, y.Referencia);
    }
}

} // namespace

TEST(ArquivoEstudo, WrittenAndReadBackFromACopiedFolder)
{
    const PastaTemporaria pasta;
    const Estudo e = EstudoEmArquivos(pasta);
    QString erro;
    const QString mre = Q(pasta / "estudo.mre");
    ASSERT_TRUE(GravaArquivoEstudo(e, mre, erro)) << erro.toStdString();
    // Paths below the study's folder are kept relative, so the folder travels.
    const QString texto =
        QString::fromUtf8(QByteArray::fromStdString(PastaTemporaria::Le(pasta / "estudo.mre")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("MIRELO-ESTUDO 1\n")));
    // The line breaks on both sides make this match a whole line, so an absolute path ending the
    // same way would fail.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nfile=dados/P1.mrl\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nlevel=high\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nfrom=2024-03-01T10:00:00\n")));

    Estudo lido;
    ASSERT_TRUE(LeArquivoEstudo(mre, lido, erro)) << erro.toStdString();
    ComparaEstudos(e, lido);
    // Relative in the file but full once read: the reader joins the path to the folder of the
    // study.
    EXPECT_EQ(lido.Aquisicoes[0].Caminho, e.Aquisicoes[0].Caminho);

    const PastaTemporaria outra;
    // The original folder stays in place, so a reader that still pointed there would find its
    // files. The check of P3's path below is what shows that the copy is used.
    std::filesystem::copy(pasta.Caminho(), outra / "copia", std::filesystem::copy_options::recursive);
    Estudo copia;
    ASSERT_TRUE(LeArquivoEstudo(Q(outra / "copia/estudo.mre"), copia, erro)) << erro.toStdString();
    ComparaEstudos(e, copia);
    EXPECT_EQ(copia.Aquisicoes[2].Caminho, Q(outra / "copia/dados/P3.mrl"));
    QStringList avisos;
    const std::vector<ColetaEstudo> coletas = CarregaColetas(copia, avisos);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
    ASSERT_EQ(coletas.size(), 3u);
    for (const ColetaEstudo &c : coletas) {
        EXPECT_TRUE(c.Lida);
        EXPECT_FALSE(c.Alterada);
    }
}

// One value of one acquisition changed on disk: the study opens and says which file changed.
TEST(ArquivoEstudo, ChangedAcquisitionIsFoundOnReopening)
{
    const PastaTemporaria pasta;
    const Estudo e = EstudoEmArquivos(pasta);
    QString erro;
    const QString mre = Q(pasta / "estudo.mre");
    ASSERT_TRUE(GravaArquivoEstudo(e, mre, erro));
    COLETA mudada = TresLoggers()[1];
    (*mudada.Leituras)[3].ValorCanal1 = 4.1;
    const MarcasCanal m = MarcasPadrao();
    // Rewritten after the study was saved, so the study still holds the hash of the earlier bytes.
    ASSERT_TRUE(GravaArquivoColeta(pasta / "dados/P2.mrl", mudada, m, m));
    std::filesystem::remove(pasta / "dados/P3.mrl");

    Estudo lido;
    ASSERT_TRUE(LeArquivoEstudo(mre, lido, erro));
    QStringList avisos;
    const std::vector<ColetaEstudo> coletas = CarregaColetas(lido, avisos);
    EXPECT_FALSE(coletas[0].Alterada);
    EXPECT_TRUE(coletas[1].Lida);
    // A changed file is still read, with Lida and Alterada both true, and its Sha256 is that of
    // the bytes now on disk.
    EXPECT_TRUE(coletas[1].Alterada);
    EXPECT_EQ(coletas[1].Sha256, Sha256Arquivo(Q(pasta / "dados/P2.mrl")));
    EXPECT_FALSE(coletas[2].Lida);
    ASSERT_EQ(avisos.size(), 2);
    // Names the file, then the hash kept in the study, then the one found now.
    EXPECT_EQ(avisos[0], Texto(T34::BytesArquivoMudaramDesde)
                             .arg(Q(pasta / "dados/P2.mrl"), e.Aquisicoes[1].Sha256, coletas[1].Sha256));
    EXPECT_TRUE(avisos[1].startsWith(Q(pasta / "dados/P3.mrl"))) << avisos[1].toStdString();
    // The rest of the study goes on: the missing file is left out, the changed one computed.
    const ResultadoEstudo r = CalculaEstudo(lido, coletas);
    ASSERT_TRUE(r.Ok);
    // The missing logger keeps its slot, so results and acquisitions still share their indexes.
    EXPECT_FALSE(r.Loggers[2].Incluido);
    // 4.1 is the value written over the old one, so the figures come from the changed file.
    EXPECT_DOUBLE_EQ(r.Loggers[1].FigurasCanal(1)->Maximo, 4.1);
}

// Files the reader refuses, each with the file and the line.
TEST(ArquivoEstudo, BadFilesAreRefusedNamingTheLine)
{
    const PastaTemporaria pasta;
    const std::string arquivo = pasta / "ruim.mre";
    const QString f = Q(arquivo);
    struct Caso {
        const char *bytes;
        QString mensagem;
    };
    const Caso casos[] = {
        {"MIRELO-JUNCAO\n", Texto(T34::NaoArquivoEstudo).arg(f)},
        {"MIRELO-ESTUDO 1\ntitle=x\nrange1=8:2\n",
         Texto(T34::LinhaValorInvalido).arg(f).arg(3).arg("range1=8:2")},
        {"MIRELO-ESTUDO 1\n\n[event]\nat=ontem\n",
         Texto(T34::LinhaValorInvalido).arg(f).arg(4).arg("at=ontem")},
        {"MIRELO-ESTUDO 1\n[acquisition]\nlevel=roof\n",
         Texto(T34::LinhaValorInvalido).arg(f).arg(3).arg("level=roof")},
        {"MIRELO-ESTUDO 1\n[acquisition]\nname=sem arquivo\n",
         Texto(T34::AquisicaoNaoTemArquivo).arg(f).arg(1)},
        {"MIRELO-ESTUDO 1\nsem igual\n", Texto(T34::LinhaValorInvalido).arg(f).arg(2).arg("sem igual")},
    };
    for (const Caso &c : casos) {
        // The same path is written again for each case, because the expected messages were built
        // with that name.
        PastaTemporaria::Grava(arquivo, c.bytes);
        Estudo e;
        QString erro;
        EXPECT_FALSE(LeArquivoEstudo(Q(arquivo), e, erro)) << c.bytes;
        EXPECT_EQ(erro.toStdString(), c.mensagem.toStdString()) << c.bytes;
    }
    // Keys of a newer program are skipped.
    PastaTemporaria::Grava(
        pasta / "novo.mre",
        "MIRELO-ESTUDO 1\ncolour=blue\n[acquisition]\nfile=a.mrl\nshape=round\n[plan]\nw=3\n");
    Estudo e;
    QString erro;
    EXPECT_TRUE(LeArquivoEstudo(Q(pasta / "novo.mre"), e, erro)) << erro.toStdString();
    // The unknown key inside [acquisition] and the unknown [plan] section neither drop the
    // acquisition nor add another.
    EXPECT_EQ(e.Aquisicoes.size(), 1u);
}

TEST(PosicoesEstudo, PositionsFileSetsNamesPlacesAndLevels)
{
    const PastaTemporaria pasta;
    PastaTemporaria::Grava(pasta / "pos.csv", "file;name;x;y;level\n"
                                              "P1.mrl;Porta;1,5;2;high\n"
                                              "P2;Fundo;;;\n"
                                              "P9;Nenhum;1;1;low\n"
                                              "P3;Fora;4;x;low\n"
                                              "P3;Externo;7;0;middle;reference\n");
    Estudo e;
    for (const char *nome : {"P1", "P2", "P3"}) {
        AquisicaoEstudo a;
        // No such files are written: the rows are matched by file name alone, without the folder.
        a.Caminho = QStringLiteral("/dados/%1.mrl").arg(QLatin1String(nome));
        e.Aquisicoes.push_back(a);
    }
    QStringList avisos;
    ASSERT_TRUE(AplicaPosicoes(Q(pasta / "pos.csv"), e, avisos));
    EXPECT_EQ(e.Aquisicoes[0].Posicao.Nome, QStringLiteral("Porta"));
    EXPECT_EQ(e.Aquisicoes[0].Posicao.X, 1.5);
    EXPECT_EQ(e.Aquisicoes[0].Posicao.Nivel, NivelPosicao::Alto);
    EXPECT_EQ(e.Aquisicoes[1].Posicao.Nome, QStringLiteral("Fundo"));
    // Empty fields leave the place unset rather than at 0.
    EXPECT_FALSE(e.Aquisicoes[1].Posicao.X);
    EXPECT_EQ(e.Aquisicoes[2].Posicao.Nome, QStringLiteral("Externo"));
    EXPECT_EQ(e.Aquisicoes[2].Posicao.Nivel, NivelPosicao::Medio);
    EXPECT_TRUE(e.Aquisicoes[2].Referencia);
    // Bad rows only add warnings, in file order, and the call still returns true.
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[0], Texto(T34::LinhaNenhumaAquisicaoEstudo)
                             .arg(QStringLiteral("pos.csv"))
                             .arg(4)
                             .arg(QStringLiteral("P9")));
    EXPECT_EQ(avisos[1], Texto(T34::LinhaValorInvalidoLinha)
                             .arg(QStringLiteral("pos.csv"))
                             .arg(5)
                             .arg(QStringLiteral("P3;Fora;4;x;low")));
    // Only a file that cannot be read makes the call itself fail.
    EXPECT_FALSE(AplicaPosicoes(Q(pasta / "nada.csv"), e, avisos));
}
