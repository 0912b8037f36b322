#include "app/views/UInform.h"

#include "app/auditoria/MotivoAlteracao.h"
#include "app/documentos/HistoricoDocumento.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/MapaAjuda.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DocumentoColeta.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"
#include "app/views/UEstatistica.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

FonteAssinaturas &Fonte()
{
    static FonteAssinaturas fonte;
    return fonte;
}

void Bipe()
{
    if (Respostas().Bipe)
        Respostas().Bipe();
    else
        QApplication::beep();
}

// The spell of editing the comment ends when the box loses the focus.
class FimEdicaoComentario : public QObject {
public:
    FimEdicaoComentario(QObject *dono, std::function<void()> fim) : QObject(dono), fim_(std::move(fim)) {}
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusOut)
            fim_();
        return false;
    }

private:
    std::function<void()> fim_;
};

} // namespace

void DefineFonteAssinaturas(FonteAssinaturas fonte)
{
    Fonte() = std::move(fonte);
}

void MemoComentario::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Bipe();
        evento->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(evento);
}

void MemoComentario::insertFromMimeData(const QMimeData *origem)
{
    QString texto = origem->text();
    bool quebras = false;
    for (QChar &c : texto)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator
            || c == QChar::LineSeparator) {
            c = QLatin1Char(' ');
            quebras = true;
        }
    if (quebras)
        Bipe();
    insertPlainText(texto);
}

TFormInform::TFormInform(DocumentoColeta *documento, JanelaDocumento *dono)
    : JanelaCompanheira(documento, dono, Texto(T9::InformacoesGerais))
{
    DefineContextoAjuda(this, ContextoAjudaInformacao);
    auto *conteudo = new QWidget;
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    stgInfo = new QTableWidget(20, 2);
    stgInfo->setObjectName(QStringLiteral("stgInfo"));
    stgInfo->horizontalHeader()->setVisible(false);
    stgInfo->verticalHeader()->setVisible(false);
    stgInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgInfo->verticalHeader()->setDefaultSectionSize(logicalDpiY() / 6 + 2);
    stgInfo->setColumnWidth(0, 200);
    stgInfo->setColumnWidth(1, int(std::lround(200 * 1.6)));
    // The grid takes the height it needs; when the workspace is shorter, it scrolls and the comment
    // box keeps a few lines.
    stgInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stgInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmComentario = new MemoComentario;
    mmComentario->setMinimumHeight(AlturaMinimaComentario);
    mmComentario->setObjectName(QStringLiteral("mmComentario"));
    mmComentario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmComentario->setTabChangesFocus(false);
    auto *btnEstatistica = new QPushButton(TextoEstatistica(0), Painel());
    btnEstatistica->setObjectName(QStringLiteral("btnEstatistica"));
    auto *linhaPainel = new QHBoxLayout(Painel());
    linhaPainel->setContentsMargins(0, 2, 6, 2);
    linhaPainel->addStretch();
    linhaPainel->addWidget(btnEstatistica);
    connect(btnEstatistica, &QPushButton::clicked, this, &TFormInform::PedeEstatistica);
    coluna->addWidget(stgInfo);
    coluna->addWidget(mmComentario, 1);
    DefineConteudo(conteudo);
    connect(mmComentario, &QPlainTextEdit::textChanged, this, [this] {
        if (preenchendo_ || !Documento())
            return;
        // One reason for a spell of editing the comment, asked at its first key; refused, the
        // box goes back to the document's comment.
        if (!motivoComentario_) {
            const auto motivo = AntesDeAlterar(Texto(T42::ComentarioDocumento));
            if (!motivo) {
                MostraComentario();
                return;
            }
            motivoComentario_ = motivo->Texto();
        }
        const MotivoAlteracao escopo(*motivoComentario_);
        HistoricoDocumento::De(*Documento())
            .DefineComentario(QStringParaCp1252(mmComentario->toPlainText()).toStdString());
    });
    mmComentario->installEventFilter(
        new FimEdicaoComentario(mmComentario, [this] { motivoComentario_.reset(); }));
    resize(540, 616);
    AjustaTamanho();
    OcultaJanela();
    Atualiza();
    if (documento) {
        connect(documento, &DocumentoColeta::ComentarioAlterado, this, &TFormInform::MostraComentario);
        // A save gives other bytes: their signatures are others.
        connect(documento, &DocumentoColeta::SalvoAlterado, this, [this] {
            if (isVisible())
                AtualizaAssinaturas();
        });
    }
}

void TFormInform::showEvent(QShowEvent *evento)
{
    JanelaCompanheira::showEvent(evento);
    AtualizaAssinaturas();
}

void TFormInform::AtualizaAssinaturas()
{
    // A document never written to a file has nothing that could be signed: no rows.
    if (!Documento() || !Fonte() || Documento()->Arquivo().isEmpty())
        return;
    // Only the saved file's bytes carry signatures; a document changed since is not them.
    std::optional<std::vector<AssinaturaMostrada>> lidas = std::vector<AssinaturaMostrada>{};
    QString erro;
    if (Documento()->Salvo())
        lidas = Fonte()(Documento()->Arquivo(), &erro);
    assinaturas_ = LinhasAssinaturas(lidas, erro);
    PreencheGrade();
    // A signature's line is longer than the page's values: the column grows to show it whole,
    // and the window with it; otherwise the window keeps its size.
    int largura = int(std::lround(200 * 1.6));
    const QFontMetrics medida(stgInfo->font());
    for (const LinhaInformacao &l : assinaturas_)
        largura = std::max(largura, medida.horizontalAdvance(l.Valor) + 16);
    if (largura > stgInfo->columnWidth(1)) {
        stgInfo->setColumnWidth(1, largura);
        AjustaTamanho();
    } else {
        AcomodaGrade();
    }
}

// One pixel per row is added to the section size, and 10 for the whole grid: 20 rows of 18 pixels
// need 19 * 20 + 10 = 390.
int TFormInform::AlturaGrade() const
{
    return (stgInfo->verticalHeader()->defaultSectionSize() + 1) * stgInfo->rowCount() + 10;
}

// The minimum width comes first because TamanhoConteudo reads it back. AcomodaGrade is called
// directly since a resize to the current size, or of a hidden window, sends no resize event at
// once.
void TFormInform::AjustaTamanho()
{
    stgInfo->setMinimumWidth(stgInfo->columnWidth(0) + stgInfo->columnWidth(1) + 30);
    resize(TamanhoJanela(TamanhoConteudo()));
    AcomodaGrade();
}

void TFormInform::AcomodaGrade()
{
    // The grid as tall as its rows when the window allows it, never so tall that the comment
    // box loses its last lines.
    const int disponivel = height() - TamanhoJanela(QSize(0, 0)).height();
    // Three rows are the floor and win over the comment's share. With a full height of 390, 300
    // available pixels give the grid 300 - 70 = 230, while 100 available would leave 30 and the
    // floor of 54 applies.
    const int minima = 3 * stgInfo->verticalHeader()->defaultSectionSize();
    stgInfo->setFixedHeight(std::max(minima, std::min(AlturaGrade(), disponivel - AlturaMinimaComentario)));
}

void TFormInform::resizeEvent(QResizeEvent *evento)
{
    JanelaCompanheira::resizeEvent(evento);
    AcomodaGrade();
}

QSize TFormInform::TamanhoConteudo()
{
    return {stgInfo->minimumWidth(), AlturaGrade() + AlturaComentario};
}

void TFormInform::Atualiza()
{
    if (!Documento())
        return;
    linhas_ = LinhasInformacao(Documento()->Coleta());
    PreencheGrade();
    AjustaTamanho();
    MostraComentario();
}

void TFormInform::PreencheGrade()
{
    const int total = int(linhas_.size());
    stgInfo->setRowCount(total + int(assinaturas_.size()));
    auto linha = [this](int r, const LinhaInformacao &l, bool negrito) {
        auto *rotulo = new QTableWidgetItem(l.Rotulo);
        if (negrito) {
            QFont fonte = rotulo->font();
            fonte.setBold(true);
            rotulo->setFont(fonte);
        }
        stgInfo->setItem(r, 0, rotulo);
        auto *valor = new QTableWidgetItem(l.Valor);
        valor->setToolTip(l.Valor);
        stgInfo->setItem(r, 1, valor);
    };
    for (int r = 0; r < total; ++r)
        linha(r, linhas_[size_t(r)], LinhaNegrito(r, total));
    // The signatures' header in bold like the others.
    for (size_t k = 0; k < assinaturas_.size(); ++k)
        linha(total + int(k), assinaturas_[k], k == 0);
}

void TFormInform::MostraComentario()
{
    // The editor's own typing comes back here unchanged: the text and the cursor stay.
    if (!Documento()
        || QStringParaCp1252(mmComentario->toPlainText()).toStdString() == Documento()->Comentario())
        return;
    preenchendo_ = true;
    mmComentario->setPlainText(TextoCampo(Documento()->Comentario()));
    preenchendo_ = false;
}

QString TFormInform::MontaLinhaInform(int linha, int largura) const
{
    // Until the first Atualiza linhas_ is empty, so every row gives an empty string although the
    // grid starts with 20 rows.
    if (linha < 0 || linha >= int(linhas_.size()))
        return {};
    return MontaLinhaInformacao(linhas_[size_t(linha)], largura);
}
