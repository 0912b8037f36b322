/*
 * Turns filter texts and document names into what the save dialog needs.
 */
#include "app/output/dialogo/EscolhasExportacao.h"

#include "app/data/Auxiliares.h"
#include "app/views/DialogosArquivo.h"

#include <QRegularExpression>
#include <QStringList>

QString FiltroExportacao(const QString &filtroBarras)
{
    QStringList filtros = FiltroQt(filtroBarras).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QString xlsx = QStringLiteral("MS Excel 2007 (*.xlsx)");
    // Without an xls entry, the XLSX one goes last.
    qsizetype posicao = filtros.size();
    for (qsizetype i = 0; i < filtros.size(); ++i)
        if (ExtensaoDoFiltro(filtros[i]).compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
            posicao = i + 1;
    filtros.insert(posicao, xlsx);
    return filtros.join(QStringLiteral(";;"));
}

QString ExtensaoDoFiltro(const QString &filtro)
{
    // Takes the first pattern of an entry: "(*.htm;*.html)" gives "htm".
    static const QRegularExpression padrao(QStringLiteral("\\(\\*\\.([^)\\s;]+)"));
    const QRegularExpressionMatch m = padrao.match(filtro);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString NomeProposto(const QString &nomeDocumento)
{
    QString nome = nomeDocumento;
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.b.txt" gives "a.b". A name whose only dot comes first is
    // kept, as cutting there would empty it.
    if (ponto > 0)
        nome.truncate(ponto);
    NomeArquivoValido(nome);
    return nome;
}
