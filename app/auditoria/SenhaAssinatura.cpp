#include "app/auditoria/SenhaAssinatura.h"

#include <libpq-fe.h>
#include <security/pam_appl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The PAM conversation: the password for every prompt that hides its answer; nothing for the
// others (no module of the stack should need them).
int Conversa(int quantidade, const pam_message **mensagens, pam_response **respostas, void *dados)
{
    if (quantidade <= 0 || quantidade > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    const char *senha = static_cast<const char *>(dados);
    auto *r = static_cast<pam_response *>(std::calloc(size_t(quantidade), sizeof(pam_response)));
    if (!r)
        return PAM_BUF_ERR;
    for (int i = 0; i < quantidade; ++i) {
        if (mensagens[i]->msg_style != PAM_PROMPT_ECHO_OFF)
            continue;
        // PAM frees the answer, and its modules overwrite it first.
        r[i].resp = ::strdup(senha);
        if (!r[i].resp) {
            for (int j = 0; j < i; ++j)
                if (r[j].resp) {
                    ::explicit_bzero(r[j].resp, std::strlen(r[j].resp));
                    std::free(r[j].resp);
                }
            std::free(r);
            return PAM_BUF_ERR;
        }
    }
    *respostas = r;
    return PAM_SUCCESS;
}

// A NUL-terminated copy made in one allocation, so no stray copy is left behind by a growth.
std::vector<char> CopiaTerminada(const QByteArray &senha)
{
    std::vector<char> c(size_t(senha.size()) + 1, '\0');
    std::memcpy(c.data(), senha.constData(), size_t(senha.size()));
    return c;
}

VerificacaoSenha DePam(int codigo, bool conta)
{
    switch (codigo) {
    case PAM_SUCCESS:
        return VerificacaoSenha::Aceita;
    case PAM_USER_UNKNOWN:
        return VerificacaoSenha::Desconhecido;
    case PAM_AUTH_ERR:
    case PAM_MAXTRIES:
        return conta ? VerificacaoSenha::SemAcesso : VerificacaoSenha::Errada;
    case PAM_ACCT_EXPIRED:
    case PAM_NEW_AUTHTOK_REQD:
    case PAM_PERM_DENIED:
        return VerificacaoSenha::SemAcesso;
    default:
        return VerificacaoSenha::Falha;
    }
}

} // namespace

VerificacaoSenha VerificaSenhaSistema(const QString &login, const QByteArray &senha, QString *detalhe)
{
    if (senha.isEmpty())
        return VerificacaoSenha::Errada;
    // A NUL-terminated copy for the conversation, wiped at the end.
    std::vector<char> copia = CopiaTerminada(senha);
    const pam_conv conversa{Conversa, copia.data()};
    pam_handle_t *h = nullptr;
    const QByteArray usuario = login.toLocal8Bit();
    int codigo = ::pam_start(ServicoPam, usuario.constData(), &conversa, &h);
    VerificacaoSenha r = VerificacaoSenha::Falha;
    if (codigo == PAM_SUCCESS) {
        // An empty password never passes, whatever the stack's nullok says.
        codigo = ::pam_authenticate(h, PAM_DISALLOW_NULL_AUTHTOK);
        r = DePam(codigo, false);
        if (r == VerificacaoSenha::Aceita) {
            codigo = ::pam_acct_mgmt(h, PAM_DISALLOW_NULL_AUTHTOK);
            r = DePam(codigo, true);
        }
        if (detalhe && r != VerificacaoSenha::Aceita)
            *detalhe = QString::fromLocal8Bit(::pam_strerror(h, codigo));
        ::pam_end(h, codigo);
    } else if (detalhe) {
        *detalhe = QString::fromLocal8Bit(::pam_strerror(h, codigo));
    }
    ::explicit_bzero(copia.data(), copia.size());
    return r;
}

VerificacaoSenha VerificaSenhaServidor(const EnderecoBanco &e, const QString &papel, const QByteArray &senha,
                                       QString *detalhe)
{
    // An empty password would make the client library look for one elsewhere (~/.pgpass).
    if (senha.isEmpty())
        return VerificacaoSenha::Errada;
    std::vector<char> copia = CopiaTerminada(senha);
    const QByteArray servidor = e.Servidor.toUtf8(), banco = e.Banco.toUtf8(), usuario = papel.toUtf8(),
                     porta = e.Porta > 0 ? QByteArray::number(e.Porta) : QByteArray();
    // The same server and database as the archive's connection; what is not given comes from
    // the same environment defaults the archive's connection used. No password file: only the
    // password given may open this connection.
    std::vector<const char *> chaves{"dbname",          "user", "password", "passfile", "connect_timeout",
                                     "application_name"};
    std::vector<const char *> valores{banco.constData(), usuario.constData(), copia.data(), "/dev/null", "10",
                                      "mirelo-ii"};
    if (!servidor.isEmpty()) {
        chaves.push_back("host");
        valores.push_back(servidor.constData());
    }
    if (!porta.isEmpty()) {
        chaves.push_back("port");
        valores.push_back(porta.constData());
    }
    chaves.push_back(nullptr);
    valores.push_back(nullptr);
    PGconn *c = ::PQconnectdbParams(chaves.data(), valores.data(), 0);
    ::explicit_bzero(copia.data(), copia.size());
    VerificacaoSenha r = VerificacaoSenha::Falha;
    if (!c) {
        if (detalhe)
            *detalhe = QStringLiteral("out of memory");
        return r;
    }
    const bool pediu = ::PQconnectionUsedPassword(c) != 0;
    if (::PQstatus(c) == CONNECTION_OK) {
        // A server that lets the role in on trust or peer has checked nothing.
        r = pediu ? VerificacaoSenha::Aceita : VerificacaoSenha::NaoVerificada;
    } else {
        // The server asked for the password and then refused the connection.
        r = pediu ? VerificacaoSenha::Errada : VerificacaoSenha::Falha;
        if (detalhe)
            *detalhe = QString::fromUtf8(::PQerrorMessage(c)).trimmed();
    }
    ::PQfinish(c); // wipes its own copy of the password
    return r;
}
