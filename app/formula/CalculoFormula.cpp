/*
 * Opens the formula library for one operation at a time and closes it when the operation ends, so
 * no handle or function pointer outlives a call. The only state kept between calls is the path
 * override, which every opening consults through CaminhoFormulon.
 */
#include "app/formula/CalculoFormula.h"

#include "app/data/base/PastaPrograma.h"

#include <dlfcn.h>

#include <algorithm>
#include <climits>

namespace {

std::string caminhoDefinido;

// The library for the length of one use.
class Formulon {
public:
    // RTLD_NOW makes an unresolved symbol fail here, as a null handle, and not in the middle of a
    // calculation. RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    Formulon() : handle_(dlopen(CaminhoFormulon().c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Formulon()
    {
        if (handle_)
            dlclose(handle_);
    }
    // A copy would close the same handle a second time.
    Formulon(const Formulon &) = delete;
    Formulon &operator=(const Formulon &) = delete;

    template <typename Func>
    Func Exportada(const char *nome) const
    {
        // Null for a library that did not load as well as for a missing export, so callers need a
        // single test.
        return handle_ ? reinterpret_cast<Func>(dlsym(handle_, nome)) : nullptr;
    }
    bool Completa() const
    {
        return Exportada<FuncNroTotalDeFormulas>("NroTotalDeFormulas")
               && Exportada<FuncInformaDados>("InformaDados") && Exportada<FuncCalcula>("Calcula");
    }

private:
    void *handle_;
};

} // namespace

std::string CaminhoFormulon()
{
    return caminhoDefinido.empty() ? CaminhoNaPastaPrograma("libFormulon.so") : caminhoDefinido;
}

void DefineCaminhoFormulon(const std::string &caminho)
{
    caminhoDefinido = caminho;
}

bool FormulaDisponivel()
{
    return Formulon().Completa();
}

std::optional<std::vector<RegistroFormula>> CarregaCatalogo()
{
    const Formulon biblioteca;
    if (!biblioteca.Completa())
        return std::nullopt;
    // The program knows the catalogue up to index 11; a larger answer is not trusted further.
    const int32_t ultimo = std::clamp(biblioteca.Exportada<FuncNroTotalDeFormulas>("NroTotalDeFormulas")(), 0,
                                      FORMULA_ULTIMO_INDICE);
    const auto informa = biblioteca.Exportada<FuncInformaDados>("InformaDados");
    std::vector<RegistroFormula> catalogo;
    // The last index is included: an answer of 11 gives 12 records, and a negative one, limited to
    // 0, still gives record 0.
    for (int32_t i = 0; i <= ultimo; ++i)
        catalogo.push_back(informa(i));
    return catalogo;
}

double CalculaFormula(const RegistroFormula &registro, std::vector<NodoFormula> &nodos)
{
    const Formulon biblioteca;
    const auto calcula = biblioteca.Exportada<FuncCalcula>("Calcula");
    if (!calcula)
        return 0;
    const RegistroFormula copia = registro;
    int32_t quantidade = static_cast<int32_t>(std::min<size_t>(nodos.size(), INT32_MAX));
    const double resultado = calcula(&copia, nodos.data(), &quantidade);
    // The list can only shrink: a count above its size is cut back to that size, and a negative
    // one empties it.
    nodos.resize(static_cast<size_t>(std::clamp<int32_t>(quantidade, 0, static_cast<int32_t>(nodos.size()))));
    return resultado;
}
