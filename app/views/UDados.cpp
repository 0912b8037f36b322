/*
 * Shows a document's readings in a table view over a model that is filled again whenever the
 * document signals changed values or a changed formula. The constructor sets the view up, fills it
 * once and connects both signals to that same fill, so start and update take one path. Each fill
 * also sets the window's width from the number of columns, and TamanhoConteudo works back from
 * that width. Copying takes the rectangle around the selected ranges and puts its text on the
 * clipboard.
 */
#include "app/views/UDados.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/MapaAjuda.h"
#include "app/textos/Textos.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

TFormDados::TFormDados(DocumentoColeta *documento, JanelaDocumento *dono)
    : JanelaCompanheira(documento, dono, Texto(T8::TabelaAquisicoes))
{
    DefineContextoAjuda(this, ContextoAjudaTabela);
    stgDados = new QTableView;
    stgDados->setObjectName(QStringLiteral("stgDados"));
    stgDados->setModel(&modelo_);
    stgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgDados->setSelectionMode(QAbstractItemView::ContiguousSelection);
    stgDados->setSelectionBehavior(QAbstractItemView::SelectItems);
    stgDados->setShowGrid(false);
    stgDados->setWordWrap(false);
    stgDados->verticalHeader()->setVisible(false);
    // Fixed row heights and column widths: the view never measures the cells of 65,536 rows.
    stgDados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A sixth of an inch holds one 12-point line, plus 2 pixels of air: at 96 dpi, 96 / 6 + 2 = 18
    // pixels a row.
    stgDados->verticalHeader()->setDefaultSectionSize(logicalDpiY() / 6 + 2);
    stgDados->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    stgDados->horizontalHeader()->setDefaultSectionSize(LarguraColuna);
    stgDados->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stgDados->horizontalHeader()->setHighlightSections(false);
    // The view's own answer to the copy key takes just the current cell, so the window sees its
    // keys first.
    stgDados->installEventFilter(this);
    DefineConteudo(stgDados);
    resize(426, 274 + 33);
    OcultaJanela();
    Atualiza();
    if (documento) {
        connect(documento, &DocumentoColeta::ValoresAlterados, this, &TFormDados::Atualiza);
        connect(documento, &DocumentoColeta::FormulaAlterada, this, &TFormDados::Atualiza);
    }
}

void TFormDados::Atualiza()
{
    if (!Documento())
        return;
    modelo_.Atualiza(Documento()->Coleta());
    const int colunas = modelo_.columnCount();
    // Set at every fill, since LarguraJanela counts on this width: a column the user dragged goes
    // back to it.
    for (int c = 0; c < colunas; ++c)
        stgDados->setColumnWidth(c, LarguraColuna);
    resize(LarguraJanela(), height());
}

int TFormDados::LarguraJanela() const
{
    // Five columns give 5 * 90 + 40 = 490 pixels; an empty model counts as one column, 130.
    return std::max(1, modelo_.columnCount()) * LarguraColuna + 40;
}

QSize TFormDados::TamanhoConteudo()
{
    // The width the columns give the window (Atualiza), the height of every reading; never less
    // than a few rows, so a short acquisition still opens as a table.
    const int moldura = 2 * stgDados->frameWidth();
    const int linhas = std::max(modelo_.rowCount(), 8);
    return {LarguraJanela() - TamanhoJanela(QSize(0, 0)).width(),
            stgDados->horizontalHeader()->sizeHint().height()
                + linhas * stgDados->verticalHeader()->defaultSectionSize() + moldura};
}

QString TFormDados::MontaLinha(int linha) const
{
    return MontaLinhaTabela(modelo_, linha);
}

void TFormDados::CopiaSelecao()
{
    // By ranges, never by cells: a whole column of a full memory is one range.
    const QItemSelection selecao = stgDados->selectionModel()->selection();
    if (selecao.isEmpty())
        return;
    // A selection may consist of several ranges in any order: rows 8 to 9 and 3 to 5 give 3 to 9,
    // the rows between included.
    int linha0 = selecao.first().top(), linha1 = selecao.first().bottom();
    int coluna0 = selecao.first().left(), coluna1 = selecao.first().right();
    for (const QItemSelectionRange &faixa : selecao) {
        linha0 = std::min(linha0, faixa.top());
        linha1 = std::max(linha1, faixa.bottom());
        coluna0 = std::min(coluna0, faixa.left());
        coluna1 = std::max(coluna1, faixa.right());
    }
    QApplication::clipboard()->setText(TextoFaixa(modelo_, linha0, coluna0, linha1, coluna1));
}

bool TFormDados::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == stgDados && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Copy)) {
        CopiaSelecao();
        // The key stops here, or the view would then replace the clipboard's text with its own.
        return true;
    }
    return JanelaCompanheira::eventFilter(objeto, evento);
}
