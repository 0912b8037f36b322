/*
 * Builds the formula dialog in code and moves data between its controls and lista_, the catalogue
 * records it keeps. The constructor loads the list; the caller then passes its context through
 * AjustaParametros, which selects an entry and draws it, and opens the dialog with Executa.
 * AtualizaJanela and EscolheCanal redraw from the stored record, and typed text reaches that
 * record only in btnOkClick, after the check. Aplica then sends the record to the checked target.
 * atualizando_ keeps changes made by the code from being handled as the user's.
 */
#include "app/formula/ui/UFormula.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/formula/CalculoFormula.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/CursorEspera.h"
#include "app/data/ui/FiltroTeclaNumerica.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/FormulasPrograma.h"
#include "app/textos/Idioma.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Record texts are Windows-1252 bytes; this and Para1252 are the crossing to and from Qt's
// strings.
QString De1252(const std::string &bytes)
{
    return Cp1252ParaQString(QByteArray::fromStdString(bytes));
}

std::string Para1252(const QString &texto)
{
    return QStringParaCp1252(texto).toStdString();
}

// Replaces each "%s" of a text, in order.
QString Preenche(QString texto, std::initializer_list<QString> valores)
{
    for (const QString &v : valores) {
        const qsizetype p = texto.indexOf(QLatin1String("%s"));
        if (p < 0)
            break;
        texto.replace(p, 2, v);
    }
    return texto;
}

// The parent owns and deletes the widget. The object name makes it reachable through findChild.
template <typename W>
W *Cria(QWidget *pai, const char *nome)
{
    auto *w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

TFrmFormula::TFrmFormula(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmFormula"));
    setWindowTitle(Texto(T6::SelecaoFormula));
    DefineContextoAjuda(this, 700);

    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QFormLayout;
    edtTitulo = Cria<QLineEdit>(this, "edtTitulo");
    edtTitulo->setMaxLength(16);
    titulo->addRow(Texto(T3::Titulo), edtTitulo);
    raiz->addLayout(titulo);

    auto *grbFormula = new QGroupBox(Texto(T6::Formula), this);
    auto *lf = new QVBoxLayout(grbFormula);
    lsbFormula = Cria<QListWidget>(grbFormula, "lsbFormula");
    lf->addWidget(lsbFormula);
    raiz->addWidget(grbFormula);

    auto *grbDescricao = new QGroupBox(Texto(T6::Descricao), this);
    auto *ld = new QVBoxLayout(grbDescricao);
    memDescricao = Cria<QPlainTextEdit>(grbDescricao, "memDescricao");
    memDescricao->setReadOnly(true);
    memDescricao->setMaximumHeight(60);
    ld->addWidget(memDescricao);
    raiz->addWidget(grbDescricao);

    auto *grbAplicacao = new QGroupBox(Texto(T6::Aplicacao), this);
    auto *la = new QGridLayout(grbAplicacao);
    rdbCanal1 = Cria<QRadioButton>(grbAplicacao, "rdbCanal1");
    rdbCanal2 = Cria<QRadioButton>(grbAplicacao, "rdbCanal2");
    rdbCanal1->setText(Texto(T3::Canal1));
    rdbCanal2->setText(Texto(T3::Canal2));
    edtTag1 = Cria<QLineEdit>(grbAplicacao, "edtTag1");
    edtUnidade1 = Cria<QLineEdit>(grbAplicacao, "edtUnidade1");
    edtTag2 = Cria<QLineEdit>(grbAplicacao, "edtTag2");
    edtUnidade2 = Cria<QLineEdit>(grbAplicacao, "edtUnidade2");
    QRadioButton *canais[2] = {rdbCanal1, rdbCanal2};
    QLineEdit *tags[2] = {edtTag1, edtTag2}, *unidades[2] = {edtUnidade1, edtUnidade2};
    for (int i = 0; i < 2; ++i) {
        // Qt refuses to uncheck the checked button of an exclusive group, and AtualizaJanela must
        // be able to leave both channels unchecked. With exclusivity off, EscolheCanal has to
        // uncheck the other button itself.
        canais[i]->setAutoExclusive(false);
        la->addWidget(canais[i], i, 0);
        la->addWidget(new QLabel(Texto(T3::Tag), grbAplicacao), i, 1);
        la->addWidget(tags[i], i, 2);
        la->addWidget(new QLabel(Texto(T3::Unidade), grbAplicacao), i, 3);
        la->addWidget(unidades[i], i, 4);
    }
    raiz->addWidget(grbAplicacao);

    auto *grbCoeficientes = new QGroupBox(Texto(T6::Coeficientes), this);
    auto *lc = new QHBoxLayout(grbCoeficientes);
    const char *nomes[4] = {"medParmA", "medParmB", "medParmC", "medParmD"};
    QLineEdit **campos[4] = {&medParmA, &medParmB, &medParmC, &medParmD};
    for (int i = 0; i < 4; ++i) {
        *campos[i] = Cria<QLineEdit>(grbCoeficientes, nomes[i]);
        new FiltroTeclaNumerica(*campos[i], 7, true);
        lc->addWidget(new QLabel(QString(QChar('a' + i)) + QLatin1Char(':'), grbCoeficientes));
        lc->addWidget(*campos[i]);
    }
    raiz->addWidget(grbCoeficientes);

    auto *grbIntervalo = new QGroupBox(Texto(T6::IntervaloAquisicao), this);
    auto *li = new QHBoxLayout(grbIntervalo);
    edtInicio = Cria<QLineEdit>(grbIntervalo, "edtInicio");
    edtFim = Cria<QLineEdit>(grbIntervalo, "edtFim");
    for (QLineEdit *e : {edtInicio, edtFim})
        e->setReadOnly(true);
    li->addWidget(new QLabel(Texto(T6::Inicio), grbIntervalo));
    li->addWidget(edtInicio);
    li->addWidget(new QLabel(Texto(T6::Fim), grbIntervalo));
    li->addWidget(edtFim);
    raiz->addWidget(grbIntervalo);

    auto *grbOpcoes = new QGroupBox(Texto(T6::Opcoes), this);
    auto *lo = new QVBoxLayout(grbOpcoes);
    rdbColetaAtual = Cria<QRadioButton>(grbOpcoes, "rdbColetaAtual");
    rdbProximasColetas = Cria<QRadioButton>(grbOpcoes, "rdbProximasColetas");
    rdbMarlo = Cria<QRadioButton>(grbOpcoes, "rdbMarlo");
    rdbColetaAtual->setText(Texto(T6::AplicaFormulaSelecionadaGrafico));
    rdbProximasColetas->setText(Texto(T6::AplicaFormulaSelecionadaProximas));
    rdbMarlo->setText(Texto(T6::AplicaFormulaSelecionadaRegistrador));
    // These keep Qt's automatic exclusivity among siblings, so Aplica finds at most one of them
    // checked.
    for (QRadioButton *r : {rdbColetaAtual, rdbProximasColetas, rdbMarlo})
        lo->addWidget(r);
    raiz->addWidget(grbOpcoes);

    auto *botoes = new QHBoxLayout;
    btnOk = Cria<QPushButton>(this, "btnOk");
    btnOk->setText(QStringLiteral("OK"));
    btnOk->setDefault(true);
    btnCancela = Cria<QPushButton>(this, "btnCancela");
    btnCancela->setText(Texto(T2::Cancela));
    btnAjuda = Cria<QPushButton>(this, "btnAjuda");
    btnAjuda->setText(Texto(T2::BotaoAjuda));
    botoes->addStretch();
    for (QPushButton *b : {btnOk, btnCancela, btnAjuda}) {
        // Push buttons in a dialog are auto-default, which would hand Enter to whichever has the
        // focus. With that off, Enter goes to btnOk.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    btnOk->setDefault(true);
    raiz->addLayout(botoes);

    connect(btnOk, &QPushButton::clicked, this, &TFrmFormula::btnOkClick);
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(700, this); });
    // Row changes made while atualizando_ is set come from the code and are ignored; a row of -1
    // means there is no current row.
    connect(lsbFormula, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (!atualizando_ && linha >= 0)
            AtualizaJanela(linha);
    });
    // clicked, unlike toggled, is not emitted by setChecked, so the changes EscolheCanal makes do
    // not call it again.
    connect(rdbCanal1, &QRadioButton::clicked, this, [this] { EscolheCanal(1, true); });
    connect(rdbCanal2, &QRadioButton::clicked, this, [this] { EscolheCanal(2, true); });

    FormCreate();
}

void TFrmFormula::FormCreate()
{
    // Stays true on the early return, which leaves lista_ and the list widget empty. Only a
    // complete load clears it.
    indisponiveis_ = true;
    const auto catalogo = CarregaCatalogo();
    if (!catalogo) {
        Mensagem(TipoMensagem::Aviso, Texto(T6::NaoFoiPossivelLocalizar), QMessageBox::Ok, this);
        return;
    }
    atualizando_ = true;
    // One pass adds record and row together, so row i, lista_[i] and formula number i are the same
    // entry. The rest of the class indexes lista_ with the row on that basis, and takes entry 0 as
    // no formula.
    for (size_t i = 0; i < catalogo->size(); ++i) {
        RegistroFormula r = (*catalogo)[i];
        r.Destino = DestinoGraficoAtual;
        LeFormulaIni(int(i), r);
        r.IndiceFormula = uint8_t(i); // a section names its own formula; the list's place rules
        lista_.push_back(r);
        // Catalogue texts come from the language tables (Hungarian letters mended).
        lsbFormula->addItem(TextoDasTabelas(QByteArray::fromStdString(TextoCampo(r.NomeFormula))));
    }
    atualizando_ = false;
    indisponiveis_ = false;
}

void TFrmFormula::AjustaParametros(const RegistroFormula &contexto)
{
    ::AjustaParametros(lista_, contexto, [](int indice, RegistroFormula &r) {
        const bool lido = LeFormulaIni(indice, r);
        // The section just read may have changed the index; it is put back so the record keeps the
        // number of its row.
        r.IndiceFormula = uint8_t(indice);
        return lido;
    });
    // The caller's own decimals are kept apart because the records may hold larger ones by now;
    // AplicaEntrada needs them for formulas without coefficients.
    decimaisChamador_[0] = contexto.Decimais1;
    decimaisChamador_[1] = contexto.Decimais2;
    // An index past the catalogue falls back to entry 0: with 12 entries, 11 is kept and 12
    // becomes 0.
    const int indice = contexto.IndiceFormula < lista_.size() ? contexto.IndiceFormula : 0;
    if (!lista_.empty()) {
        // currentRowChanged comes only when the row really changes. It is muted here and
        // AtualizaJanela called directly, so the window is drawn exactly once even if the row is
        // already current.
        atualizando_ = true;
        lsbFormula->setCurrentRow(indice);
        atualizando_ = false;
        AtualizaJanela(indice);
    }
}

// Redraws the window from the stored record. Text typed for the previous entry and not confirmed
// by OK is lost, since lista_ is not changed here.
void TFrmFormula::AtualizaJanela(int indice)
{
    if (indice < 0 || size_t(indice) >= lista_.size())
        return;
    atualizando_ = true;
    for (QLineEdit *e :
         {edtTitulo, edtTag1, edtUnidade1, edtTag2, edtUnidade2, medParmA, medParmB, medParmC, medParmD}) {
        e->clear();
        e->setEnabled(false);
    }
    for (QRadioButton *r : {rdbCanal1, rdbCanal2}) {
        r->setChecked(false);
        r->setEnabled(false);
    }
    memDescricao->clear();
    edtInicio->clear();
    edtFim->clear();

    selecionado_ = indice;
    const RegistroFormula &r = lista_[size_t(indice)];
    const EstadoJanelaFormula e = EstadoJanela(r, SeparadorDecimalSistema());
    edtTitulo->setEnabled(e.titulo);
    edtTitulo->setText(De1252(e.textoTitulo));
    rdbCanal1->setEnabled(e.canal1);
    rdbCanal2->setEnabled(e.canal2);
    // Both channels' texts are shown, but their fields stay disabled until EscolheCanal enables
    // the marked channel's pair.
    edtTag1->setText(De1252(e.tag1));
    edtUnidade1->setText(De1252(e.unidade1));
    edtTag2->setText(De1252(e.tag2));
    edtUnidade2->setText(De1252(e.unidade2));
    edtInicio->setText(QString::fromStdString(e.inicio));
    edtFim->setText(QString::fromStdString(e.fim));
    // Must come before EscolheCanal: MostraCoeficientes fills only the fields it finds enabled.
    medParmA->setEnabled(e.a);
    medParmB->setEnabled(e.b);
    medParmC->setEnabled(e.c);
    medParmD->setEnabled(e.d);
    memDescricao->setPlainText(TextoDasTabelas(QByteArray::fromStdString(e.descricao)));
    if (e.canalMarcado != 0)
        EscolheCanal(e.canalMarcado, false);

    // GraficoAberto is read at this moment, so the caller has to set it before AjustaParametros
    // for it to count in the first drawing.
    const EstadoDestinos d = DestinosPorDestino(r.Destino, GraficoAberto);
    rdbColetaAtual->setEnabled(d.coletaAtualHabilitado);
    rdbColetaAtual->setChecked(d.coletaAtualMarcado);
    rdbProximasColetas->setEnabled(d.proximasHabilitado);
    rdbProximasColetas->setChecked(d.proximasMarcado);
    rdbMarlo->setEnabled(d.registradorHabilitado);
    rdbMarlo->setChecked(d.registradorMarcado);
    atualizando_ = false;
}

// Takes the values from the record, so coefficients typed but not confirmed are replaced when the
// user changes channel. Disabled fields are left blank: only formula 11 shows c and d.
void TFrmFormula::MostraCoeficientes(int canal)
{
    if (selecionado_ < 0)
        return;
    const TextosCoeficientes k =
        CoeficientesDoCanal(lista_[size_t(selecionado_)], canal, SeparadorDecimalSistema());
    const std::string *textos[4] = {&k.a, &k.b, &k.c, &k.d};
    QLineEdit *campos[4] = {medParmA, medParmB, medParmC, medParmD};
    for (int i = 0; i < 4; ++i)
        campos[i]->setText(campos[i]->isEnabled() ? QString::fromStdString(*textos[i]) : QString());
}

void TFrmFormula::EscolheCanal(int canal, bool peloUsuario)
{
    QRadioButton *este = canal == 1 ? rdbCanal1 : rdbCanal2, *outro = canal == 1 ? rdbCanal2 : rdbCanal1;
    // Without exclusivity, a click on the button already checked unchecks it; this checks it
    // again.
    este->setChecked(true);
    (canal == 1 ? edtTag1 : edtTag2)->setEnabled(true);
    (canal == 1 ? edtUnidade1 : edtUnidade2)->setEnabled(true);
    MostraCoeficientes(canal);
    if (peloUsuario && !atualizando_) {
        const QString texto = selecionado_ > 0
                                  ? Preenche(Texto(T6::FormulaSeraAplicadaFormula),
                                             {De1252(TextoCampo(lista_[size_t(selecionado_)].NomeFormula)),
                                              este->text(), outro->text()})
                                  : Texto(T6::NenhumaFormulaCanais1e2);
        Mensagem(TipoMensagem::Informacao, texto, QMessageBox::Ok, this);
    }
    // The other pair keeps its text on screen but cannot be edited: OK takes tag and unit from the
    // checked channel alone.
    outro->setChecked(false);
    (canal == 1 ? edtTag2 : edtTag1)->setEnabled(false);
    (canal == 1 ? edtUnidade2 : edtUnidade1)->setEnabled(false);
}

bool TFrmFormula::VerificaParametros()
{
    const TextosCoeficientes t{Para1252(medParmA->text()), Para1252(medParmB->text()),
                               Para1252(medParmC->text()), Para1252(medParmD->text())};
    const ErroFormula erro = ::VerificaParametros(selecionado_, t, SeparadorDecimalSistema());
    if (erro == ErroFormula::Nenhum)
        return true;
    if (erro == ErroFormula::SemFormula) {
        Mensagem(TipoMensagem::Aviso, Texto(T6::SelecioneFormula), QMessageBox::Ok, this);
        return false;
    }
    Mensagem(TipoMensagem::Aviso, Texto(T14::ValorInvalido), QMessageBox::Ok, this);
    QLineEdit *campo = erro == ErroFormula::ParmA   ? medParmA
                       : erro == ErroFormula::ParmB ? medParmB
                       : erro == ErroFormula::ParmC ? medParmC
                                                    : medParmD;
    // Comes after the message, so the user returns to the field that failed, its text untouched.
    campo->setFocus();
    return false;
}

void TFrmFormula::btnOkClick()
{
    if (!VerificaParametros())
        return;
    // The check above rejects -1, and AtualizaJanela stores only valid rows, so the index is
    // within lista_.
    RegistroFormula &r = lista_[size_t(selecionado_)];
    const int canal = rdbCanal2->isChecked() ? 2 : 1;
    EntradaFormula entrada;
    entrada.titulo = Para1252(edtTitulo->text());
    entrada.canal = canal;
    entrada.tag = Para1252((canal == 1 ? edtTag1 : edtTag2)->text());
    entrada.unidade = Para1252((canal == 1 ? edtUnidade1 : edtUnidade2)->text());
    entrada.coeficientes = {Para1252(medParmA->text()), Para1252(medParmB->text()),
                            Para1252(medParmC->text()), Para1252(medParmD->text())};
    // Entry 0 has nothing to receive, as its fields are disabled. It still goes to Aplica, which
    // passes 0 on to the next downloads or the logger.
    if (selecionado_ > 0)
        AplicaEntrada(r, entrada, decimaisChamador_, SeparadorDecimalSistema());
    Aplica();
    accept();
}

void TFrmFormula::Aplica()
{
    RegistroFormula &r = lista_[size_t(selecionado_)];
    const int indice = selecionado_;
    const QString nome = De1252(TextoCampo(r.NomeFormula));
    const char separador = SeparadorDecimalSistema();
    QString informa;
    // Starts true so that a target that writes no settings gives no warning below.
    bool gravado = true;
    {
        // The wait cursor lasts to the end of this block; the closing messages come after it.
        CursorEspera espera;
        if (rdbProximasColetas->isChecked()) {
            ArquivoIni ini = ArquivoIniPrograma();
            if (Formulas)
                Formulas->DefineIndiceColetas(uint8_t(indice));
            gravado = cfg::EscreveInteiro(ini, cfg::FormulaProximas, indice);
            if (indice != 0) {
                // Tried even if the index could not be written. The section name comes from a
                // blank record, not from r.
                gravado = AtualizaSeccaoArquivo(ini, SecaoFormula(indice, RegistroFormula{}), r, separador)
                          && gravado;
                r.Destino = DestinoProximasColetas;
                informa = Preenche(Texto(T6::FormulaSeraAplicadaProximas), {nome});
            } else {
                informa = Texto(T6::NenhumaFormulaProximasColetas);
            }
        } else if (rdbMarlo->isChecked()) {
            // A callback that is not set counts as a failed write: the error is shown, and the
            // record's target and the settings stay as they were. Entry 0 is sent too.
            const bool escrito = AtualizaFormula && AtualizaFormula(indice, r.Canal);
            if (!escrito) {
                Mensagem(TipoMensagem::Erro, Texto(T6::ErroAplicacaoFormulaRegistrador), QMessageBox::Ok,
                         this);
            } else if (indice != 0) {
                // Set first, so that SecaoFormula receives a record already marked for the logger.
                r.Destino = DestinoRegistrador;
                ArquivoIni ini = ArquivoIniPrograma();
                gravado = AtualizaSeccaoArquivo(ini, SecaoFormula(indice, r), r, separador);
                informa = Preenche(Texto(T6::FormulaSeraAplicadaRegistrador), {nome});
            } else {
                informa = Texto(T6::NenhumaFormulaRegistradorAtual);
            }
        } else if (rdbColetaAtual->isChecked()) {
            // Nothing is written for the current chart; the caller can get the record and its
            // target through Selecionado.
            r.Destino = DestinoGraficoAtual;
            if (indice != 0)
                informa = Preenche(Texto(T6::FormulaSeraAplicadaGrafico), {nome});
        }
    }
    // A settings file that cannot be written keeps the choice for this run only: say so.
    if (!gravado)
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroArquivoSomenteLeitura), QMessageBox::Ok, this);
    // Empty after a failed logger write, for entry 0 on the current chart, and when no target is
    // checked.
    if (!informa.isEmpty())
        Mensagem(TipoMensagem::Informacao, informa, QMessageBox::Ok, this);
}

bool TFrmFormula::Executa()
{
    // The tests' answer replaces exec; it counts as OK only if it returns true and the dialog was
    // accepted.
    if (Respostas().Formula)
        return Respostas().Formula(*this) && result() == QDialog::Accepted;
    return exec() == QDialog::Accepted;
}

const RegistroFormula &TFrmFormula::Selecionado() const
{
    // Static, so the returned reference stays valid when there is no record to refer to.
    static const RegistroFormula vazio{};
    if (selecionado_ >= 0 && size_t(selecionado_) < lista_.size())
        return lista_[size_t(selecionado_)];
    // With nothing selected this is entry 0, while IndiceSelecionado still returns -1.
    return lista_.empty() ? vazio : lista_.front();
}

int TFrmFormula::IndiceSelecionado() const
{
    return selecionado_;
}
