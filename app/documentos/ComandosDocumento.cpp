/*
 * Implements mark, comment and formula edits as undoable commands. Each constructor reads the
 * state before the edit from the document and stores the state after it, so redo and undo only
 * choose which of the two to write. Writing goes through HistoricoDocumento::Aplica, which
 * receives the change together with an event describing it in readable text. A command must
 * therefore be built before its edit touches the document.
 */
#include "app/documentos/ComandosDocumento.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/documentos/HistoricoDocumento.h"

namespace {

QString Legivel(const std::string &bytes)
{
    return Cp1252ParaQString(QByteArray::fromStdString(bytes));
}

// A formula channel as the event tells it: name, result and unit; empty for none.
QString TextoFormula(const DocumentoColeta::EstadoFormula &e)
{
    if (e.NumeroCanais == 0)
        return {};
    // A Tag of X, a result of 2.5, 2 decimals and the unit m give "X: 2.50 m".
    return Legivel(e.Canal.Tag) + QStringLiteral(": ")
           + QString::number(e.Canal.Resultado, 'f', e.Canal.Decimais) + QLatin1Char(' ')
           + Legivel(e.Canal.Unidade);
}

} // namespace

ComandoMarca::ComandoMarca(HistoricoDocumento &historico, size_t leitura, int canal, std::string texto,
                           const FonteMarcas &fonte, int32_t corFundo)
    : historico_(historico), leitura_(leitura), canal_(canal)
{
    const DocumentoColeta &d = historico.Documento();
    const COLETA &c = d.Coleta();
    // The text belongs to one reading, but font and background belong to the whole channel, so
    // undoing one mark also restores the look of the channel's other marks.
    antes_ = {d.Leituras()[leitura].TextoMarca(canal), canal == 1 ? c.FonteMarcas1 : c.FonteMarcas2,
              canal == 1 ? c.CorFundoMarcas1 : c.CorFundoMarcas2};
    depois_ = {std::move(texto), std::make_shared<const FonteMarcas>(fonte), corFundo};
}

bool ComandoMarca::Nulo() const
{
    if (antes_.Texto != depois_.Texto)
        return false;
    // The look as the file writes it: no font of its own is the default one.
    const MarcasCanal padrao = MarcasPadrao();
    // Without a font of its own, the channel's stored background is ignored too and both defaults
    // are compared. depois_.Fonte needs no null test, since the constructor always sets it.
    const FonteMarcas &fonte = antes_.Fonte ? *antes_.Fonte : padrao.Fonte;
    const uint32_t fundo = antes_.Fonte ? uint32_t(antes_.CorFundo) : padrao.CorFundo;
    // Both colours are compared as unsigned, so a negative int32_t equals the same bits held in a
    // uint32_t.
    return fonte == *depois_.Fonte && fundo == uint32_t(depois_.CorFundo);
}

// Serves both directions: the caller swaps the two states, and desfeito tells listeners that the
// change was taken back.
void ComandoMarca::Poe(const Estado &de, const Estado &para, bool desfeito)
{
    EventoDocumento e;
    e.OQue = EventoDocumento::Tipo::Marca;
    e.Leitura = int(leitura_);
    e.Canal = canal_;
    e.Anterior = Legivel(de.Texto);
    e.Novo = Legivel(para.Texto);
    e.Desfeito = desfeito;
    historico_.Aplica(
        [&](DocumentoColeta &d) {
            // The look first: the mark's own signal finds it in place.
            d.DefineAparenciaMarcas(canal_, para.Fonte, para.CorFundo);
            d.DefineMarca(leitura_, canal_, para.Texto);
        },
        std::move(e));
}

void ComandoMarca::redo()
{
    // QUndoStack::push calls redo, so this is also how the edit is first applied; whoever pushes
    // the command must not apply it beforehand.
    Poe(antes_, depois_, false);
}

void ComandoMarca::undo()
{
    Poe(depois_, antes_, true);
}

ComandoComentario::ComandoComentario(HistoricoDocumento &historico, std::string bytes)
    : historico_(historico), antes_(historico.Documento().Comentario()), depois_(std::move(bytes))
{}

void ComandoComentario::Poe(const std::string &de, const std::string &para, bool desfeito)
{
    EventoDocumento e;
    e.OQue = EventoDocumento::Tipo::Comentario;
    e.Anterior = Legivel(de);
    e.Novo = Legivel(para);
    e.Desfeito = desfeito;
    historico_.Aplica([&](DocumentoColeta &d) { d.DefineComentario(para); }, std::move(e));
}

void ComandoComentario::redo()
{
    Poe(antes_, depois_, false);
}

void ComandoComentario::undo()
{
    Poe(depois_, antes_, true);
}

bool ComandoComentario::mergeWith(const QUndoCommand *outro)
{
    // Qt calls this only for commands with the same id, which makes the cast valid. antes_ stays
    // as it is: "a" to "ab" merged with "ab" to "abc" becomes "a" to "abc", and one undo returns
    // to "a".
    depois_ = static_cast<const ComandoComentario *>(outro)->depois_;
    return true;
}

ComandoFormula::ComandoFormula(HistoricoDocumento &historico, const DocumentoColeta::CanalFormula &formula,
                               std::vector<double> valores)
    : historico_(historico), antes_(historico.Documento().Formula1Completa())
{
    // The 1 is the channel count, which TextoFormula tests to tell a formula from none.
    depois_ = {1, formula, std::move(valores)};
}

void ComandoFormula::redo()
{
    EventoDocumento e;
    e.OQue = EventoDocumento::Tipo::Formula;
    e.Anterior = TextoFormula(antes_);
    e.Novo = TextoFormula(depois_);
    historico_.Aplica([&](DocumentoColeta &d) { d.DefineFormula1(depois_.Canal, depois_.Valores); },
                      std::move(e));
}

void ComandoFormula::undo()
{
    EventoDocumento e;
    e.OQue = EventoDocumento::Tipo::Formula;
    e.Anterior = TextoFormula(depois_);
    e.Novo = TextoFormula(antes_);
    e.Desfeito = true;
    // Puts back the whole captured state, which may have no formula channel at all; DefineFormula1
    // takes a channel and its values, so it could not express that.
    historico_.Aplica([&](DocumentoColeta &d) { d.RestauraFormula1(antes_); }, std::move(e));
}
