/*
 * Sends one hand-picked command at a time and waits for its outcome from a timer, not inside the
 * click. The click checks the typed parameters, hands them to the logger and raises `aguardando_`;
 * the first timer tick then waits for the transaction to end, lowers the flag and passes a
 * numbered line to the parameters window. The flag turns away a second send, so it has to stay up
 * until the wait returns.
 */
#include "app/service/UComandos.h"

#include "app/service/ComandosManuais.h"
#include "app/logger/Datalogger.h"
#include "app/data/ui/Mensagem.h"
#include "app/service/UParametros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString Atencao = QStringLiteral("ATENÇÃO");
}

TfrmComandos::TfrmComandos(TDatalogger &registrador, TfrmParametros &parametros, QWidget *parent)
    : QWidget(parent, Qt::Window), registrador_(registrador), parametros_(parametros)
{
    setObjectName(QStringLiteral("frmComandos"));
    setWindowTitle(QStringLiteral("Comandos"));
    resize(520, 340);

    cbbComando = new QComboBox(this);
    cbbComando->setObjectName(QStringLiteral("cbbComando"));
    for (const ComandoManual &c : ComandosManuais())
        cbbComando->addItem(QString::fromLatin1(c.Nome));
    cbbParametros = new QComboBox(this);
    cbbParametros->setObjectName(QStringLiteral("cbbParametros"));
    cbbParametros->setEditable(true);
    cbbParametros->setInsertPolicy(QComboBox::NoInsert);
    mmDescricao = new QPlainTextEdit(this);
    mmDescricao->setObjectName(QStringLiteral("mmDescricao"));
    mmDescricao->setReadOnly(true);
    btnEnviaComando = new QPushButton(QStringLiteral("Envia Comando"), this);
    btnEnviaComando->setObjectName(QStringLiteral("btnEnviaComando"));
    btnEnviaComando->setEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Nome do comando:"), this), 0, 0);
    layout->addWidget(cbbComando, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Parâmetros do comando: parm0,parm1,parm2,..."), this), 2, 0);
    layout->addWidget(cbbParametros, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Descrição e exemplo de uso:"), this), 4, 0);
    layout->addWidget(mmDescricao, 5, 0);
    layout->addWidget(btnEnviaComando, 6, 0, Qt::AlignRight);

    // Connected after the command list is filled, so adding the items does not call the slot; the
    // description of command 0 is therefore set by hand at the end.
    connect(cbbComando, &QComboBox::currentIndexChanged, this, &TfrmComandos::cbbComandoChange);
    // Text in the edit field decides whether the button works, so emptying the field, as a change
    // of command does, also disables sending.
    connect(cbbParametros, &QComboBox::editTextChanged, this,
            [this](const QString &texto) { btnEnviaComando->setEnabled(!texto.isEmpty()); });
    connect(btnEnviaComando, &QPushButton::clicked, this, &TfrmComandos::btnEnviaComandoClick);
    tEsperaResposta.setInterval(100);
    connect(&tEsperaResposta, &QTimer::timeout, this, &TfrmComandos::tEsperaRespostaTimer);
    mmDescricao->setPlainText(DescricaoComando(0));
}

void TfrmComandos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Selecting index 0 signals nothing when it is already current, so the description is set here
    // as well.
    cbbComando->setCurrentIndex(0);
    mmDescricao->setPlainText(DescricaoComando(0));
}

void TfrmComandos::cbbComandoChange()
{
    mmDescricao->setPlainText(DescricaoComando(cbbComando->currentIndex()));
    cbbParametros->setEditText(QString());
}

void TfrmComandos::btnEnviaComandoClick()
{
    const QString texto = cbbParametros->currentText();
    const int indice = cbbComando->currentIndex();
    const ParametrosComando p = AnalisaParametros(indice, texto);
    if (p.erro != ParametrosComando::Erro::Nenhum) {
        MensagemComTitulo(TipoMensagem::Informacao, Atencao, MensagemParametros(p), QMessageBox::Ok, this);
        return;
    }
    // One exchange at a time: the link library would refuse it, and the other command's
    // wait would then see this one's outcome.
    if (aguardando_ || (Ocupado && Ocupado())) {
        MensagemComTitulo(TipoMensagem::Informacao, Atencao, TextoResultado(4), QMessageBox::Ok, this);
        return;
    }
    const uint8_t r = EnviaComandoManual(registrador_, indice, p.valores);
    if (r != 0) {
        MensagemComTitulo(TipoMensagem::Informacao, Atencao, TextoResultado(r), QMessageBox::Ok, this);
        return;
    }
    aguardando_ = true;
    tEsperaResposta.start();
    // Accepted parameters join the history once. The first item put into an empty combo box also
    // becomes its text, so the field is cleared after this, not before.
    if (cbbParametros->findText(texto) < 0)
        cbbParametros->addItem(texto);
    cbbParametros->setEditText(QString());
}

void TfrmComandos::tEsperaRespostaTimer()
{
    // The program's wait polls the library until the transaction ends, keeping the windows
    // alive meanwhile.
    tEsperaResposta.stop();
    // The timer is already stopped, so events handled during the wait cannot start a second one;
    // `aguardando_` is still true and turns clicks away.
    const uint8_t estado = registrador_.AguardaTransacao();
    aguardando_ = false;
    // The number is the next one, cast to 16 bits: after 65535 comes 0. It is used up only when
    // there is a line to show, so an outcome without text leaves no gap.
    const QString linha = LinhaResposta(estado, uint16_t(ContadorRespostas + 1));
    if (linha.isEmpty())
        return;
    ++ContadorRespostas;
    parametros_.AdicionaResposta(linha);
}
