// The text reports' lines without widgets: the comment cut into lines, and the detail lines of
// the table and the information, each run of the report starting from the first line.

#include "app/data/Coleta.h"
#include "tests/support/ImpressaoQt.h"
#include "app/output/impressao/LinhasRelatorio.h"
#include "app/views/base/TextosLeitura.h"

#include <gtest/gtest.h>

namespace {

// Drives ProximaLinhaComentario from state 0 and an empty rest until it returns nullopt. The
// caller holds both between calls, so they live outside the loop.
QStringList TodasLinhasComentario(const QString &comentario, int largura)
{
    int estado = 0;
    QString resto;
    QStringList linhas;
    // The cap turns a generator that never ends into a failed test instead of a hang.
    for (int guarda = 0; guarda < 1000; ++guarda) {
        std::optional<QString> linha = ProximaLinhaComentario(estado, resto, comentario, largura);
        if (!linha)
            return linhas;
        linhas << *linha;
    }
    ADD_FAILURE() << "the comment never ends";
    return linhas;
}

struct CasoComentario {
    const char *nome;
    QString comentario;
    int largura;
    QStringList linhas;
};

void PrintTo(const CasoComentario &c, std::ostream *os)
{
    *os << c.nome;
}

class CommentLines : public testing::TestWithParam<CasoComentario> {};

TEST_P(CommentLines, CutAtTheLastBlankThatFits)
{
    EXPECT_EQ(TodasLinhasComentario(GetParam().comentario, GetParam().largura), GetParam().linhas);
}

// At width 10 this gives two full lines and a rest of 5.
const QString Longa = QString(25, QLatin1Char('x'));

// Each expected list opens with the " " line that precedes the comment. The default text yields
// only that line, while an empty comment still yields one empty line after it. In the long word
// case "ab " is cut at its blank, the 25 x's break as 10, 10 and 5, and the last 5 share a line
// with " fim", 9 characters in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommentLines,
    testing::Values(
        CasoComentario{"DefaultCommentNotPrintedBlankLineIs", TextoCampo(ComentarioPadrao), 80, {" "}},
        CasoComentario{"EmptyComment", QString(), 80, {" ", ""}},
        CasoComentario{"ShortCommentWhole", "Camara 3 lote 12", 80, {" ", "Camara 3 lote 12"}},
        CasoComentario{"ExactlyTheWidth", "abcd efghi", 10, {" ", "abcd efghi"}},
        CasoComentario{"CutAfterTheBlankItKeeps", "abcd efgh ijkl", 10, {" ", "abcd efgh ", "ijkl"}},
        CasoComentario{"TrailingBlanksOfTheRestDropped", "abcd efgh ij   ", 10, {" ", "abcd efgh ", "ij"}},
        CasoComentario{"WordLongerThanTheWidthPrintedWholeBrokenAtTheWidth",
                       "ab " + Longa + " fim",
                       10,
                       {" ", "ab ", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxx fim"}},
        CasoComentario{"LongWordAtTheStart", Longa, 10, {" ", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxx"}},
        CasoComentario{"EightyColumns",
                       QString(79, QLatin1Char('a')) + " " + QString(10, QLatin1Char('b')),
                       80,
                       {" ", QString(79, QLatin1Char('a')) + " ", QString(10, QLatin1Char('b'))}}),
    [](const testing::TestParamInfo<CasoComentario> &info) { return std::string(info.param.nome); });

QString Linha(const char *prefixo, int k)
{
    return QString::fromLatin1(prefixo) + QString::number(k);
}

// Only nullopt ends the loop, so an empty string counts as a line. The generator passed in must
// come to an end by itself.
QStringList Executa(const std::function<std::optional<QString>()> &proxima)
{
    QStringList linhas;
    while (std::optional<QString> linha = proxima())
        linhas << *linha;
    return linhas;
}

TEST(TableReportLines, DetailRowsFromOneToTheLastEveryRunFromTheFirst)
{
    EstadoTabela estado;
    estado.LinhasGrade = 4; // header and three readings
    estado.MontaLinha = [](int k) { return Linha("t", k); };
    for (int execucao = 0; execucao < 2; ++execucao) {
        // The first run leaves LinhaImpressao at 4, past the last row, so the second run depends
        // on this reset to give t1 again.
        ReiniciaTabela(estado);
        EXPECT_EQ(Executa([&] { return ProximaLinhaTabela(estado); }), (QStringList{"t1", "t2", "t3"}));
        EXPECT_EQ(estado.LinhaImpressao, 4);
    }
}

TEST(TableReportLines, EmptyAcquisitionHasNoDetail)
{
    EstadoTabela estado;
    // The header alone: the first detail row would be 1, already past the end.
    estado.LinhasGrade = 1;
    estado.MontaLinha = [](int k) { return Linha("t", k); };
    ReiniciaTabela(estado);
    EXPECT_FALSE(ProximaLinhaTabela(estado));
}

TEST(InformationReportLines, GridRowsThenBlankThenCommentAgainOnEveryRun)
{
    EstadoInformacao estado;
    // Unlike the table, the information grid prints its row 0 too, so three rows give i0 to i2.
    estado.LinhasGrade = 3;
    estado.MontaLinhaInform = [](int k) { return Linha("i", k); };
    // 91 characters with the only blank at position 71, so the comment takes two lines at any
    // width from 71 to 90.
    estado.Comentario = QString(70, QLatin1Char('c')) + " " + QString(20, QLatin1Char('d'));
    const QStringList esperadas{
        "i0", "i1", "i2", " ", QString(70, QLatin1Char('c')) + " ", QString(20, QLatin1Char('d'))};
    // The preview paints on screen and again for the printer: the comment both times.
    for (int execucao = 0; execucao < 2; ++execucao) {
        ReiniciaInformacao(estado);
        EXPECT_EQ(Executa([&] { return ProximaLinhaInformacao(estado); }), esperadas);
        EXPECT_EQ(estado.EstadoComentario, 2);
        // Three grid rows, the blank line and two comment lines.
        EXPECT_EQ(estado.LinhaImpressao, 6);
    }
}

} // namespace
