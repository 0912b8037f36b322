/*
 * Turns a document's grids into the bytes of one file and saves them. The longer Exporta drops the
 * information where the format cannot hold it, has ListaCabecalho build the header lines in the
 * format's own syntax, and passes grids, choice and header to the writer that Gera picks. The
 * writer returns the whole file in memory and GravaArquivoSeguro runs after that, so a writer that
 * fails has not touched the destination. Failures of writing and saving come back as a
 * ResultadoExportacao with a message.
 */
#include "app/output/Exportacao.h"

#include "app/data/Auxiliares.h"
#include "app/output/Escritores.h"
#include "app/data/GravacaoSegura.h"
#include "app/textos/Textos.h"

#include <QFileInfo>

// Looks at what follows the last dot, lowercased, so "ensaio.v2.XLSX" gives "xlsx". The whole
// suffix must match a table entry; an empty one matches none and ends as plain text.
FormatoExportacao FormatoPorExtensao(const QString &caminho)
{
    const QString extensao = QFileInfo(caminho).suffix().toLower();
    static const struct {
        const char *extensao;
        FormatoExportacao formato;
    } kFormatos[] = {{"xls", FormatoExportacao::Xls},  {"xlsx", FormatoExportacao::Xlsx},
                     {"pdf", FormatoExportacao::Pdf},  {"rtf", FormatoExportacao::Rtf},
                     {"htm", FormatoExportacao::Html}, {"dbf", FormatoExportacao::Dbf},
                     {"xml", FormatoExportacao::Xml},  {"csv", FormatoExportacao::Csv}};
    for (const auto &f : kFormatos)
        if (extensao == QLatin1String(f.extensao))
            return f.formato;
    return FormatoExportacao::Texto;
}

QString NomeFormato(FormatoExportacao formato)
{
    // No default case, so a compiler can warn when a new format is added and not named here.
    switch (formato) {
    case FormatoExportacao::Texto:
        return QStringLiteral("TXT");
    case FormatoExportacao::Csv:
        return QStringLiteral("CSV");
    case FormatoExportacao::Xls:
        return QStringLiteral("XLS");
    case FormatoExportacao::Xlsx:
        return QStringLiteral("XLSX");
    case FormatoExportacao::Pdf:
        return QStringLiteral("PDF");
    case FormatoExportacao::Rtf:
        return QStringLiteral("RTF");
    case FormatoExportacao::Html:
        return QStringLiteral("HTML");
    case FormatoExportacao::Dbf:
        return QStringLiteral("DBF");
    case FormatoExportacao::Xml:
        return QStringLiteral("XML");
    }
    return {};
}

bool FormatoAceitaInformacoes(FormatoExportacao formato)
{
    // XLS and XLSX count as accepting although ListaCabecalho returns nothing for them: the choice
    // stays on and their writers still receive the information grid.
    return formato != FormatoExportacao::Dbf && formato != FormatoExportacao::Xml;
}

std::optional<QString> AvisoSemInformacoes(FormatoExportacao formato, const EscolhaExportacao &escolha)
{
    if (!escolha.Informacoes || FormatoAceitaInformacoes(formato))
        return std::nullopt;
    QString texto = Texto(T14::FormatoNaoPermiteExportacao);
    // The placeholder is a printf-style "%s", which QString::arg would not fill, so it is replaced
    // by hand.
    texto.replace(QLatin1String("%s"), NomeFormato(formato));
    return texto;
}

namespace {

QString TituloInformacoes()
{
    return Texto(T9::InformacoesGerais);
}

QString TituloTabela()
{
    return Texto(T8::TabelaAquisicoes);
}

// The aligned form serves plain text and RTF, where the RTF header is set in Courier; the PDF
// draws in a proportional font and gets label, one space, value. Two facts with the table make 2 +
// 2 + 4 = 8 entries.
QStringList CabecalhoTexto(const std::vector<LinhaInformacao> &informacao, bool tabela, bool rotuloAlinhado)
{
    QStringList linhas{TituloInformacoes(), QStringLiteral(" ")};
    for (const LinhaInformacao &linha : informacao) {
        // Breaks are folded before the line is composed, because the RTF and PDF writers treat one
        // entry as one paragraph or line.
        const LinhaInformacao simples{UmaLinha(linha.Rotulo), UmaLinha(linha.Valor)};
        linhas << (rotuloAlinhado ? MontaLinhaInformacao(simples, 29)
                                  : simples.Rotulo + QLatin1Char(' ') + simples.Valor);
    }
    if (tabela)
        linhas << QStringLiteral(" ") << QStringLiteral(" ") << TituloTabela() << QStringLiteral(" ");
    return linhas;
}

QStringList CabecalhoCsv(const std::vector<LinhaInformacao> &informacao, bool tabela)
{
    const QString parVazio = QStringLiteral("\"\";\"\"");
    QStringList linhas{CampoCsv(TituloInformacoes()) + QStringLiteral(";\"\""), parVazio};
    for (const LinhaInformacao &linha : informacao)
        linhas << CampoCsv(UmaLinha(linha.Rotulo)) + QLatin1Char(';') + CampoCsv(UmaLinha(linha.Valor));
    if (tabela)
        linhas << parVazio << parVazio << CampoCsv(TituloTabela()) + QStringLiteral(";\"\"") << parVazio;
    return linhas;
}

QStringList CabecalhoHtml(const std::vector<LinhaInformacao> &informacao, bool tabela)
{
    auto titulo = [](const QString &texto) {
        return QStringLiteral("<FONT COLOR=black><B>") + EscapaMarcacao(texto)
               + QStringLiteral("</B></FONT><P>");
    };
    QStringList linhas{titulo(TituloInformacoes()),
                       QStringLiteral("<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">")};
    // Row 0 ("Registrador") is a heading of the window, not a fact.
    for (size_t linha = 1; linha < informacao.size(); ++linha) {
        // Counting from 1 gives the first fact the odd style, as the data table does with its
        // first reading. An empty list yields a table without rows.
        const QString abre = linha % 2 ? QStringLiteral("<td class=\"TrOdd\" align=Left>")
                                       : QStringLiteral("<td class=\"TrRows\" align=Left>");
        linhas << QStringLiteral("<tr>");
        linhas << abre + EscapaMarcacao(UmaLinha(informacao[linha].Rotulo)) + QStringLiteral("</td>");
        linhas << abre + EscapaMarcacao(UmaLinha(informacao[linha].Valor)) + QStringLiteral("</td>");
        linhas << QStringLiteral("</tr>");
    }
    linhas << QStringLiteral("</Table>");
    if (tabela)
        linhas << QStringLiteral("<P>") << QStringLiteral("<P>") << titulo(TituloTabela());
    return linhas;
}

} // namespace

// Quotes the field whatever it holds, so a semicolon inside needs no special care. Inner quotes
// are doubled before the outer ones go on: 5" tubo becomes "5"" tubo".
QString CampoCsv(const QString &texto)
{
    QString campo = texto;
    campo.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + campo + QLatin1Char('"');
}

QString UmaLinha(const QString &texto)
{
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString linha = texto;
    // The pair goes first: "a\r\nb" becomes "a b", while replacing the single characters first
    // would leave two spaces.
    linha.replace(QLatin1String("\r\n"), QLatin1String(" "));
    linha.replace(QLatin1Char('\r'), QLatin1Char(' '));
    linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return linha;
}

// Reads the source once and appends to a new string, so the ampersands it inserts are not escaped
// again: "a<b & c" becomes "a&lt;b &amp; c". Apostrophes pass unchanged, so an attribute filled
// with this text needs double quotes around it.
QString EscapaMarcacao(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '&':
            saida += QLatin1String("&amp;");
            break;
        case '<':
            saida += QLatin1String("&lt;");
            break;
        case '>':
            saida += QLatin1String("&gt;");
            break;
        case '"':
            saida += QLatin1String("&quot;");
            break;
        default:
            saida += c;
        }
    }
    return saida;
}

QStringList ListaCabecalho(FormatoExportacao formato, const std::vector<LinhaInformacao> &informacao,
                           const EscolhaExportacao &escolha)
{
    if (!escolha.Informacoes)
        return {};
    switch (formato) {
    case FormatoExportacao::Texto:
    case FormatoExportacao::Rtf:
        return CabecalhoTexto(informacao, escolha.Tabela, true);
    case FormatoExportacao::Pdf:
        return CabecalhoTexto(informacao, escolha.Tabela, false);
    case FormatoExportacao::Csv:
        return CabecalhoCsv(informacao, escolha.Tabela);
    case FormatoExportacao::Html:
        return CabecalhoHtml(informacao, escolha.Tabela);
    case FormatoExportacao::Xls:
    case FormatoExportacao::Xlsx:
    case FormatoExportacao::Dbf:
    case FormatoExportacao::Xml:
        break;
    }
    return {};
}

namespace {

std::string Gera(FormatoExportacao formato, const ConteudoExportacao &conteudo)
{
    switch (formato) {
    case FormatoExportacao::Texto:
        return EscreveTexto(conteudo);
    case FormatoExportacao::Csv:
        return EscreveCsv(conteudo);
    case FormatoExportacao::Xls:
        return EscreveXls(conteudo);
    case FormatoExportacao::Xlsx:
        return EscreveXlsx(conteudo);
    case FormatoExportacao::Pdf:
        return EscrevePdf(conteudo);
    case FormatoExportacao::Rtf:
        return EscreveRtf(conteudo);
    case FormatoExportacao::Html:
        return EscreveHtml(conteudo);
    case FormatoExportacao::Dbf:
        return EscreveDbf(conteudo);
    case FormatoExportacao::Xml:
        return EscreveXml(conteudo);
    }
    // Reached only by a value outside the enum; Exporta turns the exception into a failure
    // message.
    throw FalhaEscrita("unknown format");
}

ResultadoExportacao Falhou(const QString &motivo)
{
    QString mensagem = Texto(T14::ErroGravacaoArquivo);
    if (!motivo.isEmpty())
        mensagem += QStringLiteral("\n") + motivo;
    return {false, mensagem};
}

} // namespace

ResultadoExportacao Exporta(const QString &caminho, const GradesExportacao &grades,
                            const EscolhaExportacao &escolha)
{
    return Exporta(caminho, FormatoPorExtensao(caminho), grades, escolha);
}

ResultadoExportacao Exporta(const QString &caminho, FormatoExportacao formato, const GradesExportacao &grades,
                            const EscolhaExportacao &escolha)
{
    // A file the user made read-only is not replaced behind their back (the rename would).
    const QFileInfo destino(caminho);
    if (destino.isFile() && !(destino.permissions() & QFileDevice::WriteOwner))
        return Falhou(Texto(T14::ErroArquivoSomenteLeitura));
    // The caller's choice is const, so a copy is adjusted, and both the header and the writer see
    // that copy. Tabela stays as chosen: a DBF export without the table still reaches EscreveDbf,
    // which throws.
    EscolhaExportacao efetiva = escolha;
    if (!FormatoAceitaInformacoes(formato))
        efetiva.Informacoes = false;
    const ConteudoExportacao conteudo{grades, efetiva, ListaCabecalho(formato, grades.Informacao, efetiva)};
    std::string bytes;
    // Only these two exceptions become messages; others reach the caller. Memory can run out here,
    // since the whole file is held in one string.
    try {
        bytes = Gera(formato, conteudo);
    } catch (const FalhaEscrita &falha) {
        return Falhou(QString::fromStdString(falha.what()));
    } catch (const std::bad_alloc &) {
        return Falhou(QStringLiteral("out of memory"));
    }
    std::string motivo;
    // toStdString gives the path in UTF-8, whatever the system's locale. The bytes are complete by
    // now, so what can still fail is the saving itself.
    if (!GravaArquivoSeguro(caminho.toStdString(), bytes, &motivo))
        return Falhou(QString::fromStdString(motivo));
    return {true, {}};
}
