/*
 * Reads one logger through a serial port and files what it held, after working out from the
 * command line and the settings where it should go. LeDestino fills a DestinoDescarga;
 * DescarregaPorta then opens the port, identifies the logger, downloads its memory into a COLETA,
 * closes the port and last writes files. The ResultadoRegistrador is filled step by step, so an
 * early return carries what was known by then, with a message.
 */
#include "tools/cli/DescargaPorta.h"

#include "app/data/ArquivoColeta.h"
#include "app/armazenamento/Armazenamento.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/Datalogger.h"
#include "app/descarga/Descarga.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/armazenamento/ModeloNome.h"
#include "app/output/relatorio/ExcursoesColeta.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

ResultadoRegistrador DescarregaPorta(const QString &portaDada, const DestinoDescarga &destino,
                                     const std::function<void(int, int)> &progresso)
{
    ResultadoRegistrador r;
    r.porta = portaDada;
    // A relative device path is the shell's, from the current folder.
    const QString porta = portaDada.contains('/') ? QFileInfo(portaDada).absoluteFilePath() : portaDada;
    TDatalogger dl;
    if (!dl.AbreComunicacao(porta)) {
        r.mensagem = dl.MensagemErro.isEmpty() ? Texto(T14::ErroEnvioComando) : dl.MensagemErro;
        return r;
    }
    // A port with nothing behind it is silent through the whole wake-up: say so after the first
    // one instead of waking it again, so a row of many ports learns it within seconds.
    int recebidos = 0;
    QObject::connect(&dl, &TDatalogger::QuadroRegistrado,
                     [&recebidos](unsigned mensagem, const QByteArray &) {
                         recebidos += mensagem == TDatalogger::MensagemQuadroRecebido ? 1 : 0;
                     });
    if (!dl.LeIdentificacao(dl.EnderecoRegistrador)) {
        QCoreApplication::sendPostedEvents(&dl); // the frames logged during the wait
        // Silence ends here. One received frame, even without a valid identification, is enough
        // for a single second try after a forced reconnection.
        if (recebidos == 0) {
            dl.FechaComunicacao(true);
            r.mensagem = Texto(T33::NenhumRegistradorRespondeuDespertar);
            return r;
        }
        dl.ForcaReconexao();
        if (!dl.LeIdentificacao(dl.EnderecoRegistrador)) {
            dl.FechaComunicacao(true);
            r.mensagem = Texto(T20::RegistradorNaoRespondeu);
            return r;
        }
    }
    r.respondeu = true;
    r.numeroSerie = int(dl.NumeroSerie);
    r.modelo = dl.Modelo;

    int blocos = 0;
    QTimer relogio;
    relogio.setInterval(200);
    // Ticks need a running event loop, so these reports come from inside DescarregaRegistrador
    // while it waits. The callback is optional, and calling an empty std::function would throw.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (progresso)
            progresso(int(dl.BlocosLidos), blocos);
    });
    EtapasDescarga etapas;
    // The total is known only when the memory phase begins; starting the timer here keeps a tick
    // from reporting before that.
    etapas.AoIniciarMemoria = [&](int total) {
        blocos = total;
        relogio.start();
    };
    COLETA coleta;
    const ResultadoDescarga resultado = DescarregaRegistrador(dl, coleta, etapas);
    relogio.stop();
    dl.FechaComunicacao(true);
    r.numeroSerie = int(dl.NumeroSerie); // known once the configuration has been read
    r.modelo = dl.Modelo;
    if (resultado == ResultadoDescarga::FalhaConfiguracao) {
        r.mensagem = Texto(T14::ErroLeituraParametrosConfiguracao);
        return r;
    }
    // With 256 blocks announced, 120 read gives the interrupted message; 0 read, or a failure
    // before the total was announced, gives the general one.
    if (resultado == ResultadoDescarga::FalhaMemoria) {
        // Cut short mid-memory is not an empty logger: say which, and store nothing partial.
        r.mensagem = blocos > 0 && dl.BlocosLidos > 0 && int(dl.BlocosLidos) < blocos
                         ? Texto(T20::ColetaFoiInterrompidaRegistrador)
                         : Texto(T14::ErroLeituraOuInexistencia);
        return r;
    }
    if (progresso)
        progresso(blocos, blocos);
    AposDescarga(coleta);
    r.numeroSerie = coleta.NumeroSerie; // the configuration's, as the file keeps it
    r.modelo = coleta.Modelo;
    r.leituras = coleta.NumeroLeituras;
    r.titulo = Cp1252ParaQString(QByteArray::fromStdString(coleta.Titulo)).trimmed();
    // Excursions of 600 s and 1500 s give excursoes 2 and maiorExcursaoS 1500, the longest and not
    // the sum.
    for (const ExcursaoAlarme &e : ListaExcursoes(coleta)) {
        ++r.excursoes;
        r.maiorExcursaoS = std::max(r.maiorExcursaoS, e.Segundos);
    }

    if (!destino.saida.isEmpty()) {
        const MarcasCanal padrao = MarcasPadrao();
        std::string motivo;
        if (GravaArquivoColeta(QFile::encodeName(destino.saida).toStdString(), coleta,
                               MarcasDoCanal(coleta, 1, padrao), MarcasDoCanal(coleta, 2, padrao), &motivo)) {
            r.armazenado = true;
            r.arquivo = destino.saida;
            AposGravar(destino.saida, coleta);
            return r;
        }
        r.mensagem = Texto(T14::ErroGravacaoArquivo) + QStringLiteral(": ") + QString::fromStdString(motivo);
    } else {
        const ResultadoArmazenamento a =
            ArmazenaAposDescarga(coleta, destino.pasta, destino.modeloNome, destino.exportacoes);
        if (a.ok) {
            r.armazenado = true;
            r.arquivo = a.arquivo;
            // Stored all the same: here mensagem lists failed exports and a.sobras, so a message
            // alone does not mean failure.
            r.mensagem = (a.falhasExportacao + a.sobras).join(QStringLiteral("; "));
            return r;
        }
        r.mensagem = (QStringList{a.erro} + a.sobras).join(QStringLiteral("; "));
    }
    // Reached only when filing failed. armazenado stays false and mensagem keeps the reason,
    // whether or not the temporary file can be written.
    const QString temporario = GravaColetaTemporaria(coleta);
    if (!temporario.isEmpty()) {
        r.arquivo = temporario;
        r.temporario = true;
    }
    return r;
}

QString LeDestino(const QStringList &brutos, DestinoDescarga &destino, bool pastaObrigatoria)
{
    const ConfiguracaoArmazenamento config = LeConfiguracaoArmazenamento();
    bool pastaDada = false, modeloDado = false, exportacoesDadas = false;
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        const QString &x = brutos[i];
        // Guards brutos[++i] at the end of the list. That step also consumes the value, so a
        // folder called --name after --store is not taken for an option.
        const bool temValor = i + 1 < brutos.size();
        if (x == "--store" && temValor) {
            destino.pasta = brutos[++i];
            pastaDada = true;
        } else if (x == "--name" && temValor) {
            destino.modeloNome = brutos[++i];
            modeloDado = true;
        } else if (x == "--export" && temValor) {
            exportacoesDadas = true;
            // "a, b,,c" gives three lookups, as empty parts are dropped and blanks trimmed. An
            // unknown key returns at once, with destino partly filled.
            for (const QString &chave : brutos[++i].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const ExportacaoAutomatica *e = ProcuraExportacao(chave.trimmed());
                if (!e) {
                    QStringList validas;
                    for (const ExportacaoAutomatica &v : ExportacoesAutomaticas())
                        validas << QLatin1String(v.chave);
                    return QStringLiteral("unknown export '%1' (valid: %2)").arg(chave, validas.join(','));
                }
                destino.exportacoes << QLatin1String(e->chave);
            }
        }
    }
    // The settings' folder counts only while storage is switched on there; the template and
    // exports below are taken from them either way.
    if (!pastaDada && config.ativo)
        destino.pasta = config.pasta;
    if (!modeloDado)
        destino.modeloNome = config.modeloNome;
    // Decided by the flag and not by an empty list: --export followed by a lone comma means no
    // exports, even when the settings name some.
    if (!exportacoesDadas)
        destino.exportacoes = config.exportacoes;
    if (pastaObrigatoria && destino.pasta.isEmpty())
        return QStringLiteral("--store DIR is required (or storage switched on in the settings file)");
    if (const QString erro = ValidaModeloNome(destino.modeloNome); !erro.isEmpty())
        return erro;
    if (!destino.pasta.isEmpty())
        destino.pasta = QFileInfo(destino.pasta).absoluteFilePath();
    return {};
}
