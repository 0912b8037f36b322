// The XLSX workbook through libxlsxwriter: the same two sheets as the legacy spreadsheet,
// numbers and instants typed, columns sized, the caption row frozen. The library writes to a
// path of its own, so the workbook is made in a private temporary folder and read back; the
// caller then puts it in place like every other export.
#include "app/output/Escritores.h"

#include "app/data/base/NumerosC.h"
#include "app/textos/Textos.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <map>

namespace {

// Holds the open workbook as an RAII object. FolhaInformacoes and FolhaTabela add their sheets
// through it, then Fecha closes it and reports any error. The formats it hands out belong to the
// workbook, so the pointers die with it and must not be used after Fecha.
class Livro {
public:
    Livro(const QString &caminho, const QString &pastaTemporaria)
    {
        const QByteArray pasta = pastaTemporaria.toLocal8Bit();
        lxw_workbook_options opcoes{};
        // In this mode libxlsxwriter keeps just the current row in memory, so a cell of an earlier
        // row can no longer be written once a later row has begun. The sheet functions below
        // therefore go row by row from the top, header first.
        opcoes.constant_memory = LXW_TRUE; // rows go to disk as they are written
        opcoes.tmpdir = const_cast<char *>(pasta.constData());
        livro_ = workbook_new_opt(caminho.toLocal8Bit().constData(), &opcoes);
        if (!livro_)
            throw FalhaEscrita("cannot create the workbook");
        negrito_ = workbook_add_format(livro_);
        format_set_bold(negrito_);
    }
    // Reached with an open workbook when an exception left the scope before Fecha. Closing then
    // frees the library's memory, and its result is dropped because a destructor must not throw.
    ~Livro()
    {
        if (livro_)
            workbook_close(livro_);
    }
    Livro(const Livro &) = delete;
    Livro &operator=(const Livro &) = delete;

    // libxlsxwriter returns null for a name it refuses, such as one already used in the workbook,
    // and that becomes an exception here.
    lxw_worksheet *Folha(const QString &nome)
    {
        lxw_worksheet *folha = workbook_add_worksheet(livro_, NomeFolha(nome).toUtf8().constData());
        if (!folha)
            throw FalhaEscrita("cannot add a sheet");
        return folha;
    }
    lxw_format *Negrito() const { return negrito_; }
    lxw_format *Numerico(const QString &codigo)
    {
        // A new map entry starts as null, which marks a code not yet seen. Columns with the same
        // code share one format: two value columns with two decimals both get the "0.00" object.
        auto &formato = formatos_[codigo];
        if (!formato) {
            formato = workbook_add_format(livro_);
            format_set_num_format(formato, codigo.toUtf8().constData());
        }
        return formato;
    }
    void Fecha()
    {
        const lxw_error erro = workbook_close(livro_);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the throw. Otherwise the destructor would close it a second time.
        livro_ = nullptr;
        if (erro != LXW_NO_ERROR)
            throw FalhaEscrita(lxw_strerror(erro));
    }

private:
    lxw_workbook *livro_ = nullptr;
    lxw_format *negrito_ = nullptr;
    std::map<QString, lxw_format *> formatos_;
};

void Escreve(lxw_worksheet *folha, lxw_row_t linha, lxw_col_t coluna, const QString &texto,
             lxw_format *formato)
{
    // An empty text leaves the cell out of the sheet altogether, and its format with it.
    if (texto.isEmpty())
        return;
    // A cell holds at most 32,767 characters; control characters would make the sheet's XML invalid.
    QString limpo = UmaLinha(texto).left(32767);
    // Filtering after the cut can only shorten the text, so the length limit still holds.
    limpo.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
    worksheet_write_string(folha, linha, coluna, limpo.toUtf8().constData(), formato);
}

// Gives the Excel number format of a column, or an empty string for text columns, which
// FolhaTabela turns into no format. Two decimals give "0.00", 20 are capped to "0." and 15 zeros,
// and zero or fewer give "0" without a point.
QString CodigoFormato(const ColunaGrade &coluna)
{
    switch (coluna.Tipo) {
    case TipoColuna::Sequencia:
        return QStringLiteral("00000");
    case TipoColuna::Hora:
        return QStringLiteral("hh:mm:ss");
    case TipoColuna::Data:
        return QStringLiteral("dd/mm/yyyy");
    case TipoColuna::Valor:
        return coluna.Decimais > 0
                   ? QStringLiteral("0.") + QString(std::min(coluna.Decimais, 15), QLatin1Char('0'))
                   : QStringLiteral("0");
    case TipoColuna::Texto:
        break;
    }
    return {};
}

void FolhaInformacoes(Livro &livro, const std::vector<LinhaInformacao> &informacao)
{
    lxw_worksheet *folha = livro.Folha(Texto(T9::InformacoesGerais));
    worksheet_set_column(folha, 0, 0, 32, nullptr);
    worksheet_set_column(folha, 1, 1, 48, nullptr);
    for (size_t linha = 0; linha < informacao.size(); ++linha) {
        const bool negrito = LinhaNegrito(int(linha), int(informacao.size()));
        Escreve(folha, lxw_row_t(linha), 0, informacao[linha].Rotulo, negrito ? livro.Negrito() : nullptr);
        Escreve(folha, lxw_row_t(linha), 1, informacao[linha].Valor, nullptr);
    }
}

void FolhaTabela(Livro &livro, const GradeTabela &grade)
{
    lxw_worksheet *folha = livro.Folha(Texto(T8::TabelaAquisicoes));
    const int colunas = std::min(grade.Colunas(), int(LXW_COL_MAX));
    std::vector<lxw_format *> formatos;
    std::vector<QString> titulos;
    for (int coluna = 0; coluna < colunas; ++coluna) {
        titulos.push_back(grade.Coluna(coluna).Cabecalho);
        const QString codigo = CodigoFormato(grade.Coluna(coluna));
        formatos.push_back(codigo.isEmpty() ? nullptr : livro.Numerico(codigo));
        worksheet_set_column(folha, lxw_col_t(coluna), lxw_col_t(coluna),
                             std::max<double>(12, double(titulos.back().size()) + 2), nullptr);
    }
    worksheet_freeze_panes(folha, 1, 0);
    for (int coluna = 0; coluna < colunas; ++coluna)
        Escreve(folha, 0, lxw_col_t(coluna), titulos[size_t(coluna)], livro.Negrito());
    const size_t leituras = std::min<size_t>(grade.Leituras(), LXW_ROW_MAX - 1);
    for (size_t leitura = 0; leitura < leituras; ++leitura) {
        const lxw_row_t linha = lxw_row_t(leitura + 1);
        for (int coluna = 0; coluna < colunas; ++coluna) {
            if (grade.Coluna(coluna).Tipo == TipoColuna::Texto)
                Escreve(folha, linha, lxw_col_t(coluna), grade.Texto(coluna, leitura), nullptr);
            else
                worksheet_write_number(folha, linha, lxw_col_t(coluna), grade.Valor(coluna, leitura),
                                       formatos[size_t(coluna)]);
        }
    }
}

} // namespace

std::string EscreveXlsx(const ConteudoExportacao &conteudo)
{
    if (!conteudo.Escolha.Informacoes && !conteudo.Escolha.Tabela)
        throw FalhaEscrita("nothing to export");
    const QTemporaryDir pasta;
    if (!pasta.isValid())
        throw FalhaEscrita(pasta.errorString().toStdString());
    const QString caminho = pasta.filePath(QStringLiteral("livro.xlsx"));
    {
        // The library writes numbers and column widths with the C library's printf, which follows
        // the numeric locale: under a comma locale the sheet would hold "54,6", which a reader
        // takes as text or as 54. The guard holds from the first cell to the file's close.
        const LocaleNumericoC numerosComPonto;
        Livro livro(caminho, pasta.path());
        if (conteudo.Escolha.Informacoes)
            FolhaInformacoes(livro, conteudo.Grades.Informacao);
        if (conteudo.Escolha.Tabela)
            FolhaTabela(livro, conteudo.Grades.Tabela);
        livro.Fecha();
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw FalhaEscrita(arquivo.errorString().toStdString());
    return arquivo.readAll().toStdString();
}
