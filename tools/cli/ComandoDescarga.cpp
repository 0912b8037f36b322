// download: reads the logger's memory and writes the acquisition file, as the main window's
// download followed by saving the new document does.
#include "Cli.h"

#include "ArquivoColeta.h"
#include "Datalogger.h"
#include "Descarga.h"
#include "Textos.h"

#include <QFile>
#include <QTimer>

#include <cstdio>

int ComandoDescarga(const Argumentos &args)
{
    QString saida;
    for (int i = 0; i + 1 < args.brutos.size(); ++i)
        if (args.brutos.at(i) == QLatin1String("--output"))
            saida = args.brutos.at(i + 1);
    if (saida.isEmpty())
        return Falha(QStringLiteral("--output FILE.mrl is required"), SaidaUso);

    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;

    // Progress on standard error while the memory comes in (the waits keep events running).
    int blocos = 0;
    QTimer progresso;
    progresso.setInterval(200);
    QObject::connect(&progresso, &QTimer::timeout, [&] {
        std::fprintf(stderr, "\r%u/%d", unsigned(dl.BlocosLidos), blocos);
        std::fflush(stderr);
    });
    EtapasDescarga etapas;
    etapas.AoIniciarMemoria = [&](int total) {
        blocos = total;
        progresso.start();
    };
    COLETA coleta;
    const ResultadoDescarga resultado = DescarregaRegistrador(dl, coleta, etapas);
    progresso.stop();
    dl.FechaComunicacao(true);
    if (blocos > 0)
        std::fprintf(stderr, "\r%u/%d\n", unsigned(dl.BlocosLidos), blocos);
    if (resultado == ResultadoDescarga::FalhaConfiguracao)
        return Falha(Texto(14, 1));
    if (resultado == ResultadoDescarga::FalhaMemoria)
        return Falha(Texto(14, 28));

    // The chart window orders the extremes before it shows (and so before it saves) a document.
    OrdenaMinMax(coleta);
    const MarcasCanal padrao = MarcasPadrao();
    if (!GravaArquivoColeta(QFile::encodeName(saida).toStdString(), coleta, MarcasDoCanal(coleta, 1, padrao),
                            MarcasDoCanal(coleta, 2, padrao)))
        return Falha(Texto(14, 18));
    Escreve(QStringLiteral("%1: %2").arg(saida).arg(coleta.NumeroLeituras));
    return SaidaOk;
}
