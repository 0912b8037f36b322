#pragma once
// The writers of each format, one unit each. Each turns the grids into the file's bytes; the
// caller writes them through a temporary beside the target. A writer that cannot make its
// file throws FalhaEscrita with the reason.

#include "app/output/Exportacao.h"

#include <stdexcept>
#include <string>

struct ConteudoExportacao {
    const GradesExportacao &Grades;
    EscolhaExportacao Escolha;
    QStringList Cabecalho; // ListaCabecalho of the format
};

struct FalhaEscrita : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string EscreveTexto(const ConteudoExportacao &conteudo); // ExportacaoTexto.cpp
std::string EscreveCsv(const ConteudoExportacao &conteudo);   // ExportacaoTexto.cpp
std::string EscreveXls(const ConteudoExportacao &conteudo);   // ExportacaoXls.cpp
std::string EscreveXlsx(const ConteudoExportacao &conteudo);  // ExportacaoXlsx.cpp
std::string EscrevePdf(const ConteudoExportacao &conteudo);   // ExportacaoPdf.cpp
std::string EscreveRtf(const ConteudoExportacao &conteudo);   // ExportacaoRtf.cpp
std::string EscreveHtml(const ConteudoExportacao &conteudo);  // ExportacaoHtml.cpp
std::string EscreveDbf(const ConteudoExportacao &conteudo);   // ExportacaoDbf.cpp
std::string EscreveXml(const ConteudoExportacao &conteudo);   // ExportacaoXml.cpp

// The line end of every text format.
inline const QString kFimLinha = QStringLiteral("\r\n");

// A field of a CSV line: between double quotes, a double quote inside written twice.
QString CampoCsv(const QString &texto);

// A cell text on one line: line breaks become blanks, so no cell breaks a line-based layout.
QString UmaLinha(const QString &texto);

// A spreadsheet's sheet name: at most 31 characters, none of []:*?/\.
QString NomeFolha(QString nome);

// Shared by the HTML and XML writers: &, <, > and double quotes as entities.
QString EscapaMarcacao(const QString &texto);
