/*
 * Keeps one process-wide question callback and ties a reason to the lifetime of a MotivoAlteracao,
 * which puts the previous reason back when destroyed. AntesDeAlterar returns that object, so the
 * caller must hold it until the change is recorded.
 */
#include "app/auditoria/MotivoAlteracao.h"

#include "app/auditoria/TrilhaAuditoria.h"

#include <mutex>

namespace {

std::mutex perguntaMutex;
PerguntaMotivo &PerguntaInstalada()
{
    static PerguntaMotivo pergunta;
    return pergunta;
}

} // namespace

void InstalaPerguntaMotivo(PerguntaMotivo pergunta)
{
    const std::lock_guard trava(perguntaMutex);
    PerguntaInstalada() = std::move(pergunta);
}

MotivoAlteracao::MotivoAlteracao(const QString &motivo)
    : motivo_(motivo.trimmed()), anterior_(MotivoAuditoria())
{
    if (!motivo_.isEmpty())
        DefineMotivoAuditoria(motivo_);
}

MotivoAlteracao::~MotivoAlteracao()
{
    if (!motivo_.isEmpty())
        DefineMotivoAuditoria(anterior_);
}

std::optional<MotivoAlteracao> AntesDeAlterar(const QString &alteracao)
{
    // The blank reason makes an object that neither sets nor restores anything.
    if (!MotivoExigido() || !MotivoAuditoria().isEmpty())
        return std::optional<MotivoAlteracao>(std::in_place, QString());
    PerguntaMotivo pergunta;
    {
        const std::lock_guard trava(perguntaMutex);
        // Copied under the lock but called outside it, so a question waiting for its answer
        // doesn't block InstalaPerguntaMotivo.
        pergunta = PerguntaInstalada();
    }
    if (!pergunta)
        return std::nullopt;
    const std::optional<QString> resposta = pergunta(alteracao);
    if (!resposta || resposta->trimmed().isEmpty())
        return std::nullopt;
    return std::optional<MotivoAlteracao>(std::in_place, *resposta);
}
