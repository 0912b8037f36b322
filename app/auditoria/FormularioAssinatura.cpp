#include "app/auditoria/FormularioAssinatura.h"

#include "app/arquivodados/EnderecoBanco.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"

#include <QSqlQuery>

#include <chrono>

FormularioAssinatura::FormularioAssinatura(const QString &caminho, const QString &endereco)
    : caminho_(caminho), endereco_(endereco)
{}

FormularioAssinatura::~FormularioAssinatura() = default;

bool FormularioAssinatura::MotivoObrigatorio() const
{
    return MotivoExigido();
}

bool FormularioAssinatura::Prepara()
{
    if (banco_ && banco_->Aberto())
        return true;
    banco_ = std::make_unique<BancoArquivo>();
    banco_->LimitaEspera(std::chrono::seconds(10));
    if (!banco_->Abre(EnderecoOuConfigurado(endereco_))) {
        mensagem_ = Texto(T41::AssinaturaPrecisaArquivoColetas).arg(banco_->Erro());
        banco_.reset();
        return false;
    }
    Assinador assinador(*banco_);
    login_ = assinador.Signatario();
    if (login_.isEmpty()) {
        mensagem_ = Texto(T41::AssinaturaPrecisaArquivoColetas).arg(banco_->Erro());
        banco_.reset();
        return false;
    }
    // What holds for every meaning (the file not archived or changed since, the signer locked)
    // is said before any password is asked.
    bool alguma = false;
    QString primeira;
    for (SignificadoAssinatura significado : Significados()) {
        if (assinador.PodeAssinar(caminho_, significado)) {
            alguma = true;
            break;
        }
        if (primeira.isEmpty())
            primeira = assinador.Mensagem();
    }
    if (!alguma) {
        mensagem_ = primeira;
        banco_.reset();
        return false;
    }
    // The printed name a signature will carry: the archive's for a server's role, the account's
    // full name on this workstation's archive.
    nomeImpresso_.clear();
    if (banco_->Tipo() == TipoBanco::PostgreSQL) {
        QSqlQuery q(banco_->Conexao());
        q.prepare(QStringLiteral("SELECT nome FROM nomes_usuarios WHERE usuario = ?"));
        q.addBindValue(login_);
        if (q.exec() && q.next())
            nomeImpresso_ = q.value(0).toString().trimmed();
    } else {
        nomeImpresso_ = NomeCompletoUsuario().trimmed();
    }
    return true;
}

QString FormularioAssinatura::Signatario() const
{
    if (nomeImpresso_.isEmpty() || nomeImpresso_ == login_)
        return login_;
    return nomeImpresso_ + QStringLiteral(" (") + login_ + QLatin1Char(')');
}

QString FormularioAssinatura::Falta(const QString &motivo, const QByteArray &senha) const
{
    if (MotivoObrigatorio() && motivo.trimmed().isEmpty())
        return Texto(T43::InformeMotivoAssinatura);
    if (senha.isEmpty())
        return Texto(T43::InformeSuaSenha);
    return {};
}

ResultadoAssinatura FormularioAssinatura::Assina(SignificadoAssinatura significado, const QString &motivo,
                                                 QByteArray &senha)
{
    PedidoAssinatura pedido;
    pedido.Caminho = caminho_;
    pedido.Significado = significado;
    pedido.Motivo = motivo.trimmed();
    // The one buffer moves into the request, which Assinador wipes; no copy is left behind.
    pedido.Senha.swap(senha);
    ApagaSegredo(senha);
    if (const QString falta = Falta(pedido.Motivo, pedido.Senha); !falta.isEmpty()) {
        ApagaSegredo(pedido.Senha);
        mensagem_ = falta;
        return resultado_ = ResultadoAssinatura::Falha;
    }
    if (!Prepara()) {
        ApagaSegredo(pedido.Senha);
        return resultado_ = ResultadoAssinatura::ArquivoInacessivel;
    }
    Assinador assinador(*banco_);
    resultado_ = assinador.Assina(pedido);
    mensagem_ = assinador.Mensagem();
    // A connection that failed on the way is opened again for the next attempt.
    if (resultado_ == ResultadoAssinatura::ArquivoInacessivel)
        banco_.reset();
    return resultado_;
}
