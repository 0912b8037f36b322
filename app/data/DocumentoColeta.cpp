/*
 * Holds one acquisition and signals changes to its values, marks, comment, formula, name and saved
 * state. Recebe comes first: besides the record it stores the values as received, from which
 * ValorMedio later works. The readings stay shared with whoever handed in the record, so marks,
 * formula values and mean values written here show up there too.
 */
#include "app/data/DocumentoColeta.h"

#include "app/data/ArquivoColeta.h"

#include <QSignalBlocker>

#include <algorithm>
#include <new>

DocumentoColeta::DocumentoColeta(QObject *parent) : QObject(parent) {}

bool DocumentoColeta::Recebe(const COLETA &coleta)
{
    try {
        COLETA copia = coleta;
        std::vector<ValorRecebido> recebidos;
        const size_t n = copia.Leituras ? copia.Leituras->size() : 0;
        // The count comes from the list itself, 0 without one, whatever the record said.
        copia.NumeroLeituras = int32_t(n);
        recebidos.reserve(n);
        if (copia.Leituras)
            for (const Nodo_leitura &nodo : *copia.Leituras)
                recebidos.push_back({nodo.ValorCanal1, nodo.ValorCanal2, nodo.DataHora});
        coleta_ = std::move(copia);
        recebidos_ = std::move(recebidos);
    } catch (const std::bad_alloc &) {
        // When memory runs out the document ends empty, not half filled, and no signal goes out:
        // the false result is the notice.
        coleta_ = COLETA();
        recebidos_.clear();
        return false;
    }
    emit ValoresAlterados();
    return true;
}

const ListaLeituras &DocumentoColeta::Leituras() const
{
    static const ListaLeituras vazia;
    return coleta_.Leituras ? *coleta_.Leituras : vazia;
}

void DocumentoColeta::DefineNome(const QString &nome)
{
    if (nome == nome_)
        return;
    nome_ = nome;
    emit NomeAlterado(nome_);
}

void DocumentoColeta::DefineSalvo(bool salvo)
{
    if (salvo == salvo_)
        return;
    salvo_ = salvo;
    emit SalvoAlterado(salvo_);
}

void DocumentoColeta::DefineComentario(const std::string &bytes)
{
    if (bytes == coleta_.Comentario)
        return;
    coleta_.Comentario = bytes;
    emit ComentarioAlterado();
    // The comment is already stored when either signal goes out, and SalvoAlterado follows if the
    // document counted as saved.
    DefineSalvo(false);
}

void DocumentoColeta::OrdenaMinMax()
{
    ::OrdenaMinMax(coleta_);
}

bool DocumentoColeta::DefineMarca(size_t leitura, int canal, const std::string &texto)
{
    if ((canal != 1 && canal != 2) || !coleta_.Leituras || leitura >= coleta_.Leituras->size())
        return false;
    ListaLeituras &leituras = *coleta_.Leituras;
    if (leituras[leitura].TextoMarca(canal) == texto)
        return true;
    leituras[leitura].DefineTextoMarca(canal, texto);
    // One removed mark does not tell whether others remain, so the list is scanned; clearing the
    // channel's last mark puts its flag back to 0.
    const bool algumaMarca = std::any_of(leituras.begin(), leituras.end(), [canal](const Nodo_leitura &n) {
        return !n.TextoMarca(canal).empty();
    });
    (canal == 1 ? coleta_.MarcasCanal1 : coleta_.MarcasCanal2) = algumaMarca ? 1 : 0;
    emit MarcaAlterada(int(leitura), canal);
    return true;
}

void DocumentoColeta::DefineAparenciaMarcas(int canal, const FonteMarcas &fonte, int32_t corFundo)
{
    DefineAparenciaMarcas(canal, std::make_shared<const FonteMarcas>(fonte), corFundo);
}

void DocumentoColeta::DefineAparenciaMarcas(int canal, std::shared_ptr<const FonteMarcas> nova,
                                            int32_t corFundo)
{
    if (canal != 1 && canal != 2)
        return;
    if (canal == 1) {
        // A null font is stored as it is and stands for the chart's default.
        coleta_.FonteMarcas1 = std::move(nova);
        coleta_.CorFundoMarcas1 = corFundo;
    } else {
        coleta_.FonteMarcas2 = std::move(nova);
        coleta_.CorFundoMarcas2 = corFundo;
    }
}

DocumentoColeta::CanalFormula DocumentoColeta::Formula1() const
{
    return {coleta_.TagFormula1, coleta_.UnidadeFormula1, coleta_.DecimaisFormula1,
            coleta_.ResultadoFormula1};
}

void DocumentoColeta::DefineFormula1(const CanalFormula &formula, const std::vector<double> &valores)
{
    coleta_.NumeroCanaisFormula = 1;
    coleta_.TagFormula1 = formula.Tag;
    coleta_.UnidadeFormula1 = formula.Unidade;
    coleta_.DecimaisFormula1 = formula.Decimais;
    coleta_.ResultadoFormula1 = formula.Resultado;
    if (coleta_.Leituras) {
        ListaLeituras &leituras = *coleta_.Leituras;
        // Readings beyond the end of `valores` get 0, so nothing of an earlier formula stays
        // behind.
        for (size_t i = 0; i < leituras.size(); ++i)
            leituras[i].ValorFormula1 = i < valores.size() ? valores[i] : 0.0;
    }
    emit FormulaAlterada();
}

DocumentoColeta::EstadoFormula DocumentoColeta::Formula1Completa() const
{
    EstadoFormula e{coleta_.NumeroCanaisFormula, Formula1(), {}};
    for (const Nodo_leitura &n : Leituras())
        e.Valores.push_back(n.ValorFormula1);
    return e;
}

void DocumentoColeta::RestauraFormula1(const EstadoFormula &estado)
{
    QSignalBlocker quieto(this); // one FormulaAlterada, with everything in place
    DefineFormula1(estado.Canal, estado.Valores);
    // This must follow DefineFormula1, which sets the count to 1; a state kept with 0 formula
    // channels would otherwise come back with one.
    coleta_.NumeroCanaisFormula = estado.NumeroCanais;
    // Unblocking has to come before the emit, or that signal would be swallowed as well.
    quieto.unblock();
    emit FormulaAlterada();
}

void DocumentoColeta::ValorMedio(bool ligado)
{
    if (!coleta_.Leituras)
        return;
    ListaLeituras &leituras = *coleta_.Leituras;
    // The shared list can change size elsewhere, so the shorter length keeps the index inside
    // both.
    const size_t n = std::min(leituras.size(), recebidos_.size());
    // Always from the values as received, so switching the view on twice spreads nothing twice.
    for (size_t i = 0; i < n; ++i)
        leituras[i].ValorCanal1 = recebidos_[i].ValorCanal1;
    if (ligado) {
        // A non-zero value is shared evenly with the zeros just before it. Received 4, 0, 0, 6
        // becomes 4, 2, 2, 2: at i = 3 the span starts at 1, and 6 is divided by 3. Reading 0
        // takes no share, so 0, 0, 6 becomes 0, 3, 3. Zeros after the last non-zero value stay 0.
        size_t inicio = 1;
        for (size_t i = 0; i < n; ++i) {
            const double v = recebidos_[i].ValorCanal1;
            if (v == 0)
                continue;
            if (i >= inicio)
                for (size_t j = inicio; j <= i; ++j)
                    leituras[j].ValorCanal1 = v / double(i - inicio + 1);
            inicio = i + 1;
        }
    }
    emit ValoresAlterados();
}

bool DocumentoColeta::Grava(const std::string &caminho, std::string *motivo)
{
    const MarcasCanal padrao = MarcasPadrao();
    const bool gravado = GravaArquivoColeta(caminho, coleta_, MarcasDoCanal(coleta_, 1, padrao),
                                            MarcasDoCanal(coleta_, 2, padrao), motivo);
    // A failed write leaves the document marked as not saved, even if it was saved before.
    DefineSalvo(gravado);
    return gravado;
}
