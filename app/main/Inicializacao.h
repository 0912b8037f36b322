#pragma once
// Program start before the main window: which settings file, the computer's regional
// settings, the interface language (text groups and Qt's own buttons) and the version keys.

#include "app/textos/Idioma.h"

#include <QString>
#include <QStringList>

class ArquivoIni;

struct OpcoesLinhaComando {
    QString arquivoIni;     // "--ini FILE" or "--ini=FILE"; empty when not given
    QStringList argumentos; // everything else, in order (files to open at start)
    QString erro;           // "--ini" without a file
};

OpcoesLinhaComando LeLinhaComando(const QStringList &argumentosSemPrograma);

// [GERAL] IDIOMA (at most 50 characters read); without it, the language of the user's locale
// (IdiomaDoSistema). A text that is not a number from 0 to 255 gives 0 (Portuguese) with
// `valido` false.
int LeIdioma(const ArquivoIni &ini, bool *valido = nullptr);

// [GERAL] VERSAO, MES and ANO, written on every run; a failed write is not reported.
void RegistraVersao(ArquivoIni &ini);

struct ResultadoInicio {
    OpcoesLinhaComando opcoes;
    QString arquivoIni; // the settings file in use
    int idioma = 0;
    bool idiomaValido = true;
    ResultadoIdioma idiomaAplicado;
    bool traducoesQt = false;
};

// Runs the start-up steps; a QApplication must exist. Never stops the program: every
// failure leaves a default (Portuguese, no Qt translation) and a line on standard error.
ResultadoInicio IniciaPrograma(const QStringList &argumentos);
