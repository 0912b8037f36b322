// download: reads the logger's memory and writes the acquisition file, as the main window's
// download followed by saving the new document does; with --store, files each download under
// the name template, and with several ports (or --all) downloads them all at once.
#include "tools/cli/Cli.h"

#include "app/arquivodados/EnderecoBanco.h"
#include "app/auditoria/TrilhaAuditoria.h"

#include "app/data/ArquivoColeta.h"
#include "app/armazenamento/DescargaParalela.h"
#include "tools/cli/DescargaPorta.h"
#include "app/logger/Datalogger.h"
#include "app/descarga/Descarga.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/data/PortasSeriais.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// The first form is handled by DescargaParaArquivo; the second one files each download in a folder
// under a name built from the template.
constexpr const char *kUso = "usage: mirelo-cli download --port DEVICE --output FILE.mrl\n"
                             "       mirelo-cli download --port A [--port B ...] | --all  --store DIR "
                             "[--name TEMPLATE] [--export LIST] [--json]";

// The plain download of one port into one named file, as it has always been.
int DescargaParaArquivo(const Argumentos &args, const QString &saida)
{
    // Any code but SaidaOk goes back unchanged as the exit code, before a transfer starts.
    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;

    // Progress on standard error while the memory comes in (the waits keep events running).
    int blocos = 0;
    // The timer only polls dl.BlocosLidos; it does not drive the transfer. Its lambda holds
    // references to dl and blocos, so it must stay declared after them: locals are destroyed in
    // reverse order and the timer goes first.
    QTimer progresso;
    progresso.setInterval(200);
    QObject::connect(&progresso, &QTimer::timeout, [&] {
        std::fprintf(stderr, "\r%u/%d", unsigned(dl.BlocosLidos), blocos);
        std::fflush(stderr);
    });
    EtapasDescarga etapas;
    // The total is known only once the memory phase begins. If the download ends before that,
    // blocos stays 0 and no progress is printed at all.
    etapas.AoIniciarMemoria = [&](int total) {
        blocos = total;
        progresso.start();
    };
    COLETA coleta;
    const ResultadoDescarga resultado = DescarregaRegistrador(dl, coleta, etapas);
    // The timer stops and the link closes before the result is examined, so both failure returns
    // below leave the link closed too.
    progresso.stop();
    dl.FechaComunicacao(true);
    // Prints the count reached since the last tick and ends the line: after a tick that showed
    // 180/200, a full download still finishes with 200/200.
    if (blocos > 0)
        std::fprintf(stderr, "\r%u/%d\n", unsigned(dl.BlocosLidos), blocos);
    if (resultado == ResultadoDescarga::FalhaConfiguracao)
        return Falha(Texto(T14::ErroLeituraParametrosConfiguracao));
    if (resultado == ResultadoDescarga::FalhaMemoria)
        return Falha(Texto(T14::ErroLeituraOuInexistencia));

    // The order matters: the download step comes before the write, and AposGravar runs only when
    // the file was written.
    AposDescarga(coleta);
    const MarcasCanal padrao = MarcasPadrao();
    if (!GravaArquivoColeta(QFile::encodeName(saida).toStdString(), coleta, MarcasDoCanal(coleta, 1, padrao),
                            MarcasDoCanal(coleta, 2, padrao)))
        return Falha(Texto(T14::ErroGravacaoArquivo));
    AposGravar(saida, coleta);
    Escreve(QStringLiteral("%1: %2").arg(saida).arg(coleta.NumeroLeituras));
    return SaidaOk;
}

// Sends one protocol message as one line, so the payload must not hold a line break. The flush is
// needed because output to a pipe is buffered in blocks, and the reader would otherwise get the
// progress only in bursts or at the end.
void Linha(const char *prefixo, const QByteArray &resto)
{
    std::fputs(prefixo, stdout);
    std::fwrite(resto.constData(), 1, size_t(resto.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A worker of a download in parallel: progress and result as protocol lines.
int Trabalhador(const QString &porta, const DestinoDescarga &destino)
{
    // With 12 read out of 200 the line is the prefix followed by "12 200".
    const ResultadoRegistrador r = DescarregaPorta(porta, destino, [](int lidos, int total) {
        Linha(PrefixoProgresso, QByteArray::number(lidos) + ' ' + QByteArray::number(total));
    });
    Linha(PrefixoResultado, ResultadoParaJson(r));
    return r.armazenado && r.mensagem.isEmpty() ? SaidaOk : SaidaFalha;
}

// Being stored is not enough: a result that was stored but carries a message still counts as
// incomplete and makes the command fail.
bool Completo(const ResultadoRegistrador &r)
{
    return r.armazenado && r.mensagem.isEmpty();
}

} // namespace

// Parses the raw arguments, rejects combinations that contradict each other, then takes one of
// four ways: worker, single named file, one port stored in this process, or several ports through
// worker processes.
int ComandoDescarga(const Argumentos &args)
{
    QStringList portas;
    QString saida;
    bool todas = false, trabalhador = false;
    const QStringList &brutos = args.brutos;
    // The options of the destination are only stepped over here together with their values;
    // LeDestino reads them later from the same list.
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        const QString &x = brutos[i];
        const bool temValor = i + 1 < brutos.size();
        if (x == "--port" && temValor)
            portas << brutos[++i];
        else if (x.startsWith("--port="))
            portas << x.mid(7);
        else if (x == "--output" && temValor)
            saida = brutos[++i];
        else if (x == "--all")
            todas = true;
        else if (x == "--worker")
            trabalhador = true;
        else if ((x == "--store" || x == "--name" || x == "--export") && temValor)
            ++i;
        else if (x != "--json")
            return Falha(QStringLiteral("unknown option %1\n").arg(x) + QLatin1String(kUso), SaidaUso);
    }
    // Must come before the ports are counted: "--port A --port A" is one port and does not turn on
    // the parallel download.
    portas.removeDuplicates();
    const bool armazena = brutos.contains("--store") || todas || portas.size() > 1;

    // After these three checks there is either --all with an empty list, or at least one named
    // port without --all.
    if (!saida.isEmpty() && (armazena || todas || portas.size() != 1))
        return Falha(QStringLiteral("--output takes exactly one --port and no --store\n") + kUso, SaidaUso);
    if (todas && !portas.isEmpty())
        return Falha(QStringLiteral("--all and --port exclude each other\n") + kUso, SaidaUso);
    if (!todas && portas.isEmpty())
        return Falha(QStringLiteral("--port DEVICE is required\n") + kUso, SaidaUso);

    // LeDestino runs only without --output; with it, saida is the one field filled in.
    DestinoDescarga destino;
    destino.saida = saida;
    if (saida.isEmpty())
        if (const QString erro = LeDestino(brutos, destino, true); !erro.isEmpty())
            return Falha(erro + '\n' + kUso, SaidaUso);

    // A worker leaves before the port listing and the parallel branch, so it never starts workers
    // of its own.
    if (trabalhador)
        return Trabalhador(portas.value(0), destino);
    // Not storing implies exactly one port here, since two or more set armazena and none was
    // rejected above.
    if (!armazena) {
        if (saida.isEmpty())
            return Falha(QStringLiteral("--output FILE.mrl or --store DIR is required\n") + kUso, SaidaUso);
        return DescargaParaArquivo(args, saida);
    }

    // The list may come back with a single port; that one is then downloaded in this process like
    // a named one.
    if (todas) {
        QStringList legendas;
        ListaPortasSeriais(portas, legendas);
        if (portas.isEmpty())
            return Falha(Texto(T20::NenhumaPortaSerialEncontrada));
    }

    // Silence is expected under --all, which tries ports nobody named, so it is shown as ignored.
    // A named port that stays silent gets the ordinary result line.
    const auto linhaDe = [todas](const ResultadoRegistrador &r) {
        return todas && !r.respondeu
                   ? QStringLiteral("%1: %2").arg(r.porta, Texto(T20::IgnoradaNenhumRegistradorRespondeu))
                   : LinhaResultado(r);
    };
    QList<ResultadoRegistrador> resultados;
    if (portas.size() == 1) {
        resultados << DescarregaPorta(portas.first(), destino);
    } else {
        // The link library serves one port per process: one worker process per port.
        DescargaParalela paralela(nullptr, QCoreApplication::applicationFilePath());
        // Results are added in the order the ports finish, not the order they were given. With
        // --json the lines are held back so that standard output carries only the array.
        QObject::connect(&paralela, &DescargaParalela::Terminou, [&](const ResultadoRegistrador &r) {
            resultados << r;
            if (!args.json)
                Escreve(linhaDe(r));
            std::fflush(stdout);
        });
        // Queued on purpose: if the signal came while Inicia is still running, a direct quit would
        // be lost because exec has not started, and the loop would then never end.
        QObject::connect(&paralela, &DescargaParalela::TodasTerminaram, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        // Workers are separate processes and share no memory with this one, so the database
        // address and the audit reason of this run have to travel in the request.
        PedidoDescarga pedido;
        pedido.pasta = destino.pasta;
        pedido.modeloNome = destino.modeloNome;
        pedido.exportacoes = destino.exportacoes;
        pedido.exportacoesDadas = true;
        pedido.banco = EnderecoExecucao();
        pedido.motivo = MotivoAuditoria();
        paralela.Inicia(portas, pedido);
        QCoreApplication::exec();
    }
    // A single port raised no Terminou signal, so its line is written here; with several ports the
    // lines are already out.
    if (portas.size() == 1 && !args.json)
        Escreve(linhaDe(resultados.first()));

    // Each result passes through ResultadoParaJson and back, so the array elements have the same
    // fields as a worker's result line.
    if (args.json) {
        QJsonArray lista;
        for (const ResultadoRegistrador &r : resultados)
            lista.append(QJsonDocument::fromJson(ResultadoParaJson(r)).object());
        Escreve(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Indented)).trimmed());
    }
    // --all skips ports without a logger; every logger that answered must be stored.
    int respondidos = 0;
    // Example with --all and three ports, one silent and two stored without a message: respondidos
    // is 2, the silent one is skipped, and the exit code is SaidaOk. Had the three been named, the
    // silent port would be tested by Completo as well.
    bool todosCompletos = true;
    for (const ResultadoRegistrador &r : resultados) {
        respondidos += r.respondeu ? 1 : 0;
        if ((r.respondeu || !todas) && !Completo(r))
            todosCompletos = false;
    }
    // The count catches an --all run where nobody answered: the loop finds nothing incomplete
    // there, yet nothing was downloaded.
    return todosCompletos && respondidos > 0 ? SaidaOk : SaidaFalha;
}
