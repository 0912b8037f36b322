#pragma once
// The lines of the text reports (the table and the general information) without widgets: the
// detail line the report asks for next, the comment cut into lines, and the state each run
// starts from. A print preview runs the report more than once; each run starts from the reset.

#include <QString>

#include <functional>
#include <optional>

// Which text report runs.
enum class ModoRelatorio { Tabela, Informacao };

// Where the table report stands: `LinhaImpressao` is the next grid row (row 0 is the header,
// printed in the page header, so the details start at 1).
struct EstadoTabela {
    int LinhaImpressao = 1;
    int LinhasGrade = 0;                    // rows of the grid, header included
    std::function<QString(int)> MontaLinha; // one grid row as fixed-width text
};

// Where the information report stands: the grid rows, then a blank line and the comment.
struct EstadoInformacao {
    int LinhaImpressao = 0;
    int LinhasGrade = 0;
    std::function<QString(int)> MontaLinhaInform; // one grid row, label padded to 29
    QString Comentario;                           // the comment memo's text
    int EstadoComentario = 0;                     // 0 not started, 1 printing, 2 done
    QString RestoComentario;                      // the part not yet printed
};

// Width of a comment line and of the label column in the information report.
constexpr int LarguraComentario = 80;
constexpr int LarguraRotuloInformacao = 29;

// Before each run of the report.
void ReiniciaTabela(EstadoTabela &estado);
void ReiniciaInformacao(EstadoInformacao &estado);

// Need-data: the next detail line, or nothing when the report is over.
std::optional<QString> ProximaLinhaTabela(EstadoTabela &estado);
std::optional<QString> ProximaLinhaInformacao(EstadoInformacao &estado);

// The next line of the comment, at most `largura` characters, cut at the last blank that fits.
// The first line is a single blank; the default comment is never printed. A word longer than
// the width is printed whole, cut at the width, and the comment goes on after it.
std::optional<QString> ProximaLinhaComentario(int &estadoComentario, QString &restoComentario,
                                              const QString &comentario, int largura);
