#pragma once
// The one message box every window uses. Captions come from the text groups ("Aviso",
// "Erro", "Confirmação", "Informação"); buttons follow the interface language through Qt's
// translations. Tests switch on interception: boxes are recorded and answered from a queue,
// with no modal loop.

#include <QList>
#include <QMessageBox>
#include <QString>

enum class TipoMensagem { Aviso, Erro, Confirmacao, Informacao };

// Shows a modal box and returns the button chosen (Escape gives the box's escape button).
QMessageBox::StandardButton Mensagem(TipoMensagem tipo, const QString &texto,
                                     QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                     QWidget *pai = nullptr);

// The same with a caption of its own (the service windows' "ATENÇÃO").
QMessageBox::StandardButton MensagemComTitulo(TipoMensagem tipo, const QString &titulo, const QString &texto,
                                              QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                              QWidget *pai = nullptr);

// Caption of a kind of box, from group 14.
QString TituloMensagem(TipoMensagem tipo);

namespace InterceptaMensagens {

struct Mostrada {
    TipoMensagem tipo;
    QString titulo;
    QString texto;
    QMessageBox::StandardButtons botoes;
};

// While on, Mensagem records the box and returns the next queued answer; with the queue empty
// it returns the safe choice: Ok, else Cancel, else No, else the first button offered.
void Liga();
void Desliga();
bool Ligada();
void Responde(QMessageBox::StandardButton resposta);
const QList<Mostrada> &Mostradas();
void Limpa(); // forgets recorded boxes and queued answers

} // namespace InterceptaMensagens
