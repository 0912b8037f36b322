/*
 * Turns a flat array of texts into the twelve formula records, eight consecutive texts per record.
 * The built-in texts are converted from UTF-8 first, because the record fields hold Windows-1252
 * bytes. Each record starts cleared and gets the same texts and coefficients for both channels;
 * the records at 10 and 11 are then adjusted after the loop, so their fixed values win over the
 * texts.
 */
#include "formula/Catalogo.h"

#include "formula/CampoTexto.h"
#include "app/data/base/Cp1252.h"
#include "formula/NumeroTexto.h"

namespace {

// Offsets within a formula's eight texts, so the order must match the text table: the unit of
// formula 5 is text 5 * 8 + 3 = 43.
enum Texto { Nome, Descricao, Tag, Unidade, A, B, C, D };

bool ConverteCoeficiente(const std::string &texto, double &valor)
{
    // "2.50" fails with the comma, since the point is left over, and passes on the second try.
    return ConverteReal(texto, ',', valor) || ConverteReal(texto, '.', valor);
}

} // namespace

TextosCatalogo TextosPortugueses()
{
    TextosCatalogo textos;
    for (int k = 0; k < TextosFormulas::Quantidade; ++k)
        textos[k] = Utf8ParaCp1252(TextosFormulas::Portugues(k));
    return textos;
}

Catalogo MontaCatalogo(const TextosCatalogo &textos)
{
    Catalogo catalogo;
    for (int i = 0; i <= FORMULA_ULTIMO_INDICE; ++i) {
        const auto texto = [&](Texto t) -> const std::string & {
            return textos[i * TextosFormulas::TextosPorFormula + t];
        };
        RegistroFormula &r = catalogo.registros[i];
        r = RegistroFormula{};
        CopiaTexto(r.NomeFormula, texto(Nome));
        CopiaTexto(r.DescricaoFormula, texto(Descricao));
        CopiaTexto(r.Tag1, texto(Tag));
        CopiaTexto(r.Tag2, texto(Tag));
        CopiaTexto(r.Unidade1, texto(Unidade));
        CopiaTexto(r.Unidade2, texto(Unidade));
        r.Canal = 1;
        r.CanaisDisponiveis = 3;
        r.IndiceFormula = static_cast<uint8_t>(i);
        r.Destino = 1;
        r.OrigemGrafico = -1; // made from no chart

        double a = 1, b = 0, c = 1, d = 1;
        if (!(ConverteCoeficiente(texto(A), a) && ConverteCoeficiente(texto(B), b)
              && ConverteCoeficiente(texto(C), c) && ConverteCoeficiente(texto(D), d))) {
            // The chain stops at the first bad text, when earlier coefficients may already be
            // overwritten, so all four are reset together.
            a = 1, b = 0, c = 1, d = 1;
        }
        r.ParmA1 = r.ParmA2 = a;
        r.ParmB1 = r.ParmB2 = b;
        r.ParmC1 = r.ParmC2 = c;
        r.ParmD1 = r.ParmD2 = d;
    }
    RegistroFormula &pasteurizacao = catalogo.registros[10];
    pasteurizacao.Decimais1 = pasteurizacao.Decimais2 = 6;
    RegistroFormula &potencia = catalogo.registros[11];
    // With b and c at 1, the formula a * b * (x / d)^c starts out as a * x / d.
    potencia.ParmB1 = potencia.ParmB2 = potencia.ParmC1 = potencia.ParmC2 = 1;
    return catalogo;
}
