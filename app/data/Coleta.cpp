/*
 * Implements the copying and text marks of a reading, and the extremes of a channel. A reading
 * allocates its marks when the first non-empty text arrives and frees them once both texts are
 * empty. Of the two functions on extremes, one scans the readings and leaves the record alone,
 * while the other swaps the record's fields in place.
 */
#include "app/data/Coleta.h"

#include <algorithm>
#include <utility>

const char *const ComentarioPadrao =
    "Digite aqui um coment\xE1rio para identifica\xE7\xE3o dos dados coletados.";

namespace {
const std::string &Vazio()
{
    // Static, so the references that the mark getters return stay good after the call.
    static const std::string vazio;
    return vazio;
}
} // namespace

Nodo_leitura::Nodo_leitura(const Nodo_leitura &outro)
    : ValorCanal1(outro.ValorCanal1), ValorCanal2(outro.ValorCanal2), ValorFormula1(outro.ValorFormula1),
      ValorFormula2(outro.ValorFormula2), DataHora(outro.DataHora),
      marcas_(outro.marcas_ ? std::make_unique<Marcas>(*outro.marcas_) : nullptr)
{}

Nodo_leitura &Nodo_leitura::operator=(const Nodo_leitura &outro)
{
    // The copy is complete before it is moved in, so a failed allocation leaves this reading as it
    // was.
    if (this != &outro)
        *this = Nodo_leitura(outro);
    return *this;
}

const std::string &Nodo_leitura::TextoMarca1() const
{
    return marcas_ ? marcas_->Canal1 : Vazio();
}
const std::string &Nodo_leitura::TextoMarca2() const
{
    return marcas_ ? marcas_->Canal2 : Vazio();
}

void Nodo_leitura::DefineTextoMarca(int canal, std::string texto)
{
    if (!marcas_) {
        if (texto.empty())
            return;
        marcas_ = std::make_unique<Marcas>();
    }
    (canal == 2 ? marcas_->Canal2 : marcas_->Canal1) = std::move(texto);
    if (marcas_->Canal1.empty() && marcas_->Canal2.empty())
        marcas_.reset();
}

void Nodo_leitura::DefineTextoMarca1(std::string texto)
{
    DefineTextoMarca(1, std::move(texto));
}
void Nodo_leitura::DefineTextoMarca2(std::string texto)
{
    DefineTextoMarca(2, std::move(texto));
}

ExtremosCanal ExtremosMostrados(const COLETA &coleta, int canal)
{
    const bool primeiro = canal == 1;
    ExtremosCanal e{primeiro ? coleta.MinimoCanal1 : coleta.MinimoCanal2,
                    primeiro ? coleta.MaximoCanal1 : coleta.MaximoCanal2};
    const int sensor = primeiro ? coleta.SensorCanal1 : coleta.SensorCanal2;
    if (sensor == 0 || !coleta.Leituras || coleta.Leituras->empty())
        return e;
    // Reversed start values let the first reading replace both: readings 5 and 3 give 3 and 5.
    e = {1e20, -1e20};
    for (const Nodo_leitura &nodo : *coleta.Leituras) {
        const double v = primeiro ? nodo.ValorCanal1 : nodo.ValorCanal2;
        e.Minimo = std::min(e.Minimo, v);
        e.Maximo = std::max(e.Maximo, v);
    }
    return e;
}

void OrdenaMinMax(COLETA &coleta)
{
    const bool canal1 = coleta.CanaisAtivos == 1 || coleta.CanaisAtivos == 3;
    const bool canal2 = coleta.CanaisAtivos == 2 || coleta.CanaisAtivos == 3;
    if (canal1 && coleta.MinimoCanal1 > coleta.MaximoCanal1) {
        std::swap(coleta.MinimoCanal1, coleta.MaximoCanal1);
        // The flag is set but not cleared here, so a second call, which finds the values in order,
        // keeps the note.
        coleta.MinMaxTrocados1 = 1;
    }
    if (canal2 && coleta.MinimoCanal2 > coleta.MaximoCanal2) {
        std::swap(coleta.MinimoCanal2, coleta.MaximoCanal2);
        coleta.MinMaxTrocados2 = 1;
    }
}
