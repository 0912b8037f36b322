/*
 * Signals results by beeps and turns a rejected interval into a warning box. ValidaIntervalo
 * leaves the judgement to VerificaIntervalo and only maps its result to a text, returning after
 * the box has been answered.
 */
#include "app/data/ui/Sinais.h"

#include "app/data/Auxiliares.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"

#include <QApplication>

void SinalFalha()
{
    QApplication::beep();
    QApplication::beep();
}

void SinalSucesso()
{
    for (int par = 0; par < 4; ++par) {
        // No wait before the first pair, so four pairs take three pauses, 450 ms in all.
        if (par > 0)
            Espera(150);
        QApplication::beep();
        QApplication::beep();
    }
}

bool ValidaIntervalo(const QString &hhmmss)
{
    switch (VerificaIntervalo(hhmmss)) {
    case ResultadoIntervalo::IntervaloZero:
        Mensagem(TipoMensagem::Aviso, Texto(T14::IntervaloTempoInvalido)); // "Intervalo de tempo inválido."
        return false;
    case ResultadoIntervalo::HorarioInvalido:
        Mensagem(TipoMensagem::Aviso, Texto(T14::HorarioInvalido)); // "Horário Inválido."
        return false;
    case ResultadoIntervalo::Valido:
        break;
    }
    return true;
}
