// RTF: the header lines in Courier 8, then the table as RTF table rows, captions in Arial 13
// bold and centred, data in Arial 13. Characters outside Windows-1252 go as Unicode escapes.
#include "app/output/Escritores.h"

#include "app/data/Cp1252Qt.h"

namespace {

// Text of one paragraph or cell: \, { and } escaped, bytes above 127 as \'hh, the rest of
// Unicode as \uN with "?" for readers without Unicode.
std::string TextoRtf(const QString &texto)
{
    std::string rtf;
    rtf.reserve(size_t(texto.size()));
    const QString linha = UmaLinha(texto);
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            rtf += '\\';
            rtf += char(u);
        } else if (u == '\t') {
            rtf += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            rtf += char(u);
        } else if (u < 0x20) {
            continue;
        } else {
            const QByteArray cp = QStringParaCp1252(QString(c));
            if (cp != "?") {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\'%02x", uint8_t(cp[0]));
                rtf += hex;
            } else {
                // RTF's \u takes a signed 16-bit number; a surrogate pair goes as two.
                rtf += "\\u" + std::to_string(int16_t(u)) + "?";
            }
        }
    }
    return rtf;
}

constexpr int kLarguraUtil = 9638; // twips between the margins of an A4 page (2 cm each side)

} // namespace

std::string EscreveRtf(const ConteudoExportacao &conteudo)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                      "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\r\n"
                      "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n";
    for (const QString &linha : conteudo.Cabecalho)
        rtf += "\\pard\\plain\\f1\\fs16 " + TextoRtf(linha) + "\\par\r\n";

    const GradeTabela &grade = conteudo.Grades.Tabela;
    if (conteudo.Escolha.Tabela && grade.Colunas() > 0) {
        const int largura = std::min(1800, kLarguraUtil / grade.Colunas());
        std::string celulas;
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
            celulas += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx"
                       + std::to_string(largura * (coluna + 1));
        celulas += "\r\n";
        const std::string definicao = "\\trowd\\trgaph70" + celulas;
        rtf += "\\trowd\\trhdr\\trgaph70" + celulas;
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
            rtf += "\\pard\\intbl\\qc\\plain\\f0\\fs26\\b " + TextoRtf(grade.Coluna(coluna).Cabecalho)
                   + "\\cell";
        rtf += "\\row\r\n";
        for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura) {
            rtf += definicao;
            for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
                rtf +=
                    "\\pard\\intbl\\ql\\plain\\f0\\fs26 " + TextoRtf(grade.Texto(coluna, leitura)) + "\\cell";
            rtf += "\\row\r\n";
        }
        rtf += "\\pard\\plain\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}
