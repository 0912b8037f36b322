// ports: every serial port there is, with its state and, when it cannot be opened, why and
// what to do.
#include "tools/cli/Cli.h"

#include "app/data/PortasSeriais.h"
#include "app/textos/Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int ComandoPortas(const Argumentos &args)
{
    int resultado = 0;
    const std::vector<PortaSerial> portas = ListaEstadoPortas(OrigemPortas(), &resultado);
    if (args.json) {
        QJsonArray lista;
        for (const PortaSerial &p : portas) {
            QJsonObject o{{"port", p.nome},
                          {"device", p.dispositivo},
                          {"caption", p.legenda},
                          {"state", ChaveEstadoPorta(p.estado)},
                          {"stateText", TextoEstadoPorta(p)}};
            if (p.estado != EstadoPorta::Livre) {
                o.insert("error", NomeErroSistema(p.erro));
                o.insert("message", MensagemEstadoPorta(p));
            }
            if (!p.programa.isEmpty() || p.processo != 0) {
                o.insert("program", p.programa);
                o.insert("process", qint64(p.processo));
            }
            if (!p.grupo.isEmpty())
                o.insert("group", p.grupo);
            lista.append(o);
        }
        Escreve(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        // One line a port, tab-separated: name, caption, state and, when it does not open, why.
        for (const PortaSerial &p : portas) {
            QString linha = QStringLiteral("%1\t%2\t%3").arg(p.nome, p.legenda, TextoEstadoPorta(p));
            if (p.estado != EstadoPorta::Livre)
                linha += QLatin1Char('\t') + MensagemEstadoPorta(p);
            Escreve(linha);
        }
        if (resultado == 1)
            Falha(Texto(T32::NenhumaPortaSerialEncontrada), SaidaOk);
    }
    // Listing no port at all is an answer too; only a system list that cannot be read fails.
    if (resultado == 2)
        return Falha(Texto(T32::ListaPortasSistemaNao));
    return SaidaOk;
}
