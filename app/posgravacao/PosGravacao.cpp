#include "app/posgravacao/PosGravacao.h"

#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/data/DataHora.h"

#include <atomic>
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

} // namespace

void AposDescarga(COLETA &coleta)
{
    OrdenaMinMax(coleta);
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
    RegistraAposArmazenar(
        [](const ResultadoArmazenamento &r, const COLETA &coleta) { AposGravar(r.arquivo, coleta); });
}

bool AposGravar(const QString &caminho, const COLETA &coleta, const AvisoArquivo &aviso)
{
    QString erro;
    if (IndexaArquivo(caminho, coleta, &erro))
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
