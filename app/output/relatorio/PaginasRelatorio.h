#pragma once
// The page layout the reports share: a page in device units measured in millimetres, a flow of
// blocks laid out on pages (a header repeated on the next page, a block kept with the next one,
// the signatures at the foot), the colours and fonts, and the signature lines. The summary
// report of an acquisition and the study report are both built from these pieces, so they
// look the same and sign the same.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;

namespace PaginasRelatorio {

constexpr int kResolucao = 1200; // dots per inch of the PDF's page coordinates
constexpr double kMargemLateralMm = 16;
constexpr double kMargemVerticalMm = 12;
constexpr double kAlturaRodapeMm = 11;
inline const QColor kDestaque{31, 78, 121}; // headings and rules
inline const QColor kCinza{110, 110, 110};
inline const QColor kFundoCabecalho{232, 238, 245};
inline const QColor kZebra{246, 246, 246};

QFont FonteMono(double pontos);

// Date and time of a day count in the computer's formats.
QString Instante(double dias);

// Hours may pass 24, as the statistics give them: "26:00:00".
QString Duracao(double segundos);

// The page being painted: device units, with millimetres and fonts measured on the device.
struct Folha {
    QPainter &p;
    QPaintDevice &dispositivo;
    double k = 1; // device units per millimetre
    double largura = 0, altura = 0;

    double mm(double v) const { return v * k; }
    QFontMetricsF Medida(const QFont &f) const { return QFontMetricsF(f, &dispositivo); }
    double Linha(const QFont &f) const { return Medida(f).lineSpacing(); }
    void Escreve(const QRectF &r, int alinhamento, const QString &texto, const QFont &f,
                 const QColor &cor = Qt::black) const;
    // A section title with a rule under it; returns its height.
    double Titulo(double y, const QString &texto) const;
    double AlturaTitulo() const;
};

// One piece of the flow of pages: its height and how to paint it at a given top.
struct Bloco {
    double altura = 0;
    std::function<void(const Folha &, double)> desenha;
    int repete = -1;           // a header block painted again when this block opens a page
    bool juntoProximo = false; // never left alone at the foot of a page
    bool noPe = false;         // placed at the foot of its page (the signatures)
};

struct Colocacao {
    size_t bloco;
    double y;
};

// Lays the blocks out on pages of `util` height; no page is ever left empty.
std::vector<std::vector<Colocacao>> Pagina(const std::vector<Bloco> &blocos, double util);

// "Revisado por" and "Aprovado por", each with a line to sign on and a line for the date;
// `nota`, when given, in small grey type above them (what is known of electronic signatures).
Bloco BlocoAssinaturas(const Folha &f, const QString &nota = {});

// The foot of a page under a rule: the file with its SHA-256 ("documento não salvo" without one)
// and "Página n de N" on the first line; `gerado` (program, instant) left and `direita` right on
// the second.
void DesenhaRodapeRelatorio(const Folha &f, const QString &nomeArquivo, const QString &hash, int pagina,
                            int paginas, const QString &gerado, const QString &direita);

// Paints the laid-out pages: `rodape(folha, page, pages)` on each, then its blocks. False when
// the device refused a new page.
bool DesenhaPaginas(QPagedPaintDevice &dispositivo, const Folha &f, const std::vector<Bloco> &blocos,
                    const std::vector<std::vector<Colocacao>> &paginas, int total,
                    const std::function<void(const Folha &, int, int)> &rodape);

} // namespace PaginasRelatorio
