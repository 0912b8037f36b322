// DBF: a dBase III table in Windows-1252 with one field per table column. Field names are
// at most 10 ASCII characters ("C3_TEMPA12C"), made unique by the column number; the reading
// number and values are numeric fields, the date a date field, the time a text field.
#include "app/output/Escritores.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"

#include <QDate>

#include <cmath>

namespace {

// Columns from index 128 on are not written. With the text width limit below, this also keeps the
// longest record, 1 + 128 * 254 = 32513 bytes, inside the header's 16-bit length.
constexpr int kMaximoCampos = 128;
constexpr int kLarguraValor = 20;
constexpr int kMaximoCampoDbf = 254;

struct Campo {
    std::string nome; // ASCII, at most 10 characters
    char tipo;        // 'C', 'N' or 'D'
    int largura;
    int decimais;
};

// The prefix ends in an underscore after the column number, so cut names still differ.
// Compatibility decomposition splits an accented letter into base and mark, and the mark fails the
// letter test: column 3 "Pressão (bar)" gives "C3_PRESSAO".
std::string NomeCampo(int coluna, const QString &cabecalho)
{
    std::string nome = "C" + std::to_string(coluna) + "_";
    // Accents dropped, then letters and digits only.
    for (QChar c : cabecalho.normalized(QString::NormalizationForm_KD)) {
        if (nome.size() >= 10)
            break;
        const char16_t u = c.toUpper().unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            nome += char(u);
    }
    return nome.substr(0, 10);
}

// Low byte first, as the DBF header wants: 161 goes as A1 00.
void Poe16(std::string &b, uint16_t v)
{
    b += char(v & 0xFF);
    b += char(v >> 8);
}

void Poe32(std::string &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

std::string Ajusta(std::string texto, int largura, bool aDireita)
{
    // The cut must come before the padding is computed: a longer text would make the unsigned
    // difference wrap to a huge length.
    if (int(texto.size()) > largura)
        texto.resize(size_t(largura));
    const std::string brancos(size_t(largura) - texto.size(), ' ');
    return aDireita ? brancos + texto : texto + brancos;
}

std::string Numero(double valor, const Campo &campo)
{
    if (!std::isfinite(valor))
        return std::string(size_t(campo.largura), ' '); // no value
    // Always a decimal point, whatever the computer's locale (the C library's printf follows it).
    const std::string texto = QString::asprintf("%.*f", campo.decimais, valor).toStdString();
    // A number is not cut like text, since the shortened digits would read as another value. With
    // 15 decimals, 1234.5 takes exactly 20 characters, while 12345 takes 21 and becomes asterisks.
    if (int(texto.size()) > campo.largura)
        return std::string(size_t(campo.largura), '*'); // does not fit, as dBase marks it
    return Ajusta(texto, campo.largura, true);
}

} // namespace

std::string EscreveDbf(const ConteudoExportacao &conteudo)
{
    const GradeTabela &grade = conteudo.Grades.Tabela;
    if (!conteudo.Escolha.Tabela || grade.Colunas() == 0)
        throw FalhaEscrita("a DBF file needs the table");
    const int colunas = std::min(grade.Colunas(), kMaximoCampos);

    std::vector<Campo> campos;
    for (int coluna = 0; coluna < colunas; ++coluna) {
        const ColunaGrade &c = grade.Coluna(coluna);
        // Eight characters suit both "HH:mm:ss" and "yyyyMMdd", so time keeps these defaults and
        // date changes only the type.
        Campo campo{NomeCampo(coluna, c.Cabecalho), 'C', 8, 0};
        switch (c.Tipo) {
        case TipoColuna::Sequencia:
            campo.tipo = 'N';
            campo.largura = 10;
            break;
        case TipoColuna::Hora:
            break;
        case TipoColuna::Data:
            campo.tipo = 'D';
            break;
        case TipoColuna::Valor:
            campo.tipo = 'N';
            campo.largura = kLarguraValor;
            campo.decimais = std::clamp(c.Decimais, 0, 15);
            break;
        case TipoColuna::Texto: {
            // Starts at 1 so a column of empty texts does not get a zero width. The length is
            // counted in bytes, after the same conversion the rows use.
            qsizetype maior = 1;
            for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura)
                maior = std::max(maior, QStringParaCp1252(UmaLinha(grade.Texto(coluna, leitura))).size());
            campo.largura = int(std::min<qsizetype>(maior, kMaximoCampoDbf));
            break;
        }
        }
        campos.push_back(campo);
    }

    // The 1 is the deletion mark that opens each record: number, date, time and one value give 1 +
    // 10 + 8 + 8 + 20 = 47.
    int tamanhoRegistro = 1;
    for (const Campo &campo : campos)
        tamanhoRegistro += campo.largura;
    const size_t leituras = std::min<size_t>(grade.Leituras(), 0xFFFFFFFFu);
    const QDate hoje = QDate::currentDate();

    std::string dbf;
    dbf.reserve(32 + 32 * campos.size() + 2 + leituras * size_t(tamanhoRegistro));
    dbf += char(0x03); // dBase III without memo
    dbf += char(hoje.year() - 1900);
    dbf += char(hoje.month());
    dbf += char(hoje.day());
    Poe32(dbf, uint32_t(leituras));
    // Fixed part, descriptors and the 0x0D after them: four fields give 32 + 128 + 1 = 161, where
    // the first record starts.
    Poe16(dbf, uint16_t(32 + 32 * campos.size() + 1));
    Poe16(dbf, uint16_t(tamanhoRegistro));
    // Twelve bytes are written so far; 17 zeros put the language driver at offset 29, and two more
    // complete the 32.
    dbf += std::string(17, '\0');
    dbf += char(0x03); // language driver: Windows ANSI (code page 1252)
    dbf += std::string(2, '\0');
    for (const Campo &campo : campos) {
        std::string descritor = campo.nome;
        // A name has at most 10 characters, so at least one zero byte ends it. The whole
        // descriptor comes to 11 + 1 + 4 + 1 + 1 + 14 = 32 bytes.
        descritor.resize(11, '\0');
        descritor += campo.tipo;
        descritor += std::string(4, '\0');
        descritor += char(campo.largura);
        descritor += char(campo.decimais);
        descritor += std::string(14, '\0');
        dbf += descritor;
    }
    dbf += char(0x0D);

    for (size_t leitura = 0; leitura < leituras; ++leitura) {
        dbf += ' '; // not deleted
        for (int coluna = 0; coluna < colunas; ++coluna) {
            const Campo &campo = campos[size_t(coluna)];
            // Records have no separators, so each case must append exactly campo.largura bytes;
            // one byte more or less would shift all that follows.
            switch (grade.Coluna(coluna).Tipo) {
            case TipoColuna::Sequencia:
            case TipoColuna::Valor:
                dbf += Numero(grade.Valor(coluna, leitura), campo);
                break;
            case TipoColuna::Hora:
                dbf += Ajusta(DiasParaDataHora(grade.Valor(coluna, leitura))
                                  .time()
                                  .toString(QStringLiteral("HH:mm:ss"))
                                  .toStdString(),
                              campo.largura, false);
                break;
            case TipoColuna::Data: {
                const QDate data = DiasParaDataHora(grade.Valor(coluna, leitura)).date();
                // Only years 1 to 9999 fill yyyyMMdd with exactly eight digits; other dates are
                // written as blanks.
                dbf += data.isValid() && data.year() > 0 && data.year() < 10000
                           ? data.toString(QStringLiteral("yyyyMMdd")).toStdString()
                           : std::string(8, ' ');
                break;
            }
            case TipoColuna::Texto:
                dbf += Ajusta(QStringParaCp1252(UmaLinha(grade.Texto(coluna, leitura))).toStdString(),
                              campo.largura, false);
                break;
            }
        }
    }
    dbf += char(0x1A);
    return dbf;
}
