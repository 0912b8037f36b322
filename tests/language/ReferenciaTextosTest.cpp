// Every text of groups 1-16, byte for byte, against a checked-in reference: the language
// library's answers in its four languages, the program's texts in each of the five after
// AplicaIdioma, and the formula catalogue's built-in Portuguese. One SHA-256 per source,
// language and group; a changed group is printed in full. After a deliberate change of a
// text, write the reference again:
//
//   MIRELO_REESCREVE_REFERENCIA=1 build-test/bin/language_textos_test --gtest_filter='ReferenciaTextos.*'
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"
#include "formula/TextosFormulas.h"
#include "tests/support/BibliotecaParlane.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const char *const Referencia = MIRELO_SOURCE_DIR "/tests/language/referencia-textos.sha256";

// Highest number of each group 1-16, as the library numbers them.
constexpr int Ultimo[16] = {40, 23, 81, 1, 6, 22, 13, 7, 13, 7, 3, 11, 3, 67, 95, 17};

int Primeiro(int grupo)
{
    return grupo == 15 || grupo == 16 ? 0 : 1;
}

// One group's texts as handed out, by number.
struct Grupo {
    std::string chave; // "biblioteca 2 14": source, language, group
    std::vector<std::pair<int, QByteArray>> textos;

    QByteArray Resumo() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const auto &[numero, bytes] : textos) {
            // Number and length first, so no two different groups hash alike.
            hash.addData(QByteArray::number(numero) + ':' + QByteArray::number(bytes.size()) + ':');
            hash.addData(bytes);
        }
        return hash.result().toHex();
    }

    std::string Listagem() const
    {
        std::string saida;
        for (const auto &[numero, bytes] : textos)
            saida += "  " + std::to_string(numero) + ": "
                     + bytes.toPercentEncoding(" &%:;,.'()[]/-+*=!?<>|").toStdString() + "\n";
        return saida;
    }
};

std::string Chave(const char *fonte, int idioma, int grupo)
{
    return std::string(fonte) + " " + std::to_string(idioma) + " " + std::to_string(grupo);
}

std::vector<Grupo> TextosAtuais()
{
    std::vector<Grupo> grupos;

    BibliotecaParlane lib;
    EXPECT_TRUE(lib.SetLanguage && lib.GetStr);
    for (int idioma = 1; lib.GetStr && idioma <= 4; ++idioma) {
        lib.SetLanguage(idioma);
        for (int g = 1; g <= 16; ++g) {
            Grupo grupo{Chave("biblioteca", idioma, g), {}};
            for (int n = Primeiro(g); n <= Ultimo[g - 1]; ++n)
                grupo.textos.emplace_back(n, QByteArray(lib.GetStr(g, n)));
            grupos.push_back(grupo);
        }
    }

    // The program keeps groups 1-14 and 16; group 15 is the formula library's.
    for (int idioma = 0; idioma <= 4; ++idioma) {
        AplicaIdioma(idioma, QStringLiteral(MIRELO_BIN_DIR "/libParlane.so"));
        for (int g = 1; g <= 16; ++g) {
            if (g == 15)
                continue;
            Grupo grupo{Chave("programa", idioma, g), {}};
            for (int n = Primeiro(g); n <= Ultimo[g - 1]; ++n)
                grupo.textos.emplace_back(n, Texto(g, n).toUtf8());
            grupos.push_back(grupo);
        }
    }
    Textos::RestauraPortugues();

    Grupo formulas{Chave("formulas", 0, 15), {}};
    for (int n = 0; n < TextosFormulas::Quantidade; ++n)
        formulas.textos.emplace_back(n, QByteArray(TextosFormulas::Portugues(n)));
    grupos.push_back(formulas);
    return grupos;
}

std::map<std::string, std::string> LeReferencia()
{
    std::map<std::string, std::string> resumos;
    QFile arquivo(QString::fromUtf8(Referencia));
    if (!arquivo.open(QIODevice::ReadOnly))
        return resumos;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        const qsizetype espaco = linha.lastIndexOf(' ');
        resumos[linha.left(espaco).toStdString()] = linha.mid(espaco + 1).toStdString();
    }
    return resumos;
}

bool EscreveReferencia(const std::vector<Grupo> &grupos)
{
    QFile arquivo(QString::fromUtf8(Referencia));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    arquivo.write(
        "# SHA-256 of the texts of groups 1-16 as they are handed out, one line a source, language\n"
        "# and group (tests/language/ReferenciaTextosTest.cpp, which also writes this file again).\n");
    for (const Grupo &g : grupos)
        arquivo.write(QByteArray::fromStdString(g.chave) + ' ' + g.Resumo() + '\n');
    return arquivo.flush();
}

TEST(ReferenciaTextos, EveryTextIsTheBytesOfTheReference)
{
    const std::vector<Grupo> atuais = TextosAtuais();
    ASSERT_EQ(atuais.size(), 4u * 16 + 5u * 15 + 1);
    if (std::getenv("MIRELO_REESCREVE_REFERENCIA")) {
        ASSERT_TRUE(EscreveReferencia(atuais)) << Referencia;
        GTEST_SKIP() << "reference written: " << Referencia;
    }

    const std::map<std::string, std::string> referencia = LeReferencia();
    ASSERT_FALSE(referencia.empty()) << "cannot read " << Referencia;
    EXPECT_EQ(referencia.size(), atuais.size());
    for (const Grupo &g : atuais) {
        const auto achado = referencia.find(g.chave);
        if (achado == referencia.end())
            ADD_FAILURE() << g.chave << ": not in the reference";
        else
            EXPECT_EQ(g.Resumo().toStdString(), achado->second) << g.chave << " differs; its texts now:\n"
                                                                << g.Listagem();
    }
}

} // namespace
