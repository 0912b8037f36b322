#include "app/posgravacao/PosGravacao.h"

#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/AnuncioAcoes.h"
#include "app/data/DataHora.h"

#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

std::mutex avisoMutex;
AvisoArquivo &AvisoInstalado()
{
    static AvisoArquivo aviso;
    return aviso;
}

// An archive out of reach is told once per run, whichever save or store meets it first.
std::atomic<bool> avisado{false};

bool AposGravarComo(const QString &acao, const QString &caminho, const COLETA &coleta,
                    const AvisoArquivo &aviso);

// An export written after a store, from the stored file: the automatic export its name ends with
// (the longest such ending: "_relatorio.pdf" is the report, not a PDF export).
AcaoAuditoria AcaoExportacaoAutomatica(const QString &origem, const COLETA &coleta, const QString &exportado)
{
    const ExportacaoAutomatica *achada = nullptr;
    for (const ExportacaoAutomatica &e : ExportacoesAutomaticas())
        if (exportado.endsWith(QLatin1String(e.sufixo), Qt::CaseInsensitive)
            && (!achada || std::strlen(e.sufixo) > std::strlen(achada->sufixo)))
            achada = &e;
    const bool relatorio = achada && achada->texto > 0;
    const QString formato = !achada     ? QFileInfo(exportado).suffix().toUpper()
                            : relatorio ? QStringLiteral("PDF")
                                        : QString::fromUtf8(achada->rotulo);
    return AcaoExportacao(relatorio ? QStringLiteral("report") : QStringLiteral("export"), origem,
                          coleta.NumeroSerie, exportado, formato);
}

} // namespace

void AposDescarga(COLETA &coleta)
{
    OrdenaMinMax(coleta);
    AcaoAuditoria a;
    a.Acao = QStringLiteral("download");
    a.NumeroSerie = coleta.NumeroSerie;
    a.Novo = QStringLiteral("model %1, firmware %2, %3 readings")
                 .arg(coleta.Modelo)
                 .arg(coleta.VersaoFirmware)
                 .arg(coleta.NumeroLeituras);
    AnotaAuditoria(a);
}

ResultadoArmazenamento ArmazenaAposDescarga(const COLETA &coleta, const QString &pasta, const QString &modelo,
                                            const QStringList &exportacoes, const GravadorColeta &grava)
{
    const double momento = coleta.MomentoColeta != 0 ? coleta.MomentoColeta : AgoraEmDias();
    return ArmazenaColeta(coleta, pasta, modelo, exportacoes, momento, grava);
}

void InstalaPosGravacao(AvisoArquivo aviso)
{
    {
        const std::lock_guard trava(avisoMutex);
        AvisoInstalado() = std::move(aviso);
    }
    // What the code that knows no archive tells: a configuration written, the storage settings.
    DefineOuvinteAcoes([](const AcaoAnunciada &a) {
        AnotaAuditoria(AcaoAuditoria{a.Acao, a.NumeroSerie, {}, {}, a.Anterior, a.Novo, {}});
    });
    RegistraAposArmazenar([](const ResultadoArmazenamento &r, const COLETA &coleta) {
        AposGravarComo(QStringLiteral("store"), r.arquivo, coleta, {});
        for (const QString &exportado : r.exportados)
            AnotaAuditoria(AcaoExportacaoAutomatica(r.arquivo, coleta, exportado));
    });
}

bool AposGravar(const QString &caminho, const COLETA &coleta, const AvisoArquivo &aviso)
{
    return AposGravarComo(QStringLiteral("save"), caminho, coleta, aviso);
}

namespace {

bool AposGravarComo(const QString &acao, const QString &caminho, const COLETA &coleta,
                    const AvisoArquivo &aviso)
{
    QString erro;
    const bool indexado = IndexaArquivo(caminho, coleta, &erro);
    // Recorded whether or not the archive took the entry: out of reach, the record waits in the
    // journal.
    AnotaAuditoria(AcaoSobreArquivo(acao, caminho, coleta.NumeroSerie));
    if (indexado)
        return true;
    if (avisado.exchange(true))
        return false;
    if (aviso) {
        aviso(erro);
        return false;
    }
    AvisoArquivo instalado;
    {
        const std::lock_guard trava(avisoMutex);
        instalado = AvisoInstalado();
    }
    if (instalado)
        instalado(erro);
    return false;
}

} // namespace
