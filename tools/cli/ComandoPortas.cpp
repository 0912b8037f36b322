// ports: the serial ports the port menu offers.
#include "tools/cli/Cli.h"

#include "app/data/PortasSeriais.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int ComandoPortas(const Argumentos &args)
{
    QStringList nomes, legendas;
    const int r = ListaPortasSeriais(nomes, legendas);
    if (args.json) {
        QJsonArray lista;
        for (qsizetype i = 0; i < nomes.size(); ++i)
            lista.append(QJsonObject{{"porta", nomes[i]}, {"legenda", legendas.value(i)}});
        Escreve(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        for (qsizetype i = 0; i < nomes.size(); ++i)
            Escreve(QStringLiteral("%1\t%2").arg(nomes[i], legendas.value(i)));
    }
    return r == 0 ? SaidaOk : SaidaFalha;
}
