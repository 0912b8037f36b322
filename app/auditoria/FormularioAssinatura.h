#pragma once
// What the signature dialog ("Assinar…") asks and checks, without the dialog: the file, the
// meanings offered, the signer it will be (login and printed name), whether a reason is needed,
// what is missing before the request goes, and the signing itself through Assinador.

#include "app/arquivodados/BancoArquivo.h"
#include "app/auditoria/Assinaturas.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class FormularioAssinatura {
public:
    // `caminho`: the acquisition file; `endereco`: the archive (the configured one when empty).
    explicit FormularioAssinatura(const QString &caminho, const QString &endereco = {});
    ~FormularioAssinatura();

    const QString &Caminho() const { return caminho_; }
    std::vector<SignificadoAssinatura> Significados() const { return ::Significados(); }
    // [AUDITORIA] EXIGE_MOTIVO=1: no signature without a reason.
    bool MotivoObrigatorio() const;

    // Reaches the archive and learns who signs there. False with Mensagem() when the archive
    // cannot be reached (a signature needs it) or when no meaning could be signed whatever the
    // password (the file not archived, its bytes not the archived ones, the signer locked).
    bool Prepara();
    const QString &Login() const { return login_; }
    const QString &NomeImpresso() const { return nomeImpresso_; }
    // "Maria Souza (maria)", or the login alone.
    QString Signatario() const;

    // What is missing before a request can go (a reason when one is needed, the password), as
    // the message to show; empty when nothing is.
    QString Falta(const QString &motivo, const QByteArray &senha) const;

    // Signs. The password is wiped whatever happens. Mensagem() says the result.
    ResultadoAssinatura Assina(SignificadoAssinatura significado, const QString &motivo, QByteArray &senha);
    bool Assinada() const { return resultado_ == ResultadoAssinatura::Assinada; }
    const QString &Mensagem() const { return mensagem_; }

private:
    QString caminho_, endereco_;
    std::unique_ptr<BancoArquivo> banco_;
    QString login_, nomeImpresso_, mensagem_;
    ResultadoAssinatura resultado_ = ResultadoAssinatura::Falha;
};
