// Fuzz target of the archive's database address. The input is taken as an address as it
// stands, and also as the two halves (split at the first NUL byte) around a user's password
// and around a password query item: such an address is always refused, and no message and no
// part of the result ever holds the password.
#include "app/arquivodados/EnderecoBanco.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const QString kSenha = QStringLiteral("S3cr3tQz");

void ExigeSemSenha(const QString &endereco)
{
    EnderecoBanco e;
    QString erro;
    if (LeEnderecoBanco(endereco, e, &erro))
        std::abort();
    for (const QString &t : {erro, e.Texto, e.Usuario, e.Servidor, e.Banco, e.ArquivoSQLite})
        if (t.contains(kSenha))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const std::string_view texto(reinterpret_cast<const char *>(dados), tamanho);
    EnderecoBanco e;
    QString erro;
    if (LeEnderecoBanco(QString::fromUtf8(texto), e, &erro)) {
        if (!erro.isEmpty() || e.Porta < 0 || e.Porta > 65535)
            std::abort();
        if (e.Tipo == TipoBanco::PostgreSQL && e.Banco.isEmpty())
            std::abort();
    } else if (erro.isEmpty()) {
        std::abort();
    }

    const size_t nulo = texto.find('\0');
    QString antes = QString::fromUtf8(texto.substr(0, nulo));
    const QString depois =
        nulo == std::string_view::npos ? QString() : QString::fromUtf8(texto.substr(nulo + 1));
    // A user part holds no "@", "/" or "?" of its own (the address would name another one).
    antes.remove(QLatin1Char('@')).remove(QLatin1Char('/')).remove(QLatin1Char('?'));
    ExigeSemSenha(QStringLiteral("postgresql://") + antes + QLatin1Char(':') + kSenha + QLatin1Char('@')
                  + depois);
    QString consulta = depois;
    consulta.remove(QLatin1Char('?')).remove(QLatin1Char('&')).remove(QLatin1Char('='));
    ExigeSemSenha(QStringLiteral("postgresql://") + antes + QLatin1Char('?') + consulta
                  + QStringLiteral("&password=") + kSenha);
    return 0;
}
