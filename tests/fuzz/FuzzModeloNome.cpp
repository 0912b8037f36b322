// Fuzz target of the storage name template: the input is a template and a title (split at the
// first NUL byte, as UTF-8). A template that validates gives a relative path of clean segments,
// each within the bytes a file system takes and never split inside a character, or an error.
#include "app/armazenamento/ModeloNome.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const std::string_view texto(reinterpret_cast<const char *>(dados), tamanho);
    const size_t nulo = texto.find('\0');
    const QString modelo = QString::fromUtf8(texto.substr(0, nulo));
    DadosNome d;
    d.numeroSerie = 60123;
    d.titulo = nulo == std::string_view::npos ? QString() : QString::fromUtf8(texto.substr(nulo + 1));
    d.modelo = QStringLiteral("Marlo RHT");
    d.primeira = 45352.5;
    d.ultima = 45359.25;
    d.descarga = 45359.5;
    const QString erroValidacao = ValidaModeloNome(modelo);
    const NomeExpandido n = ExpandeModeloNome(modelo, d);
    if (!erroValidacao.isEmpty()) {
        if (!n.relativo.isEmpty() || n.erro.isEmpty())
            std::abort();
        return 0;
    }
    if (n.relativo.isEmpty() != !n.erro.isEmpty())
        std::abort();
    if (n.relativo.isEmpty())
        return 0;
    const QStringList segmentos = n.relativo.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < segmentos.size(); ++i) {
        const QString &s = segmentos[i];
        const QByteArray bytes = s.toUtf8();
        const qsizetype limite = i + 1 == segmentos.size() ? 210 : 255;
        if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..") || bytes.size() > limite)
            std::abort();
        // The cut never leaves half a character (which would be encoded as U+FFFD).
        if (QString::fromUtf8(bytes) != s)
            std::abort();
        for (const QChar c : s)
            if (c.unicode() < 0x20 || QStringLiteral("\\:*?\"<>|").contains(c))
                std::abort();
    }
    return 0;
}
