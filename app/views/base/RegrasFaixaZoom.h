#pragma once
// The zoom range dialog's rules without its widgets: the days its calendars offer, what its OK
// accepts (in the dialog's order, with its messages) and which zoom the typed ranges ask for.

#include "app/views/base/ZoomGrafico.h"

#include <QString>

#include <optional>
#include <vector>

// What the dialog's OK checks, in its order. `campo` names the field that gets the focus.
struct ValidacaoFaixaZoom {
    enum Campo { Nenhum, DataInicial, De1, Ate1, De2, Ate2 };
    Campo campo = Nenhum;
    QString mensagem;
    Faixa canal1, canal2;
    bool Valida() const { return campo == Nenhum; }
};

// The checks of the fields alone: the start before the end, then each value given, then each
// group's "de" below its "até". `comCanal2`: the channel 2 group takes part (two channels
// without "Escala única").
ValidacaoFaixaZoom ValidaFaixaZoom(double inicio, double fim, const QString &de1, const QString &ate1,
                                   const QString &de2, const QString &ate2, bool comCanal2);

class RegrasFaixaZoom {
public:
    // `instantes`: the instants of the document's readings, in order (day counts); `vista`: the
    // time range the chart shows when the dialog opens.
    RegrasFaixaZoom(std::vector<double> instantes, Faixa vista);

    // The first and the last day the calendars offer (whole day counts): the days of the
    // readings, widened to the view's when the chart shows more than the readings.
    double PrimeiroDia() const { return primeiroDia_; }
    double UltimoDia() const { return ultimoDia_; }
    // A day (whole day count) holding at least one reading.
    bool DiaComLeitura(double dia) const;
    // At least one reading lies between `inicio` and `fim`, both included.
    bool TemLeitura(double inicio, double fim) const;

    // OK's checks: the fields' (ValidaFaixaZoom) and, right after the start-before-end check, a
    // time range that holds no reading (the chart would show nothing of the document).
    ValidacaoFaixaZoom Valida(double inicio, double fim, const QString &de1, const QString &ate1,
                              const QString &de2, const QString &ate2, bool comCanal2) const;

private:
    std::vector<double> instantes_;
    double primeiroDia_ = 0, ultimoDia_ = 0;
};
