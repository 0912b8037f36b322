#pragma once
// The two grids a document exports, taken once from its acquisition: the information rows
// and the table. Table columns carry their kind, so writers of typed formats put numbers and
// instants in as such while text formats take the texts the table window shows.

#include "app/data/Coleta.h"
#include "app/views/base/InformacaoColeta.h"
#include "app/views/base/TabelaColeta.h"

#include <QString>

#include <optional>
#include <vector>

enum class TipoColuna {
    Texto,     // text only
    Sequencia, // reading number ("00001"), value the number
    Hora,      // time of day of the instant, value the day count
    Data,      // date of the instant, value the day count
    Valor      // reading value with `Decimais` places
};

struct ColunaGrade {
    QString Cabecalho; // the header cell (row 0 of the grid)
    TipoColuna Tipo = TipoColuna::Texto;
    int Decimais = 0;
};

// One cell given by hand: its text and, for typed columns, its value.
struct CelulaGrade {
    QString Texto;
    double Valor = 0;
};

// The table grid. Cells of a document's table are made on demand, so 65,536 readings cost
// no texts until a writer asks for them.
class GradeTabela {
public:
    GradeTabela() = default;
    explicit GradeTabela(const COLETA &coleta);
    // A grid of fixed cells (row r of `linhas` is reading r), for small tables and tests.
    GradeTabela(std::vector<ColunaGrade> colunas, std::vector<std::vector<CelulaGrade>> linhas);

    int Colunas() const { return int(colunas_.size()); }
    const ColunaGrade &Coluna(int coluna) const { return colunas_.at(size_t(coluna)); }
    size_t Leituras() const;

    // Text of reading `leitura` (0-based) as the table window shows it; empty outside.
    QString Texto(int coluna, size_t leitura) const;
    // Number of a typed column: the reading number, the instant as a day count, the value
    // rounded to the column's decimals as the table shows it.
    double Valor(int coluna, size_t leitura) const;
    // The grid's cell (column, row), row 0 the header.
    QString Celula(int coluna, int linha) const;

private:
    double ValorBruto(int coluna, size_t leitura) const;

    std::vector<ColunaGrade> colunas_;
    std::optional<COLETA> coleta_;
    std::vector<ConteudoColuna> conteudos_;
    std::vector<std::vector<CelulaGrade>> linhas_;
};

// `valor` with `decimais` places as the table writes it ("%.*f"), back as a number: 54.615166
// with one place is 54.6. Not-a-number and infinities pass unchanged.
double ValorComoMostrado(double valor, int decimais);

struct GradesExportacao {
    std::vector<LinhaInformacao> Informacao; // the information grid, row 0 "Registrador"
    GradeTabela Tabela;
    QString Documento; // title and serial for page headers (LinhaDocumento); empty: none
    QString Periodo;   // "Período: <first> a <last>" for page headers (LinhaPeriodo); empty: none
};

// "Título: <title>   Número de Série: <serial>", the line paged outputs carry on every page.
QString LinhaDocumento(const COLETA &coleta);

// "Período: <first reading> a <last reading>", empty without readings.
QString LinhaPeriodo(const COLETA &coleta);

// Both grids of an acquisition, as its table and information windows show them.
GradesExportacao GradesDoDocumento(const COLETA &coleta);
