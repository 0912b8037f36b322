/*
 * Builds the channel controls of a configuration dialog and moves values between them and an
 * EdicaoConfiguracao. The profile of the family decides which controls exist; the others stay
 * null, and the later methods test for that. Mostra puts the values on screen and ends in
 * Habilita, which derives enabling, labels and units from the same values; Coleta goes the other
 * way. Plain edits only call `aoEditar`, while edits that alter other values hand `aplica` a
 * function to run over the edit.
 */
#include "app/config/dialogos/PaginaCanais.h"

#include "app/config/CanaisConfiguracao.h"
#include "app/data/ui/FiltroTeclaNumerica.h"
#include "app/textos/Textos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

bool Termistor(Familia f)
{
    return PerfilDaFamilia(f).Termistor();
}

bool TemperaturaUmidade(Familia f)
{
    return PerfilDaFamilia(f).TemperaturaUmidade();
}

// Validation failures name the control to focus (FalhaValidacao::campo), so the object names given
// here are more than labels.
template <class W>
W *Cria(QWidget *pai, const QString &nome)
{
    auto *w = new W(pai);
    w->setObjectName(nome);
    return w;
}

QLabel *Rotulo(QWidget *pai, const QString &texto, const QString &nome = {})
{
    auto *l = new QLabel(texto, pai);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

// `largura` is the maximum number of characters, not a width on screen. The key filter is not
// stored: Habilita finds it again as a child of the field when the number of decimals changes.
QLineEdit *Numero(QWidget *pai, const QString &nome, int largura, int casas, bool negativo)
{
    auto *e = Cria<QLineEdit>(pai, nome);
    e->setMaxLength(largura);
    new FiltroTeclaNumerica(e, casas, negativo);
    return e;
}

QComboBox *Lista(QWidget *pai, const QString &nome, const QStringList &itens, bool editavel = false)
{
    auto *c = Cria<QComboBox>(pai, nome);
    c->addItems(itens);
    c->setEditable(editavel);
    return c;
}

// A null field is one this family lacks. An equal text is not set again, because setText would
// move the cursor to the end while the user is typing.
void DefineTexto(QLineEdit *e, const QString &t)
{
    if (e && e->text() != t)
        e->setText(t);
}

// Setting a different text emits currentTextChanged, which the constructor ties to `aplica` for
// the pulse lists. Leaving an equal text alone keeps a refresh from starting another edit.
void DefineTexto(QComboBox *c, const QString &t)
{
    if (c && c->currentText() != t)
        c->setEditText(t);
}

// The lists' handlers listen to `activated`, which only the user triggers, so setting an index
// here runs none of them. An index of -1 clears the selection.
void DefineIndice(QComboBox *c, int i)
{
    if (c && c->currentIndex() != i)
        c->setCurrentIndex(i);
}

// setChecked does not emit `clicked`, so showing a value does not run MarcaLimite.
void DefineMarca(QCheckBox *c, bool v)
{
    if (c && c->isChecked() != v)
        c->setChecked(v);
}

// The input list of a channel, from its profile; a fixed input shows "Desabilitada" first,
// as its code is the list index.
QStringList Entradas(Familia f, int canal)
{
    const auto entradas = PerfilDaFamilia(f).canal[canal].entradas;
    QStringList l;
    // With one input the list has two items: index 0 is off and index 1 the input, which matches
    // the `sensor != 0` test in Habilita.
    if (entradas.size() == 1)
        l << Texto(T3::Desabilitada);
    for (const EntradaPerfil &e : entradas)
        l << Texto(e.texto);
    return l;
}

// Scale labels of a linear input ("4mA:"/"20mA:" and so on), by the input's name.
std::pair<QString, QString> RotulosEscala(Familia f, int canal, int sensor)
{
    const auto entradas = PerfilDaFamilia(f).canal[canal].entradas;
    // A list with nothing selected gives -1. That or an index past the inputs takes the generic
    // minimum and maximum labels instead of reading outside the array.
    const int texto = sensor >= 0 && size_t(sensor) < entradas.size() ? entradas[size_t(sensor)].texto : -1;
    switch (texto) {
    case 65:
        return {"0mA:", "20mA:"};
    case 64:
        return {"4mA:", "20mA:"};
    case 66:
        return {"0mV:", "50mV:"};
    case 67:
        return {"0V:", "10V:"};
    default:
        return {Texto(T3::Minimo) + ':', Texto(T3::Maximo) + ':'};
    }
}

} // namespace

// Builds one group per channel and connects its handlers. The lambdas keep copies of `aplica` and
// `aoEditar`, but only the pointers `this` and `lido`, so the page object and the record must
// outlive the widgets' signals.
PaginaCanais::PaginaCanais(Familia f, QWidget *pagina, const CamposConfiguracao *lidoRegistro,
                           std::function<void(const Mudanca &)> aplica, std::function<void()> aoEditar)
    : familia(f), lido(lidoRegistro)
{
    auto *layout = new QHBoxLayout(pagina);
    const Perfil &perfil = PerfilDaFamilia(f);
    const bool pulsoSimples = perfil.SoPulsos();
    // With one channel the second ControlesCanal is left without a group, and Mostra, Coleta and
    // Habilita skip it for that reason.
    const int canais = MembroDoisCanais(f) ? 2 : 1;
    for (int k = 0; k < canais; ++k) {
        ControlesCanal &c = this->c[k];
        const QString n = QString::number(k + 1);
        c.grupo = Cria<QGroupBox>(pagina, pulsoSimples ? QStringLiteral("grbCanal") : "grbCanal" + n);
        c.grupo->setTitle(Texto(k == 0 ? T3::Canal1 : T3::Canal2));
        layout->addWidget(c.grupo);
        auto *g = new QGridLayout(c.grupo);
        int linha = 0;
        // Puts a label in column 0 and its field across columns 1 to 3, then advances `linha`.
        // After a call, `linha - 1` is therefore the row just filled, which the code below uses to
        // add something in column 4 or to share the row.
        auto par = [&](const QString &rotulo, QWidget *w) {
            g->addWidget(Rotulo(c.grupo, rotulo), linha, 0);
            g->addWidget(w, linha++, 1, 1, 3);
        };
        const bool pulso = k == 0 && perfil.canal[k].Pulsos();
        const bool analogico = perfil.canal[k].Analogico();
        // Pulse controls of the one-channel dialog carry no channel number.
        const QString np = pulsoSimples ? QString() : n;

        if (!pulsoSimples) {
            c.tag = Cria<QLineEdit>(c.grupo, "edtTag" + n);
            c.tag->setMaxLength(8);
            par(Texto(T3::Tag), c.tag);
        }
        c.sensor = Lista(c.grupo, "cbbSensor" + n, Entradas(f, k));
        par(Texto(T3::Entrada), c.sensor);
        if (pulso) {
            c.unidadePulso = Lista(c.grupo, "cbbUnidade" + n, UnidadesPulso(), true);
            c.unidadePulso->lineEdit()->setMaxLength(8);
            par(Texto(T3::Unidade), c.unidadePulso);
            c.fatorMedidor = Lista(c.grupo, "cbbFatorMedidor" + np, {"1", "10", "100", "1000"}, true);
            c.fatorMedidor->lineEdit()->setMaxLength(9);
            new FiltroTeclaNumerica(c.fatorMedidor->lineEdit(), 6, false);
            par(Texto(T3::FatorMedidor), c.fatorMedidor);
            g->addWidget(Rotulo(c.grupo, Texto(T3::LPulso)), linha - 1, 4);
            c.fatorEscala = Numero(c.grupo, "medFatorEscala" + np, 9, 6, true);
            c.calculo = Cria<QToolButton>(c.grupo, "spbCalculo" + np);
            c.calculo->setText(QStringLiteral("="));
            c.calculo->setToolTip(Texto(T3::CalculaFatorEscala));
            par(Texto(T3::FatorEscala), c.fatorEscala);
            g->addWidget(c.calculo, linha - 1, 4);
        } else {
            // Humidity on channel 2 gets a list with the single item percent, which Mostra and
            // Coleta recognise by its count of 1 and treat as index 0.
            if (!perfil.CanalPulsos()) { // the current or voltage channel beside pulses has no unit list
                c.unidade = Lista(c.grupo, "cbbUnidade" + n,
                                  TemperaturaUmidade(f) && k == 1
                                      ? QStringList{Texto(T3::Porcento)}
                                      : QStringList{Texto(T3::Celsius), Texto(T3::Fahrenheit)});
                par(Texto(T3::Unidade), c.unidade);
            }
            if (analogico) {
                c.unidadeTexto = Cria<QLineEdit>(c.grupo, "edtUnidade" + n);
                c.unidadeTexto->setMaxLength(8);
                // When the channel also has a unit list, both controls take the same cells and
                // Habilita shows one of them according to the input; otherwise the text gets a row
                // of its own.
                if (c.unidade)
                    g->addWidget(c.unidadeTexto, linha - 1, 1, 1, 3);
                else
                    par(Texto(T3::Unidade), c.unidadeTexto);
            }
            c.offset = Numero(c.grupo, "medOffsetInd" + n, analogico ? 6 : 5, analogico ? 3 : 1, true);
            par(Texto(T9::Offset), c.offset);
            c.modo = Lista(c.grupo, "cbbModoAquisicao" + n, ModosAquisicao(f));
            par(Texto(T3::Valor), c.modo);
        }
        if (analogico) {
            c.lblEscalaInferior = Rotulo(c.grupo, QString(), "lblEscalaInferior" + n);
            c.lblEscalaSuperior = Rotulo(c.grupo, QString(), "lblEscalaSuperior" + n);
            c.escalaInferior = Numero(c.grupo, "medEscalaInferior" + n, 9, 6, true);
            c.escalaSuperior = Numero(c.grupo, "medEscalaSuperior" + n, 9, 6, true);
            c.lblUnidadeEscala = Rotulo(c.grupo, QString(), "lblUnidadeEscala" + n);
            g->addWidget(Rotulo(c.grupo, Texto(T3::Escala), "lblEscala" + n), linha, 0);
            // `linha` advances only with the last widget of each row, here and in the limits
            // below, so keep that increment last when adding a widget.
            g->addWidget(c.lblEscalaInferior, linha, 1);
            g->addWidget(c.escalaInferior, linha, 2);
            g->addWidget(c.lblUnidadeEscala, linha++, 4);
            g->addWidget(c.lblEscalaSuperior, linha, 1);
            g->addWidget(c.escalaSuperior, linha++, 2);
        }
        // Limits: alarms, or thresholds of the setpoint start.
        const bool limiar = TemperaturaUmidade(f) || Termistor(f);
        const QString base = limiar ? QStringLiteral("Limiar") : QStringLiteral("Alarme");
        // Limits of a pulse channel follow the pulse naming, so the one-channel pulse dialog has
        // "medAlarmeInferior" where the others carry a number.
        const QString nl = pulso ? np : n;
        c.lblLimites = Rotulo(c.grupo, Texto(T3::Alarme) + ':', (limiar ? "lblLimiares" : "lblAlarme") + nl);
        c.inferior = Cria<QCheckBox>(c.grupo, "ckb" + base + "Inferior" + nl);
        c.inferior->setText(Texto(T3::Inferior));
        c.superior = Cria<QCheckBox>(c.grupo, "ckb" + base + "Superior" + nl);
        c.superior->setText(Texto(T3::Superior));
        const int casas = pulso ? 6 : analogico ? 6 : 1;
        c.valorInferior = Numero(c.grupo, "med" + base + "Inferior" + nl, limiar ? 5 : 9, casas, true);
        c.valorSuperior = Numero(c.grupo, "med" + base + "Superior" + nl, limiar ? 5 : 9, casas, true);
        c.lblUnidadeLimite =
            Rotulo(c.grupo, QString(), (limiar ? "lblUnidadeLimiar" : "lblUnidadeAlarme") + nl);
        g->addWidget(c.lblLimites, linha, 0);
        g->addWidget(c.inferior, linha, 1);
        g->addWidget(c.valorInferior, linha++, 2);
        g->addWidget(c.superior, linha, 1);
        g->addWidget(c.valorSuperior, linha, 2);
        g->addWidget(c.lblUnidadeLimite, linha++, 4);
        // `linha` is now the first empty row; giving it the stretch keeps the controls together at
        // the top of the group.
        g->setRowStretch(linha, 1);

        // Handlers.
        for (QLineEdit *e : {c.tag, c.unidadeTexto, c.offset, c.valorInferior, c.valorSuperior})
            if (e)
                QObject::connect(e, &QLineEdit::textEdited, e, [aoEditar] { aoEditar(); });
        // Scale ends go through `aplica`, not `aoEditar`, because AlteraEscala works on the whole
        // edit. The text is captured by value, so the function does not depend on the field later.
        // textEdited fires for the user's typing only, not for the setText in Mostra.
        for (bool inferior : {true, false})
            if (QLineEdit *e = inferior ? c.escalaInferior : c.escalaSuperior)
                QObject::connect(e, &QLineEdit::textEdited, e, [aplica, k, inferior](const QString &t) {
                    aplica([k, inferior, t](EdicaoConfiguracao &e) { AlteraEscala(e, k, inferior, t); });
                });
        if (c.modo)
            QObject::connect(c.modo, &QComboBox::activated, c.modo, [aoEditar] { aoEditar(); });
        if (c.unidade)
            QObject::connect(c.unidade, &QComboBox::activated, c.unidade, [aoEditar, k, this] {
                // Set before `aoEditar`, so that a refresh started from there already shows the
                // limit unit in brackets (see `colchetes` in Habilita).
                unidadeAlterada[k] = true;
                aoEditar();
            });
        // The new index is not passed on: the adjustment gets only the edit, the channel and the
        // record read, so the edit must already hold the choice, as Coleta leaves it. For a
        // channel that is not analogue the function changes nothing.
        QObject::connect(c.sensor, &QComboBox::activated, c.sensor, [aplica, k, this](int) {
            aplica([k, this](EdicaoConfiguracao &e) {
                if (PerfilDe(e).canal[k].Analogico())
                    AjustaEntradaAnalogica(e, k, *lido);
            });
        });
        for (bool inf : {true, false}) {
            QCheckBox *caixa = inf ? c.inferior : c.superior;
            QObject::connect(caixa, &QCheckBox::clicked, caixa, [aplica, inf, k, this](bool marcado) {
                aplica([inf, k, marcado, this](EdicaoConfiguracao &e) {
                    // MarcaLimite takes no channel number, so only channel 1 goes through it. A
                    // click on a channel 2 box changes nothing here, and Coleta still picks up its
                    // state.
                    if (k == 0)
                        MarcaLimite(e, *lido, inf, marcado);
                });
            });
        }
        if (pulso) {
            // currentTextChanged covers both a pick from the list and typed text, which an
            // editable list needs. It also fires when the program changes the text, unlike the
            // textEdited of the scale factor below.
            QObject::connect(
                c.unidadePulso, &QComboBox::currentTextChanged, c.unidadePulso, [aplica](const QString &t) {
                    aplica([t](EdicaoConfiguracao &e) { e.unidadePulso = IndiceUnidadePulso(t); });
                });
            QObject::connect(c.fatorMedidor, &QComboBox::currentTextChanged, c.fatorMedidor,
                             [aplica](const QString &t) {
                                 aplica([t](EdicaoConfiguracao &e) { AlteraFatorMedidor(e, t); });
                             });
            QObject::connect(c.fatorEscala, &QLineEdit::textEdited, c.fatorEscala,
                             [aplica](const QString &t) {
                                 aplica([t](EdicaoConfiguracao &e) { AlteraFatorEscala(e, t); });
                             });
            QObject::connect(c.calculo, &QToolButton::clicked, c.calculo,
                             [aplica] { aplica([](EdicaoConfiguracao &e) { CalculaFatorEscala(e); }); });
        }
    }
}

void PaginaCanais::Mostra(const EdicaoConfiguracao &e)
{
    for (int k = 0; k < 2; ++k) {
        ControlesCanal &c = this->c[k];
        if (!c.grupo)
            continue;
        const EdicaoCanal &v = e.canal[k];
        DefineTexto(c.tag, v.tag);
        DefineIndice(c.sensor, v.sensor);
        // A list of one item is kept at index 0 whatever the edit holds, since index 1 would not
        // exist in it.
        DefineIndice(c.unidade, c.unidade && c.unidade->count() == 1 ? 0 : v.unidade);
        // The free-text unit and the pulse unit list show the same value, `unidadeTexto`; a
        // channel has at most one of the two controls.
        DefineTexto(c.unidadeTexto, v.unidadeTexto);
        DefineTexto(c.unidadePulso, v.unidadeTexto);
        DefineTexto(c.offset, v.offset);
        DefineIndice(c.modo, v.modo);
        DefineTexto(c.escalaInferior, v.escalaInferior);
        DefineTexto(c.escalaSuperior, v.escalaSuperior);
        DefineMarca(c.inferior, v.inferior);
        DefineMarca(c.superior, v.superior);
        DefineTexto(c.valorInferior, v.valorInferior);
        DefineTexto(c.valorSuperior, v.valorSuperior);
        DefineTexto(c.fatorMedidor, v.fatorMedidor);
        DefineTexto(c.fatorEscala, v.fatorEscala);
    }
    // Comes last because Habilita reads the unit list's current text for the limit label, so the
    // list must already show the new index.
    Habilita(e);
}

// Fields whose control does not exist keep what `e` held, so the caller should pass the current
// edit and not an empty one.
void PaginaCanais::Coleta(EdicaoConfiguracao &e) const
{
    for (int k = 0; k < 2; ++k) {
        const ControlesCanal &c = this->c[k];
        if (!c.grupo)
            continue;
        EdicaoCanal &v = e.canal[k];
        if (c.tag)
            v.tag = c.tag->text();
        v.sensor = c.sensor->currentIndex();
        if (c.unidade)
            v.unidade = c.unidade->count() == 1 ? 0 : c.unidade->currentIndex();
        if (c.unidadeTexto)
            v.unidadeTexto = c.unidadeTexto->text();
        if (c.unidadePulso)
            v.unidadeTexto = c.unidadePulso->currentText();
        if (c.offset)
            v.offset = c.offset->text();
        if (c.modo)
            v.modo = c.modo->currentIndex();
        // Both scale ends are created together, so testing one is enough; the same holds for the
        // meter and scale factors below.
        if (c.escalaInferior) {
            v.escalaInferior = c.escalaInferior->text();
            v.escalaSuperior = c.escalaSuperior->text();
        }
        v.inferior = c.inferior->isChecked();
        v.superior = c.superior->isChecked();
        v.valorInferior = c.valorInferior->text();
        v.valorSuperior = c.valorSuperior->text();
        if (c.fatorMedidor) {
            v.fatorMedidor = c.fatorMedidor->currentText();
            v.fatorEscala = c.fatorEscala->text();
        }
    }
    // The unit index is derived from the text, not from the list's own index, so a unit typed by
    // hand that is also in the list is recognised. Only channel 1 can have this control.
    if (c[0].unidadePulso)
        e.unidadePulso = IndiceUnidadePulso(c[0].unidadePulso->currentText());
}

// Works from the values in `e` and not from the boxes, apart from the current text of the unit
// list, so the controls should already show `e`. It can be called again at any edit.
void PaginaCanais::Habilita(const EdicaoConfiguracao &e)
{
    const HabilitacaoModos h = Habilitacao(e);
    for (int k = 0; k < 2; ++k) {
        ControlesCanal &c = this->c[k];
        if (!c.grupo)
            continue;
        const EdicaoCanal &v = e.canal[k];
        // Channel 1 of the temperature and humidity members and of the thermistor members cannot
        // be turned off: its input list is disabled and it counts as on whatever index it shows.
        const bool fixo = k == 0 && (TemperaturaUmidade(familia) || Termistor(familia));
        // Elsewhere index 0 means off, except in the pulse-only members, whose channel stays on.
        const bool ligado = fixo || PerfilDaFamilia(familia).SoPulsos() || v.sensor != 0;
        c.sensor->setEnabled(!fixo);
        for (QWidget *w : std::initializer_list<QWidget *>{c.tag, c.unidade, c.unidadeTexto, c.unidadePulso,
                                                           c.offset, c.modo, c.fatorMedidor, c.fatorEscala})
            if (w)
                w->setEnabled(ligado);
        // Both this and the mode list below override what the loop has just set, so they must stay
        // after it.
        if (c.tag && Termistor(familia))
            c.tag->setEnabled(false);
        if (c.modo && k == 0)
            c.modo->setEnabled(ligado && h.modoAquisicao1);
        // Only channel 1 of the temperature members has limits.
        const bool limites = ligado && !(TemperaturaUmidade(familia) && k == 1);
        c.inferior->setEnabled(limites);
        c.superior->setEnabled(limites);
        // A limit's field needs its box ticked as well as the channel on; the unit label needs
        // either box.
        c.valorInferior->setEnabled(limites && v.inferior);
        c.valorSuperior->setEnabled(limites && v.superior);
        c.lblUnidadeLimite->setEnabled(limites && (v.inferior || v.superior));
        // The decimals allowed in a limit depend on the current values, so the filter made in the
        // constructor is updated at every pass.
        for (QLineEdit *campo : {c.valorInferior, c.valorSuperior})
            if (auto *filtro = campo->findChild<FiltroTeclaNumerica *>())
                filtro->DefineCasas(CasasAlarme(e, k));
        // The same two fields act as start thresholds while start mode 4 is selected, and the
        // label follows that.
        const bool setpoint = MembroSetpoint(familia) && k == 0 && e.modoInicio == InicioSetpoint;
        c.lblLimites->setText((setpoint ? Texto(T3::Setpoint) : Texto(T3::Alarme)) + ':');
        // True when a thermocouple-capable channel has a temperature input selected. Its unit then
        // comes from the list, and its scale ends are off.
        const bool temperaturaAA =
            PerfilDaFamilia(familia).canal[k].Termopares() && EntradaTemperaturaAA(v.sensor);
        QString unidade;
        // Pulse and linear inputs show the text typed, trimmed; temperature inputs show the list
        // item. With neither control the unit is left empty.
        if (c.unidadePulso || (c.unidadeTexto && !temperaturaAA))
            unidade = v.unidadeTexto.trimmed();
        else if (c.unidade)
            unidade = c.unidade->currentText();
        const bool analogico = c.escalaInferior != nullptr;
        // Brackets are shown for analogue channels and for both channels of a two-channel member
        // with pulses. Temperature and thermistor members get them only after the user picks a
        // unit: the label reads "ºC" at first and "[ºC]" after choosing that item.
        const bool colchetes =
            analogico || (PerfilDaFamilia(familia).CanalPulsos() && PerfilDaFamilia(familia).TemCanal2())
            || ((TemperaturaUmidade(familia) || Termistor(familia)) && unidadeAlterada[k]);
        c.lblUnidadeLimite->setText(colchetes ? "[" + unidade + "]" : unidade);
        if (analogico) {
            const bool temperatura = temperaturaAA;
            // A channel with no unit list keeps its text field visible for every input.
            if (c.unidade) {
                c.unidade->setVisible(temperatura);
                c.unidadeTexto->setVisible(!temperatura);
            }
            c.escalaInferior->setEnabled(ligado && !temperatura);
            c.escalaSuperior->setEnabled(ligado && !temperatura);
            const auto [lo, hi] = RotulosEscala(familia, k, v.sensor);
            c.lblEscalaInferior->setText(lo);
            c.lblEscalaSuperior->setText(hi);
            c.lblUnidadeEscala->setText("[" + unidade + "]");
        }
        if (c.calculo) {
            const auto I = SegundosIntervalo(e.intervalo);
            // The calculation needs a unit from the list (index 1 or more) and an interval that is
            // readable and not zero: "00:00:00" reads as 0 and leaves the button off.
            c.calculo->setEnabled(ligado && e.unidadePulso >= 1 && I && *I != 0);
        }
    }
}

// Returns the enabled channels as bits: 1 for channel 1, 2 for channel 2. Channel 1 off with
// channel 2 on gives 2, both on give 3 and both off give 0. Temperature and humidity members give
// 1 or 3, as their first channel is always on, and one-channel members give 1.
int PaginaCanais::CanaisFormula(const EdicaoConfiguracao &e) const
{
    const Perfil &p = PerfilDaFamilia(familia);
    if (TemperaturaUmidade(familia))
        return e.canal[1].sensor != 0 ? 3 : 1;
    if (p.TemCanal2()) // two channels that can each be off
        return (e.canal[0].sensor != 0 ? 1 : 0) | (e.canal[1].sensor != 0 ? 2 : 0);
    return 1;
}
