#pragma once
// Export of a document's information and table to a file whose extension chooses the format.
// Plain code for the export dialog and mirelo-cli alike: the format, the header lines each
// format carries, and one call that writes the file through a temporary beside it.

#include "app/output/GradesExportacao.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class FormatoExportacao { Texto, Csv, Xls, Xlsx, Pdf, Rtf, Html, Dbf, Xml };

// What the user asked to export ("Informações Gerais", "Tabela de Aquisições").
struct EscolhaExportacao {
    bool Informacoes = false;
    bool Tabela = true;
};

// By the file name's extension, any case: ".xls", ".xlsx", ".pdf", ".rtf", ".htm", ".dbf",
// ".xml", ".csv"; anything else (".txt", ".dat", none) is plain text.
FormatoExportacao FormatoPorExtensao(const QString &caminho);

// "TXT", "CSV", "XLS", "XLSX", "PDF", "RTF", "HTML", "DBF", "XML".
QString NomeFormato(FormatoExportacao formato);

// DBF and XML carry no general information.
bool FormatoAceitaInformacoes(FormatoExportacao formato);

// The warning to show before exporting, when the information is checked and the format
// cannot hold it ("O formato DBF não permite ..."); the export then goes on with the table.
std::optional<QString> AvisoSemInformacoes(FormatoExportacao formato, const EscolhaExportacao &escolha);

// The header lines (`ListaCabecalho`) of a format, one entry per line; empty when the
// information is not chosen or the format has none (XLS, XLSX, DBF, XML).
QStringList ListaCabecalho(FormatoExportacao formato, const std::vector<LinhaInformacao> &informacao,
                           const EscolhaExportacao &escolha);

struct ResultadoExportacao {
    bool Ok = false;
    QString Mensagem; // why it failed, ready to show ("Erro na gravação do arquivo" and the reason)
};

// Writes `caminho` in the format of its extension from the grids and the choice. The old
// file is replaced only by a complete new one; on failure it is left as it was.
ResultadoExportacao Exporta(const QString &caminho, const GradesExportacao &grades,
                            const EscolhaExportacao &escolha);
// The same with the format given.
ResultadoExportacao Exporta(const QString &caminho, FormatoExportacao formato, const GradesExportacao &grades,
                            const EscolhaExportacao &escolha);
