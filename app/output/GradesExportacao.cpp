/*
 * Builds the grids and page header lines of an export from an acquisition. A GradeTabela draws its
 * cells either from the acquisition it holds or from rows given by hand, and whether coleta_ is
 * set decides which at each access. Text and number take separate paths: texts come ready from
 * TextoCelula or the fixed rows, while numbers are fetched raw and then brought to the precision
 * the table shows, so that typed and text formats agree.
 */
#include "app/output/GradesExportacao.h"

#include "app/data/TextoColeta.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <algorithm>
#include <cmath>

namespace {

// Starts as a Valor column with no decimals; the number, time and date contents change the kind,
// the channels and formulas only the decimals.
ColunaGrade ColunaDoConteudo(const COLETA &c, ConteudoColuna conteudo)
{
    ColunaGrade coluna{CabecalhoColuna(c, conteudo), TipoColuna::Valor, 0};
    switch (conteudo) {
    case ConteudoColuna::Numero:
        coluna.Tipo = TipoColuna::Sequencia;
        break;
    case ConteudoColuna::Horario:
        coluna.Tipo = TipoColuna::Hora;
        break;
    case ConteudoColuna::Data:
        coluna.Tipo = TipoColuna::Data;
        break;
    case ConteudoColuna::Canal1:
        coluna.Decimais = c.DecimaisCanal1;
        break;
    case ConteudoColuna::Canal2:
        coluna.Decimais = c.DecimaisCanal2;
        break;
    case ConteudoColuna::Formula1:
        coluna.Decimais = c.DecimaisFormula1;
        break;
    case ConteudoColuna::Formula2:
        coluna.Decimais = c.DecimaisFormula2;
        break;
    }
    return coluna;
}

} // namespace

double ValorComoMostrado(double valor, int decimais)
{
    if (!std::isfinite(valor))
        return valor;
    // The table's own text ("%.*f", the same formatter), read back: the same rounding at ties.
    bool ok = false;
    // For example, 12.3456 with 2 places becomes "12.35" and then 12.35. The places are clamped to
    // 0 to 15, so -1 counts as 0.
    const double mostrado = QString::asprintf("%.*f", std::clamp(decimais, 0, 15), valor).toDouble(&ok);
    return ok ? mostrado : valor;
}

// colunas_ and conteudos_ run in parallel: the same index must mean the same column in both.
GradeTabela::GradeTabela(const COLETA &coleta) : coleta_(coleta), conteudos_(ColunasTabela(coleta))
{
    for (ConteudoColuna conteudo : conteudos_)
        colunas_.push_back(ColunaDoConteudo(coleta, conteudo));
}

// Leaves coleta_ unset and conteudos_ empty, so conteudos_ must not be indexed for such a grid.
GradeTabela::GradeTabela(std::vector<ColunaGrade> colunas, std::vector<std::vector<CelulaGrade>> linhas)
    : colunas_(std::move(colunas)), linhas_(std::move(linhas))
{}

size_t GradeTabela::Leituras() const
{
    // A null Leituras counts as no readings, so the range checks in Texto and Valor turn every
    // index away before the pointer is followed.
    if (coleta_)
        return coleta_->Leituras ? coleta_->Leituras->size() : 0;
    return linhas_.size();
}

QString GradeTabela::Texto(int coluna, size_t leitura) const
{
    if (coluna < 0 || coluna >= Colunas() || leitura >= Leituras())
        return {};
    if (coleta_)
        return TextoCelula(*coleta_, leitura, conteudos_[size_t(coluna)]);
    const auto &linha = linhas_[leitura];
    // A row may be shorter than the column list; its absent cells read as empty text, and as 0 in
    // ValorBruto.
    return size_t(coluna) < linha.size() ? linha[size_t(coluna)].Texto : QString();
}

double GradeTabela::Valor(int coluna, size_t leitura) const
{
    if (coluna < 0 || coluna >= Colunas() || leitura >= Leituras())
        return 0;
    const double valor = ValorBruto(coluna, leitura);
    const ColunaGrade &c = colunas_[size_t(coluna)];
    switch (c.Tipo) {
    case TipoColuna::Valor:
        return ValorComoMostrado(valor, c.Decimais);
    case TipoColuna::Hora:
    case TipoColuna::Data:
        // The instant to the second, as the table shows it and a file keeps it: a spreadsheet
        // that cuts a time to its seconds never shows 19:34:59 for 19:35:00.
        return TextoColeta::InstanteGravado(valor);
    default:
        return valor;
    }
}

// Does no range check of its own: the caller must have checked column and reading, as Valor does.
double GradeTabela::ValorBruto(int coluna, size_t leitura) const
{
    if (!coleta_) {
        const auto &linha = linhas_[leitura];
        return size_t(coluna) < linha.size() ? linha[size_t(coluna)].Valor : 0;
    }
    const Nodo_leitura &nodo = (*coleta_->Leituras)[leitura];
    switch (conteudos_[size_t(coluna)]) {
    case ConteudoColuna::Numero:
        return double(leitura + 1);
    case ConteudoColuna::Horario:
    case ConteudoColuna::Data:
        return nodo.DataHora;
    case ConteudoColuna::Canal1:
        return nodo.ValorCanal1;
    case ConteudoColuna::Canal2:
        return nodo.ValorCanal2;
    case ConteudoColuna::Formula1:
        return nodo.ValorFormula1;
    case ConteudoColuna::Formula2:
        return nodo.ValorFormula2;
    }
    return 0;
}

QString GradeTabela::Celula(int coluna, int linha) const
{
    if (coluna < 0 || coluna >= Colunas() || linha < 0)
        return {};
    // Row 0 is the header, so grid row 1 is reading 0.
    if (linha == 0)
        return colunas_[size_t(coluna)].Cabecalho;
    return Texto(coluna, size_t(linha - 1));
}

GradesExportacao GradesDoDocumento(const COLETA &coleta)
{
    // The order must follow the fields of GradesExportacao; the last two are both QString, so
    // swapping them would still compile.
    return {LinhasInformacao(coleta), GradeTabela(coleta), LinhaDocumento(coleta), LinhaPeriodo(coleta)};
}

QString LinhaPeriodo(const COLETA &coleta)
{
    if (!coleta.Leituras || coleta.Leituras->empty())
        return {};
    // Takes the first and last stored readings, not the earliest and latest, so the period relies
    // on their order. A single reading gives the same instant at both ends.
    const double inicio = coleta.Leituras->front().DataHora, fim = coleta.Leituras->back().DataHora;
    return Texto(T22::Periodo) + QLatin1Char(' ')
           + Texto(T22::A).arg(TextoData(inicio) + QLatin1Char(' ') + TextoHora(inicio),
                               TextoData(fim) + QLatin1Char(' ') + TextoHora(fim));
}

QString LinhaDocumento(const COLETA &coleta)
{
    QString titulo = TextoCampo(coleta.Titulo);
    // Zero characters go before trimming, since trimmed() does not count them as blanks and would
    // stop at them, leaving the blanks in front.
    titulo.remove(QChar(0));
    return Texto(T3::Titulo) + QStringLiteral(": ") + titulo.trimmed() + QStringLiteral("   ")
           + Texto(T3::NumeroSerie) + QLatin1Char(' ') + QString::number(coleta.NumeroSerie);
}
