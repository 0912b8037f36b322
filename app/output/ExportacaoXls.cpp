// The legacy spreadsheet: a BIFF8 workbook in a compound document. Sheet 1 holds the
// information (no captions), sheet 2 the table with bold captions; numbers are NUMBER cells,
// instants NUMBER cells with a date or time format, texts LABEL cells (no shared strings).
// A sheet holds 65,536 rows, so a longer table goes on in further sheets.
#include "app/output/Escritores.h"

#include "app/output/DocumentoComposto.h"
#include "app/textos/Textos.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr size_t kLinhasPorFolha = 65536;
constexpr int kMaximoCelulaXls = 255; // characters of a LABEL cell

class Biff {
public:
    std::string bytes;

    void Registro(uint16_t tipo, const std::string &dados)
    {
        Poe16(tipo);
        Poe16(uint16_t(dados.size()));
        bytes += dados;
    }

    static void Poe16(std::string &b, uint16_t v)
    {
        b += char(v & 0xFF);
        b += char(v >> 8);
    }
    static void Poe32(std::string &b, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b += char((v >> (8 * i)) & 0xFF);
    }
    static void PoeDouble(std::string &b, double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            b += char((bits >> (8 * i)) & 0xFF);
    }
    // A string in UTF-16 with a one- or two-byte character count.
    static void PoeTexto(std::string &b, QString texto, bool contagemLonga)
    {
        texto = UmaLinha(texto);
        texto.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
        texto.truncate(kMaximoCelulaXls);
        if (!texto.isEmpty() && texto.back().isHighSurrogate())
            texto.chop(1); // never half a character
        if (contagemLonga)
            Poe16(b, uint16_t(texto.size()));
        else
            b += char(uint8_t(texto.size()));
        b += char(1); // UTF-16LE characters
        for (QChar c : texto)
            Poe16(b, c.unicode());
    }

private:
    void Poe16(uint16_t v) { Poe16(bytes, v); }
};

// Cell formats (XF indexes after the 15 style XFs and the default cell XF 15).
enum Xf : uint16_t { XfGeral = 15, XfNegrito, XfData, XfHora, XfSequencia, XfPrimeiroDecimal };

constexpr uint16_t kFormatoData = 164, kFormatoHora = 165, kFormatoSequencia = 166, kFormatoDecimal = 167;
constexpr int kMaximoDecimais = 10;

std::string Bof(uint16_t tipo)
{
    std::string d;
    Biff::Poe16(d, 0x0600); // BIFF8
    Biff::Poe16(d, tipo);
    Biff::Poe16(d, 0x0DBB); // build
    Biff::Poe16(d, 0x07CC); // year
    Biff::Poe32(d, 0);
    Biff::Poe32(d, 0x06);
    return d;
}

std::string Fonte(bool negrito)
{
    std::string d;
    Biff::Poe16(d, 200); // 10 points in twentieths
    Biff::Poe16(d, 0);
    Biff::Poe16(d, 0x7FFF); // automatic colour
    Biff::Poe16(d, negrito ? 700 : 400);
    Biff::Poe16(d, 0);
    d += '\0';   // underline
    d += '\x02'; // family: swiss
    d += '\0';   // charset
    d += '\0';
    Biff::PoeTexto(d, QStringLiteral("Arial"), false);
    return d;
}

std::string Formato(uint16_t indice, const QString &codigo)
{
    std::string d;
    Biff::Poe16(d, indice);
    Biff::PoeTexto(d, codigo, true);
    return d;
}

std::string RegistroXf(uint16_t fonte, uint16_t formato, bool estilo)
{
    std::string d;
    Biff::Poe16(d, fonte);
    Biff::Poe16(d, formato);
    Biff::Poe16(d, estilo ? 0xFFF5 : 0x0001); // style XF / cell XF with parent 0, locked
    d += '\x20';                              // bottom aligned
    d += '\0';
    d += '\0';
    d += char(estilo ? 0x00 : 0xF8); // cell XFs carry their own attributes
    Biff::Poe32(d, 0);
    Biff::Poe32(d, 0);
    Biff::Poe16(d, 0x20C0); // automatic pattern colours
    return d;
}

struct Folha {
    QString nome;
    std::string corpo;   // the sheet's records after its BOF
    bool tabela = false; // captions in row 0, kept in view
    uint32_t linhas = 0;
};

} // namespace

QString NomeFolha(QString nome)
{
    for (QChar &c : nome)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    return nome.left(31);
}

namespace {

std::string Dimensoes(uint32_t linhas, uint16_t colunas)
{
    std::string d;
    Biff::Poe32(d, 0);
    Biff::Poe32(d, linhas);
    Biff::Poe16(d, 0);
    Biff::Poe16(d, colunas);
    Biff::Poe16(d, 0);
    return d;
}

std::string Janela2(bool primeira, bool congelaCabecalho)
{
    std::string d;
    uint16_t opcoes = 0x02B6 | (primeira ? 0x0600 : 0);
    if (congelaCabecalho)
        opcoes |= 0x0108; // frozen panes, not split
    Biff::Poe16(d, opcoes);
    Biff::Poe16(d, 0);
    Biff::Poe16(d, 0);
    Biff::Poe32(d, 0x40); // grid line colour: automatic
    Biff::Poe16(d, 0);
    Biff::Poe16(d, 0);
    Biff::Poe32(d, 0);
    return d;
}

std::string Painel()
{
    std::string d;
    Biff::Poe16(d, 0); // no vertical split
    Biff::Poe16(d, 1); // horizontal split below row 0
    Biff::Poe16(d, 1); // first visible row of the lower pane
    Biff::Poe16(d, 0);
    Biff::Poe16(d, 2); // active pane: lower left
    return d;
}

std::string Largura(uint16_t coluna, int caracteres)
{
    std::string d;
    Biff::Poe16(d, coluna);
    Biff::Poe16(d, coluna);
    Biff::Poe16(d, uint16_t(std::min(caracteres, 200) * 256));
    Biff::Poe16(d, XfGeral);
    Biff::Poe16(d, 0);
    Biff::Poe16(d, 0);
    return d;
}

void Rotulo(Biff &b, uint16_t linha, uint16_t coluna, uint16_t xf, const QString &texto)
{
    std::string d;
    Biff::Poe16(d, linha);
    Biff::Poe16(d, coluna);
    Biff::Poe16(d, xf);
    Biff::PoeTexto(d, texto, true);
    b.Registro(0x0204, d);
}

void Numero(Biff &b, uint16_t linha, uint16_t coluna, uint16_t xf, double valor)
{
    std::string d;
    Biff::Poe16(d, linha);
    Biff::Poe16(d, coluna);
    Biff::Poe16(d, xf);
    Biff::PoeDouble(d, valor);
    b.Registro(0x0203, d);
}

Folha FolhaInformacoes(const std::vector<LinhaInformacao> &informacao)
{
    Biff b;
    b.Registro(0x007D, Largura(0, 32));
    b.Registro(0x007D, Largura(1, 48));
    b.Registro(0x0200, Dimensoes(uint32_t(informacao.size()), 2));
    for (size_t linha = 0; linha < informacao.size(); ++linha) {
        const bool negrito = LinhaNegrito(int(linha), int(informacao.size()));
        Rotulo(b, uint16_t(linha), 0, negrito ? XfNegrito : XfGeral, informacao[linha].Rotulo);
        Rotulo(b, uint16_t(linha), 1, XfGeral, informacao[linha].Valor);
    }
    return {Texto(T9::InformacoesGerais), b.bytes, false, uint32_t(informacao.size())};
}

uint16_t XfDaColuna(const ColunaGrade &coluna)
{
    switch (coluna.Tipo) {
    case TipoColuna::Texto:
        return XfGeral;
    case TipoColuna::Sequencia:
        return XfSequencia;
    case TipoColuna::Hora:
        return XfHora;
    case TipoColuna::Data:
        return XfData;
    case TipoColuna::Valor:
        return uint16_t(XfPrimeiroDecimal + std::clamp(coluna.Decimais, 0, kMaximoDecimais));
    }
    return XfGeral;
}

Folha FolhaTabela(const GradeTabela &grade, size_t primeira, size_t quantas, const QString &nome)
{
    Biff b;
    const int colunas = std::min(grade.Colunas(), 256);
    std::vector<QString> titulos;
    for (int coluna = 0; coluna < colunas; ++coluna) {
        titulos.push_back(grade.Coluna(coluna).Cabecalho);
        b.Registro(0x007D, Largura(uint16_t(coluna), std::max<int>(12, int(titulos.back().size()) + 2)));
    }
    b.Registro(0x0200, Dimensoes(uint32_t(quantas + 1), uint16_t(colunas)));
    for (int coluna = 0; coluna < colunas; ++coluna)
        Rotulo(b, 0, uint16_t(coluna), XfNegrito, titulos[size_t(coluna)]);
    std::vector<uint16_t> formatos;
    for (int coluna = 0; coluna < colunas; ++coluna)
        formatos.push_back(XfDaColuna(grade.Coluna(coluna)));
    for (size_t i = 0; i < quantas; ++i) {
        const size_t leitura = primeira + i;
        const uint16_t linha = uint16_t(i + 1);
        for (int coluna = 0; coluna < colunas; ++coluna) {
            if (grade.Coluna(coluna).Tipo == TipoColuna::Texto)
                Rotulo(b, linha, uint16_t(coluna), XfGeral, grade.Texto(coluna, leitura));
            else
                Numero(b, linha, uint16_t(coluna), formatos[size_t(coluna)], grade.Valor(coluna, leitura));
        }
    }
    return {nome, b.bytes, true, uint32_t(quantas + 1)};
}

std::string Globais(const std::vector<Folha> &folhas, std::vector<size_t> &posicoesFolhas)
{
    Biff b;
    b.Registro(0x0809, Bof(0x0005));
    {
        std::string d;
        Biff::Poe16(d, 1200); // UTF-16 code page
        b.Registro(0x0042, d);
    }
    {
        std::string d; // WINDOW1
        Biff::Poe16(d, 0);
        Biff::Poe16(d, 0);
        Biff::Poe16(d, 0x3A5C);
        Biff::Poe16(d, 0x23BE);
        Biff::Poe16(d, 0x0038);
        Biff::Poe16(d, 0); // active sheet
        Biff::Poe16(d, 0);
        Biff::Poe16(d, 1); // selected sheets
        Biff::Poe16(d, 0x0258);
        b.Registro(0x003D, d);
    }
    {
        std::string d;
        Biff::Poe16(d, 0); // 1900 date system: day 1 is 1 January 1900
        b.Registro(0x0022, d);
    }
    // Fonts 0 to 3 plain; index 4 does not exist in the file's numbering, so the bold font,
    // the fifth record, is font 5.
    for (int i = 0; i < 4; ++i)
        b.Registro(0x0031, Fonte(false));
    b.Registro(0x0031, Fonte(true));

    b.Registro(0x041E, Formato(kFormatoData, QStringLiteral("dd/mm/yyyy")));
    b.Registro(0x041E, Formato(kFormatoHora, QStringLiteral("hh:mm:ss")));
    b.Registro(0x041E, Formato(kFormatoSequencia, QStringLiteral("00000")));
    for (int decimais = 0; decimais <= kMaximoDecimais; ++decimais)
        b.Registro(0x041E, Formato(uint16_t(kFormatoDecimal + decimais),
                                   decimais ? QStringLiteral("0.") + QString(decimais, QLatin1Char('0'))
                                            : QStringLiteral("0")));

    for (int i = 0; i < 15; ++i)
        b.Registro(0x00E0, RegistroXf(0, 0, true));
    b.Registro(0x00E0, RegistroXf(0, 0, false));                 // 15 general
    b.Registro(0x00E0, RegistroXf(5, 0, false));                 // bold
    b.Registro(0x00E0, RegistroXf(0, kFormatoData, false));      // date
    b.Registro(0x00E0, RegistroXf(0, kFormatoHora, false));      // time
    b.Registro(0x00E0, RegistroXf(0, kFormatoSequencia, false)); // reading number
    for (int decimais = 0; decimais <= kMaximoDecimais; ++decimais)
        b.Registro(0x00E0, RegistroXf(0, uint16_t(kFormatoDecimal + decimais), false));
    b.Registro(0x0293, std::string("\x00\x80\x00\xFF", 4)); // the built-in Normal style

    // Sheet positions are known only once the globals are complete: remember where each
    // BOUNDSHEET's offset goes and fill it in later.
    for (const Folha &folha : folhas) {
        std::string d;
        Biff::Poe32(d, 0);
        d += '\0'; // visible
        d += '\0'; // worksheet
        Biff::PoeTexto(d, NomeFolha(folha.nome), false);
        posicoesFolhas.push_back(b.bytes.size() + 4);
        b.Registro(0x0085, d);
    }
    b.Registro(0x000A, {});
    return b.bytes;
}

} // namespace

std::string EscreveXls(const ConteudoExportacao &conteudo)
{
    std::vector<Folha> folhas;
    if (conteudo.Escolha.Informacoes)
        folhas.push_back(FolhaInformacoes(conteudo.Grades.Informacao));
    if (conteudo.Escolha.Tabela) {
        const GradeTabela &grade = conteudo.Grades.Tabela;
        const size_t porFolha = kLinhasPorFolha - 1; // below the caption row
        size_t primeira = 0;
        int parte = 1;
        do {
            const size_t quantas = std::min(porFolha, grade.Leituras() - primeira);
            QString nome = Texto(T8::TabelaAquisicoes);
            if (parte > 1)
                nome = nome.left(27) + QStringLiteral(" %1").arg(parte);
            folhas.push_back(FolhaTabela(grade, primeira, quantas, nome));
            primeira += quantas;
            ++parte;
        } while (primeira < grade.Leituras());
    }
    if (folhas.empty())
        throw FalhaEscrita("nothing to export");

    std::vector<size_t> posicoes;
    std::string livro = Globais(folhas, posicoes);
    for (size_t i = 0; i < folhas.size(); ++i) {
        const uint32_t inicio = uint32_t(livro.size());
        for (int k = 0; k < 4; ++k)
            livro[posicoes[i] + size_t(k)] = char((inicio >> (8 * k)) & 0xFF);
        Biff b;
        b.Registro(0x0809, Bof(0x0010));
        // INDEX with no row blocks listed: the rows are found by reading on.
        std::string indice;
        Biff::Poe32(indice, 0);
        Biff::Poe32(indice, 0);
        Biff::Poe32(indice, folhas[i].linhas);
        Biff::Poe32(indice, 0);
        b.Registro(0x020B, indice);
        b.bytes += folhas[i].corpo;
        const bool tabela = folhas[i].tabela;
        b.Registro(0x023E, Janela2(i == 0, tabela));
        if (tabela)
            b.Registro(0x0041, Painel());
        b.Registro(0x000A, {});
        livro += b.bytes;
    }
    return DocumentoComposto("Workbook", std::move(livro));
}
