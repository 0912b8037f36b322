#pragma once
// The signer's password checked by whoever owns it: the system's PAM stack (service
// "mirelo-ii", installed as /etc/pam.d/mirelo-ii) for an operating-system account, the archive's
// server (a new connection as the role) for a PostgreSQL role. Neither keeps the password; the
// caller wipes its buffer.

#include "app/arquivodados/EnderecoBanco.h"

#include <QByteArray>
#include <QString>

enum class VerificacaoSenha {
    Aceita,
    Errada,
    Desconhecido,  // no such account
    SemAcesso,     // the account may not log in now (expired, locked): pam_acct_mgmt
    NaoVerificada, // the server let the role in without asking for its password
    Falha,         // the check itself could not run (`detalhe` says why)
};

// The PAM service every check goes through; fixed, so no setting can switch the stack.
inline const char *const ServicoPam = "mirelo-ii";

VerificacaoSenha VerificaSenhaSistema(const QString &login, const QByteArray &senha,
                                      QString *detalhe = nullptr);
VerificacaoSenha VerificaSenhaServidor(const EnderecoBanco &endereco, const QString &papel,
                                       const QByteArray &senha, QString *detalhe = nullptr);
