/*
 * Turns a list of audit records into CSV text or a landscape PDF, chosen by the ending of the file
 * name. For the PDF, the heading, the column titles and each record become blocks: a height worked
 * out in advance and a function that paints at a given y. The blocks are divided into pages first
 * and painted afterwards, so measuring and painting must agree on fonts, widths and wrapping. One
 * table of columns drives the titles and the cells alike. Records come out in the order received;
 * nothing here sorts or filters them.
 */
#include "app/auditoria/relatorio/ExportacaoTrilha.h"

#include "app/arquivodados/EnderecoBanco.h"
#include "app/data/Auxiliares.h"
#include "app/data/GravacaoSegura.h"
#include "app/data/Regional.h"
#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/output/relatorio/PaginasRelatorio.h"
#include "app/textos/Textos.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>

using namespace PaginasRelatorio;

namespace {

// Quotes one text field and doubles the quotes inside it, so commas and line breaks in the value
// stay within the field. The value a "b" becomes "a ""b""", and an empty one becomes a bare pair
// of quotes. The copy is needed because replace works in place.
QString Csv(const QString &t)
{
    QString s = t;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The PDF's columns: their widths in millimetres of a landscape A4's 265 mm of text.
struct Coluna {
    T42::Nome titulo;
    double mm;
    bool emQualquerPonto; // paths and hashes break anywhere, other texts between words
};
// The widths add up to the 265 mm: 10 + 36 + 30 + 20 + 28 + 17 + 45 + 49 + 30. Cells are laid side
// by side by these widths alone, so widening one column means narrowing another. A new column also
// needs its text at the same position in Celulas.
constexpr std::array<Coluna, 9> kColunas{{{T42::No, 10, false},
                                          {T42::Instante, 36, false},
                                          {T42::UsuarioNome, 30, false},
                                          {T42::Estacao, 20, true},
                                          {T42::Acao2, 28, true},
                                          {T42::Serie, 17, false},
                                          {T42::Coleta, 45, true},
                                          {T42::AnteriorNovo, 49, false},
                                          {T42::Motivo, 30, false}}};

// The texts of one row, in the order of kColunas. The array takes its size from there, but the
// order has to be kept by hand.
std::array<QString, kColunas.size()> Celulas(const RegistroAuditoria &r)
{
    const AcaoAuditoria &a = r.Dados;
    QString quem = r.Usuario;
    // The printed name goes on a second line under the account, unless it is empty or merely
    // repeats it.
    if (!r.NomeUsuario.isEmpty() && r.NomeUsuario != r.Usuario)
        quem += QLatin1Char('\n') + r.NomeUsuario;
    QString coleta = a.Caminho;
    // Shows the first 16 characters of the hash; the CSV carries it whole. The line break is added
    // when a path stands above, so a hash without a path starts on the first line.
    if (!a.Sha256Coleta.isEmpty())
        coleta += (coleta.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("SHA-256 ")
                  + a.Sha256Coleta.left(16) + QStringLiteral("…");
    // One side may be empty: a record with just the new value 5 reads " → 5", which still tells
    // new from old. With both empty the cell stays blank instead of showing a lone arrow.
    const QString valores =
        a.Anterior.isEmpty() && a.Novo.isEmpty() ? QString() : a.Anterior + QStringLiteral(" → ") + a.Novo;
    return {QString::number(r.Id),
            r.InstanteLocal(),
            quem,
            r.Estacao,
            a.Acao,
            a.NumeroSerie ? QString::number(*a.NumeroSerie) : QString(),
            coleta,
            valores,
            a.Motivo};
}

// The wrapping flags shared by the measuring and the painting of a cell. If the two differed, the
// text would no longer match the height worked out for it.
int Fluxo(const Coluna &c)
{
    return Qt::AlignLeft | Qt::AlignTop | (c.emQualquerPonto ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
}

QFont FonteCelula(bool negrito = false)
{
    return FonteRelatorio(7, negrito);
}

// The heading of the first page: title, filter, archive and count.
Bloco BlocoCabecalho(const Folha &f, const CabecalhoTrilha &c, size_t registros)
{
    const QFont titulo = FonteRelatorio(14, true), normal = FonteRelatorio(8.5);
    // The 4 mm are 1 mm under the title and 3 mm left free below the text. The three normal lines
    // are the three entries of the painter's list, so another entry there needs its height added
    // here.
    const double altura = f.Linha(titulo) + 3 * f.Linha(normal) + f.mm(4);
    // The painter runs after this function has returned, so it holds copies of what it needs. The
    // sheet is handed to it again as its own parameter.
    return {altura, [c, registros, titulo, normal](const Folha &f, double y) {
                f.Escreve(QRectF(0, y, f.largura, f.Linha(titulo)), Qt::AlignLeft | Qt::AlignVCenter,
                          Texto(T42::TrilhaAuditoria), titulo, kDestaque);
                y += f.Linha(titulo) + f.mm(1);
                for (const QString &linha :
                     {Texto(T42::Filtro).arg(c.Filtro), c.Banco, Texto(T42::Registros).arg(registros)}) {
                    f.Escreve(QRectF(0, y, f.largura, f.Linha(normal)), Qt::AlignLeft | Qt::AlignVCenter,
                              linha, normal);
                    y += f.Linha(normal);
                }
            }};
}

// The column titles, repeated at the top of every page the rows go on to.
Bloco BlocoTitulos(const Folha &f)
{
    const QFont negrito = FonteCelula(true);
    const double altura = f.Linha(negrito) + f.mm(1.6);
    return {altura, [altura, negrito](const Folha &f, double y) {
                f.p.fillRect(QRectF(0, y, f.largura, altura), kFundoCabecalho);
                double x = 0;
                for (const Coluna &c : kColunas) {
                    // The text keeps 0.8 mm free on each side, as BlocoRegistro does, so titles
                    // line up with the cells below them. The 10 mm column thus has 8.4 mm for its
                    // text.
                    f.Escreve(QRectF(x + f.mm(0.8), y, f.mm(c.mm) - f.mm(1.6), altura),
                              Qt::AlignLeft | Qt::AlignVCenter, Texto(c.titulo), negrito, kDestaque);
                    x += f.mm(c.mm);
                }
            }};
}

// One record: as tall as its longest cell, never more than a third of a page (the rest of a
// very long value is cut; the CSV has it whole).
Bloco BlocoRegistro(const Folha &f, const RegistroAuditoria &r, bool zebra, int titulos, double util)
{
    const QFont fonte = FonteCelula();
    const auto celulas = Celulas(r);
    double altura = f.Linha(fonte);
    for (size_t i = 0; i < kColunas.size(); ++i) {
        // The box has the width the cell is painted in and a practically unlimited height, so
        // boundingRect gives the height the wrapped text really needs.
        const QRectF caixa(0, 0, f.mm(kColunas[i].mm) - f.mm(1.6), 1e9);
        altura =
            std::max(altura, f.Medida(fonte).boundingRect(caixa, Fluxo(kColunas[i]), celulas[i]).height());
    }
    // The 1.2 mm are the 0.6 mm left free above and below the text. With 150 mm of usable height,
    // a record that needs 80 mm gets 50.
    altura = std::min(altura + f.mm(1.2), util / 3);
    Bloco b{altura, [celulas, altura, zebra, fonte](const Folha &f, double y) {
                if (zebra)
                    f.p.fillRect(QRectF(0, y, f.largura, altura), kZebra);
                double x = 0;
                for (size_t i = 0; i < kColunas.size(); ++i) {
                    const QRectF caixa(x + f.mm(0.8), y + f.mm(0.6), f.mm(kColunas[i].mm) - f.mm(1.6),
                                       altura - f.mm(1.2));
                    // The clip cuts what passes the capped height, which would otherwise run over
                    // the next record. Saving and restoring the painter keeps one cell's clip from
                    // applying to the next.
                    f.p.save();
                    f.p.setClipRect(caixa);
                    f.Escreve(caixa, Fluxo(kColunas[i]), celulas[i], fonte);
                    f.p.restore();
                    x += f.mm(kColunas[i].mm);
                }
            }};
    // The position of the title block in the list of blocks, not a count: those titles are painted
    // again when the records go on to a new page.
    b.repete = titulos;
    return b;
}

} // namespace

std::string TextoCsvTrilha(const std::vector<RegistroAuditoria> &registros)
{
    // These 19 names and the 19 fields below must stay in the same order, since a value is matched
    // to its name by position alone. Without records, this line is the whole text.
    QString texto = QStringLiteral("id,instant,utc_offset_s,user,user_name,workstation,action,serial,sha256,"
                                   "file,old_value,new_value,reason,previous_hash,hash,late,journal_id,"
                                   "written_at,journal_user\r\n");
    for (const RegistroAuditoria &r : registros) {
        // Numbers, the two chain hashes and the true/false value go bare; the other texts pass
        // through Csv. A missing serial leaves nothing between its commas, while an empty text
        // leaves a pair of quotes. The instant is the stored UTC one with its offset beside it,
        // where the PDF shows local time.
        const QStringList campos = {QString::number(r.Id),
                                    Csv(r.Instante),
                                    QString::number(r.DeslocamentoSegundos),
                                    Csv(r.Usuario),
                                    Csv(r.NomeUsuario),
                                    Csv(r.Estacao),
                                    Csv(r.Dados.Acao),
                                    r.Dados.NumeroSerie ? QString::number(*r.Dados.NumeroSerie) : QString(),
                                    Csv(r.Dados.Sha256Coleta),
                                    Csv(r.Dados.Caminho),
                                    Csv(r.Dados.Anterior),
                                    Csv(r.Dados.Novo),
                                    Csv(r.Dados.Motivo),
                                    r.HashAnterior,
                                    r.Hash,
                                    QString::fromLatin1(r.Atrasado() ? "true" : "false"),
                                    Csv(r.DiarioId),
                                    Csv(r.GravadoEm),
                                    Csv(r.UsuarioDiario)};
        texto += campos.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return texto.toStdString();
}

// Joins the conditions in use, each as label and value, and skips the empty ones. Serial 0 still
// counts as a condition, because the test is on the optional and not on the number. Instants
// appear just as the filter holds them.
QString DescricaoFiltro(const FiltroAuditoria &f)
{
    QStringList partes;
    auto junta = [&](T42::Nome rotulo, const QString &valor) {
        if (!valor.isEmpty())
            partes << Texto(rotulo) + QLatin1Char(' ') + valor;
    };
    junta(T42::De, f.De);
    junta(T42::Ate, f.Ate);
    junta(T42::Usuario, f.Usuario);
    junta(T42::NumeroSerie, f.NumeroSerie ? QString::number(*f.NumeroSerie) : QString());
    junta(T42::ColetaArquivoOuSha, f.Arquivo);
    junta(T42::Acao, f.Acao);
    return partes.isEmpty() ? Texto(T42::TodosRegistros) : partes.join(QStringLiteral("; "));
}

QString EnderecoNoRodape(const QString &texto)
{
    EnderecoBanco e;
    if (!LeEnderecoBanco(texto, e))
        return texto;
    return e.Tipo == TipoBanco::SQLite ? QStringLiteral("sqlite:") + e.ArquivoSQLite : e.Texto;
}

int DesenhaTrilha(QPagedPaintDevice &dispositivo, const std::vector<RegistroAuditoria> &registros,
                  const CabecalhoTrilha &cabecalho)
{
    // The layout comes before the painter begins and before the width and height are read, so the
    // sheet is measured as landscape and within its margins.
    dispositivo.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                    QMarginsF(kMargemLateralMm, kMargemVerticalMm, kMargemLateralMm, kMargemVerticalMm),
                    QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&dispositivo))
        return -1;
    p.setRenderHint(QPainter::Antialiasing);
    // The third value converts millimetres to device units: at 1200 dots per inch, 1200 / 25.4 is
    // about 47.2 units per mm.
    Folha f{p, dispositivo, dispositivo.logicalDpiX() / 25.4, double(dispositivo.width()),
            double(dispositivo.height())};
    // The strip for the page foot is taken off here, so the blocks are divided over the height
    // that remains.
    const double util = f.altura - f.mm(kAlturaRodapeMm);

    std::vector<Bloco> blocos;
    blocos.push_back(BlocoCabecalho(f, cabecalho, registros.size()));
    if (registros.empty()) {
        const QFont normal = FonteRelatorio(9);
        blocos.push_back({f.Linha(normal) * 2, [normal](const Folha &f, double y) {
                              f.Escreve(QRectF(0, y, f.largura, f.Linha(normal) * 2),
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        Texto(T42::NenhumRegistroCorrespondeFiltro), normal);
                          }});
    } else {
        blocos.push_back(BlocoTitulos(f));
        // Keeps the heading with the titles, as the titles are kept with the first record below,
        // so the report does not open with a heading alone.
        blocos.front().juntoProximo = true;
        // The heading is block 0, the titles block 1 and the records follow from 2. A block
        // inserted before the titles must change this number and the index used after the loop.
        const int titulos = 1;
        for (size_t i = 0; i < registros.size(); ++i)
            blocos.push_back(BlocoRegistro(f, registros[i], i % 2 == 1, titulos, util));
        blocos[1].juntoProximo = true; // the titles never alone at the foot of a page
    }
    const auto paginas = Pagina(blocos, util);

    const QDateTime momento = cabecalho.Momento.isValid() ? cabecalho.Momento : QDateTime::currentDateTime();
    // The patterns come from the regional settings, while the C locale keeps the digits and any
    // names in them independent of the system's language.
    const QLocale c0 = QLocale::c();
    const QString gerado =
        Texto(T22::GeradoPorMireloEm)
            .arg(VersaoPrograma(), c0.toString(momento.date(), Regional().formatoDataCurta) + QLatin1Char(' ')
                                       + c0.toString(momento.time(), Regional().formatoHora));
    // The foot binds the pages to the chain: the hash of the last record listed.
    const QString ultimo = registros.empty() ? QString() : registros.back().Hash;
    const bool ok = DesenhaPaginas(dispositivo, f, blocos, paginas, int(paginas.size()),
                                   [&](const Folha &f, int pagina, int total) {
                                       DesenhaRodapeRelatorio(f, cabecalho.Banco, ultimo, pagina, total,
                                                              gerado, Texto(T42::TrilhaAuditoria));
                                   });
    // The painter is ended first, so it is closed even when drawing the pages failed. Either
    // failure gives -1 instead of a page count.
    return p.end() && ok ? int(paginas.size()) : -1;
}

ResultadoRelatorio ExportaTrilha(const QString &caminho, const std::vector<RegistroAuditoria> &registros,
                                 const CabecalhoTrilha &cabecalho)
{
    // The ending alone decides, in upper or lower case: trail.PDF becomes a PDF, while trail.txt
    // or a name without an ending becomes a CSV.
    if (caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return GravaPdfRelatorio(caminho, Texto(T42::TrilhaAuditoria),
                                 [&](QPdfWriter &pdf) { return DesenhaTrilha(pdf, registros, cabecalho); });
    std::string motivo;
    if (!GravaArquivoSeguro(QFile::encodeName(caminho).toStdString(), TextoCsvTrilha(registros), &motivo))
        return {false, Texto(T42::NaoFoiPossivelGravar).arg(caminho, QString::fromStdString(motivo)), 0};
    return {true, {}, 1};
}
