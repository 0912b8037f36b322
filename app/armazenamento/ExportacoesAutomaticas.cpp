/*
 * Holds the table of files that can be written beside a stored acquisition and finds entries in
 * it. Each entry joins a key and a file suffix to a writer, and the template gives every format a
 * plain function of the same signature as the report's. A caller can walk the span or look up one
 * key, then call the entry's writer, which returns an empty string on success and the reason
 * otherwise.
 */
#include "app/armazenamento/ExportacoesAutomaticas.h"

#include "app/output/Exportacao.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/textos/Textos.h"

#include <QFileInfo>

namespace {

// The export dialog's writers with the information and the table, where the format holds them.
template <FormatoExportacao F>
QString EscreveExportacao(const COLETA &coleta, const QString &caminho)
{
    EscolhaExportacao escolha;
    escolha.Informacoes = FormatoAceitaInformacoes(F);
    escolha.Tabela = true;
    const ResultadoExportacao r = Exporta(caminho, F, GradesDoDocumento(coleta), escolha);
    return r.Ok ? QString() : r.Mensagem;
}

// The summary report of the stored file, which sits beside it under the same name.
QString EscreveRelatorio(const COLETA &coleta, const QString &caminho)
{
    OpcoesRelatorio opcoes;
    // The stored file's name is recovered by swapping the suffix: with "_relatorio.pdf",
    // "12_relatorio.pdf" gives "12.mrl". It is passed on only if it exists; otherwise the report
    // is made without it.
    const QString sufixo = QString::fromLatin1(SufixoRelatorio);
    if (caminho.endsWith(sufixo)) {
        const QString arquivo = caminho.chopped(sufixo.size()) + QStringLiteral(".mrl");
        if (QFileInfo::exists(arquivo))
            opcoes.ArquivoColeta = arquivo;
    }
    const ResultadoRelatorio r = GeraRelatorio(coleta, caminho, opcoes);
    return r.Ok ? QString() : r.Mensagem;
}

const ExportacaoAutomatica kExportacoes[] = {
    {"txt", ".txt", "TXT",
     EscreveExportacao<FormatoExportacao::Texto>}, // format names: one in every language
    {"csv", ".csv", "CSV", EscreveExportacao<FormatoExportacao::Csv>},
    {"xls", ".xls", "XLS", EscreveExportacao<FormatoExportacao::Xls>},
    {"xlsx", ".xlsx", "XLSX", EscreveExportacao<FormatoExportacao::Xlsx>},
    {"pdf", ".pdf", "PDF", EscreveExportacao<FormatoExportacao::Pdf>},
    {"rtf", ".rtf", "RTF", EscreveExportacao<FormatoExportacao::Rtf>},
    {"htm", ".htm", "HTML", EscreveExportacao<FormatoExportacao::Html>},
    {"dbf", ".dbf", "DBF", EscreveExportacao<FormatoExportacao::Dbf>},
    {"xml", ".xml", "XML", EscreveExportacao<FormatoExportacao::Xml>},
    {"relatorio", SufixoRelatorio, "Relatório (PDF)", EscreveRelatorio, T37::RelatorioPdf},
};

} // namespace

std::span<const ExportacaoAutomatica> ExportacoesAutomaticas()
{
    return kExportacoes;
}

QString RotuloExportacao(const ExportacaoAutomatica &e)
{
    // Entries that leave `texto` out of the table hold T37::Nome{} and show their fixed label.
    return e.texto != T37::Nome{} ? Texto(e.texto) : QString::fromUtf8(e.rotulo);
}

const ExportacaoAutomatica *ProcuraExportacao(const QString &chave)
{
    // Case is ignored, so "CSV" finds "csv"; the pointer refers to the static table and must not
    // be freed.
    for (const ExportacaoAutomatica &e : kExportacoes)
        if (chave.compare(QLatin1String(e.chave), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}
