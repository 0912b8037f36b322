/*
 * Shows and edits the calibration of one logger in a dialog that works directly on the logger
 * record. Abre has to succeed before the dialog is of use: it reads the logger, turns away models
 * without calibration, settles the factory calibration file and only then fills the controls.
 * Choosing a sensor reloads that channel's fields from the record. OK moves the fields into the
 * record and writes it to the logger, while the factory button fills the record from the file and
 * writes all of it. Both take a copy of the record first, so that a refused value or file can be
 * undone.
 */
#include "app/service/UCalibracao.h"

#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/Datalogger.h"
#include "app/data/ui/FiltroTeclaNumerica.h"
#include "app/data/ui/Mensagem.h"
#include "app/logger/perfis/Perfil.h"
#include "app/data/ui/Sinais.h"
#include "app/textos/Textos.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

QSpinBox *CriaSpin(QWidget *pai, const char *nome)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    // The whole int16_t range, so the casts in LeControles lose nothing.
    s->setRange(-32768, 32767);
    return s;
}

// The restoring cursor of a long logger operation, on every path.
struct Ampulheta {
    // Qt stacks override cursors, so each set needs exactly one restore; tying the pair to a scope
    // keeps them balanced on early returns too.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// "O arquivo '%s' será salvo na pasta '%s', ...": the file name, then its folder.
QString AvisoArquivo(const QString &nome, const QString &pasta)
{
    QString t = Texto(T12::ArquivoSeraSalvoPasta);
    // A translation without the first mark is returned as it stands, and one without the second
    // simply leaves the folder out.
    const qsizetype primeiro = t.indexOf(QLatin1String("%s"));
    if (primeiro < 0)
        return t;
    t.replace(primeiro, 2, nome);
    // The search resumes after the inserted name, so a file name that itself contains "%s" is not
    // mistaken for the folder's mark. With the first mark at 11 and a name of 8 characters, it
    // starts at 19.
    const qsizetype segundo = t.indexOf(QLatin1String("%s"), primeiro + nome.size());
    if (segundo >= 0)
        t.replace(segundo, 2, pasta);
    return t;
}

} // namespace

TfrmCalibracao::TfrmCalibracao(TDatalogger &registrador, const QStringList (&listaEntradas)[17],
                               QWidget *parent)
    : QDialog(parent), registrador_(registrador), listaEntradas_(listaEntradas)
{
    setObjectName(QStringLiteral("frmCalibracao"));
    setWindowTitle(Texto(T12::Calibracao));

    stgInformacoesGerais = new QTableWidget(3, 2, this);
    stgInformacoesGerais->setObjectName(QStringLiteral("stgInformacoesGerais"));
    stgInformacoesGerais->horizontalHeader()->hide();
    stgInformacoesGerais->verticalHeader()->hide();
    stgInformacoesGerais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString rotulos[] = {Texto(T3::Modelo), Texto(T3::NumeroSerie), Texto(T12::CalibracaoFabrica)};
    for (int i = 0; i < 3; ++i) {
        stgInformacoesGerais->setItem(i, 0, new QTableWidgetItem(rotulos[i]));
        stgInformacoesGerais->setItem(i, 1, new QTableWidgetItem);
    }
    stgInformacoesGerais->resizeColumnToContents(0);
    // A few pixels more than the widest label; the second column then stretches over the rest of
    // the width.
    stgInformacoesGerais->setColumnWidth(0, stgInformacoesGerais->columnWidth(0) + 5);
    stgInformacoesGerais->horizontalHeader()->setStretchLastSection(true);
    // Three rows and 4 pixels for the frame, so the table shows without scrolling: rows of 30
    // pixels give a height of 94.
    stgInformacoesGerais->setFixedHeight(stgInformacoesGerais->rowHeight(0) * 3 + 4);

    lblJuntaFria = new QLabel(Texto(T12::JuntaFria), this);
    sedJuntaFria = CriaSpin(this, "sedJuntaFria");

    // Builds the group of one channel and hands the widgets back through references to the member
    // pointers, so both channels share one layout. Each channel gets two offset editors in the
    // same cell, a spin box and a text field; PreparaControles later shows the one that suits the
    // model.
    auto grupo = [this](int canal, QLineEdit *&tag, QComboBox *&sensor, QSpinBox *&ganho,
                        QSpinBox *&offsetSpin, QLineEdit *&offsetTexto) {
        auto *g = new QGroupBox(
            QStringLiteral("Configuração do ") + Texto(canal == 1 ? T3::Canal1 : T3::Canal2), this);
        tag = new QLineEdit(g);
        tag->setObjectName(QStringLiteral("edtTag%1").arg(canal));
        tag->setReadOnly(true);
        tag->setMaxLength(8);
        sensor = new QComboBox(g);
        sensor->setObjectName(QStringLiteral("cbbSensor%1").arg(canal));
        ganho = CriaSpin(g, canal == 1 ? "sedGanho1" : "sedGanho2");
        offsetSpin = CriaSpin(g, canal == 1 ? "sedOffset1" : "sedOffset2");
        offsetTexto = new QLineEdit(g);
        offsetTexto->setObjectName(QStringLiteral("edtOffset%1").arg(canal));
        offsetTexto->setMaxLength(5);
        new FiltroTeclaNumerica(offsetTexto, 1, true);
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(Texto(T3::Tag), g), 0, 0);
        l->addWidget(tag, 0, 1);
        l->addWidget(new QLabel(Texto(T3::Entrada), g), 1, 0);
        l->addWidget(sensor, 1, 1);
        l->addWidget(new QLabel(Texto(T12::Ganho), g), 2, 0);
        l->addWidget(ganho, 2, 1);
        l->addWidget(new QLabel(Texto(T9::Offset), g), 3, 0);
        auto *offsets = new QHBoxLayout;
        offsets->addWidget(offsetSpin);
        offsets->addWidget(offsetTexto);
        l->addLayout(offsets, 3, 1);
        return g;
    };
    QGroupBox *grupo1 = grupo(1, edtTag1, cbbSensor1, sedGanho1, sedOffset1, edtOffset1);
    QGroupBox *grupo2 = grupo(2, edtTag2, cbbSensor2, sedGanho2, sedOffset2, edtOffset2);

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCalibracaoFabrica = new QPushButton(Texto(T12::Padrao), this);
    btnCalibracaoFabrica->setObjectName(QStringLiteral("btnCalibracaoFabrica"));

    auto *juntaFria = new QHBoxLayout;
    juntaFria->addWidget(lblJuntaFria);
    juntaFria->addWidget(sedJuntaFria);
    juntaFria->addStretch();
    auto *canais = new QHBoxLayout;
    canais->addWidget(grupo1);
    canais->addWidget(grupo2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancela);
    botoes->addWidget(btnCalibracaoFabrica);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(stgInformacoesGerais);
    layout->addLayout(juntaFria);
    layout->addLayout(canais);
    layout->addLayout(botoes);

    connect(cbbSensor1, &QComboBox::currentIndexChanged, this, &TfrmCalibracao::cbbSensor1Change);
    connect(cbbSensor2, &QComboBox::currentIndexChanged, this, &TfrmCalibracao::cbbSensor2Change);
    connect(btnOk, &QPushButton::clicked, this, &TfrmCalibracao::btnOkClick);
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCalibracaoFabrica, &QPushButton::clicked, this, &TfrmCalibracao::btnCalibracaoFabricaClick);

    tProgressoLeitura.setInterval(1000);
    // The timer reports the milliseconds elapsed since LeLogger noted its start. It can fire only
    // if events are processed while the read is running.
    connect(&tProgressoLeitura, &QTimer::timeout, this, [this] {
        if (AtualizaProgresso)
            AtualizaProgresso(int(QDateTime::currentMSecsSinceEpoch() - inicioLeitura_));
    });
    tPing.setInterval(1000);
    connect(&tPing, &QTimer::timeout, this, [this] {
        // Keeps the logger's link awake; a clock that does not answer only beeps.
        tPing.stop();
        if (!registrador_.LeRelogio(registrador_.EnderecoRegistrador))
            SinalFalha();
        // The next ping is armed only after the answer or failure of this one, so a slow logger
        // never has pings piling up, and a hidden dialog does not arm another.
        if (isVisible())
            tPing.start();
    });

    // Everything empty until the logger is read.
    for (QSpinBox *s : {sedJuntaFria, sedGanho1, sedGanho2, sedOffset1, sedOffset2})
        s->setValue(0);
    edtOffset1->setText(QStringLiteral("0"));
    edtOffset2->setText(QStringLiteral("0"));
}

TfrmCalibracao::~TfrmCalibracao()
{
    tPing.stop();
    tProgressoLeitura.stop();
}

// Reads the calibration into the record, with one more attempt after a forced reconnection. The
// progress callbacks are optional, and each is tested before its call. False means that both
// attempts failed or that a read was already running.
bool TfrmCalibracao::LeLogger()
{
    // A call that arrives while a read is in progress, for example through events handled
    // meanwhile, must not start a second exchange on the same link.
    if (LeituraEmCurso)
        return false;
    LeituraEmCurso = true;
    Ampulheta ampulheta;
    inicioLeitura_ = QDateTime::currentMSecsSinceEpoch();
    if (MostraProgresso)
        MostraProgresso(Texto(T11::AguardeLeituraDadosCalibracao), 21000);
    tProgressoLeitura.start();
    const uint32_t end = registrador_.EnderecoRegistrador;
    bool lida = LeCalibracao(registrador_, end);
    if (!lida) {
        registrador_.ForcaReconexao();
        lida = LeCalibracao(registrador_, end);
    }
    // Stopped before the progress display closes, so no update reaches it afterwards.
    tProgressoLeitura.stop();
    if (FechaProgresso)
        FechaProgresso();
    LeituraEmCurso = false;
    return lida;
}

// Returns false, after telling the user why, when there is nothing to edit; the controls are then
// left unprepared. The wait cursor of LeLogger is already gone when the message appears, because
// it ends with that call.
bool TfrmCalibracao::Abre()
{
    if (!LeLogger()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroLeituraParametrosConfiguracao), QMessageBox::Ok, this);
        return false;
    }
    if (!ModeloTemCalibracao(registrador_.Modelo)) {
        Mensagem(TipoMensagem::Aviso, Texto(T12::EsteModeloRegistradorNao), QMessageBox::Ok, this);
        return false;
    }
    if (PerfilDoModelo(registrador_.Modelo)->pingCalibracao)
        tPing.start();
    PreparaArquivo();
    PreparaControles();
    return true;
}

// Decides whether the factory calibration can be restored later. The calibration bit tells the two
// cases apart: btnOkClick sets it and btnCalibracaoFabricaClick clears it. With the bit set, the
// values in the logger are no longer the factory ones, so the file is only looked for. With it
// clear, they are saved now, before the user can change them.
void TfrmCalibracao::PreparaArquivo()
{
    // The qualifier is needed because the member of the same name hides the free function inside
    // the class.
    ArquivoCalibracao = ::ArquivoCalibracao(registrador_.NumeroSerie);
    const QFileInfo info(ArquivoCalibracao);
    QString nome = info.fileName();
    if (registrador_.BitCalibracao) {
        const bool existe = info.exists();
        btnCalibracaoFabrica->setEnabled(existe);
        if (!existe)
            nome = Texto(T12::ArquivoNaoEncontrado);
    } else {
        btnCalibracaoFabrica->setEnabled(false);
        // A file just written or one already there enables the factory button, but only the new
        // one is announced. On another result the button stays disabled and the table shows the
        // file as not found.
        switch (GravaArquivoCalibracao(ArquivoCalibracao, registrador_)) {
        case ResultadoArquivoCalibracao::Ok:
            btnCalibracaoFabrica->setEnabled(true);
            Mensagem(TipoMensagem::Aviso, AvisoArquivo(info.fileName(), info.absolutePath()), QMessageBox::Ok,
                     this);
            break;
        case ResultadoArquivoCalibracao::JaExiste:
            btnCalibracaoFabrica->setEnabled(true);
            break;
        default:
            nome = Texto(T12::ArquivoNaoEncontrado);
            Mensagem(TipoMensagem::Aviso,
                     Texto(T14::ErroGravacaoArquivo) + QStringLiteral(" '%1'").arg(ArquivoCalibracao),
                     QMessageBox::Ok, this);
            break;
        }
    }
    stgInformacoesGerais->item(0, 1)->setText(NomeModelo(registrador_.Modelo));
    stgInformacoesGerais->item(1, 1)->setText(QString::number(registrador_.NumeroSerie));
    stgInformacoesGerais->item(2, 1)->setText(nome);
    // The cell may hold the "not found" text, so the full path stays readable here in every case.
    stgInformacoesGerais->item(2, 1)->setToolTip(ArquivoCalibracao);
}

// Fits the controls to the model's profile: which inputs each channel offers, and whether offsets
// are whole numbers with a gain or texts with decimals and no gain. Without a profile the lists
// stay empty and the text offsets are shown.
void TfrmCalibracao::PreparaControles()
{
    const uint8_t modelo = registrador_.Modelo;
    const Perfil *perfil = PerfilDoModelo(modelo);
    const bool numeros = perfil && perfil->calibracaoGanho;
    // Clearing a combo box or adding its first item changes the current index. Unblocked, the
    // change slots would run on half-filled lists; they are called once at the end instead.
    cbbSensor1->blockSignals(true);
    cbbSensor2->blockSignals(true);
    cbbSensor1->clear();
    cbbSensor2->clear();
    for (QSpinBox *s : {sedOffset1, sedOffset2})
        s->setVisible(numeros);
    for (QLineEdit *e : {edtOffset1, edtOffset2})
        e->setVisible(!numeros);
    // A model number beyond the table falls back to the first list.
    const QStringList &lista = listaEntradas_[modelo < std::size(listaEntradas_) ? modelo : 0];
    QWidget *const controles[2][5] = {{edtTag1, cbbSensor1, sedGanho1, sedOffset1, edtOffset1},
                                      {edtTag2, cbbSensor2, sedGanho2, sedOffset2, edtOffset2}};
    for (int canal = 1; perfil && canal <= 2; ++canal) {
        const ListaCalibracao &itens = perfil->listaCalibracao[canal - 1];
        // A negative end means up to the last entry of the list. With de = 1, ate = -1 and a list
        // of 5 entries, entries 1 to 4 are added, so combo index 0 stands for list entry 1. Code
        // that receives the combo index must count from the first calibratable input, not from the
        // start of the list.
        const int ate = itens.ate < 0 ? int(lista.size()) - 1 : itens.ate;
        QComboBox *sensor = canal == 1 ? cbbSensor1 : cbbSensor2;
        for (int i = itens.de; itens.de > 0 && i <= ate; ++i)
            sensor->addItem(lista.value(i));
        QSpinBox *ganho = canal == 1 ? sedGanho1 : sedGanho2;
        // A start of 0 marks a channel without calibration: its list stays empty and all its
        // controls are disabled. Otherwise only the gain depends on the model as well.
        const bool habilita = itens.de > 0;
        for (QWidget *w : controles[canal - 1])
            w->setEnabled(habilita && (w != ganho || numeros));
    }
    // Models with a cold junction are left to AtualizaJuntaFria, which follows the chosen sensors.
    if (perfil && !perfil->JuntaFria()) {
        lblJuntaFria->setEnabled(false);
        sedJuntaFria->setEnabled(false);
    }
    cbbSensor1->setCurrentIndex(cbbSensor1->count() ? 0 : -1);
    cbbSensor2->setCurrentIndex(cbbSensor2->count() ? 0 : -1);
    cbbSensor1->blockSignals(false);
    cbbSensor2->blockSignals(false);
    edtTag1->setText(Cp1252ParaQString(QByteArray::fromStdString(TrimDelphi(registrador_.TagCanal1))));
    edtTag2->setText(Cp1252ParaQString(QByteArray::fromStdString(TrimDelphi(registrador_.TagCanal2))));
    // Called by hand because the signals were blocked; this fills the fields even when the index
    // has not changed.
    cbbSensor1Change();
    cbbSensor2Change();
}

// The cold junction is one value shared by both channels, so it is editable as soon as either
// chosen sensor uses it. The value is reloaded from the record on each call, which replaces
// anything typed but not yet stored.
void TfrmCalibracao::AtualizaJuntaFria()
{
    const Perfil *perfil = PerfilDoModelo(registrador_.Modelo);
    if (!perfil || !perfil->JuntaFria())
        return;
    const bool termopar = perfil->ParComJuntaFria(1, cbbSensor1->currentIndex())
                          || perfil->ParComJuntaFria(2, cbbSensor2->currentIndex());
    sedJuntaFria->setValue(registrador_.JuntaFria);
    lblJuntaFria->setEnabled(termopar);
    sedJuntaFria->setEnabled(termopar);
}

// Shows the record's pair for the sensor chosen in one channel. The fields are overwritten, so
// values typed for the previous sensor are dropped unless OK stored them. A missing offset or gain
// is shown as 0.
void TfrmCalibracao::MostraPar(int canal)
{
    const Perfil *perfil = PerfilDoModelo(registrador_.Modelo);
    // A channel without calibration keeps its disabled fields as they are.
    if (perfil && perfil->listaCalibracao[canal - 1].de == 0)
        return;
    const bool um = canal == 1;
    ParCalibracao par = ParDaEntrada(registrador_, canal, (um ? cbbSensor1 : cbbSensor2)->currentIndex());
    QSpinBox *ganho = um ? sedGanho1 : sedGanho2;
    if (perfil && perfil->calibracaoGanho) {
        (um ? sedOffset1 : sedOffset2)->setValue(par.Offset ? *par.Offset : 0);
        ganho->setValue(par.Ganho ? *par.Ganho : 0);
        AtualizaJuntaFria();
        return;
    }
    (um ? edtOffset1 : edtOffset2)
        ->setText(TextoOffset(par.Offset ? *par.Offset : 0,
                              um ? registrador_.DecimaisCanal1 : registrador_.DecimaisCanal2));
    ganho->setValue(0);
}

void TfrmCalibracao::cbbSensor1Change()
{
    MostraPar(1);
}

void TfrmCalibracao::cbbSensor2Change()
{
    MostraPar(2);
}

void TfrmCalibracao::MostraCampos()
{
    cbbSensor1Change();
    cbbSensor2Change();
}

// Moves the fields into the record and returns false, with the focus on the faulty field, when a
// text offset is not valid. Only the pairs of the sensors now selected are touched. The caller
// must have saved a copy first, since the record is changed in place.
bool TfrmCalibracao::LeControles()
{
    const Perfil *perfil = PerfilDoModelo(registrador_.Modelo);
    if (perfil && perfil->calibracaoGanho) {
        for (int canal : {1, 2}) {
            QComboBox *sensor = canal == 1 ? cbbSensor1 : cbbSensor2;
            // The pair holds pointers, and assigning through them is what stores the values. A
            // channel with no offset for its selection is skipped entirely, its gain and cold
            // junction included.
            ParCalibracao par = ParDaEntrada(registrador_, canal, sensor->currentIndex());
            if (!par.Offset)
                continue;
            *par.Offset = int16_t((canal == 1 ? sedOffset1 : sedOffset2)->value());
            if (par.Ganho)
                *par.Ganho = int16_t((canal == 1 ? sedGanho1 : sedGanho2)->value());
            if (perfil->ParComJuntaFria(canal, sensor->currentIndex()))
                registrador_.JuntaFria = int16_t(sedJuntaFria->value());
        }
        return true;
    }
    const auto offset1 = OffsetDoTexto(edtOffset1->text(), registrador_.DecimaisCanal1);
    if (!offset1) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::ValorInvalido), QMessageBox::Ok, this);
        edtOffset1->setFocus();
        return false;
    }
    // Stays empty when channel 2 has no calibration, so its stored offset is kept and its disabled
    // field is not checked.
    std::optional<int16_t> offset2;
    if (!perfil || perfil->listaCalibracao[1].de > 0) {
        offset2 = OffsetDoTexto(edtOffset2->text(), registrador_.DecimaisCanal2);
        if (!offset2) {
            Mensagem(TipoMensagem::Aviso, Texto(T14::ValorInvalido), QMessageBox::Ok, this);
            edtOffset2->setFocus();
            return false;
        }
    }
    // Stored only after both texts have been accepted, so an error in channel 2 does not leave
    // channel 1 half applied.
    registrador_.OffsetCalibracao1 = *offset1;
    if (offset2)
        registrador_.OffsetCalibracao2 = *offset2;
    return true;
}

void TfrmCalibracao::btnOkClick()
{
    const QString pergunta = registrador_.BitCalibracao ? Texto(T12::CalibracaoRegistradorSeraAlterada)
                                                        : Texto(T12::CalibracaoPadraoFabricaRegistrador);
    if (Mensagem(TipoMensagem::Confirmacao, pergunta, QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    // Taken before the bit changes, so restoring the copy brings back the bit together with the
    // values.
    copia_.Guarda(registrador_);
    registrador_.BitCalibracao = true;
    if (!LeControles()) {
        copia_.Restaura(registrador_);
        return;
    }
    bool gravou;
    {
        // The inner block ends the wait cursor before a message box can open.
        Ampulheta ampulheta;
        const uint32_t end = registrador_.EnderecoRegistrador;
        gravou = GravaCalibracao(registrador_, end, cbbSensor1->currentIndex(), cbbSensor2->currentIndex());
        if (!gravou) {
            // One retry over a new connection, as in LeLogger, with the same values and sensor
            // indexes.
            registrador_.ForcaReconexao();
            gravou =
                GravaCalibracao(registrador_, end, cbbSensor1->currentIndex(), cbbSensor2->currentIndex());
        }
    }
    if (!gravou) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroEscritaParametrosConfiguracao), QMessageBox::Ok, this);
        copia_.Restaura(registrador_);
        MostraCampos();
    }
    accept();
}

// Puts the factory calibration back from the file that PreparaArquivo found or wrote. The file is
// read completely before anything goes to the logger, and each failure restores the record, bit
// included. Unlike OK, it writes the whole calibration rather than passing the selected sensors,
// and it leaves the dialog open.
void TfrmCalibracao::btnCalibracaoFabricaClick()
{
    if (Mensagem(TipoMensagem::Confirmacao, Texto(T12::CalibracaoPadraoFabricaSera),
                 QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    copia_.Guarda(registrador_);
    registrador_.BitCalibracao = false;
    switch (LeArquivoCalibracao(ArquivoCalibracao, registrador_)) {
    case ResultadoArquivoCalibracao::Ok:
        break;
    case ResultadoArquivoCalibracao::Ausente:
        // Restored before the message, so the record is already consistent while the box is open.
        copia_.Restaura(registrador_);
        Mensagem(TipoMensagem::Aviso, Texto(T12::ArquivoNaoEncontrado), QMessageBox::Ok, this);
        return;
    default:
        // Damaged, or another logger's: nothing is written.
        copia_.Restaura(registrador_);
        Mensagem(TipoMensagem::Aviso,
                 Texto(T14::FormatoArquivoInvalidoVerifique) + QStringLiteral(" '%1'").arg(ArquivoCalibracao),
                 QMessageBox::Ok, this);
        return;
    }
    bool gravou;
    {
        Ampulheta ampulheta;
        const uint32_t end = registrador_.EnderecoRegistrador;
        gravou = GravaTodaCalibracao(registrador_, end);
        if (!gravou) {
            registrador_.ForcaReconexao();
            gravou = GravaTodaCalibracao(registrador_, end);
        }
    }
    if (!gravou) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroEscritaParametrosConfiguracao), QMessageBox::Ok, this);
        copia_.Restaura(registrador_);
    }
    // Runs after success and failure alike: the fields show the factory values or, after the
    // restore, the earlier ones.
    MostraCampos();
}
