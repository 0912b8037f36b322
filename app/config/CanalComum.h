#pragma once
// What the channel kinds share: the record's per-channel fields as one view, the failure of a
// channel field, the rescaling of alarm texts and the acquisition mode lists.

#include "app/config/ValoresEdicao.h"
#include "app/textos/NomesTextos.h"

// The acquisition mode items of the family (Tesko and Brisel: 0, 2, 3).
QStringList ModosAquisicao(Familia f);
// Stored code of a mode list index, and the index of a stored code (-1 when absent).
int CodigoModo(Familia f, int indice);
int IndiceModo(Familia f, int codigo);

namespace RegrasCanal {

// The record's per-channel fields, so one code serves both channels.
struct CanalRegistro {
    std::string &Tag, &Unidade;
    uint8_t &Sensor, &Modo, &UnidadeTemperatura, &Decimais, &DecimaisOffset;
    int8_t &Offset;
    int16_t &EscalaInferior, &EscalaSuperior;
    uint16_t &LimiteInferior, &LimiteSuperior;
    bool &AlarmeInferior, &AlarmeSuperior, &LimiarInferior, &LimiarSuperior;
};
CanalRegistro Canal(CamposConfiguracao &c, int canal);

double PotenciaDez(int n);
// The number a text holds, 0 for anything else.
double Valor(const QString &texto);
// A control name, with the channel's number unless `numerado` is false.
QString Nome(const char *base, int canal, bool numerado = true);

// A failure on the channel page: a message, or the number of one in the dialogs' text group.
FalhaValidacao Falha(const QString &mensagem, const QString &campo);
FalhaValidacao Falha(T14::Nome mensagem, const QString &campo);
// "Para %u casas decimais a faixa de valores válidos vai de %.*f a %.*f."
QString MensagemFaixa(int casas, int minimo, int maximo);

// A channel whose input list holds thermocouples and Pt100.
bool Termopares(const EdicaoConfiguracao &e, int c);

// Multiplies the alarm texts that hold a number by `fator`, in `casas` places; a text that
// holds no number is cleared.
void ReescreveAlarmes(EdicaoCanal &k, double fator, int casas);
// What the key filter lets through on the way to a number: "-", "." or "-." alone.
bool NumeroIncompleto(const QString &texto);

} // namespace RegrasCanal
