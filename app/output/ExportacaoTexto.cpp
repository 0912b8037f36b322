// Plain text and CSV: UTF-8 with a byte-order mark, so every character of the five interface
// languages survives (Windows-1252 has no Hungarian ő or ű) and spreadsheet programs and Windows
// editors still recognise the encoding; CR LF line ends.
#include "app/output/Escritores.h"

#include <algorithm>

namespace {

const char kMarcaOrdemBytes[] = "\xEF\xBB\xBF";

std::string Utf8(const QString &texto)
{
    return texto.toUtf8().toStdString();
}

void AcrescentaCabecalho(QString &texto, const QStringList &cabecalho)
{
    for (const QString &linha : cabecalho)
        texto += linha + kFimLinha;
}

} // namespace

std::string EscreveTexto(const ConteudoExportacao &conteudo)
{
    QString texto;
    AcrescentaCabecalho(texto, conteudo.Cabecalho);
    std::string bytes = kMarcaOrdemBytes + Utf8(texto);
    if (!conteudo.Escolha.Tabela)
        return bytes;

    // Columns as wide as their widest text and one blank, so the columns line up.
    const GradeTabela &grade = conteudo.Grades.Tabela;
    std::vector<QString> titulos;
    std::vector<qsizetype> larguras;
    for (int coluna = 0; coluna < grade.Colunas(); ++coluna) {
        titulos.push_back(UmaLinha(grade.Coluna(coluna).Cabecalho));
        qsizetype largura = titulos.back().size();
        for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
            largura = std::max(largura, grade.Texto(coluna, leitura).size());
        larguras.push_back(largura + 1);
    }
    auto linha = [&](auto celula) {
        QString texto;
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna) {
            const QString c = celula(coluna);
            texto += coluna + 1 < grade.Colunas() ? c.leftJustified(larguras[size_t(coluna)]) : c;
        }
        return Utf8(texto + kFimLinha);
    };
    bytes += linha([&](int coluna) { return titulos[size_t(coluna)]; });
    for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
        bytes += linha([&](int coluna) { return UmaLinha(grade.Texto(coluna, leitura)); });
    return bytes;
}

std::string EscreveCsv(const ConteudoExportacao &conteudo)
{
    QString texto;
    AcrescentaCabecalho(texto, conteudo.Cabecalho);
    std::string bytes = kMarcaOrdemBytes + Utf8(texto);
    if (!conteudo.Escolha.Tabela)
        return bytes;

    const GradeTabela &grade = conteudo.Grades.Tabela;
    auto linha = [&](auto celula) {
        QString texto;
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna) {
            if (coluna)
                texto += QLatin1Char(';');
            texto += CampoCsv(celula(coluna));
        }
        return Utf8(texto + kFimLinha);
    };
    bytes += linha([&](int coluna) { return UmaLinha(grade.Coluna(coluna).Cabecalho); });
    for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
        bytes += linha([&](int coluna) { return UmaLinha(grade.Texto(coluna, leitura)); });
    return bytes;
}
