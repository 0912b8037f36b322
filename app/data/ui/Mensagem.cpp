/*
 * Turns a message kind, caption and text into a modal box and returns the button chosen. Mensagem
 * only looks up the caption and passes on to MensagemComTitulo, which either runs a real
 * QMessageBox or, with interception on, records the call and answers at once. Both branches fall
 * back on EscolhaSegura when there is no answer to give. The switch, queued answers and recorded
 * boxes live in one process-wide state that the InterceptaMensagens functions edit.
 */
#include "app/data/ui/Mensagem.h"

#include "app/textos/Textos.h"

#include <QApplication>
#include <QQueue>

namespace {

struct Interceptacao {
    bool ligada = false;
    QQueue<QMessageBox::StandardButton> respostas;
    QList<InterceptaMensagens::Mostrada> mostradas;
};

Interceptacao &Estado()
{
    static Interceptacao estado;
    return estado;
}

QMessageBox::StandardButton EscolhaSegura(QMessageBox::StandardButtons botoes)
{
    for (const auto b : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::No})
        if (botoes.testFlag(b))
            return b;
    // Standard buttons are single bits, so doubling visits them from the lowest up: Save with
    // Discard gives Save, the lower bit.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (botoes.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    return QMessageBox::NoButton;
}

QMessageBox::Icon Icone(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QMessageBox::Warning;
    case TipoMensagem::Erro:
        return QMessageBox::Critical;
    case TipoMensagem::Confirmacao:
        return QMessageBox::Question;
    case TipoMensagem::Informacao:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

QString TituloMensagem(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso:
        return Texto(T14::Aviso);
    case TipoMensagem::Confirmacao:
        return Texto(T14::Confirmacao);
    case TipoMensagem::Erro:
        return Texto(T14::Erro);
    case TipoMensagem::Informacao:
        break;
    }
    return Texto(T14::Informacao);
}

QMessageBox::StandardButton Mensagem(TipoMensagem tipo, const QString &texto,
                                     QMessageBox::StandardButtons botoes, QWidget *pai)
{
    return MensagemComTitulo(tipo, TituloMensagem(tipo), texto, botoes, pai);
}

QMessageBox::StandardButton MensagemComTitulo(TipoMensagem tipo, const QString &titulo, const QString &texto,
                                              QMessageBox::StandardButtons botoes, QWidget *pai)
{
    // Replaced before the interception test, so the record and EscolhaSegura also see Ok rather
    // than an empty set.
    if (botoes == QMessageBox::NoButton)
        botoes = QMessageBox::Ok;
    Interceptacao &estado = Estado();
    if (estado.ligada) {
        estado.mostradas.append({tipo, titulo, texto, botoes});
        // A queued answer is returned as given, without a check that the box offered that button.
        return estado.respostas.isEmpty() ? EscolhaSegura(botoes) : estado.respostas.dequeue();
    }

    QMessageBox caixa(Icone(tipo), titulo, texto, botoes, pai ? pai : QApplication::activeWindow());
    caixa.exec();
    const auto escolhido = caixa.standardButton(caixa.clickedButton());
    // NoButton here means the box closed without any button being clicked.
    return escolhido == QMessageBox::NoButton ? EscolhaSegura(botoes) : escolhido;
}

namespace InterceptaMensagens {

void Liga()
{
    Estado().ligada = true;
}
void Desliga()
{
    // Queue and records survive switching off; only Limpa empties them, and it leaves the switch
    // alone.
    Estado().ligada = false;
}
bool Ligada()
{
    return Estado().ligada;
}
void Responde(QMessageBox::StandardButton resposta)
{
    Estado().respostas.enqueue(resposta);
}
const QList<Mostrada> &Mostradas()
{
    return Estado().mostradas;
}

void Limpa()
{
    Estado().respostas.clear();
    Estado().mostradas.clear();
}

} // namespace InterceptaMensagens
