// frames: one logger command sent by hand, printed as the frames window shows its frames,
// followed by the outcome line of the parameters window.
#include "tools/cli/Cli.h"

#include "app/service/ComandosManuais.h"
#include "app/logger/Datalogger.h"
#include "app/service/Quadros.h"

#include <QCoreApplication>
#include <QEventLoop>

int ComandoQuadros(const Argumentos &args)
{
    const qsizetype separador = args.brutos.indexOf(QStringLiteral("--"));
    const QStringList comando = separador < 0 ? QStringList() : args.brutos.mid(separador + 1);
    if (comando.isEmpty())
        return Falha(QStringLiteral("give the command after --, e.g. -- bReadIntE2PROM 0,14,1"), SaidaUso);
    int indice = -1;
    const auto &lista = ComandosManuais();
    for (size_t i = 0; i < lista.size(); ++i)
        if (comando.first() == QLatin1String(lista[i].Nome))
            indice = int(i);
    if (indice < 0)
        return Falha(QStringLiteral("unknown command '%1'").arg(comando.first()), SaidaUso);
    const ParametrosComando p = AnalisaParametros(indice, comando.mid(1).join(QString()));
    if (p.erro != ParametrosComando::Erro::Nenhum)
        return Falha(MensagemParametros(p), SaidaUso);

    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;
    // Frames of the connection are not the command's: drop what is already queued.
    QCoreApplication::processEvents();
    // A reply of the connection can still be on its way under load: the command's exchange
    // starts with its own sent frame.
    bool enviado = false;
    QObject::connect(&dl, &TDatalogger::QuadroRegistrado,
                     [&dl, &enviado](unsigned, const QByteArray &registro) {
                         uint8_t tipo = 0;
                         QString texto;
                         uint32_t tempo = 0;
                         if (!dl.DescreveQuadro(registro, tipo, texto, tempo))
                             return;
                         enviado = enviado || tipo == 0;
                         if (enviado)
                             Escreve(LinhaQuadro(tipo, texto, tempo));
                     });
    const uint8_t envio = EnviaComandoManual(dl, indice, p.valores);
    if (envio != 0) {
        dl.FechaComunicacao(true);
        return Falha(TextoResultado(envio));
    }
    const uint8_t estado = dl.AguardaTransacao();
    QCoreApplication::processEvents();
    Escreve(LinhaResposta(estado, 1));
    dl.FechaComunicacao(true);
    return estado == 3 ? SaidaOk : SaidaFalha;
}
