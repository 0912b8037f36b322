#pragma once
// Small operations that many windows share: rounding, numeric key filtering, text and
// file-name helpers, chart label widths, version texts. None keeps state; those that depend
// on the decimal separator take it from Regional() unless given one.

#include <QChar>
#include <QString>

#include <cstdint>
#include <string>

// Halves away from zero (x + 0.5 truncated, or x - 0.5 for negatives), in 64-bit integers;
// NaN gives 0 and values beyond int32 are clamped.
int32_t Arredonda(double x);

// Non-blank characters after the first decimal separator; 0 without one.
int ContaCasasDecimais(const QString &numero);
int ContaCasasDecimais(const QString &numero, QChar separador);

// Turns every point and comma into the computer's separator (when that is a point or a
// comma), so that either spelling converts.
void AjustaSeparadorDecimal(QString &texto);

constexpr QChar kTeclaRecusada = QChar(7);
constexpr QChar kTeclaRetrocesso = QChar(8);

// Key filter of numeric fields: returns `tecla`, or kTeclaRecusada when the field must
// refuse it. `casas` = allowed decimal places (0 = integer field).
QChar FiltraTecla(const QString &texto, int tamanhoSelecao, QChar tecla, int casas, bool permiteNegativo);
QChar FiltraTecla(const QString &texto, int tamanhoSelecao, QChar tecla, int casas, bool permiteNegativo,
                  QChar separador);

// Outcome of checking an "hh:mm:ss" interval or time field.
enum class ResultadoIntervalo { Valido, IntervaloZero, HorarioInvalido };
ResultadoIntervalo VerificaIntervalo(const QString &hhmmss);

QString RemoveEspacos(const QString &texto);
void CompletaComEspacos(QString &texto, int tamanho);

// Keeps what follows the last backslash or slash.
void ExtraiNomeArquivo(QString &caminho);

// Replaces \ / : * ? " < > | with '_'.
void NomeArquivoValido(QString &nome);

// Removes every character up to the blank (controls and NUL included) at both ends.
QString TrimDelphi(const QString &texto);
std::string TrimDelphi(const std::string &texto);

// 1 day first, 2 year first, 0 month first (or no D, M, Y, E in the format).
int OrdemData(const QString &formato);

// Width in characters of the time labels of a chart spanning day counts t2 to t1.
int LarguraRotuloTempo(double t1, double t2);

// "%u.%.02u" of v / 100 and v mod 100: 112 -> "1.12".
QString FormataVersao(uint16_t versao);

// The program's version, "2.27".
QString VersaoPrograma();

// Texts of an acquisition's start and stop modes.
QString TextoModoInicio(int modoInicio, double dataInicio);
QString TextoModoFim(int modoFim, int modoInicio, double dataFim, int64_t aquisicoesFim);

// Waits `ms` milliseconds while keeping the windows alive (sleeps 2 ms, processes events).
void Espera(int ms);
