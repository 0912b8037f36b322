/*
 * Turns link records into text lines and puts them in a bounded memo and, when asked, in a log.
 * `MensagemAplicacao` decodes a record and passes the line to `AdicionaLinha`, where the freeze
 * button, the memo limit and the log switch are applied in that order. The button helpers stand
 * apart from the window because the parameters window builds its freeze button with them too.
 */
#include "app/service/UFramesRecebidos.h"

#include "app/logger/Datalogger.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

void AtualizaBotaoCongela(QToolButton *botao)
{
    botao->setText(botao->isChecked() ? QStringLiteral("Mostra Mensagens")
                                      : QStringLiteral("Congela Mensagens"));
}

QToolButton *CriaBotaoCongela(QWidget *pai)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QStringLiteral("spbCongelaMensagens"));
    botao->setCheckable(true);
    AtualizaBotaoCongela(botao);
    QObject::connect(botao, &QToolButton::toggled, botao, [botao] { AtualizaBotaoCongela(botao); });
    return botao;
}

TfrmFramesRecebidos::TfrmFramesRecebidos(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFramesRecebidos"));
    setWindowTitle(QStringLiteral("Frames"));
    resize(620, 360);
    mmFramesRecebidos = new QPlainTextEdit(this);
    mmFramesRecebidos->setObjectName(QStringLiteral("mmFramesRecebidos"));
    mmFramesRecebidos->setReadOnly(true);
    mmFramesRecebidos->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmFramesRecebidos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("Liberation Mono"), 12);
    fonte.setStyleHint(QFont::Monospace);
    mmFramesRecebidos->setFont(fonte);
    spbCongelaMensagens = CriaBotaoCongela(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mmFramesRecebidos, 1);
    layout->addWidget(spbCongelaMensagens, 0, Qt::AlignLeft);
}

void TfrmFramesRecebidos::AdicionaLinha(const QString &linha)
{
    // Freezing drops the line for good: it reaches neither the memo nor `Quadros`, even with
    // `RegistraQuadros` on.
    if (spbCongelaMensagens->isChecked())
        return;
    // A memo holding 1000 single-line entries is emptied before the next, which becomes its first;
    // `Quadros` is not cleared with it.
    if (mmFramesRecebidos->blockCount() >= LimiteLinhasMemo)
        mmFramesRecebidos->clear();
    mmFramesRecebidos->appendPlainText(linha);
    if (RegistraQuadros)
        Quadros.Adiciona(linha);
}

void TfrmFramesRecebidos::MensagemAplicacao(const TDatalogger &registrador, const QByteArray &registro)
{
    uint8_t tipo = 0;
    QString texto;
    uint32_t tempo = 0;
    if (!registrador.DescreveQuadro(registro, tipo, texto, tempo))
        return;
    AdicionaLinha(LinhaQuadro(tipo, texto, tempo));
}
